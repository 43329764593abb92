// The two-player screen's set-up: the opponent's score counter, loading the match's game with
// both players' names and avatars, the first board of a match, the keys (with the way on from
// the end-of-turn dialogs), the chat light, the guides and the posts.
#include "twoplayer/multiplayerGameController.h"


#include "GKTurnBasedMatchmakerViewController.h"
#include "HostList.h"
#include "NSString.h"
#include "UIButton.h"
#include "UIColor.h"
#include "UIDevice.h"
#include "UIEvent.h"
#include "UIImageView.h"
#include "UILabel.h"
#include "board/BoardServices.h"
#include "model/shapeBlock.h"
#include "dialogs/dialog.h"
#include "dialogs/dialogManager.h"
#include "model/ResourceManager.h"
#include "model/gameManager.h"
#include "model/gameStateModel.h"
#include "model/playerManager.h"
#include "model/playerModel.h"
#include "model/statsModel.h"
#include "common/AnalyticsFacade.h"
#include "common/ScreenClass.h"
#include "common/VOAvatarView.h"
#include "common/numberController.h"
#include "social/fbManager.h"
#include "social/twitManager.h"
#include "twoplayer/ChatLog.h"
#include "twoplayer/MPChatController.h"
#include "twoplayer/PlayerNames.h"
#include "twoplayer/notLocalPlayersTurnGameController.h"
#include "board/DialogNumbers.h"

namespace {
using namespace dialognumber;
// The time between two switches of the chat light, so a full on and off cycle takes 0.6 seconds.
constexpr double kChatBlinkSeconds = 0.3;
constexpr int kTwoPlayerTopRows = 3;
constexpr int kMaxSuperAnchors = 2;
constexpr std::size_t kTwoPlayerTweetNameLength = 12;
// Stands in for a seat's name; showNames also hands it to the avatar as the source of its letter.
constexpr const char* kAutoMatch = "AUTO-MATCH";
// Avatar colours.
constexpr int kBlueSide = 0;
constexpr int kRedSide = 1;

std::string storeLink() { return HostList::shared().url("storeSite", "http", "/app/vorlix"); }

}  // namespace

// Creation takes two steps because shared_from_this, which self() relies on, does not work until a
// shared pointer owns the object. init therefore runs after make_shared and not in the
// constructor.
Ref<multiplayerGameController> multiplayerGameController::create() {
  auto screen = std::make_shared<multiplayerGameController>();
  screen->init();
  return screen;
}

// Null when dialogMan is empty or is not a dialogManager, so the result has to be checked before
// use, as keyPressed_withEvent does.
Ref<dialogManager> multiplayerGameController::dialogs() const {
  return std::dynamic_pointer_cast<dialogManager>(dialogMan);
}

Ref<multiplayerGameController> multiplayerGameController::self() {
  return std::static_pointer_cast<multiplayerGameController>(shared_from_this());
}

// Borrowed from gsm and null when there is no game or no stats. Fetch it again where it is needed
// and do not store it, since it lives only as long as gsm holds those stats.
statsModel* multiplayerGameController::localStats() const {
  return gsm && gsm->currentPlayerStats ? gsm->currentPlayerStats.get() : nullptr;
}

statsModel* multiplayerGameController::remoteStats() const {
  return gsm && gsm->remotePlayerStats ? gsm->remotePlayerStats.get() : nullptr;
}

// Reads the number out of a key such as "button_3", which gives 3. A key with another prefix, with
// nothing after the prefix or with a letter where a digit is expected, as in "button_x", gives 0,
// so 0 means no button.
int multiplayerGameController::buttonNumber(const std::string& key) {
  constexpr std::string_view prefix = "button_";
  if (key.rfind(prefix, 0) != 0) return 0;
  int n = 0;
  // Reading stops once n reaches 1000, which keeps a long run of digits from overflowing the int:
  // "button_12345" gives 1234.
  for (std::size_t i = prefix.size(); i < key.size() && n < 1000; ++i) {
    if (!std::isdigit(static_cast<unsigned char>(key[i]))) return 0;
    n = n * 10 + (key[i] - '0');
  }
  return n;
}

