// The one-player game-over panel (33) and its game-completed variant (66): the game's figures,
// the Gigawatt bonus with its flourishes, the best word, and the high-score stamp; and the
// panel's buttons.
#include "DialogScreens.h"
#include "DialogServices.h"
#include "DialogSound.h"
#include "NSString.h"
#include "UIFont.h"
#include "board/gameViewController.h"
#include "model/ResourceManager.h"
#include "model/gameStateModel.h"
#include "common/AnalyticsFacade.h"
#include "common/ImageCache.h"
#include "board/DialogNumbers.h"

using dialogscreens::number;

namespace {
constexpr double kFlourishSeconds = 2.0;
constexpr double kBonus500Seconds = 4.0;
// The lead-up sound starts 0.33 seconds before the stamp at 2.33. The stamp sound and the badge
// share kStampAt, so change them together or the picture and the sound drift apart.
constexpr double kLeadUpAt = 2.0;
constexpr double kStampAt = 2.33;


// The badge marks a normal game with a score that is the best on record. The board may register
// the score before the panel opens or after it, so a new record (above the list's best) and a
// tie both count; a game without points never does.
bool holdsHighScore(const gameStateModel& gsm) {
  const Ref<ResourceManager> settings = ResourceManager::instance();
  if (!settings || settings->preferencesSelected != gameStateModel::kNormal) return false;
  const int score = gsm.score();
  // With a best of 900 on record, a score of 900 or 950 earns the badge and 850 does not. The
  // first test matters on an empty record: 0 would otherwise tie with a best of 0.
  return score > 0 && score >= settings->getHighestScore();
}

}  // namespace

namespace dialogscreens {

// Fills the panel for both screens: the completed variant first changes titles and headers, then
// the figures are set the same way for both. Without a game the model's figures show 0 and no
// badge is scheduled.
void gameOver(dialog& d) {
  if (d.screen == dialognumber::kGameCompletedPanel) {
    d.setHidden(DialogOutlet::gameOver_winTitle, false);
    d.scheduleWinTitleBlink();
    d.setHidden(DialogOutlet::gameOverLabel_header1, true);
    d.setTextForKey(DialogOutlet::gameOverLabel_header3, "menu_completegame2_alt");
    d.setTextForKey(DialogOutlet::gameOverLabel_header2, "menu_completegame_alt");
    // Either header may be absent from the layout, so each is tested before its font is set.
    for (const Ref<UILabel>& header : {d.gameOverLabel_header2(), d.gameOverLabel_header3()})
      if (header) header->setFont(UIFont::fontWithName_size("Interstate-Bold", 21));
  }
  const Ref<gameViewController> g = d.game();
  const Ref<gameStateModel> gsm = g ? g->gsm : nullptr;
  d.setText(DialogOutlet::gameOverLabel_totalScore, number(gsm ? gsm->score() : 0));
  d.setText(DialogOutlet::gameOverLabel_longestCascade, number(gsm ? gsm->stat_longestCascade() : 0));
  d.setText(DialogOutlet::gameOverLabel_totalWordsFormed, number(gsm ? gsm->numWordsFormed() : 0));

  const int gameBonus = d.paramInt("gigawattGameBonus");
  const int finishBonus = d.paramInt("finishBonus");
  // The label shows the sum while each part decides its own flourish: a game bonus of 4 with a
  // finish bonus of 10 shows 14 and plays both, and 4 with 0 shows 4 and plays just the first.
  d.setText(DialogOutlet::gameOverLabel_gigawattsGameBonus, number(gameBonus + finishBonus));
  // Both flourishes start hidden, since riseAndFade reveals just the ones that were earned.
  d.setHidden(DialogOutlet::gameOverLabel_gigawattBonusFlourish, true);
  d.setHidden(DialogOutlet::gameOverLabel_gigawattBonus500, true);
  if (gameBonus > 0) riseAndFade(d.gameOverLabel_gigawattBonusFlourish(), kFlourishSeconds, false);
  if (finishBonus > 0) riseAndFade(d.gameOverLabel_gigawattBonus500(), kBonus500Seconds, false);

  const std::string best = gsm ? gsm->stat_highestScoredWordString() : std::string();
  // The fallback is already a text for display, so upper-casing applies to a real word alone. A
  // best word of weld worth 42 then reads "WELD, 42 PTS".
  const std::string shown = best.empty() ? dialog::textForKey("menu_na_caps") : NSString::uppercaseString(best);
  d.setText(DialogOutlet::gameOverLabel_highestScoreWord,
            dialog::formatText("%@, %i PTS", {Value(shown), Value(gsm ? gsm->stat_highestScoredWord() : 0)}));

  // Hidden at first even for a high score; the timed action below reveals it together with the
  // stamp sound.
  d.setHidden(DialogOutlet::gameOver_highScoreBadge, true);
  if (gsm && holdsHighScore(*gsm)) {
    d.after(kLeadUpAt, [&d] { d.gameOverPanelAction(Value(0)); });
    d.after(kStampAt, [&d] { d.gameOverPanelAction(Value(1)); });
    const Ref<UIView> badge = d.gameOver_highScoreBadge();
    // Wrapped as an object, not a number, which is how gameOverPanelAction tells revealing the
    // badge from playing a sound.
    d.after(kStampAt, [&d, badge] { d.gameOverPanelAction(Value(Ref<NSObject>(badge))); });
  }
}
}  // namespace dialogscreens

