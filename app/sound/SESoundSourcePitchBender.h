#pragma once
// Moves the pitch of a SESoundSource (stopping it with stop when asked to).
#include "SEPropertyModifier.h"
#include "SESoundSource.h"

inline constexpr char kSESoundSourcePitchBenderTarget[] = "SESoundSource";
using SESoundSourcePitchBender = SETargetModifier<SESoundSource, &SESoundSource::pitch, &SESoundSource::setPitch,
                                                  &SESoundSource::stop, kSESoundSourcePitchBenderTarget>;
