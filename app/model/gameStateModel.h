#pragma once
// One game: the 8 by 8 board as a letter map and a map of tiles, the tiles waiting above each
// column, the found words, the level and its counters, the swap and power-up counters, the game
// type and status, and the two-player fields (players, turn data, last move, chat).
//
// The score and the other statistics figures are not kept here: they live in the statistics
// record of the player whose turn it is (`currentPlayerStats`), and the record forwards them.
//
// Observation: a property's setter notifies the observers of that property (on every call, the
// board screen redraws a counter by setting it to its own value). Stores straight into a field
// — defaults, decoding, the legacy import — notify nobody.
//
// Stored forms: a keyed archive of 61 keys (with the board inside as a board image,
// BoardImage.h) and the fixed 276-byte record of earlier versions (LegacyGameRecord.h).
#include <array>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "CGGeometry.h"
#include "KeyValueObserving.h"
#include "NSCoding.h"
#include "NSObject.h"
#include "Value.h"
#include "model/shapeBlock.h"
#include "model/PlayerMoveData.h"
#include "model/TubeEntry.h"
#include "model/foundListData.h"
#include "model/statsModel.h"

class gameStateModel : public NSObject, public NSCoding, public NSKeyValueObservable {
 public:
  static constexpr int kRows = 8;
  static constexpr int kCols = 8;
  static constexpr int kCells = kRows * kCols;
  // The word tube keeps its newest 100 entries and drops older ones as each entry is added, so
  // no game, of one player or two, ever stores more: a stored list is read no further.
  static constexpr std::size_t kFoundListLength = 100;

  // Game status codes.
  enum Status { kNew = 0, kActive = 1, kExited = 2, kTwoPlayerExited = 3, kOutOfSwaps = 4, kAllLevelsDone = 5 };
  // Game types (`preferencesSelected`).
  enum Type { kSandbox = 1, kBroken = 2, kTwoPlayer = 3, kReverse = 4, kNormal = 5 };

  // A record with an 8 by 8 board whose every cell holds a fresh tile, an empty found list,
  // chat list and turn record, and no statistics record (the creator attaches one).
  gameStateModel();
  static Ref<gameStateModel> create() { return std::make_shared<gameStateModel>(); }

  std::string className() const override { return "gameStateModel"; }
  std::string description() const override;

  // Prepares the record for a new game; leaves the type, board, statistics, found list,
  // two-player identities and chat as they are.
  void setDefaults();

  bool isNewGame() const { return gameStatus == kNew; }
  bool isGameActive() const { return gameStatus == kActive; }
  bool isGameOver() const { return gameStatus == kOutOfSwaps || gameStatus == kAllLevelsDone; }
  bool isSinglePlayer() const { return matchID.empty(); }
  bool isLocalPlayersTurn() const;
  // Records the device and marks the game exited (3 for a two-player game) unless it is over.
  void exitGame();
  // 2 when last used on a large layout and now opened on a small one, 1 the other way, else 0.
  int formatChange() const;

  // --- Board (callers keep 0 <= row < kRows, 0 <= col < kCols) ---
  CGRect getRectAtRow_andCol(int row, int col) const;
  char getLetterAtRow_andCol(int row, int col) const { return letterMap_[index(row, col)]; }
  void setLetterAtRow_andCol_toValue(int row, int col, char letter) { letterMap_[index(row, col)] = letter; }
  Ref<shapeBlock> getPieceAtRow_andCol(int row, int col) const { return pieceMap_[index(row, col)]; }
  void setPieceAtRow_andCol_toValue(int row, int col, Ref<shapeBlock> tile) {
    pieceMap_[index(row, col)] = std::move(tile);
  }
  // Takes every tile out of the view it is shown in.
  void removeFromBoard();

  // --- Level ---
  // Tells the settings object first, then stores the level and works out the meta level.
  void setCurLevel(int level);
  // Meta level = 1 + the number of levels 0..curLevel that begin a new board; stored without
  // notification.
  void calcMetaLevel();
  // Also the statistics record's highest level reached.
  void setNumMetaLevel(int level);

