#pragma once
// Moves the pan of a SESoundSource (stopping it with stop when asked to).
#include "SEPropertyModifier.h"
#include "SESoundSource.h"

inline constexpr char kSESoundSourcePannerTarget[] = "SESoundSource";
using SESoundSourcePanner = SETargetModifier<SESoundSource, &SESoundSource::pan, &SESoundSource::setPan,
                                             &SESoundSource::stop, kSESoundSourcePannerTarget>;
