#pragma once
// The board screen: the 8 by 8 board of tiles, the word tube, the counters, gauges and lamps,
// and the rules of a one-player move — search, weld, score, awards, refill, cascades, levels
// and the end of the game. Every game-type controller derives from it; what a game type or the
// two-player controller changes is virtual.
//
// The code is split by area into gameViewController_<Area>.cpp files (construction, display,
// start, search, weld, awards, refill, special tiles, levels, swaps, commands), so that helpers
// can work on one area at a time. Operations keep the game's selector names (`a:b:` → a_b).
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "CGGeometry.h"
#include "KeyValueObserving.h"
#include "UITouch.h"
#include "UIViewController.h"
#include "Value.h"
#include "board/Unveiling.h"

class NSNotification;
class NSTimer;
class UIButton;
class UIControl;
class UIEvent;
class UIImageView;
class UILabel;
class UIScrollView;
class UIView;
class bonusView;
class BoardDialog;
class BoardDialogs;
class foundListData;
class gameStateModel;
class numberController;
class passthroughView;
class radialGuageController;
class shapeBlock;
struct SwapKind;
class PlayerMoveData;
class titleLights;
class vorlixAppDelegate;
class wordFoundView;
class wordOfTheDayManager;

class gameViewController : public UIViewController, public NSKeyValueObserver {
 public:
  using TileList = std::vector<Ref<shapeBlock>>;

  gameViewController();
  ~gameViewController() override;
  std::string className() const override { return "gameViewController"; }

  // ----- Construction and life cycle --------------------------------------------------------
  void init() override;
  virtual std::string getNibName() const;
  // Builds the layout: the portrait layout's 768 by 1024 container with the Mac's changes, on
  // the 1440 by 810 design surface.
  void loadView() override;
  // The torch, over the whole screen.
  Ref<NSObject> mouseCursorForEvent(UIEvent* event) override;
  void viewDidLoad() override;
  void viewDidUnload() override {}
  void didReceiveMemoryWarning() override {}
  bool shouldAutorotateToInterfaceOrientation(int orientation) override { return orientation == 1; }
  void viewDidAppear(bool animated) override;
  void viewWillDisappear(bool animated) override;
  bool canBecomeFirstResponder() const override { return true; }
  // Mac keys: the virtual key code and whether Command is held.
  void keyPressed_withEvent(UIEvent* event) override;
  void handleDismissForDialog_andKey(const Ref<BoardDialog>& shown, int keyCode);
  // The open dialog the keys answer: the alert, else the sub-panel, else the panel; none open,
  // none.
  Ref<BoardDialog> dialogOnTop() const;
  // The two-player screen's way out to the games list (dialog 117's Return).
  virtual void doExitToMenuAndShowMoreGames(NSObject*) {}
  virtual void initializeInterface();
  void introAudio() {}

  // ----- Game start (new, resumed, restarted) -----------------------------------------------
  virtual void launchGame();
  virtual void setDefaults();
  virtual void gameIntro();
  virtual void doPLAY_newGame();
  // What the next-level panel is handed about a game just started: its level and swap counts.
  Value newGameParameters() const;
  virtual void doPLAY_newGame_restart();
  virtual void doPLAY_continueGame();
  virtual void launchTutorial();
  // Opens a tutorial screen and unlocks the sandbox with it.
  void openTutorial(int screen);
  // Makes the dialog manager's game this screen (its queues and viewed flags start afresh).
  void registerWithDialogs();
  virtual void launchTutorialInGame();
  virtual void newGame();
  int doUse();
  void doUseFinished();
  virtual int loadBoard();
  virtual int loadBoard(const Ref<gameStateModel>& game);
  void refreshUI();
  virtual void createFirstBoard();
  void newBoard(const Value& object);
  virtual void newBoard_leaveRaw(const Value& object, bool leaveRaw);
  virtual void newBoardAddBlanks();
  bool brokenChallengeBoard_setTiles(int level, bool setTiles);
  // The 1/30-second board timer: moves the falling tiles, ends the fall.
  void onTimer();
  virtual void tileHitBottom(const Ref<shapeBlock>& tile);
  // The two-player controllers keep the match they show.
  virtual void setMatchID(const std::string&) {}

