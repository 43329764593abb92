#pragma once
// Every sound a dialog plays goes through here, so tests can hear them in order.
#include <cstdint>
#include <functional>
#include <string>

namespace dialogsound {

// Told the name of every sound played (tests only; none by default).
extern std::function<void(const std::string&)> observer;

std::uint32_t play(const std::string& name);
// The button clicks: pitch 1.0, pan 0.0, gain 0.6.
std::uint32_t playClick(const std::string& name);
// A looping sound at full gain, until stopped.
std::uint32_t playLoop(const std::string& name);
void stop(std::uint32_t soundId);

}  // namespace dialogsound
