#pragma once
// The two-player board screen: one turn of the local player on the shared board of a match.
// The board engine (gameViewController) plays the moves; this screen overrides only its hooks:
// the turn flow, the power-up offer, mines and toxic tiles, the multipliers and cascade limit
// that keep the match close, the replay of the opponent's move, and the end of the match.
//
// Split by area: multiplayerGameController.cpp (set-up, board load, first board, guides,
// posts), _Turn (the turn from intro to hand-over), _Powerups, _Mines, _Scoring, _Replay and
// _GameOver (game over, menu, resign, leaving).
//
// Turn state of the game (`gameTurnState`, travels with the match): 0 handed to the local
// player, 1 replay offered, 2 power-up menu open, 3 power-up chosen and turn in play, 4 turn
// ended. Only 3 resumes a turn on a later visit.
#include <array>
#include <optional>
#include <string>

#include "board/gameController.h"
#include "twoplayer/MoveRecordReader.h"
#include "dialogs/TwoPlayerController.h"
#include "twoplayer/TwoPlayerRules.h"

class NSTimer;
class MPChatController;
class VOAvatarView;
class playerModel;
class statsModel;

class dialogManager;

class multiplayerGameController : public gameController, public TwoPlayerController {
 public:
  static Ref<multiplayerGameController> create();
  std::string className() const override { return "multiplayerGameController"; }

  // ----- Set-up, board load, guides and posts -----------------------------------------------
  std::string getNibName() const override;
  // The Mac view tree, built in code (multiplayerGameController_Layout.cpp).
  void loadView() override;
  void initializeInterface() override;
  int loadBoard() override;
  int loadBoard(const Ref<gameStateModel>& game) override;
  void createFirstBoard() override;
  void newGame() override;
  void keyPressed_withEvent(UIEvent* event) override;
  void viewWillDisappear(bool animated) override;
  void setMatchID(const std::string& id) override { matchID = id; }
  virtual void doChat();
  void updateChatButton();
  void blinkChatIndicator();
  void doPowerupTutorial();
  void launchTutorial() override { launchTutorial(false); }
  void launchTutorial(bool overStartScreen);
  void launchTutorialInGame() override;
  void doTurnComplete_facebook();
  void doTurnComplete_twitter();
  void doGameComplete_facebook();
  void doGameComplete_twitter();
  // The name a seat's player goes by: its alias; a rival whose alias is not known or was refused
  // goes by the name Two-Player Matches lists him under (an unnamed rival); "AUTO-MATCH" while no
  // one holds the seat (and, as before, for the player here without an alias).
  static std::string seatName(const Ref<playerModel>& player);
  // seatName as the board shows it: an alias in capitals.
  static std::string displayAlias(const Ref<playerModel>& player);
  // The two name labels and avatars: the first side in white and blue unless replaying.
  void showNames(const std::string& first, const std::string& second, int firstColor, int secondColor);
  // The score plate from a game: both names and avatars (the local side first unless
  // replaying) and the opponent's score; remembers the opponent's record.
  void showPlayersOf(const gameStateModel& game);
  // The string-table key of a result's verb; a loss by more than 600 takes "handily_beaten".
  static std::string verbKeyForPointDifference(std::int32_t difference);

  // ----- Turn flow ----------------------------------------------------------------------------
  void gameIntro() override;
  void preBeginTurn();
  void beginTurn();
  // The test hook VORLIX_2P_WORDS_LEFT: the match taken up on its last level, that many words
  // from its end.
  void takeUpNearTheEnd();
  void doStartButton(const std::string& key);
  void doTurnBeginButton(const std::string& key);
  void setLead();
  void calcTurnStats();
  virtual void doEndTurn();
  void doEndTurnUndoButton(const std::string& key);
  void prepareToEndTurn();
  void findMinesDelay(bool animated) { findMines(animated); }
  void stymieOpponent();
  void endTurn();
  void doEndTurnButton(const std::string& key);
  // The words left to the next new board, as both turn panels show them.
  int wordsRemaining() const;
  // The intro found no game for the match: an alert, then the main menu.
  void noGameForMatch();

  // ----- Power-ups ----------------------------------------------------------------------------
  void showPowerupMenu();
  void regulatePowerups(Value& params) override;
  void doPowerupButton(const std::string& key);
  void afterPowerupSelected();
  void endPowerupSelection();
  void activateChosenPowerup();
  void displayChosenPowerup();
  void displaySpecialSwapState();
  void blinkSpecialSwapPowerup();
  void activateExtraSwap();
  void hideButtons();
  void unHideButtons();
  bool useSwap(int kind) override;
  void setNumSuperSwaps(int n) override;
  int numSuperSwaps() const override;
  void outOfSwaps() override;
  // The availability of a power-up on this turn (-1 when not listed: skip).
  int availabilityOf(int powerup) const;

  // ----- Mines and toxic tiles ----------------------------------------------------------------
  void activateTiles(const Ref<foundListData>& word) override;
  void shatterWord(const Ref<foundListData>& word);
  void addToScore_resetingSwaps(float points, bool reset) override;
  void blinkRemotePlayer();
  void stopBlinking();
  void findMines(bool animated);
  void hideMine();
  void removeMine();
  void doPlantMineButton(const std::string& key);
  void selectMine();
  void selectRandomMine();
  void mineSelected();
  void placeRandomToxicTileDelay();
  void placeRandomToxicTile();
  void touchesBegan_withEvent(const UITouchSet& touches, UIEvent* event) override;
  void touchesMoved_withEvent(const UITouchSet& touches, UIEvent* event) override;
  void touchesEnded_withEvent(const UITouchSet& touches, UIEvent* event) override;
  // The marked tiles, counted from their flags.
  int markedMines() const;