  // ----- Display and observation --------------------------------------------------------------
  void addKVO();
  void removeKVO();
  void observeValueForKeyPath(const std::string& keyPath, const Value& oldValue, const Value& newValue);
  void observeValueForKeyPath_ofObject_change_context(const std::string& keyPath, NSKeyValueObservable* object,
                                                      const Value& change, void* context) override;
  void updateScore(int score);
  void enableDisplayState(int flag);
  void loadEnableDisplayState();
  void updateEnableDisplayState();
  void updateSpecialSwapGauges();
  void enableNumberSound(bool on);
  void wattsChanged();

  // ----- Word search and scoring ---------------------------------------------------------------
  // One pass over the board; returns the delay to the start of the last weld it scheduled.
  float searchForWords();
  void addWordToTempList(const Ref<foundListData>& word);
  virtual int scoreWord(const Ref<foundListData>& word);
  int numAnchorTiles(const foundListData& word) const;
  int numBrokenTiles(const foundListData& word) const;
  // The tiles of a found word, first letter first, fetched from the board.
  TileList tilesOfWord(const foundListData& word) const;
  // A candidate of the search with its letter sum, tile counts and extent.
  Ref<foundListData> makeFoundWord(const char* word, bool vertical, int start, int rowCol) const;

  // ----- Weld and word tube ---------------------------------------------------------------------
  virtual void activateTiles(const Ref<foundListData>& word);
  void activateTiles_showVuro(const Ref<foundListData>& word, bool showVuro);
  void submitWordScore(const Ref<foundListData>& word);
  virtual void addWordToList_collapseCount_matchCount(const Ref<foundListData>& word, int collapseCount,
                                                      int matchCount);
  bool hasMultiWordBonus(const foundListData& word) const;
  bool wasAllBlanks(const foundListData& word) const;
  virtual void addLevelSpacer();
  void updateFoundWordDisplay();
  void clearWordTube();
  virtual int numWordsFormedThisGame() const;
  void sendAnalyticsStats(const std::string& eventName);
  // Appends one entry to a list of the move being recorded, if one is.
  void recordMoveType(int type);
  void recordMoveEntry(Value PlayerMoveData::*list, Value entry);
  // Adds the placard at the tube's newest end and its entry at the head of the found list.
  void addTubeEntry(const Ref<wordFoundView>& placard);
  // Adds Gigawatts earned by a weld to the game's and the lifetime counts.
  void earnGigawatts(int amount);

  // ----- Score and swap awards ------------------------------------------------------------------
  void addToScore(float points) { addToScore_resetingSwaps(points, false); }
  virtual void addToScore_resetingSwaps(float points, bool reset);
  void calcSwapBonus();
  virtual void setPointsTillSwapReset(int points);
  virtual void setPointsTillGroupSwapReset(int points);
  virtual void setPointsTillJumpSwapReset(int points);
  virtual void setPointsTillReverseSwapReset(int points);
  void doSwapRefill();
  void doSpecialSwapRefill();
  void swapRefill();
  void executeSwapRefill();
  void executeSpecialSwapRefill();
  int swapRefillPrice() const;
  // The purchase dialogs' parameters: price, balance and the price of the next one.
  Value refillParameters() const;
  // Whether a swap kind is in play at the current level; basic swaps always are.
  bool swapKindActive(const SwapKind& kind) const;
  // Whether the kind is in play and the game type plays it at all.
  bool swapKindPlayed(const SwapKind& kind) const;
  void updateInstantSwapRefill();
  void updateApocalypseSwapButton();
  virtual void setNumApocalypseSwaps(int n);
  int apocalypsePrice() const;
  // What a Gigawatt purchase dialog is handed: the price, the balance and the next price.
  static Value purchaseParameters(int price);
  static int wattsAvailable();
  bool adjacentTiles() const;