void dialog::gameOverPanelAction(const Value& object) {
  // One entry point for the timed steps: 0 plays the lead-up, 1 plays the stamp, and any other
  // number does nothing. A value that is not a number is taken as a view to reveal, and is ignored
  // if it is not one.
  if (object.isNumber()) {
    if (object.intValue() == 1) dialogsound::play("swapStamp.caf");
    else if (object.intValue() == 0) dialogsound::play("swapStampLeadup.caf");
    return;
  }
  if (const Ref<UIView> view = object.objectAs<UIView>()) view->setHidden(false);
}

// ----- Buttons -----------------------------------------------------------------------------------

void dialog::doGameOver_restart() {
  AnalyticsFacade::logEvent("GameOver_Restart");
  restart();
}

namespace {
// Leaves the game for the main menu, which then runs the command; the panel goes without a slide.
void leaveForMenu(dialog& d, const char* event, const std::string& menuCommand) {
  AnalyticsFacade::logEvent(event);
  // The command travels with the quit, for instance "launchStats", so the menu can act on it after
  // the game has gone.
  if (const Ref<gameViewController> g = d.game()) g->quitGame(menuCommand);
  d.animateClose = false;
  d.closeDialog();
}

bool online() {
  const Ref<ResourceManager> settings = ResourceManager::instance();
  // Without settings the connection cannot be checked and counts as present, so the buttons still
  // act.
  return !settings || settings->checkInternetStatus();
}
}  // namespace

void dialog::doGameOver_stats() { leaveForMenu(*this, "GameOver_Stats", "launchStats"); }
void dialog::doGameOver_highscores() { leaveForMenu(*this, "GameOver_HighScores", "launchHighScores"); }

void dialog::doGameOver_menu() {
  // Keeps the dialog alive after quitGame, because animateClose and closeDialog still need it.
  const Ref<dialog> keep = self();
  AnalyticsFacade::logEvent("GameOver_Home");
  dialogsound::playClick("backButton.caf");
  if (const Ref<gameViewController> g = game()) g->quitGame();
  animateClose = false;
  closeDialog();
}

void dialog::doGameOver_facebook() {
  AnalyticsFacade::logEvent("GameOver_Facebook");
  // The press is logged before this test, so it counts even when offline; achievements and the
  // leaderboard test first and log just the presses that go through.
  if (!online()) return;
  const Ref<gameViewController> g = game();
  DialogServices::current().publishFeed(g ? g->socialFeedString() : std::string());
}

void dialog::doGameOver_twitter() {
  AnalyticsFacade::logEvent("GameOver_Twitter");
  if (!online()) return;
  const Ref<gameViewController> g = game();
  // Without a game an empty text is passed on, so the service must be able to take one.
  DialogServices::current().tweet(g ? g->socialTweetString() : std::string());
}

void dialog::doAchievements() {
  if (!online()) return;
  AnalyticsFacade::logEvent("EOG_Achievements");
  DialogServices::current().showAchievements();
}

void dialog::doLeaderBoard() {
  if (!online()) return;
  AnalyticsFacade::logEvent("EOG_LeaderBoard");
  DialogServices::current().showLeaderboard();
}

void dialog::doGameWin_Done() {}