  // ----- Multipliers, cascade limit, scoring hooks --------------------------------------------
  int getCascadeLimit() const override;
  void balanceMultipliersForPiece_andLetter(const Ref<shapeBlock>& tile, char letter) override;
  void check2xBalance();
  void distributeMultiplierTiles();
  int scoreWord(const Ref<foundListData>& word) override;
  int numWordsFormedThisGame() const override;
  void addLevelSpacer() override;
  void moveFinished() override;
  void showEndMoveAlerts(bool wordsFormed) override;
  int eolSwapBonus() override { return 0; }
  void addNewSwaps() override {}
  void lowSwapAlert(bool) override {}
  void pulseLowSwapLight() override {}

  // ----- Replay of the opponent's move --------------------------------------------------------
  // Puts the board back to the start of the opponent's turn; false (and the turn begins) when
  // the record cannot be replayed.
  bool loadOldBoard();
  void doNextMove();
  void playbackSwapNormal();
  void playbackReverseSwap();
  void playbackMove(int step);
  void replaceTiles(const TileList& tiles) override;
  void clearOldBoard();
  void doUndo() override;
  void executeUndo() override;

  // ----- Game over, menu, resign, leaving -----------------------------------------------------
  bool checkForGameOver() override;
  void destroyBoard() override;
  void processGameOver() override;
  bool localPlayerWinsMatch() const;
  int gigawattGameBonus() override;
  void onEndGamePanelDidOpen() override;
  void onEndGamePanelDidClose() {}
  void doGameOverButtonPressedMoreGames(const std::string& key);
  void doGameOverButton(const std::string& key);
  void doMenu() override;
  void doGameMenuButton(const std::string& key);
  void doResignMac();
  void doResign();
  void doExitToMenuAndShowMoreGames(NSObject* sender) override;
  void quitGame(const std::string& menuCommand = "") override;
  // Leaves for the main menu without handing the turn over; the menu then opens the two-player
  // matchmaking when `showMatches` is set.
  void leaveForMenu(bool showMatches);
  void leftGameWithoutFinishingTurn();
  void doExitNotYourTurn();

  // ----- TwoPlayerController ------------------------------------------------------------------
  bool pulledAhead() const override { return gameViewController::pulledAhead; }

  // ----- Data model ---------------------------------------------------------------------------
  std::string matchID;
  Ref<playerModel> remotePlayerModel;
  int pointsAhead = 0;
  bool playerHitMine = false;
  bool gameOver = false;
  bool endGameOnExit = false;
  // Set once the end of the turn has begun, and once the turn has been handed over: a second
  // end (the out-of-swaps end racing END TURN, a key on a closing panel) is ignored.
  bool endingTurn = false;
  bool turnHandedOver = false;
  bool toAdd2x = false, toAdd3x = false, toAdd4x = false;
  std::array<int, 5> powerupAvailability{};
  bool hasPowerupOffer = false;
  bool allowSpecialSwapPowerupBlink = false;
  bool isSelectingMine = false;
  int numSelectedMines = 0;
  int screenFormatChange = 0;
  // The opponent's move being replayed, and the game it started from (kept, as it stood after
  // the last replayed move, until the screen goes).
  std::optional<MoveQueues> replay;
  double replayStartedAt = 0;
  Ref<gameStateModel> oldBoardGame;
  Ref<NSTimer> blinkTimer;
  Ref<numberController> scoreDisplay_2P;
  Ref<UILabel> scoreLabel_1_2P, scoreLabel_2_2P, scoreLabel_3_2P, scoreLabel_4_2P, scoreLabel_5_2P;
  Ref<UILabel> localPlayerAliasLabel, remotePlayerAliasLabel;
  Ref<VOAvatarView> avatar_1P_imageView, avatar_2P_imageView;
  Ref<UIImageView> chatIndicator_imageView;
  Ref<UIImageView> powerupIcon_2basic_imageView, powerupIcon_1special_imageView, powerupIcon_wrench_imageView,
      powerupIcon_mine_imageView, powerupIcon_toxic_imageView;
  Ref<UIButton> powerupTutorialButton;
  Ref<UIView> placeminespanel;
  Ref<UIView> dimBoard;
  Ref<bonusView> bonusMac;
  // The chat window while it is open (its animator holds it only weakly).
  Ref<MPChatController> chatWindow;

 private:
  Ref<multiplayerGameController> self();
  // The dialog manager the screen registered with (the board holds it as its dialogs); null
  // before the registration.
  Ref<dialogManager> dialogs() const;
  statsModel* localStats() const;
  statsModel* remoteStats() const;
  // The number after "button_" in a dialog key (0 when there is none).
  static int buttonNumber(const std::string& key);
  // A dialog's "button_N" binding to one of this screen's handlers.
  Value buttonAction(void (multiplayerGameController::*handler)(const std::string&));
  void endReplay();
  // Swaps the replayed player's score, name and avatar into the local player's places.
  void exchangeReplayViews();
};

// Registers the two-player board screens with the screen switch.
void registerTwoPlayerControllers();
