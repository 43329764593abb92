#pragma once
// Not exported: lets the library's own tests put a player over a sound double, to see what the
// player sends its sound and to report ends at will.
#include "Chimebox/AVAudioPlayer.h"

namespace chimebox {

std::shared_ptr<AVAudioPlayer> playerWithSound(std::shared_ptr<NSSound> sound);

}  // namespace chimebox