Value multiplayerGameController::buttonAction(void (multiplayerGameController::*handler)(const std::string&)) {
  return dialogButtonAction(self(), handler);
}

// Every idiom other than the phone gets the iPad layout.
std::string multiplayerGameController::getNibName() const {
  const int idiom = UIDevice::currentDevice()->userInterfaceIdiom();
  return idiom == UIUserInterfaceIdiomPhone ? "Game_2P" : "Game_2P-iPad";
}

// The base class sets up its part first. Outlets are tested before use because a layout may lack
// them; the first score label answers for all five.
void multiplayerGameController::initializeInterface() {
  gameController::initializeInterface();
  if (scoreLabel_1_2P) {
    scoreDisplay_2P =
        numberController::initWithArray({scoreLabel_1_2P, scoreLabel_2_2P, scoreLabel_3_2P, scoreLabel_4_2P, scoreLabel_5_2P});
    scoreDisplay_2P->useSound = true;
  }
  for (const auto& button : {chatButton, endTurnButton})
    if (button) addPressSounds(*button);
  for (const auto& icon : {powerupIcon_2basic_imageView, powerupIcon_1special_imageView, powerupIcon_wrench_imageView,
                           powerupIcon_mine_imageView, powerupIcon_toxic_imageView})
    if (icon) icon->setHidden(true);
  if (placeminespanel) placeminespanel->setHidden(true);
  // The unread-chat light shows only once the turn's chat state is known (updateChatButton).
  if (chatIndicator_imageView) chatIndicator_imageView->setHidden(true);
  // Cleared again by viewWillDisappear.
  allowSpecialSwapPowerupBlink = true;
}

int multiplayerGameController::loadBoard() {
  return loadBoard(gameManager::instance()->getCurrentGameOfType_withMatchID(board::gameType(), matchID));
}

// Returns the base class's status unchanged. The chat is cleaned before the base load, so nothing
// in that load sees the raw records. gsm can still be empty afterwards, and then there are no
// players to show.
int multiplayerGameController::loadBoard(const Ref<gameStateModel>& game) {
  // The chat came from the other device: only well-formed records are shown or counted.
  if (game) ChatLog::sanitize(*game);
  const int status = gameController::loadBoard(game);
  if (!gsm) return status;
  isSelectingMine = false;
  showPlayersOf(*gsm);
  // During a replay of earlier moves the mine is left as it is.
  if (!playingBackMoves) hideMine();
  return status;
}

// Puts the score up without animation, since a freshly loaded board should not count up to it. It
// also sets remotePlayerModel, from which the end-of-game posts later take the opponent's name, so
// it has to run before them.
void multiplayerGameController::showPlayersOf(const gameStateModel& game) {
  if (scoreDisplay_2P && game.remotePlayerStats) scoreDisplay_2P->update_animated(game.remotePlayerStats->score, false);
  const auto players = playerManager::instance();
  remotePlayerModel = game.remotePlayerID.empty() ? nullptr : players->getPlayerWithID(game.remotePlayerID);
  const std::string first = displayAlias(game.currentPlayerID.empty() ? nullptr : players->getPlayerWithID(game.currentPlayerID));
  // A replayed first turn was played before this player took the open seat: that seat, empty
  // in the replayed game, is this player.
  const bool openSeatIsMine = playingBackMoves && game.remotePlayerID.empty();
  const std::string second = displayAlias(openSeatIsMine ? players->localPlayer() : remotePlayerModel);
  // In a replay the turn shown is the opponent's, so the first name is theirs and gets red, and
  // the local player's comes second in blue. In normal play the first name is blue and the second
  // red.
  showNames(first, second, playingBackMoves ? kRedSide : kBlueSide, playingBackMoves ? kBlueSide : kRedSide);
}

// Gives the full name for a seat. No player, or one with neither alias nor ID, is an open seat and
// reads AUTO-MATCH. A player with an ID but no alias reads AUTO-MATCH when local and kUnnamedRival
// otherwise.
std::string multiplayerGameController::seatName(const Ref<playerModel>& player) {
  if (!player || (player->gameCenterAlias.empty() && player->gameCenterPlayerID.empty())) return kAutoMatch;
  // The player here is no rival: the list never names him.
  if (player->gameCenterAlias.empty())
    return player->isLocalPlayer ? kAutoMatch : GKTurnBasedMatchmakerViewController::kUnnamedRival;
  return player->gameCenterAlias;
}