  // Asks the dialog manager for a screen with the board as close delegate: the close action
  // runs when it is answered OK (or at once when the request is suppressed), the open action
  // when it opens. Answers whether the request was accepted.
  bool showDialog(int screen, const Value& params = {}, std::function<void()> onClose = {},
                  std::function<void()> onOpen = {}, bool animated = true);

  // ----- Refill, cascades and letter balancing ------------------------------------------------
  void collapseTiles() { collapseTiles(true); }
  virtual void collapseTiles(bool animate);
  void moveTileOffBoard_inRow_andColumn(const Ref<shapeBlock>& tile, int row, int column);
  void addBlanks_toList(int count, TileList& list);
  // Returns the letter the tile took (a game type may keep another).
  virtual char setLetter_forPiece(char letter, const Ref<shapeBlock>& tile);
  virtual void balanceMultipliersForPiece_andLetter(const Ref<shapeBlock>& tile, char letter);
  virtual int getCascadeLimit() const;
  virtual void replaceTiles(const TileList&) {}
  void stoppedCollapse();
  void scanBoardAfterDelay();
  // The letter of a tile dropping in: never the previous one, no vowel past the cascade limit.
  char drawNewTileLetter();
  // The balancing passes over the new tiles of a refill.
  void balanceNewTiles(TileList& newTiles, int looseLeft);
  // Gives a tile a letter and writes the letter the tile took into the letter map.
  void relabel(const Ref<shapeBlock>& tile, char letter);

  // ----- Special tiles, Gigawatt tiles and game over -------------------------------------------
  int numToxicTilesOnBoard() const;
  void placeGigawatts();
  virtual void scanForSpecialTiles();
  bool checkForGameLoss();
  virtual void outOfSwaps();
  virtual int gigawattGameBonus();
  virtual void processGameOver();
  virtual void destroyBoard();
  void destroyRow(int row);
  void destroyTiles(int row);
  // Starts a looping ambience into its field unless it plays, or stops it.
  void setAmbience(std::uint32_t& field, const char* sound, bool on, float gain);

  // ----- End of move and levels ---------------------------------------------------------------
  void scanBoard() { scanBoard(false); }
  void scanBoard(bool afterCollapse);
  virtual void moveFinished();
  virtual void addNewSwaps();
  virtual void showEndMoveAlerts(bool wordsFormed);
  virtual bool checkForNewLevel();
  virtual bool checkForGameOver();
  virtual int eolSwapBonus();
  virtual int nextLevelBonusSwaps();
  bool beginNewLevel() { return beginNewLevel(false); }
  virtual bool beginNewLevel(bool firstLevel);
  void startNextLevel() { startNextLevel(false); }
  void startNextLevel(bool firstLevel);
  void clickedNextLevelOK();
  void onCloseNextLevelPanel();
  void doTouchedSpecialSwapGauge();
  int numGaps() const;
  bool boardHoldsBrokenTile() const;
  // Sets each of the four swap counts to its own value, so that the display redraws.
  void refreshSwapCounts();
  // The per-level records of a finished level, then its counters back to 0.
  void recordLevelStatistics();
  virtual Value numDifferentSpecialTilesOnBoard();
  virtual Value GameScenario();