  // --- Observed counters ---
  void setNumSwaps(int n) { setObserved("numSwaps", numSwaps, n); }
  void setNumJumpSwaps(int n) { setObserved("numJumpSwaps", numJumpSwaps, n); }
  void setNumGroupSwaps(int n) { setObserved("numGroupSwaps", numGroupSwaps, n); }
  void setNumReverseSwaps(int n) { setObserved("numReverseSwaps", numReverseSwaps, n); }
  void setPointsTillSwapReset(int n) { setObserved("pointsTillSwapReset", pointsTillSwapReset, n); }
  void setPointsTillGroupSwapReset(int n) { setObserved("pointsTillGroupSwapReset", pointsTillGroupSwapReset, n); }
  void setPointsTillReverseSwapReset(int n) {
    setObserved("pointsTillReverseSwapReset", pointsTillReverseSwapReset, n);
  }
  void setPointsTillJumpSwapReset(int n) { setObserved("pointsTillJumpSwapReset", pointsTillJumpSwapReset, n); }

  // --- Statistics forwarded to currentPlayerStats (0 and no effect without one) ---
  int numWordsFormed() const { return stat(&statsModel::numWordsFormed); }
  void setNumWordsFormed(int v) { setStat("numWordsFormed", &statsModel::numWordsFormed, v); }
  int score() const { return stat(&statsModel::score); }
  void setScore(int v) { setStat("score", &statsModel::score, v); }
  int multipliersAdded() const { return stat(&statsModel::multipliersAdded); }
  void setMultipliersAdded(int v) { setStat("multipliersAdded", &statsModel::multipliersAdded, v); }
  int multipliersInCascade() const { return stat(&statsModel::multipliersInCascade); }
  void setMultipliersInCascade(int v) { setStat("multipliersInCascade", &statsModel::multipliersInCascade, v); }
  float stat_pointsPerSwap() const { return stat(&statsModel::stat_pointsPerSwap); }
  void setStat_pointsPerSwap(float v) { setStat("stat_pointsPerSwap", &statsModel::stat_pointsPerSwap, v); }
  float stat_swapsPerWord() const { return stat(&statsModel::stat_swapsPerWord); }
  void setStat_swapsPerWord(float v) { setStat("stat_swapsPerWord", &statsModel::stat_swapsPerWord, v); }
  int stat_totalBasicSwapsUsed() const { return stat(&statsModel::stat_totalBasicSwapsUsed); }
  void setStat_totalBasicSwapsUsed(int v) { setStat("stat_totalBasicSwapsUsed", &statsModel::stat_totalBasicSwapsUsed, v); }
  int stat_totalBlanksUsed() const { return stat(&statsModel::stat_totalBlanksUsed); }
  void setStat_totalBlanksUsed(int v) { setStat("stat_totalBlanksUsed", &statsModel::stat_totalBlanksUsed, v); }
  int stat_totalJumpSwapsUsed() const { return stat(&statsModel::stat_totalJumpSwapsUsed); }
  void setStat_totalJumpSwapsUsed(int v) { setStat("stat_totalJumpSwapsUsed", &statsModel::stat_totalJumpSwapsUsed, v); }
  int stat_totalGroupSwapsUsed() const { return stat(&statsModel::stat_totalGroupSwapsUsed); }
  void setStat_totalGroupSwapsUsed(int v) { setStat("stat_totalGroupSwapsUsed", &statsModel::stat_totalGroupSwapsUsed, v); }
  int stat_totalReverseSwapsUsed() const { return stat(&statsModel::stat_totalReverseSwapsUsed); }
  void setStat_totalReverseSwapsUsed(int v) {
    setStat("stat_totalReverseSwapsUsed", &statsModel::stat_totalReverseSwapsUsed, v);
  }
  int stat_anchorTilesCleared() const { return stat(&statsModel::stat_anchorTilesCleared); }
  void setStat_anchorTilesCleared(int v) { setStat("stat_anchorTilesCleared", &statsModel::stat_anchorTilesCleared, v); }
  int stat_brokenTilesCleared() const { return stat(&statsModel::stat_brokenTilesCleared); }
  void setStat_brokenTilesCleared(int v) { setStat("stat_brokenTilesCleared", &statsModel::stat_brokenTilesCleared, v); }
  int stat_cascadedWordCount() const { return stat(&statsModel::stat_cascadedWordCount); }
  void setStat_cascadedWordCount(int v) { setStat("stat_cascadedWordCount", &statsModel::stat_cascadedWordCount, v); }
  int stat_multiwordCount() const { return stat(&statsModel::stat_multiwordCount); }
  void setStat_multiwordCount(int v) { setStat("stat_multiwordCount", &statsModel::stat_multiwordCount, v); }
  int stat_longestWord() const { return stat(&statsModel::stat_longestWord); }
  void setStat_longestWord(int v) { setStat("stat_longestWord", &statsModel::stat_longestWord, v); }
  int stat_tilesUsed() const { return stat(&statsModel::stat_tilesUsed); }
  void setStat_tilesUsed(int v) { setStat("stat_tilesUsed", &statsModel::stat_tilesUsed, v); }
  int stat_vowelsUsed() const { return stat(&statsModel::stat_vowelsUsed); }
  void setStat_vowelsUsed(int v) { setStat("stat_vowelsUsed", &statsModel::stat_vowelsUsed, v); }
  int stat_consonantsUsed() const { return stat(&statsModel::stat_consonantsUsed); }
  void setStat_consonantsUsed(int v) { setStat("stat_consonantsUsed", &statsModel::stat_consonantsUsed, v); }
  int stat_longestCascade() const { return stat(&statsModel::stat_longestCascade); }
  void setStat_longestCascade(int v) { setStat("stat_longestCascade", &statsModel::stat_longestCascade, v); }
  float stat_averageWordLength() const { return stat(&statsModel::stat_averageWordLength); }
  void setStat_averageWordLength(float v) { setStat("stat_averageWordLength", &statsModel::stat_averageWordLength, v); }
  int stat_FewestSwapsUsedPerLevel() const { return stat(&statsModel::stat_FewestSwapsUsedPerLevel); }
  void setStat_FewestSwapsUsedPerLevel(int v) {
    setStat("stat_FewestSwapsUsedPerLevel", &statsModel::stat_FewestSwapsUsedPerLevel, v);
  }
  int stat_MostTilesClearedPerLevel() const { return stat(&statsModel::stat_MostTilesClearedPerLevel); }
  void setStat_MostTilesClearedPerLevel(int v) {
    setStat("stat_MostTilesClearedPerLevel", &statsModel::stat_MostTilesClearedPerLevel, v);
  }
  int stat_MostAnchorTilesClearedPerLevel() const { return stat(&statsModel::stat_MostAnchorTilesClearedPerLevel); }
  void setStat_MostAnchorTilesClearedPerLevel(int v) {
    setStat("stat_MostAnchorTilesClearedPerLevel", &statsModel::stat_MostAnchorTilesClearedPerLevel, v);
  }
  int stat_MostBrokenTilesClearedPerLevel() const { return stat(&statsModel::stat_MostBrokenTilesClearedPerLevel); }
  void setStat_MostBrokenTilesClearedPerLevel(int v) {
    setStat("stat_MostBrokenTilesClearedPerLevel", &statsModel::stat_MostBrokenTilesClearedPerLevel, v);
  }
  float stat_BestSPWperLevel() const { return stat(&statsModel::stat_BestSPWperLevel); }
  void setStat_BestSPWperLevel(float v) { setStat("stat_BestSPWperLevel", &statsModel::stat_BestSPWperLevel, v); }
  int stat_highestScoredWord() const { return stat(&statsModel::stat_highestScoredWord); }
  void setStat_highestScoredWord(int v) { setStat("stat_highestScoredWord", &statsModel::stat_highestScoredWord, v); }
  // The best word of the game ("N/A" when there is none); "" without a statistics record.
  std::string stat_highestScoredWordString() const;
  void setStat_highestScoredWordString(const char* word);
  int stat_8letterWordsFormed() const { return stat(&statsModel::stat_8letterWordsFormed); }
  void setStat_8letterWordsFormed(int v) { setStat("stat_8letterWordsFormed", &statsModel::stat_8letterWordsFormed, v); }
  int stat_toxicTilesWelded() const { return stat(&statsModel::stat_toxicTilesWelded); }
  void setStat_toxicTilesWelded(int v) { setStat("stat_toxicTilesWelded", &statsModel::stat_toxicTilesWelded, v); }
  int stat_gigawattsEarned() const { return stat(&statsModel::stat_gigawattsEarned); }
  void setStat_gigawattsEarned(int v) { setStat("stat_gigawattsEarned", &statsModel::stat_gigawattsEarned, v); }
  int stat_2Pwins() const { return stat(&statsModel::stat_2Pwins); }
  void setStat_2Pwins(int v) { setStat("stat_2Pwins", &statsModel::stat_2Pwins, v); }

