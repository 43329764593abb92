// The two-player screens with content of their own: the turn-begin report (91), the power-up
// offers (96-100) and explanations (101-107), the turn-complete panel (117), the game-complete
// panel (119) and the power-up panel with its light show (89).
#include <array>
#include <cmath>
#include <optional>

#include "DialogScreens.h"
#include "NSNotificationCenter.h"
#include "NSString.h"
#include "board/gameViewController.h"
#include "dialogManager.h"
#include "economy/gigawattManager.h"
#include "model/gameStateModel.h"
#include "model/statsModel.h"
#include "titlePowerupLights.h"
#include "dialogs/TwoPlayerController.h"
#include "gamecenter/TurnFate.h"
#include "board/DialogNumbers.h"

using dialogscreens::number;

namespace {
// Before this turn count the reports give the plain standing and say nothing of a lead lost or
// pulled ahead.
constexpr int kMinTurnsForLead = 5;
constexpr int kHeldOverMaxWords = 78;   // beyond it the match's last words count down
constexpr int kEndgameWords = 80;       // the turn-complete panel's words-remaining line
// The lead-up step comes a third of a second before the stamp, the same gap the level-completed
// panel leaves.
constexpr double kTwoPlayerLeadUpAt = 1.0;
constexpr double kTwoPlayerStampAt = 1.33;

// The two-player keys are string views, while the parameter getters are given strings.
std::string key(std::string_view k) { return std::string(k); }

Ref<gameStateModel> matchState(const dialog& d) {
  const Ref<gameViewController> g = d.game();
  // Null when no game is loaded; the helpers and panels below then fall back to zeros.
  return g ? g->gsm : nullptr;
}
int numTurns(const dialog& d) {
  const Ref<gameStateModel> gsm = matchState(d);
  // Without a match this gives 0, which counts as an early turn.
  return gsm ? gsm->numTurns : 0;
}
const TwoPlayerController* twoPlayer(const dialog& d) {
  // Null when the game is not a two-player one. The pointer owns nothing, so it may be used only
  // while the game itself stays alive.
  return dynamic_cast<const TwoPlayerController*>(d.game().get());
}
int wordsThisMatch(const dialog& d) {
  const TwoPlayerController* c = twoPlayer(d);
  return c ? c->numWordsFormedThisGame() : 0;
}

// The standing by points ahead (behind when negative), as both turn reports word it.
std::string leadLine(int p) {
  // One point has texts of its own for the singular, and the sign is taken off before printing: 3
  // reads as ahead by 3, -3 as behind by 3, -1 uses the singular text.
  if (p >= 2) return dialog::formatKey("alert_turnstart2_ahead_2P", p);
  if (p == 1) return dialog::formatKey("alert_turnstart2_ahead_2P-1", 1);
  if (p == 0) return dialog::formatText(dialog::textForKey("alert_turnstart2_tied"), {});
  if (p == -1) return dialog::formatKey("alert_turnstart2_behind_2P-1", 1);
  return dialog::formatKey("alert_turnstart2_behind_2P", -p);
}

void setColoredText(const dialog& d, DialogOutlet which, const std::string& text, const Ref<UIColor>& color) {
  d.setText(which, text);
  // The colour is applied only if the outlet is a label; the text is set in either case.
  if (const auto label = std::dynamic_pointer_cast<UILabel>(d.outlet(which))) label->setTextColor(color);
}

// The turn-over panel's line on the turn: on its way (no fate yet), sent, kept to be sent, or
// not sent.
void showTurnFate(const dialog& d, const std::string& rival, std::optional<TurnFate> fate) {
  // Any fate other than Sent or Waiting falls through to the not-sent text, so a new TurnFate
  // value would be worded that way until it gets a branch.
  const char* textKey = !fate                        ? "alert_turncomplete_sending_2P"
                        : *fate == TurnFate::Sent    ? "alert_turncomplete4_2P"
                        : *fate == TurnFate::Waiting ? "alert_turncomplete_waiting_2P"
                                                     : "alert_turncomplete_notsent_2P";
  setColoredText(d, DialogOutlet::alert_genericText5,
                 dialog::formatText(dialog::textForKey(textKey), {Value(NSString::isolatedInSentence(rival))}), dialog::opponentColor());
}

void setAvatar(const dialog& d, DialogOutlet which, int color, const std::string& alias) {
  // An outlet that is missing or of another class is skipped.
  if (const auto avatar = std::dynamic_pointer_cast<VOAvatarView>(d.outlet(which))) {
    avatar->setBackgroundColor(color);
    avatar->setLetter(Value(alias));
  }
}

// One situation view of the turn-begin report with its own labels.
struct TurnSituation {
  // Each situation has its own lead, held and words labels, so turnBegin can fill the chosen one
  // by the same code whichever it is.
  DialogOutlet view, lead, held, words;
  DialogOutlet situation;   // the text below, or the view itself when it has none
  const char* situationKey; // none for the plain view
  // Whether turnBegin has to unhide the text after setting it.
  bool situationShown;
  // The blinking to schedule with this situation; null means none.
  void (dialog::*notice)();
};
constexpr TurnSituation kMine = {DialogOutlet::turnstartMineView, DialogOutlet::alert_genericText10,
                                 DialogOutlet::alert_genericText19, DialogOutlet::alert_genericText13,
                                 DialogOutlet::alert_genericText7, "alert_turnstart3_mine_2P", true,
                                 &dialog::blinkMineNotif};
constexpr TurnSituation kToxic = {DialogOutlet::turnstartToxicView, DialogOutlet::alert_genericText11,
                                  DialogOutlet::alert_genericText16, DialogOutlet::alert_genericText14,
                                  DialogOutlet::alert_genericText6, "alert_turnstart3_toxic_2P", true,
                                  &dialog::blinkToxicNotif};
// Its text is set but not unhidden by turnBegin, and it schedules no notice of its own.
constexpr TurnSituation kLostLead = {DialogOutlet::turnstartLostLeadView, DialogOutlet::alert_genericText4,
                                     DialogOutlet::alert_genericText18, DialogOutlet::alert_genericText5,
                                     DialogOutlet::alert_genericText9, "alert_turnstart3_lostlead_2P", false, nullptr};
// With no key the situation text is never written, so naming the view itself as the situation does
// no harm.
constexpr TurnSituation kOther = {DialogOutlet::turnstartOtherView, DialogOutlet::alert_genericText12,
                                  DialogOutlet::alert_genericText17, DialogOutlet::alert_genericText15,
                                  DialogOutlet::turnstartOtherView, nullptr, false, nullptr};

struct PowerupOffer {
  const char* header;
  const char* text;
};
// The index is the dialog number minus kMinePowerupConfirm, so the entries have to follow the
// order of those numbers.
constexpr std::array<PowerupOffer, 5> kOffers = {{
    {"tutorial_minepowerup_header", "tutorial_minepowerup"},
    {"tutorial_toxicpowerup_header", "tutorial_toxicpowerup"},
    {"tutorial_wrenchpowerup_header", "tutorial_wrenchpowerup"},
    {"tutorial_specialpowerup_header", "tutorial_specialpowerup"},
    {"tutorial_swappowerup_header", "tutorial_swappowerup"},
}};

struct PowerupExplanation {
  const char* header;
  const char* text;
  const char* text2;  // none hides the second text
};
// Indexed from kTwoSwapsPowerupExplained and in a different order from kOffers: it starts with the
// swap power-up. The last two entries reuse the mine and toxic headers with question texts and are
// the only ones with a second text.
constexpr std::array<PowerupExplanation, 7> kExplanations = {{
    {"tutorial_swappowerup_header", "tutorial_swappowerup", nullptr},
    {"tutorial_specialpowerup_header", "tutorial_specialpowerup", nullptr},
    {"tutorial_wrenchpowerup_header", "tutorial_wrenchpowerup", nullptr},
    {"tutorial_minepowerup_header", "tutorial_minepowerup", nullptr},
    {"tutorial_toxicpowerup_header", "tutorial_toxicpowerup", nullptr},
    {"tutorial_minepowerup_header", "tutorial_mine_question", "tutorial_mine_question2"},
    {"tutorial_toxicpowerup_header", "tutorial_toxic_question", "tutorial_toxic_question2"},
}};

// The game-complete panel's two columns: the alias and the figures of one player.
struct PlayerColumn {
  // Both columns list the same fields in the same order, so fillColumn serves either player.
  DialogOutlet alias, score, wordsWelded, bestTurn, bestWord, bestWordScore, minesPlanted, minesTriggered;
};
constexpr PlayerColumn kLocalColumn = {
    DialogOutlet::gameOverLabel_2P_localPlayer_alias,         DialogOutlet::gameOverLabel_2P_localPlayer_score,
    DialogOutlet::gameOverLabel_2P_localPlayer_wordsWelded,   DialogOutlet::gameOverLabel_2P_localPlayer_bestTurn,
    DialogOutlet::gameOverLabel_2P_localPlayer_bestWord,      DialogOutlet::gameOverLabel_2P_localPlayer_bestWordScore,
    DialogOutlet::gameOverLabel_2P_localPlayer_minesPlanted,  DialogOutlet::gameOverLabel_2P_localPlayer_minesTriggered};
constexpr PlayerColumn kRemoteColumn = {
    DialogOutlet::gameOverLabel_2P_remotePlayer_alias,        DialogOutlet::gameOverLabel_2P_remotePlayer_score,
    DialogOutlet::gameOverLabel_2P_remotePlayer_wordsWelded,  DialogOutlet::gameOverLabel_2P_remotePlayer_bestTurn,
    DialogOutlet::gameOverLabel_2P_remotePlayer_bestWord,     DialogOutlet::gameOverLabel_2P_remotePlayer_bestWordScore,
    DialogOutlet::gameOverLabel_2P_remotePlayer_minesPlanted, DialogOutlet::gameOverLabel_2P_remotePlayer_minesTriggered};

// Null stats give zeros and an empty best word, so a column is still filled when there is no
// finished game to read.
void fillColumn(const dialog& d, const PlayerColumn& column, const std::string& alias, const Ref<UIColor>& color,
                const statsModel* stats) {
  setColoredText(d, column.alias, alias, color);
  d.setText(column.score, number(stats ? stats->score : 0));
  d.setText(column.wordsWelded, number(stats ? stats->numWordsFormed : 0));
  d.setText(column.bestTurn, number(stats ? stats->bestTurn : 0));
  d.setText(column.bestWord, NSString::uppercaseString(stats ? stats->stat_highestScoredWordString() : std::string()));
  d.setText(column.bestWordScore, number(stats ? stats->stat_highestScoredWord : 0));
  d.setText(column.minesPlanted, number(stats ? stats->minesPlanted : 0));
  d.setText(column.minesTriggered, number(stats ? stats->minesTriggered : 0));
}

void moveBy(const Ref<UIView>& view, int by, bool alongX) {
  // A badge missing from the layout is skipped.
  if (!view) return;
  CGRect f = view->frame();
  (alongX ? f.origin.x : f.origin.y) += by;
  view->setFrame(f);
}

// The position in this list is used three ways: as the key into the availability parameter, as the
// number given to getPowerupPrice and as the card's original slot. Reordering it changes all
// three.
constexpr std::array<DialogOutlet, 5> kPowerupViews = {DialogOutlet::powerupView_basic, DialogOutlet::powerupView_special,
                                                       DialogOutlet::powerupView_wrench, DialogOutlet::powerupView_mine,
                                                       DialogOutlet::powerupView_toxic};
}  // namespace