  // ----- Swaps, undo and the wrench -------------------------------------------------------------
  // Slides a tile to a board cell over `distance` cells (one tick of a swap or a fall).
  void slidePiece_toSlot_distance(const Ref<shapeBlock>& tile, CGRect slot, int distance);
  virtual bool useSwap(int kind);
  // Pointer input: a click is a touch of tap count 1, a double-click's second click count 2.
  void touchesBegan_withEvent(const UITouchSet& touches, UIEvent* event) override;
  void touchesMoved_withEvent(const UITouchSet& touches, UIEvent* event) override;
  void touchesEnded_withEvent(const UITouchSet& touches, UIEvent* event) override;
  void touchesCancelled_withEvent(const UITouchSet& touches, UIEvent* event) override;
  // The tile under a touch, climbing from the view hit; `reportGaps` shows 45 for the board.
  Ref<shapeBlock> tileUnderTouch(const UITouchSet& touches, bool reportGaps);
  static bool isSpecialTile(const shapeBlock& tile);
  void touchedSpecialTile(const Ref<shapeBlock>& tile);
  void clickedPiece_doubleClick(const Ref<shapeBlock>& tile, bool doubleClick);
  void swap_isJump(const Ref<shapeBlock>& tile, bool jump);
  void executeSwap();
  // The end of a move's animation: a broken tile (super anchor) among the moved tiles collapses
  // the board first; otherwise the board is searched.
  void stoppedSwap(const TileList& moved);
  // Exchanges two tiles' frames, cells, letters and tile-map entries; animated over 0.5 s, the
  // callback being stoppedSwap for the pair.
  void switchPositions_with_animated_callback(const Ref<shapeBlock>& a, const Ref<shapeBlock>& b, bool animated,
                                              bool callback);
  virtual void lowSwapAlert(bool on);
  virtual void pulseLowSwapLight();
  virtual int numSuperSwaps() const;
  virtual void setNumSuperSwaps(int n);
  // 2 to the power of the wrenches bought in this game, times the wrench's cost.
  int wrenchPrice() const;
  void doWrench();
  void doWrenchMac();
  void executeWrench();
  void executeWrenchFirst();
  void doApocalypseSwap();
  void executeApocalypseSwap();
  void endApocalypse();
  virtual void doUndo();
  virtual void executeUndo();

  // ----- Line selection, group moves and reverse swaps --------------------------------------------
  int numTouchedSpecialTiles() const;
  bool isInSelectedList(const Ref<shapeBlock>& tile) const;
  // Selects the unbroken run of acceptable tiles from `firstTouchedPiece` toward the tile;
  // answers its length. The flag is not used.
  int multiSelect_drag(const Ref<shapeBlock>& tile, bool drag);
  // One step of the selected line, at most one cell from its origin; silent with `dumbMove`.
  void multiDrag_toTile_dumbMove(const Ref<shapeBlock>& groupTile, const Ref<shapeBlock>& target, bool dumbMove);
  // A silent step of a dragged group back to its origin cell.
  void returnGroupToOrigin();
  void deselectMulti();
  void reverseSwap();
  void executeReverseSwap();
  void groupSwap();

  // ----- The letter stamp into a blank tile ----------------------------------------------------
  // Opens the letter picker over the screen when any swap is left, and listens for its choice.
  void openLetterPicker();
  void keyboardWasHidden(const NSNotification& notification);
  void textFieldDidEndEditing(NSObject* ignored);
  // The lifetime, level and game counts of blanks used, moved together.
  void changeBlanksUsed(int by);
  // Undo of a stamp: the tile is blank again and the counts go back.
  void undoStamp();

  // ----- What the game-type controllers share --------------------------------------------------
  // Drops the mine mark of every tile of the game: mines do not survive a reload.
  void clearMines();
  // The game's own super-swap count set to 0 and shown; the player's stored count stays.
  void keepOwnSuperSwapsAtZero();

  // ----- Commands of the screen -----------------------------------------------------------------
  virtual void doMenu();
  void doLeaderBoard();
  void doAchievements();
  void doScoring();
  void doDictLookup();
  void doRestartButton();
  // The restart confirmation's OK: the restart itself is the confirming dialog's.
  void restartOK();
  // Leaves the game for the main menu, which then runs `then` on itself (if any).
  void quitGame(const std::function<void(NSObject&)>& then);
  // Leaves for the main menu, which then performs the named command ("launchStats",
  // "launchHighScores"; none when empty). The dialogs' buttons leave this way.
  virtual void quitGame(const std::string& menuCommand = "");
  virtual void doQuit();
  // Drops the chosen tile and the selected line.
  void deselectEverything();
  void doPowerPlant();
  void doTappedDimmedUI();
  // Press and release sounds of the main buttons.
  void buttonDown(UIButton* sender);
  void buttonUp(UIButton* sender);
  // Wires those sounds to a button: down on touch-down, up on release inside or outside.
  void addPressSounds(UIButton& button);
  virtual void cleanUp();
  // Whether the screen takes a command of the player now: a game is loaded, the screen has not
  // been left and no move, dialog or panel holds it. Every command, key and button asks this.
  bool takesCommands() const { return gsm && !cleanedUp && !busy; }
  // Whether a button's press and release click.
  bool clicks(UIControl* sender) const;