std::string multiplayerGameController::displayAlias(const Ref<playerModel>& player) {
  if (!player || player->gameCenterAlias.empty()) return seatName(player);
  return twoplayer::shownName(player->gameCenterAlias);
}

// The text colours follow the position, white for the first name and grey for the second, while
// the avatar colours come from the caller because a replay swaps them.
void multiplayerGameController::showNames(const std::string& first, const std::string& second, int firstColor,
                                          int secondColor) {
  if (localPlayerAliasLabel) {
    localPlayerAliasLabel->setText(first);
    localPlayerAliasLabel->setTextColor(UIColor::whiteColor());
  }
  if (remotePlayerAliasLabel) {
    remotePlayerAliasLabel->setText(second);
    remotePlayerAliasLabel->setTextColor(UIColor::grayColor());
  }
  if (avatar_1P_imageView) {
    avatar_1P_imageView->setLetter(Value(first));
    avatar_1P_imageView->setBackgroundColor(firstColor);
  }
  if (avatar_2P_imageView) {
    avatar_2P_imageView->setLetter(Value(second));
    avatar_2P_imageView->setBackgroundColor(secondColor);
  }
}

// The base class has to deal the board first, as this only strips specials from tiles already in
// gsm->pieceList. Rows 0 to 2 count as the top rows.
void multiplayerGameController::createFirstBoard() {
  gameController::createFirstBoard();
  // Multipliers come onto the two-player board only through the turn-start distribution, and
  // the first board keeps at most two super anchors, none in the top rows.
  for (const auto& tile : gsm->pieceList)
    if (tile->multiplier() != 0 || (tile->superAnchorTile() && tile->yPos < kTwoPlayerTopRows)) tile->setSpecial(0);
  // Counted in a second pass, after the top rows are cleared, so that anchors removed there do not
  // use up the allowance of two. The count rises only on super anchors: with four left, the third
  // and fourth become plain tiles, in the order of pieceList.
  int superAnchors = 0;
  for (const auto& tile : gsm->pieceList)
    if (tile->superAnchorTile() && ++superAnchors > kMaxSuperAnchors) tile->setSpecial(0);
}

// The board must be loaded before the level begins, so that beginNewLevel works on this match's
// game.
void multiplayerGameController::newGame() {
  loadBoard();
  beginNewLevel(true);
}

// Decides in order: the view-only board first, then the end-of-turn dialogs, and whatever is left
// goes to the base class.
void multiplayerGameController::keyPressed_withEvent(UIEvent* event) {
  if (!event) return;
  // The view-only board has no commands of its own: a plain key leaves it, and the Command keys
  // are the application's (Command-Q).
  if (dimBoard && !dimBoard->isHidden()) {
    // Calls UIViewController directly and so skips gameController's own key handling, which would
    // act on a board that is only being viewed.
    if (event->isCommandKeyPressed())
      UIViewController::keyPressed_withEvent(event);
    else
      doExitNotYourTurn();
    return;
  }
  // The end-of-turn dialogs carry the only way on to the hand-over: closed without their
  // action the turn would stay open with its buttons hidden. Their keys go on instead.
  const int key = event->keyCode();
  const auto d = dialogs();
  const Ref<dialog> shown = d ? d->currentDialog() : nullptr;
  // Command keys pass by the dialog handling and reach the base class even while a dialog is open.
  if (shown && !event->isCommandKeyPressed()) {
    const int screen = static_cast<int>(shown->screen);
    // Only Escape is taken over for these two dialogs; Return still goes to the base class. The
    // mine dialog below takes both keys and treats them as its first button.
    if ((screen == kToxicStep || screen == kViewMines) && key == kMacKeyEscape) {
      shown->doAlertOK();
      return;
    }
    if (screen == kMineStep && (key == kMacKeyEscape || key == kMacKeyReturn)) {
      doPlantMineButton("button_1");
      return;
    }
  }
  gameController::keyPressed_withEvent(event);
}

