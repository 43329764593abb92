#pragma once
// Moves the pan of a SESoundSource (stopping it with stop when asked to).
#include "SESoundSource.h"
#include "SEPropertyModifier.h"

inline constexpr char kSESoundSourcePannerTarget[] = "SESoundSource";
using SESoundSourcePanner = SETargetModifier<SESoundSource, &SESoundSource::pan, &SESoundSource::setPan, &SESoundSource::stop, kSESoundSourcePannerTarget>;