  // Reports a finished game to the leaderboards and the high-score list (nothing without a word
  // formed).
  void reportStats();

  // --- Two-player helpers ---
  void setCurrentPlayerID(std::string id) { currentPlayerID = std::move(id); }
  void setRemotePlayerID(std::string id) { remotePlayerID = std::move(id); }
  // The best word of this turn; "N/A" when there is none or it is empty.
  std::string stat_highestScoredWordThisTurnString() const;
  // Keeps a copy; null drops the held one.
  void setStat_highestScoredWordThisTurnString(const char* word);
  bool hasBestWordThisTurn() const { return bestWordThisTurn_.has_value(); }
  void sentChatMessage();
  // Stores an archive of the whole record in the turn record, as the board when the turn began.
  void savePieceMap();

  // --- Stored forms ---
  void encodeWithCoder(NSCoder& coder) const override;
  // Refuses (the record decodes as no object, and the reason is logged) an archive whose board
  // image places a tile off the board: such a record cannot be played. A damaged found-word
  // list is logged and read as an empty list.
  bool initWithCoder(NSCoder& coder) override;

  // How many records were archived and decoded in this process: what tells a save that
  // archived only the game that changed from one that archived the whole list.
  static std::uint64_t recordsEncoded();
  static std::uint64_t recordsDecoded();

