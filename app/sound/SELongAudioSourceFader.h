#pragma once
// Moves the volume of a SELongAudioSource (stopping it with pause when asked to).
#include "SELongAudioSource.h"
#include "SEPropertyModifier.h"

inline constexpr char kSELongAudioSourceFaderTarget[] = "SELongAudioSource";
using SELongAudioSourceFader =
    SETargetModifier<SELongAudioSource, &SELongAudioSource::volume, &SELongAudioSource::setVolume,
                     &SELongAudioSource::pause, kSELongAudioSourceFaderTarget>;