void multiplayerGameController::viewWillDisappear(bool animated) {
  UIViewController::viewWillDisappear(animated);
  allowSpecialSwapPowerupBlink = false;
  stopBlinking();
}

// The unread flag is cleared before updateChatButton runs, so the light goes out at once, and a
// blink still waiting finds the flag cleared and does not schedule another.
void multiplayerGameController::doChat() {
  if (busy) return;
  AnalyticsFacade::logEvent("2P_Chat");
  chatWindow = MPChatController::chatController();
  chatWindow->openDialog();
  if (statsModel* opponent = remoteStats()) opponent->sentUnreadChat = false;
  updateChatButton();
}

// Hiding the light first matters: blinkChatIndicator toggles it, so the first call always turns it
// on.
void multiplayerGameController::updateChatButton() {
  if (chatIndicator_imageView) chatIndicator_imageView->setHidden(true);
  if (remoteStats() && remoteStats()->sentUnreadChat) blinkChatIndicator();
}

// Each call flips the light and schedules the next one, so a light that starts hidden is on at 0,
// off at 0.3 and on again at 0.6 seconds. The chain ends, with the light hidden, once the unread
// flag is cleared or the opponent's stats are gone.
void multiplayerGameController::blinkChatIndicator() {
  if (!remoteStats() || !remoteStats()->sentUnreadChat) {
    if (chatIndicator_imageView) chatIndicator_imageView->setHidden(true);
    return;
  }
  if (chatIndicator_imageView) chatIndicator_imageView->setHidden(!chatIndicator_imageView->isHidden());
  // The callback holds a strong reference, so the screen stays alive while a blink is waiting.
  const auto me = self();
  board::after(me, kChatBlinkSeconds, [me] { me->blinkChatIndicator(); });
}

// Explains the power-up the local player last selected. lastSelectedPowerUp is the index into the
// table, so the order of its entries must match those numbers: 3 opens the mine explanation and
// logs 2P_Mine_Tap. A value below 0 or above 4 does nothing.
void multiplayerGameController::doPowerupTutorial() {
  if (busy || !localStats()) return;
  static constexpr struct {
    int screen;
    const char* event;
  } kExplanations[] = {{kTwoSwapsPowerupExplained, "2P_2Basic_Tap"},
                       {kSpecialSwapPowerupExplained, "2P_Special_Tap"},
                       {kWrenchPowerupExplained, "2P_Wrench_Tap"},
                       {kMinePowerupExplained, "2P_Mine_Tap"},
                       {kToxicPowerupExplained, "2P_Toxic_Tap"}};
  const int chosen = localStats()->lastSelectedPowerUp;
  if (chosen < 0 || chosen >= static_cast<int>(std::size(kExplanations))) return;
  showDialog(kExplanations[chosen].screen);
  AnalyticsFacade::logEvent(kExplanations[chosen].event);
}

// Unlike launchTutorialInGame this does not look at busy. The parameters stay an empty Value
// unless the tutorial opens over the start screen.
void multiplayerGameController::launchTutorial(bool overStartScreen) {
  Value params;
  if (overStartScreen) params = board::dictionary({{"overStartScreen", true}});
  const bool bonusModes = g_ResManager && g_ResManager->bonusModeEnabled[0];
  showDialog(bonusModes ? kTwoPlayerTutorialUpdate : kTwoPlayerTutorial, params, {}, {}, false);
}

void multiplayerGameController::launchTutorialInGame() {
  if (!busy) showDialog(kTwoPlayerTutorialInGame, Value(), {}, {}, false);
}

// The tap is logged before the connection is checked, so attempts made offline are counted too;
// the other posts below do the same.
void multiplayerGameController::doTurnComplete_facebook() {
  AnalyticsFacade::logEvent("TurnComplete_Facebook");
  if (!g_ResManager->checkInternetStatus()) return;
  const int words = gsm->numWordsFormedThisLevel, points = gsm->pointsScoredThisLevel;
  // The singular text takes the points alone, the plural one the words and then the points: 1 word
  // for 12 points passes 12, while 3 words for 40 points pass 3 and 40. No words at all uses the
  // plural.
  const std::string text = words == 1 ? dialog::formatKey("alert_facebook_endturn_2P_one_word", points)
                                      : dialog::formatKey("alert_facebook_endturn_2P_plural", words, points);
  fbManager::instance()->publishFeed_withString(true, text);
}