  // ----- Texts the dialogs' share buttons post ----------------------------------------------------
  // A finished game's Facebook post and tweet: the lost or the completed game's text.
  virtual std::string socialFeedString();
  virtual std::string socialTweetString();

  // ----- Data model -----------------------------------------------------------------------------
  vorlixAppDelegate* m_pManager = nullptr;
  Ref<UIScrollView> scrollView;
  Ref<UIView> resumeMsgView;
  Ref<UIImageView> boardBgView;
  Ref<UIButton> menuButton, endTurnButton, wrenchButton, chatButton, undoButton, gigawattsgameButton,
      instantSwapRefillButton, instantSpecialSwapRefillButton;
  Ref<UILabel> swapLabel_1, swapLabel_2, swapLabel_3;
  Ref<UILabel> jumpSwapLabel_1, jumpSwapLabel_2, groupSwapLabel_1, groupSwapLabel_2, reverseSwapLabel_1,
      reverseSwapLabel_2;
  Ref<UILabel> scoreLabel_1, scoreLabel_2, scoreLabel_3, scoreLabel_4, scoreLabel_5, scoreLabel_6, scoreLabel_7;
  Ref<UILabel> numWordsNextLabel_1, numWordsNextLabel_2;
  Ref<UILabel> levelLabel_1, levelLabel_2;
  Ref<UIImageView> swapGuage, specialSwapGuage;
  Ref<UIImageView> lowSwapLight, lowReverseSwapLight, lowGroupSwapLight, lowJumpSwapLight;
  // Light 7 is the same view as light 6.
  Ref<UIImageView> vegasLight1, vegasLight2, vegasLight3, vegasLight4, vegasLight5, vegasLight6, vegasLight7;
  Ref<UIImageView> specialSwapHintImage;
  Ref<UIButton> apocalypseSwapButton;
  Ref<UIImageView> wordCountCoverup, infinitySwapCoverup, infinityJumpSwapCoverup, infinityGroupSwapCoverup,
      infinityReverseSwapCoverup, infinityLevelCoverup;
  Ref<UILabel> gigawattLabel, superSwapLabel;
  Ref<UIButton> disableReverseSwapsCoverup, disableGroupSwapsCoverup, disableJumpSwapsCoverup,
      disableGigawattsCoverup, disableWrenchCoverup, disableGigawattsButtonCoverup;
  Ref<UIImageView> tubeImgView;
  Ref<UIView> subview;
  Ref<radialGuageController> swapGaugeDial, specialSwapGaugeDial;
  Ref<passthroughView> panelView, subPanelView, alertView;
  std::vector<Ref<foundListData>> tempFoundList;
  TileList selectedList;
  TileList activatedList;
  TileList animatedList;
  std::vector<int> waitingAlertList;
  Ref<UIView> board;
  Ref<bonusView> bonuses;
  Ref<shapeBlock> firstSelection, touchedPiece, firstTouchedPiece, curSelection, lastDeSelected;
  bool multipleSelection = false;
  bool isDragging = false;
  std::int32_t groupMoveX = 0, groupMoveY = 0, lastMoveX = 0, lastMoveY = 0, origX = 0, origY = 0, numTouched = 0,
               numBlanks = 0;
  bool dryRun = false;
  std::int32_t prevTotalNumSwaps = 0;
  std::int32_t prevNumSwaps = 0;
  std::int32_t numCascade = 0;
  bool useDelay = false;
  char previousRandomLetter = 0;
  std::int32_t lastSwapType = 0, lastSwapTypeUsed = 0, maxMatchCount = 0;
  bool tilesFalling = false;
  std::uint32_t fallingSoundRef = 0;
  std::uint32_t bgLoopAmbient1 = 0, bgLoopAmbient2 = 0, bgLoopBroken = 0, bgLoopAnchor = 0, bgLoopLowSwaps = 0,
                bgLoopToxic1 = 0, bgLoopToxic2 = 0, bgLoopGigawatt = 0, notYourTurnAmb = 0;
  bool lowOnSwaps = false, lastTouchDoubleClick = false, hasMadeDiagonalSwap = false, processingTouch = false;
  std::int32_t cascadeWordCount = 0;
  bool newTilesHaveAnchor = false, resumingGame = false, ignoreKVOforSwaps = false;
  std::int32_t newSwapsWaiting = 0, newJumpSwapsWaiting = 0, newGroupSwapsWaiting = 0, newReverseSwapsWaiting = 0;
  Ref<titleLights> vegasLights, vegasLights_2P;
  // 0 reverse swaps, 1 group swaps, 2 jump swaps, 3 the Gigawatt controls, 4 the wrench.
  std::array<std::uint8_t, unveiling::kFlagCount> enableDisplay = {};
  std::int32_t numMatches = 0;
  Ref<numberController> scoreDisplay, swapDisplay, groupSwapDisplay, jumpSwapDisplay, reverseSwapDisplay,
      levelDisplay, numWordsNextDisplay;
  bool busy = false;
  // Animated tile exchanges still playing. A swap started by a dialog's close action plays on
  // after the dialog has gone, so the manager leaves the board busy until they end.
  std::int32_t exchangesPlaying = 0;
  // The dialogs it registered with (BoardDialogs::shared() at the time).
  Ref<BoardDialogs> dialogMan;
  Ref<shapeBlock> holdParam_firstSelection, holdParam_secondSelection;
  bool holdParam_isJump = false;
  Ref<shapeBlock> prevFirstSelection, prevSecondSelection;
  std::int32_t prevMoveType = 0;
  TileList prevSelectedList;
  bool isUndoing = false;
  std::int32_t lowSwapThreshold = 5;
  bool restartingNewGame = false;
  bool toxicTileOnBoard = false;
  std::int32_t numWordsFormedWhileToxicTilePresent = 0;
  std::int32_t numDisplacedAnchors = 0;
  bool usedSwapSinceLastScan = false, executingApocalypse = false, seen1swapRemainingThisLevel = false;
  bool pulledAhead = false;
  Ref<gameStateModel> gsm;
  Ref<wordOfTheDayManager> todaysWordManager;
  bool playingBackMoves = false;
  // Set by cleanUp: a move's animation that ends afterwards must not touch the game.
  bool cleanedUp = false;
  Ref<NSTimer> theTimer;
  // The placards shown in the word tube, oldest first (the found list keeps their records,
  // newest first).
  std::vector<Ref<wordFoundView>> tubePlacards;
  // Set by the two-player screen; the getter numWordsFormedThisGame() answers the game's count.
  std::int32_t numWordsFormedThisGame_ = 0;
  bool localPlayerWins = false;

  // The board's frame in the layout container and the size of one cell.
  static constexpr CGRect kBoardFrame = {{40, 33}, {688, 688}};
  static constexpr int kTileSize = 86;
  // Seconds between the welds of one pass.
  static constexpr float kWeldInterval = 1.3f;

 private:
  // switchPositions with any completion (none when empty) once an animated exchange ends.
  void exchangeTiles(const Ref<shapeBlock>& a, const Ref<shapeBlock>& b, bool animated, std::function<void()> completion);
  void offerRefill(int screen, void (gameViewController::*execute)());
  // Gives the refill (`addGoods`), saves the games with it, then spends its price.
  void payRefill(const std::string& event, void (gameViewController::*addGoods)());
  // Adds what an instant refill gives of the kind.
  void addRefill(const SwapKind& kind);
  // What the basic refill gives, and the special one (every special kind in play).
  void addBasicRefill();
  void addSpecialRefills();
};
