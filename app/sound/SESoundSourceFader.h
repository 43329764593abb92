#pragma once
// Moves the gain of a SESoundSource (stopping it with stop when asked to).
#include "SEPropertyModifier.h"
#include "SESoundSource.h"

inline constexpr char kSESoundSourceFaderTarget[] = "SESoundSource";
using SESoundSourceFader = SETargetModifier<SESoundSource, &SESoundSource::gain, &SESoundSource::setGain,
                                            &SESoundSource::stop, kSESoundSourceFaderTarget>;