namespace dialogscreens {

// Hides all four situation views, picks one from the parameters and fills that one's labels; the
// others keep whatever they hold.
void turnBegin(dialog& d) {
  d.setTextForKey(DialogOutlet::alert_genericText_header, "alert_turnstart_header_2P");
  const std::string opponent = d.paramAlias(key(twoplayer::kPlayerAlias));
  setColoredText(d, DialogOutlet::alert_genericText,
                 dialog::formatText(dialog::textForKey("alert_turnstart_2P_gamertag"), {Value(NSString::isolatedInSentence(opponent))}),
                 dialog::opponentColor());
  d.setTextForKey(DialogOutlet::alert_genericText8, "text_turnstats");
  d.setTextForKey(DialogOutlet::alert_genericText2, "alert_turnstart_2P_pointsscored");
  d.setTextForKey(DialogOutlet::alert_genericText3, "alert_turnstart_2P_wordswelded");
  for (const TurnSituation* s : {&kMine, &kToxic, &kOther, &kLostLead}) d.setHidden(s->view, true);
  d.setText(DialogOutlet::turnstartPointsScored, number(d.paramInt(key(twoplayer::kScore))));
  d.setText(DialogOutlet::turnstartWordsWelded, number(d.paramInt(key(twoplayer::kWordsWelded))));

  // The first match wins: a mine goes before toxic, and both go before a lost lead. A lead lost on
  // turn 3 is below the five-turn limit and gets the plain view.
  const TurnSituation& s = d.paramBool(key(twoplayer::kMine))    ? kMine
                           : d.paramBool(key(twoplayer::kToxic)) ? kToxic
                           : d.paramBool(key(twoplayer::kLostLead)) && numTurns(d) >= kMinTurnsForLead ? kLostLead
                                                                                                      : kOther;
  d.setHidden(s.view, false);
  d.setText(s.lead, leadLine(d.paramInt(key(twoplayer::kPointsAhead))));
  const int words = wordsThisMatch(d);
  // The held-swap line and the words-remaining line exclude each other. Held over at 78 words
  // shows the held line; at 79 the words line takes over and blinks; not held over at 50 shows the
  // words line without blinking.
  if (d.paramBool(key(twoplayer::kHeldOver)) && words <= kHeldOverMaxWords) {
    d.setTextForKey(s.held, "alert_turnstart_heldswap_2P");
    d.setHidden(s.words, true);
  } else {
    d.setText(s.words, dialog::formatKey("alert_turnstart4_2P", d.paramInt(key(twoplayer::kWordsRemaining))));
    d.setHidden(s.held, true);
    // The else branch is also reached when nothing was held over, so the count is tested again
    // before blinking.
    if (words > kHeldOverMaxWords) d.scheduleNotice(&dialog::blinkWordsNotif);
  }
  // Null for the plain view, which has no text of its own to set.
  if (s.situationKey) {
    d.setTextForKey(s.situation, s.situationKey);
    if (s.situationShown) d.setHidden(s.situation, false);
  }
  if (s.notice) d.scheduleNotice(s.notice);
  // The avatar gets the stored alias, not the form paramAlias returns for the sentence above.
  setAvatar(d, DialogOutlet::avatar_2P_imageView, d.paramInt(key(twoplayer::kAvatarColor)),
            d.paramString(key(twoplayer::kPlayerAlias)));
}

void powerupOffer(dialog& d) {
  // The cast to an unsigned type turns a screen number below the first offer into a huge index, so
  // the single test that follows rejects both ends.
  const auto index = static_cast<std::size_t>(d.screen - dialognumber::kMinePowerupConfirm);
  if (index >= kOffers.size()) return;
  d.setHidden(DialogOutlet::powerupTutorialView_inquire, true);
  d.setHidden(DialogOutlet::powerupTutorialView_activate, false);
  // Availability 2 means the power-up is free. Otherwise the text gives the price first and the
  // watts the player has second.
  std::string price = d.paramInt(key(twoplayer::kAvailability)) == 2
                          ? dialog::textForKey("tutorial_powerup_free")
                          : dialog::formatKey("tutorial_powerup_pricing", d.paramInt(key(twoplayer::kGigawattPrice)),
                                              d.paramInt(key(twoplayer::kNumAvailableWatts)));
  d.setTextForKey(DialogOutlet::alert_genericText_header, kOffers[index].header);
  d.setTextForKey(DialogOutlet::alert_genericText, kOffers[index].text);
  // Appended last, so it follows the free wording as well as a price.
  if (d.screen == dialognumber::kSpecialSwapPowerupConfirm) price += dialog::textForKey("tutorial_specialpowerup_appendage");
  d.setText(DialogOutlet::alert_genericText2, price);
}

void powerupExplanation(dialog& d) {
  // As in powerupOffer, a number below the first explanation wraps to a huge index and is turned
  // away.
  const auto index = static_cast<std::size_t>(d.screen - dialognumber::kTwoSwapsPowerupExplained);
  if (index >= kExplanations.size()) return;
  d.setHidden(DialogOutlet::powerupTutorialView_inquire, false);
  d.setHidden(DialogOutlet::powerupTutorialView_activate, true);
  const PowerupExplanation& e = kExplanations[index];
  d.setTextForKey(DialogOutlet::alert_genericText_header, e.header);
  d.setTextForKey(DialogOutlet::alert_genericText, e.text);
  // Both branches are needed: an explanation without a second text must not show what the label
  // held before.
  if (e.text2)
    d.setTextForKey(DialogOutlet::alert_genericText2, e.text2);
  else
    d.setHidden(DialogOutlet::alert_genericText2, true);
}

// Shows the sender the turn just played: figures from the match state, one of three standing
// lines, the best word, and a line on the sending that can change while the panel is open.
void turnComplete(dialog& d) {
  d.setTextForKey(DialogOutlet::alert_genericText_header, "alert_turncomplete_header_2P");
  // The sender's own name under the avatar: "... IS WAITING ON YOU" is the receiver's notice.
  const std::string local = d.paramAlias(key(twoplayer::kLocalPlayerAlias));
  setColoredText(d, DialogOutlet::alert_genericText, local, dialog::localPlayerColor());
  d.setTextForKey(DialogOutlet::alert_genericText10, "text_turnstats");

  // Held for the whole function, because the two stats pointers below are borrowed from it.
  const Ref<gameStateModel> gsm = matchState(d);
  const statsModel* mine = gsm ? gsm->currentPlayerStats.get() : nullptr;
  const statsModel* theirs = gsm ? gsm->remotePlayerStats.get() : nullptr;
  d.setText(DialogOutlet::turnComplete_localMult, number(mine ? mine->multipliersAdded : 0));
  d.setText(DialogOutlet::turnComplete_remoteMult, number(theirs ? theirs->multipliersAdded : 0));
  d.setText(DialogOutlet::gameMenu_statsLabel_numPointsScored, number(gsm ? gsm->pointsScoredThisLevel : 0));
  d.setText(DialogOutlet::gameMenu_statsLabel_numWordsWelded, number(gsm ? gsm->numWordsFormedThisLevel : 0));
  d.setTextForKey(DialogOutlet::alert_genericText2, "alert_turnstart_2P_pointsscored");
  d.setTextForKey(DialogOutlet::alert_genericText3, "alert_turnstart_2P_wordswelded");

  const int words = wordsThisMatch(d);
  // Null outside a two-player game, which then counts as not pulled ahead.
  const TwoPlayerController* c = twoPlayer(d);
  const bool pulledAhead = c && c->pulledAhead();
  const bool earlyTurns = numTurns(d) < kMinTurnsForLead;
  // Three cases follow, and the last one overrides. Turn 3 at 50 words shows the points standing;
  // turn 8 pulled ahead at 50 shows the pulled-ahead text; from 80 words on, the words remaining
  // are shown whatever the turn.
  if (earlyTurns || (!pulledAhead && words < kEndgameWords)) {
    // A player without stats counts as 0 points.
    const int lead = (mine ? mine->score : 0) - (theirs ? theirs->score : 0);
    d.setHidden(DialogOutlet::alert_genericText4, false);
    d.setHidden(DialogOutlet::alert_genericText11, true);
    d.setHidden(DialogOutlet::alert_genericText12, true);
    d.setText(DialogOutlet::alert_genericText4, leadLine(lead));
    if (lead == 0) d.blinkTiedNotif();
  }
  // Cannot hold together with the test above: that one needs an early turn or no pulling ahead.
  if (pulledAhead && !earlyTurns && words < kEndgameWords) {
    d.setHidden(DialogOutlet::alert_genericText4, true);
    d.setTextForKey(DialogOutlet::alert_genericText11, "text_pulledahead");
    d.setHidden(DialogOutlet::alert_genericText11, false);
    d.setHidden(DialogOutlet::alert_genericText12, true);
  }
  // Has to stay after the standing, because on an early turn past 80 words the first branch has
  // already shown that line and this one hides it again.
  if (words >= kEndgameWords) {
    d.setHidden(DialogOutlet::alert_genericText4, true);
    d.setHidden(DialogOutlet::alert_genericText11, true);
    d.setText(DialogOutlet::alert_genericText12,
              dialog::formatKey("alert_turnstart4_2P", d.paramInt(key(twoplayer::kWordsRemaining))));
    d.setHidden(DialogOutlet::alert_genericText12, false);
    d.scheduleNotice(&dialog::blinkWordsEndNotif);
  }

  d.setText(DialogOutlet::gameMenu_statsLabel_HSW_string,
            NSString::uppercaseString(d.paramString(key(twoplayer::kHighestWordScoreString))));
  d.setTextForKey(DialogOutlet::alert_genericText20, "menu_pts");
  const int best = d.paramInt(key(twoplayer::kHighestWordScore));
  // A negative score means there is no best word to report, so the number and its unit both go; a
  // score of 0 is still shown.
  if (best < 0) {
    d.setHidden(DialogOutlet::gameMenu_statsLabel_HSW_score, true);
    d.setHidden(DialogOutlet::alert_genericText20, true);
  } else {
    d.setText(DialogOutlet::gameMenu_statsLabel_HSW_score, number(best));
  }
  // Kept as a Value so that a missing or non-text alias can be told from a real name.
  const Value& remote = d.paramObject(key(twoplayer::kRemotePlayerAlias));
  const std::string matchID = d.paramString(key(twoplayer::kMatchID));
  if (!remote.isString()) {
    d.setText(DialogOutlet::alert_genericText5, "REMOTE PLAYER UNKNOWN");
  } else if (matchID.empty()) {
    // Without a match ID no later notice could be matched to this panel, so the line goes straight
    // to sent.
    showTurnFate(d, NSString::uppercaseString(remote.string()), TurnFate::Sent);
  } else {
    // The turn is handed to the store as the panel opens and reaches it later, or not at all:
    // the line says it is on its way until the manager says what became of it.
    const std::string rival = NSString::uppercaseString(remote.string());
    // An empty fate gives the wording for a turn on its way.
    showTurnFate(d, rival, std::nullopt);
    // Registered under the dialog's address, and the callback uses the dialog by reference, so the
    // registration must not outlast the dialog. The name and match ID are copied, since the
    // callback runs after this function has returned.
    NSNotificationCenter::defaultCenter().addObserver(
        &d,
        [&d, rival, matchID](const NSNotification& n) {
          // The notice goes out for any match; one for another match must not change this panel's
          // line.
          if (n.userInfo()["matchID"].stringValue() != matchID) return;
          const auto fate = n.userInfo()["fate"].integerValue();
          // The fate arrives as a plain integer, so it is checked before the cast. The test relies
          // on Sent being the lowest and Refused the highest value of the enum.
          if (fate >= static_cast<int>(TurnFate::Sent) && fate <= static_cast<int>(TurnFate::Refused))
            showTurnFate(d, rival, static_cast<TurnFate>(fate));
        },
        kTurnFateNotification);
  }
  d.setTextForKey(DialogOutlet::alert_genericText6, "alert_turnstart_2P_bestword");
  d.setTextForKey(DialogOutlet::alert_genericText7, "menu_pts");
  d.setTextForKey(DialogOutlet::alert_genericText8, "alert_gameover18");
  // The local player's avatar takes colour 0 on this panel and on the game-complete panel.
  setAvatar(d, DialogOutlet::avatar_1P_imageView, 0, local);
}

void gameComplete(dialog& d) {
  // Only a finished game state is read; anything else reads as a game not won.
  const Ref<gameStateModel> game = d.paramObject(key(twoplayer::kGameData)).objectAs<gameStateModel>();
  // Null without a finished game, which leads to the losing texts and zeros in the columns.
  const statsModel* mine = game ? game->currentPlayerStats.get() : nullptr;
  const statsModel* theirs = game ? game->remotePlayerStats.get() : nullptr;
  d.countUp(DialogOutlet::gameOverLabel_gigawattsGameBonus, d.paramInt(key(twoplayer::kGigawattGameBonus)));

  // The badges move from one player's column to the other's: along y where the layout stacks the
  // columns, along x where it sets them side by side (the aliases then share a row).
  const CGPoint localAt = d.frameOf(DialogOutlet::gameOverLabel_2P_localPlayer_alias).origin;
  const CGPoint remoteAt = d.frameOf(DialogOutlet::gameOverLabel_2P_remotePlayer_alias).origin;
  // Aliases on the same row mean side-by-side columns. With aliases at (20,100) and (180,100) the
  // offset is 160 along x; at (20,100) and (20,260) it is 160 along y.
  const bool sideBySide = remoteAt.y == localAt.y;
  const int offset = static_cast<int>(std::trunc(sideBySide ? remoteAt.x - localAt.x : remoteAt.y - localAt.y));
  // The layout places the badges for a local win, so nothing moves in this branch.
  if (mine && mine->isWinner) {
    d.setTextForKey(DialogOutlet::alert_genericText_header, "alert_gameover_header_win");
    d.setTextForKey(DialogOutlet::alert_genericText, "alert_gameover_header2_win");
  } else {
    d.setTextForKey(DialogOutlet::alert_genericText_header, "alert_gameover_header_lose");
    d.setTextForKey(DialogOutlet::alert_genericText, "alert_gameover_header2_lose");
    // On a loss the win badge and the 100-gigawatt badge go to the rival's column and the lose
    // badge comes back by the same distance. The moves are relative, so running them twice on the
    // same views would shift the badges too far.
    moveBy(d.gameOverImgView_2P_winBadge(), offset, sideBySide);
    moveBy(d.gameOverImgView_2P_loseBadge(), -offset, sideBySide);
    moveBy(d.gameOverImgView_2P_100gigawattsBadge(), offset, sideBySide);
  }
  // Relies on alert_genericText4 to alert_genericText20 being consecutive in the enum: n = 4 adds
  // 0 and n = 20 adds 16. The same n ends the text key.
  for (int n = 4; n <= 20; ++n)
    d.setTextForKey(static_cast<DialogOutlet>(static_cast<int>(DialogOutlet::alert_genericText4) + n - 4),
                    "alert_gameover" + std::to_string(n));
  fillColumn(d, kLocalColumn, d.paramAlias(key(twoplayer::kLocalPlayerAlias)), dialog::localPlayerColor(true), mine);
  fillColumn(d, kRemoteColumn, d.paramAlias(key(twoplayer::kRemotePlayerAlias)), dialog::opponentColor(), theirs);

  // Both badges are hidden until the delayed stamp, whichever side won.
  d.setHidden(DialogOutlet::gameOverImgView_2P_winBadge, true);
  d.setHidden(DialogOutlet::gameOverImgView_2P_loseBadge, true);
  // One handler takes all the steps and tells them apart by the argument: 0 at the lead-up, then 1
  // and each badge at the stamp.
  d.after(kTwoPlayerLeadUpAt, [&d] { d.gameOverPanelAction(Value(0)); });
  d.after(kTwoPlayerStampAt, [&d] { d.gameOverPanelAction(Value(1)); });
  // The badge is captured by value, so the view stays alive until the delayed call runs.
  for (const Ref<UIView>& badge : {Ref<UIView>(d.gameOverImgView_2P_winBadge()), Ref<UIView>(d.gameOverImgView_2P_loseBadge())})
    d.after(kTwoPlayerStampAt, [&d, badge] { d.gameOverPanelAction(Value(Ref<NSObject>(badge))); });
  setAvatar(d, DialogOutlet::avatar_1P_imageView, 0, d.paramString(key(twoplayer::kLocalPlayerAlias)));
  // Fixed colours tell the two sides apart: 0 for the local player, 1 for the rival.
  setAvatar(d, DialogOutlet::avatar_2P_imageView, 1, d.paramString(key(twoplayer::kRemotePlayerAlias)));
}

// Places the five power-up cards by availability, prices them, and starts the light show with the
// frames they ended up in.
void powerupPanel(dialog& d) {
  // On the first turn of a match, or with no match, the skip view and the earn-gigawatts outlet
  // stay hidden.
  const bool played = numTurns(d) > 1;
  d.setHidden(DialogOutlet::SkipView, !played);
  d.setHidden(DialogOutlet::earngw, !played);
  const Ref<gigawattManager> watts = gigawattManager::instance();
  d.setText(DialogOutlet::powerupGigawattsLabel, number(watts->numWatts()));

  std::array<CGRect, kPowerupViews.size()> slots{};
  // All frames are read before any card moves. Read inside the loop below, a slot could already be
  // the new place of a moved card.
  for (std::size_t i = 0; i < kPowerupViews.size(); ++i) slots[i] = d.frameOf(kPowerupViews[i]);
  // Priced cards take slots 1 and 2, unpriced ones 3 and 4, the free one slot 0. A mix the game
  // never sends may run a counter past the last slot: that card stays where the layout put it.
  std::size_t priced = 1, unpriced = 3;
  const Value& availability = d.paramObject(key(twoplayer::kPowerupAvailability));
  std::vector<Ref<UIView>> cards;
  for (std::size_t i = 0; i < kPowerupViews.size(); ++i) {
    const Ref<UIView> card = d.outlet(kPowerupViews[i]);
    // Null cards are added too, so positions stay in step with kPowerupViews.
    cards.push_back(card);
    const Value& byNumber = availability[Value(static_cast<int>(i))];
    // The keys may be numbers or their text form: the number is tried first, and \"0\" to \"4\" as
    // strings when that finds nothing.
    const int kind = (byNumber.isNull() ? availability[Value(std::to_string(i))] : byNumber).intValue();
    if (card) card->setUserInteractionEnabled(true);
    // Kept by a kind that is neither 0 nor 1, which is the free card.
    std::size_t slot = 0;
    if (kind == 1) {
      // Chosen before the counter goes up: the first priced card finds it at 1 and takes the first
      // label, any later one takes the second.
      d.setText(priced == 1 ? DialogOutlet::powerupPrice_1 : DialogOutlet::powerupPrice_2,
                number(watts->getPowerupPrice(static_cast<int>(i))));
      slot = priced++;
    } else if (kind == 0) {
      slot = unpriced++;
    }
    if (card && slot < slots.size()) card->setFrame(slots[slot]);
  }
  std::vector<CGRect> finalFrames;
  // Read back after the placing, so each frame is where the card really stands. A missing card
  // gives a zero frame, which keeps this list as long as the card list.
  for (const Ref<UIView>& card : cards) finalFrames.push_back(card ? card->frame() : CGRectZero);
  // Kept in the dialog, because the show goes on after this function returns.
  d.powerupVegasLights = titlePowerupLights::initWithArray_andButtons_toDest(
      {d.outlet(DialogOutlet::powerup_vegas_choose), d.outlet(DialogOutlet::powerup_vegas_your),
       d.outlet(DialogOutlet::powerup_vegas_power), d.outlet(DialogOutlet::powerup_vegas_up)},
      cards, finalFrames);
  d.powerupVegasLights->start();
}
}  // namespace dialogscreens
