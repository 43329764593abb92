/*
 * Passes the board's requests on to the sound engine, Game Center, the resource manager and the
 * delayed calls. Sounds and achievements reach their observer first and then the service, so an
 * observer hears of an achievement even where no manager takes it.
 */
#include "board/BoardServices.h"

#include <algorithm>

#include "PerformRequests.h"
#include "gamecenter/GameCenterManager.h"
#include "model/ResourceManager.h"
#include "sound/SoundFacade.h"

namespace board {

std::function<void(const std::string&)> soundObserver;
std::function<void(const std::string&, float)> achievementObserver;

// Without a resource manager the answer is 0, which is none of the five game types.
int gameType() { return g_ResManager ? g_ResManager->preferencesSelected : 0; }

unsigned playSound(const std::string& name) {
  if (soundObserver) soundObserver(name);
  return SoundFacade::sharedEngine()->playEffect(name);
}

// Game Center's manager exists only once start-up has loaded the saved games; before that (and
// in a game that runs without it) reports are dropped.
void reportAchievement(const std::string& name) { reportAchievement(name, 100); }

void reportAchievement(const std::string& name, float percent) {
  if (achievementObserver) achievementObserver(name, percent);
  if (auto gc = GameCenterManager::instance()) gc->reportAchievement_percentComplete(name, percent);
}

// The casts come before the division to keep the fraction: 3 of 8 gives 37.5, while 12 of 8 is
// held to 1 and gives 100.
float progressPercent(int count, int goal) {
  return std::min(static_cast<float>(count) / static_cast<float>(goal), 1.0f) * 100;
}

void reportScore(int value, const std::string& leaderboard) {
  if (auto gc = GameCenterManager::instance()) gc->reportScore_leaderBoard(value, leaderboard);
}

// Entries are stored in order, so a key given twice keeps its last value.
Value dictionary(std::initializer_list<std::pair<const char*, Value>> entries) {
  Dictionary d;
  for (const auto& [key, value] : entries) d[key] = value;
  return Value(std::move(d));
}

void after(const Ref<NSObject>& target, double delay, std::function<void()> call) {
  performSelector_withObject_afterDelay(target, [call = std::move(call)](const Value&) { call(); }, Value(), delay);
}

}  // namespace board