  // --- Kept compactly ---
  // A saved game that is neither played nor shown is kept as its archive: its tiles (views each),
  // found words, chat and last move are let go, and the fields the list of games is searched by
  // stay (type, status, match, players, turns, statistics). Such a record is no
  // game to play or to archive: gameManager, which alone makes it, decodes the archive again
  // (`compactArchive`) and hands out that game instead.
  void keepCompactly(std::shared_ptr<const Data> archive);
  // A saved game read straight into its compact record: decoded and refused as a whole game is
  // (the same archive, the same checks, its board image's included), but no tile is made and
  // its found words are left in the archive, unread, until the game is decoded whole (their
  // damage only empties the tube, so it changes nothing of whether the game is refused). Null,
  // with the reason in *error, when the archive holds no playable game.
  static Ref<gameStateModel> recordOf(std::shared_ptr<const Data> archive, std::string* error);
  bool isCompact() const { return compactArchive_ != nullptr; }
  const std::shared_ptr<const Data>& compactArchive() const { return compactArchive_; }

  // The board image (BoardImage.h). Making it can add tiles to the loose lists, so it runs on
  // the thread that owns the game.
  Data makeBoardImage();
  // Lays the board of the image onto the record's tiles; false (with the reason) and the board
  // untouched when the image is damaged.
  bool applyBoardImage(const Data& image, std::string* error = nullptr);

  // Readers of the three user defaults in which earlier versions kept a game; false (nothing
  // changed) when the key is absent, empty or damaged.
  bool loadGameStateFromFile(const std::string& key);
  bool loadBoardFromFile(const std::string& key);
  bool loadFoundWordsFromFile(const std::string& key);