void multiplayerGameController::doTurnComplete_twitter() {
  AnalyticsFacade::logEvent("TurnComplete_Twitter");
  if (!g_ResManager->checkInternetStatus()) return;
  const int words = gsm->numWordsFormedThisLevel, points = gsm->pointsScoredThisLevel;
  // Takes the same numbers as the Facebook post with the store link added last; the order of the
  // values must fit the text's placeholders.
  const std::string text =
      words == 1 ? dialog::formatText(dialog::textForKey("alert_tweet_endturn_2P_one_word"), {Value(points), Value(storeLink())})
                 : dialog::formatText(dialog::textForKey("alert_tweet_endturn_2P_plural"),
                                      {Value(words), Value(points), Value(storeLink())});
  twitManager::instance()->tweet(text);
}

// The difference is the local score minus the opponent's, so it is negative when the local player
// is behind: 300 against 950 gives -650.
std::string multiplayerGameController::verbKeyForPointDifference(std::int32_t difference) {
  const std::string key = TwoPlayerRules::verbForPointDifference(difference);
  // A loss by more than 600 has no verb of its own: it reads as the heavy defeat.
  return key.empty() ? "handily_beaten" : key;
}

void multiplayerGameController::doGameComplete_facebook() {
  AnalyticsFacade::logEvent("GameComplete_Facebook");
  if (!g_ResManager->checkInternetStatus() || !localStats() || !remoteStats()) return;
  pointsAhead = localStats()->score - remoteStats()->score;
  const std::string verb = dialog::textForKey(verbKeyForPointDifference(pointsAhead));
  const std::string local = displayAlias(playerManager::instance()->localPlayer()), remote = displayAlias(remotePlayerModel);
  // The sentence is picked by isWinner but the verb by the score difference, so the two come from
  // separate sources. The local player's name comes first in either sentence.
  const std::string key = localStats()->isWinner ? "alert_facebook_endgame_win_2P" : "alert_facebook_endgame_lose_2P";
  fbManager::instance()->publishFeed_withString(
      true, dialog::formatText(dialog::textForKey(key), {Value(NSString::isolatedInSentence(local)), Value(verb), Value(NSString::isolatedInSentence(remote))}));
}

void multiplayerGameController::doGameComplete_twitter() {
  AnalyticsFacade::logEvent("GameComplete_Twitter");
  if (!g_ResManager->checkInternetStatus() || !localStats() || !remoteStats()) return;
  pointsAhead = localStats()->score - remoteStats()->score;
  const std::string verb = dialog::textForKey(verbKeyForPointDifference(pointsAhead));
  // Names are cut to the tweet's shorter limit before isolatedInSentence wraps them, so nothing
  // the wrapping adds counts towards the 12.
  const std::string local = twoplayer::shownName(displayAlias(playerManager::instance()->localPlayer()), kTwoPlayerTweetNameLength);
  const std::string remote = twoplayer::shownName(displayAlias(remotePlayerModel), kTwoPlayerTweetNameLength);
  const std::string key = localStats()->isWinner ? "alert_tweet_endgame_win_2P" : "alert_tweet_endgame_lose_2P";
  twitManager::instance()->tweet(
      dialog::formatText(dialog::textForKey(key), {Value(NSString::isolatedInSentence(local)), Value(verb), Value(NSString::isolatedInSentence(remote)), Value(storeLink())}));
}

// Makes both two-player screens available by name, so it has to run before either is asked for
// that way. They share one start step, which launches the game only if the screen really is a
// gameViewController and otherwise does nothing.
void registerTwoPlayerControllers() {
  const auto start = [](UIViewController& screen) {
    if (auto* game = dynamic_cast<gameViewController*>(&screen)) game->launchGame();
  };
  ScreenClass::registerClass(
      {"multiplayerGameController", [] { return Ref<UIViewController>(multiplayerGameController::create()); }, nullptr, start});
  ScreenClass::registerClass({"notLocalPlayersTurnGameController",
                              [] { return Ref<UIViewController>(notLocalPlayersTurnGameController::create()); }, nullptr,
                              start});
}
