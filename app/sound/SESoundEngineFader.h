#pragma once
// Moves the masterGain of a SESoundEngine (stopping it with stopAllSounds when asked to).
#include "SEPropertyModifier.h"
#include "SESoundEngine.h"

inline constexpr char kSESoundEngineFaderTarget[] = "SESoundEngine";
using SESoundEngineFader = SETargetModifier<SESoundEngine, &SESoundEngine::masterGain, &SESoundEngine::setMasterGain,
                                            &SESoundEngine::stopAllSounds, kSESoundEngineFaderTarget>;
