#pragma once
// What the board's rules ask of their neighbours, in one place: the game type, sounds, Game
// Center reports and delayed calls on the main run loop.
#include <functional>
#include <initializer_list>
#include <utility>
#include <string>

#include "NSObject.h"
#include "Value.h"

namespace board {

// The selected game type: 1 sandbox, 2 broken challenge, 3 two-player, 4 reverse, 5 normal.
int gameType();
// Plays an effect; answers the sound source (0 when the engine refused it).
unsigned playSound(const std::string& name);
void reportAchievement(const std::string& name);
// An achievement of progress, 0 to 100 percent.
void reportAchievement(const std::string& name, float percent);
// The percentage of a lifetime goal reached, at most 100.
float progressPercent(int count, int goal);
void reportScore(int value, const std::string& leaderboard);
// Runs `call` after `delay` seconds while `target` lives.
void after(const Ref<NSObject>& target, double delay, std::function<void()> call);

// A dictionary value from its entries (dialog parameters, analytics).
Value dictionary(std::initializer_list<std::pair<const char*, Value>> entries);

// Tests watch the sounds of a scripted game through this (none by default).
extern std::function<void(const std::string&)> soundObserver;
// And the achievements the rules report, with their percentage, before Game Center's gate.
extern std::function<void(const std::string&, float)> achievementObserver;

}  // namespace board