  // --- Fields ---
  int preferencesSelected = 0;
  int numSwaps = 0;
  int numJumpSwaps = 0;
  int numGroupSwaps = 0;
  int numReverseSwaps = 0;
  bool multiSelectEnabled = false;
  int curLevel = 0;
  int numSwapsUsed = 0;
  int threshholdLastSwapBonus = 0;
  int threshholdLastJumpSwapBonus = 0;
  int threshholdLastGroupSwapBonus = 0;
  int threshholdLastReverseSwapBonus = 0;
  int threshholdLastLevelUp = 0;
  int numBlanksUsedThisLevel = 0;
  bool hasUsedSpecialSwap = false;
  int numMetaLevel = 0;
  int swapsUsedThisLevel = 0;
  int pointsScoredThisLevel = 0;
  int tilesClearedThisLevel = 0;
  int anchorTilesClearedThisLevel = 0;
  int brokenTilesClearedThisLevel = 0;
  int numWordsFormedThisLevel = 0;
  int pointsTillSwapReset = 0;
  int pointsTillGroupSwapReset = 0;
  int pointsTillReverseSwapReset = 0;
  int pointsTillJumpSwapReset = 0;
  bool betweenLevels = false;
  int numApocalypseSwaps = 0;
  int numUndos = 0;
  int startingMetaLevel = 0;
  int wrenchesUsed = 0;
  int numRefills = 0;
  int numSuperSwaps = 0;
  int tilesTillGigawatt = 0;
  int scoreForGigawattBonus = 0;
  bool gameStartBeginning = false;
  int gameTurnState = 0;
  const int numRows = kRows;
  const int numCols = kCols;
  // Per column, the tiles above the board waiting to fall into it, in order.
  std::array<std::vector<Ref<shapeBlock>>, kCols> loosePieceList;
  // Every tile of the game.
  std::vector<Ref<shapeBlock>> pieceList;
  // The word tube's entries, newest first.
  std::vector<Ref<TubeEntry>> foundList;
  double pieceWidth = 0;
  double pieceHeight = 0;
  // Set while the record is archived as the cloud copy: the board image reader then ignores
  // the Gigawatt marks.
  bool isFromCloud = false;
  int gameStatus = kNew;
  std::string version;  // empty: none
  std::string matchID;  // empty: a one-player game
  Ref<statsModel> currentPlayerStats;
  Ref<statsModel> remotePlayerStats;
  std::string remotePlayerID;
  int numTurns = 0;
  Ref<PlayerMoveData> playerLastMove;
  std::string currentPlayerID;
  std::string firstPlayerID;
  int lastDeviceUsed = 0;
  int stat_highestScoredWordThisTurn = 0;
  int remotePlayerLostTheLead = 0;
  bool remotePlayerLeadStart = false;
  int minesInTurn = 0;
  bool toAdd2x = false;
  bool toAdd3x = false;
  bool toAdd4x = false;
  Value gamesChatMessages;    // list
  Value totalChatCharacters;  // number or null
  Value multiplayerMatchID;   // number or null

 private:
  static int index(int row, int col) { return row * kCols + col; }
  void setObserved(std::string_view key, int& field, int value);
  template <class T>
  T stat(T statsModel::*field) const {
    return currentPlayerStats ? (*currentPlayerStats).*field : T{};
  }
  template <class T>
  void setStat(std::string_view key, T statsModel::*field, T value) {
    if (!currentPlayerStats) return;
    const T old = (*currentPlayerStats).*field;
    (*currentPlayerStats).*field = value;
    notifyObserversForKey(key, Value(old), Value(value));
  }
  bool decodeFoundList(const Value& archived, std::string& error);

  // A record without tiles, as the archive's reader makes it while a saved game is read into
  // its compact record (recordOf): the record lets its tiles go anyway.
  struct WithoutTiles {};
  explicit gameStateModel(WithoutTiles);
  // What the archive's reader makes for the class name: see above.
  static Ref<NSObject> makeForDecoding();
  static const bool registered_;

  std::array<char, kCells> letterMap_;
  std::array<Ref<shapeBlock>, kCells> pieceMap_;
  std::optional<std::string> bestWordThisTurn_;
  std::shared_ptr<const Data> compactArchive_;
};
