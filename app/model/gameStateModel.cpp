/*
 * Builds, archives, reads back and reports one game record. A single key table drives both
 * archiving and decoding, so the two sides agree on names and fields, while the board travels
 * inside the archive as a nested image and the found words as a nested archive. Decoding has two
 * modes, chosen by a thread-local flag: a whole game with tiles, or a compact record that only
 * checks the board image and afterwards keeps the archive for a later full decode. Damage to the
 * board refuses the game, whereas damage to the found words only empties that list.
 */
#include "model/gameStateModel.h"

#include <algorithm>
#include <atomic>
#include <cmath>

#include "GKLocalPlayer.h"
#include "NSBundle.h"
#include "NSCoder.h"
#include "NSKeyedArchiver.h"
#include "NSKeyedUnarchiver.h"
#include "NSLog.h"
#include "NSUserDefaults.h"
#include "UIDevice.h"
#include "model/GameCenterReports.h"
#include "model/BoardImage.h"
#include "model/HighScoreList.h"
#include "model/LegacyGameRecord.h"
#include "model/ResourceManager.h"

namespace {

// Pad and Mac count as one layout. Both the tile size and formatChange() ask here, so moving a
// game between those two is no format change.
bool isLargeLayout(int idiom) { return idiom == UIUserInterfaceIdiomPad || idiom == UIUserInterfaceIdiomMac; }

// The archive's keys in writing order. Integers and bools are fields of the record; the others
// are objects, bytes or the board and are handled by name.
enum class GameStateKind { Int, Bool, Other };
// At most one member pointer is set: i for Int, b for Bool, neither for Other. The kind must be
// tested before a pointer is applied to a record.
struct Key {
  const char* name;
  GameStateKind kind;
  int gameStateModel::*i = nullptr;
  bool gameStateModel::*b = nullptr;
};
constexpr Key I(const char* n, int gameStateModel::*p) { return {n, GameStateKind::Int, p, nullptr}; }
constexpr Key B(const char* n, bool gameStateModel::*p) { return {n, GameStateKind::Bool, nullptr, p}; }
constexpr Key O(const char* n) { return {n, GameStateKind::Other, nullptr, nullptr}; }

// Both encodeWithCoder and initWithCoder walk this table. A new int or bool field needs only a row
// here; a new O row also needs a branch in both methods or an entry in kStringKeys, otherwise the
// loops pass over it silently. Order matters on reading too, because a refused board image stops
// the loop and the rows after it stay unread.
const Key kKeys[] = {
    I("stat_highestScoredWordThisTurn", &gameStateModel::stat_highestScoredWordThisTurn),
    O("stat_highestScoredWordThisTurnString"),
    I("lastDeviceUsed", &gameStateModel::lastDeviceUsed),
    O("playerLastMove"),
    I("numTurns", &gameStateModel::numTurns),
    I("preferencesSelected", &gameStateModel::preferencesSelected),
    I("numSwaps", &gameStateModel::numSwaps),
    I("numJumpSwaps", &gameStateModel::numJumpSwaps),
    I("numGroupSwaps", &gameStateModel::numGroupSwaps),
    I("numReverseSwaps", &gameStateModel::numReverseSwaps),
    B("multiSelectEnabled", &gameStateModel::multiSelectEnabled),
    I("curLevel", &gameStateModel::curLevel),
    I("numSwapsUsed", &gameStateModel::numSwapsUsed),
    I("threshholdLastSwapBonus", &gameStateModel::threshholdLastSwapBonus),
    I("threshholdLastJumpSwapBonus", &gameStateModel::threshholdLastJumpSwapBonus),
    I("threshholdLastGroupSwapBonus", &gameStateModel::threshholdLastGroupSwapBonus),
    I("threshholdLastReverseSwapBonus", &gameStateModel::threshholdLastReverseSwapBonus),
    I("threshholdLastLevelUp", &gameStateModel::threshholdLastLevelUp),
    I("numBlanksUsedThisLevel", &gameStateModel::numBlanksUsedThisLevel),
    B("hasUsedSpecialSwap", &gameStateModel::hasUsedSpecialSwap),
    I("numMetaLevel", &gameStateModel::numMetaLevel),
    O("currentPlayerStats"),
    O("remotePlayerStats"),
    O("matchID"),
    O("remotePlayerID"),
    I("swapsUsedThisLevel", &gameStateModel::swapsUsedThisLevel),
    I("pointsScoredThisLevel", &gameStateModel::pointsScoredThisLevel),
    I("tilesClearedThisLevel", &gameStateModel::tilesClearedThisLevel),
    I("anchorTilesClearedThisLevel", &gameStateModel::anchorTilesClearedThisLevel),
    I("brokenTilesClearedThisLevel", &gameStateModel::brokenTilesClearedThisLevel),
    I("numWordsFormedThisLevel", &gameStateModel::numWordsFormedThisLevel),
    I("pointsTillSwapReset", &gameStateModel::pointsTillSwapReset),
    I("pointsTillGroupSwapReset", &gameStateModel::pointsTillGroupSwapReset),
    I("pointsTillReverseSwapReset", &gameStateModel::pointsTillReverseSwapReset),
    I("pointsTillJumpSwapReset", &gameStateModel::pointsTillJumpSwapReset),
    B("betweenLevels", &gameStateModel::betweenLevels),
    I("numApocalypseSwaps", &gameStateModel::numApocalypseSwaps),
    I("numUndos", &gameStateModel::numUndos),
    I("startingMetaLevel", &gameStateModel::startingMetaLevel),
    I("wrenchesUsed", &gameStateModel::wrenchesUsed),
    I("numRefills", &gameStateModel::numRefills),
    I("numSuperSwaps", &gameStateModel::numSuperSwaps),
    I("tilesTillGigawatt", &gameStateModel::tilesTillGigawatt),
    I("scoreForGigawattBonus", &gameStateModel::scoreForGigawattBonus),
    B("gameStartBeginning", &gameStateModel::gameStartBeginning),
    I("remotePlayerLostTheLead", &gameStateModel::remotePlayerLostTheLead),
    B("remotePlayerLeadStart", &gameStateModel::remotePlayerLeadStart),
    I("minesInTurn", &gameStateModel::minesInTurn),
    B("toAdd2x", &gameStateModel::toAdd2x),
    B("toAdd3x", &gameStateModel::toAdd3x),
    B("toAdd4x", &gameStateModel::toAdd4x),
    O("currentPlayerID"),
    O("firstPlayerID"),
    I("gameTurnState", &gameStateModel::gameTurnState),
    O("boardImage"),
    O("foundList"),
    I("gameStatus", &gameStateModel::gameStatus),
    O("version"),
    O("chatMessages"),
    O("chatMessagesTotalLength"),
    O("mpMatchID"),
};

// Identifiers of the archive's string fields; an empty one is written as no value.
struct StringKey {
  const char* name;
  std::string gameStateModel::*field;
};
// Each name here must also stand in kKeys as an O row, since the archive loops start from that
// table and only then look here.
const StringKey kStringKeys[] = {
    {"matchID", &gameStateModel::matchID},
    {"remotePlayerID", &gameStateModel::remotePlayerID},
    {"currentPlayerID", &gameStateModel::currentPlayerID},
    {"firstPlayerID", &gameStateModel::firstPlayerID},
    {"version", &gameStateModel::version},
};
// Compares the text, not the pointers. Null means the key is no plain string field, and the
// callers then go on to their branches by name.
const StringKey* stringKey(std::string_view name) {
  for (const StringKey& k : kStringKeys)
    if (name == k.name) return &k;
  return nullptr;
}

// --- The settings object's values that a game reads. The settings object exists from start-up
// on; before that (and in tests that do without it) a game reads 0 and an empty level list. ---
int settingsSwapBonusThreshhold() {
  const auto rm = ResourceManager::instance();
  return rm ? rm->tuning.swapBonusThreshhold : 0;
}
int settingsGigawattInterval() {
  const auto rm = ResourceManager::instance();
  return rm ? rm->level.gigawattInterval : 0;
}
// Without a settings object the level is kept in the game record alone.
void settingsSetCurLevel(int level) {
  if (const auto rm = ResourceManager::instance()) rm->setCurLevel(level);
}
// The newBoard flags of the selected set's levels.
std::vector<bool> settingsNewBoardFlags() {
  // A null level adds false instead of being skipped, so flag i still belongs to level i when
  // calcMetaLevel() counts up to the current level.
  std::vector<bool> flags;
  if (const auto rm = ResourceManager::instance())
    for (const auto& level : rm->tuning.levelList) flags.push_back(level && level->newBoard);
  return flags;
}

}  // namespace

// Leaves the tile map null and the tile lists empty. The public constructor delegates here and
// then adds tiles; the decoder uses this form alone for compact records.
gameStateModel::gameStateModel(WithoutTiles) {
  lastDeviceUsed = UIDevice::currentDevice()->userInterfaceIdiom();
  // The board spans 688 points on the large layouts and 320 on the phone's, in whole points.
  const int span = isLargeLayout(lastDeviceUsed) ? 688 : 320;
  // The division is already between ints, so the result is whole before floor sees it: 688 / 8
  // gives 86 points, 320 / 8 gives 40.
  pieceWidth = std::floor(span / numCols);
  pieceHeight = std::floor(span / numRows);
  // Until a board is laid every cell reads as holding no letter.
  letterMap_.fill(' ');
  gamesChatMessages = Value(Array{});
  // savePieceMap() stores its snapshot in this object and does nothing when there is none.
  playerLastMove = std::make_shared<PlayerMoveData>();
}

// The delegated constructor runs first, and it must: getRectAtRow_andCol() multiplies by the piece
// size set there.
gameStateModel::gameStateModel() : gameStateModel(WithoutTiles{}) {
  for (int row = 0; row < numRows; ++row) {
    for (int col = 0; col < numCols; ++col) {
      auto tile = shapeBlock::create(getRectAtRow_andCol(row, col));
      tile->setUserInteractionEnabled(true);
      // Each tile knows its cell from the start, so a board archived before it is first laid
      // reads back as the same board rather than 64 tiles on one cell.
      tile->xPos = col;
      tile->yPos = row;
      // The same tile is held twice: by cell in the map, for lookup, and in pieceList, which
      // removeFromBoard() walks. Replacing a cell's tile in the map does not take the old one out
      // of pieceList.
      pieceMap_[index(row, col)] = tile;
      pieceList.push_back(tile);
    }
  }
}

std::string gameStateModel::description() const {
  return NSString::stringWithFormat(
      "%@: matchID: %@ currentPlayerID: %@ remotePlayerID: %@, currentPlayer is local player? %@",
      NSObject::description(), matchID, currentPlayerID, remotePlayerID,
      GKLocalPlayer::localPlayer()->playerID() == currentPlayerID ? "YES" : "NO");
}

// Most values are stored directly and silently. The caller still has to set the game type, board
// and statistics, which are not touched here.
void gameStateModel::setDefaults() {
  version = NSBundle::mainBundle()->objectForInfoDictionaryKey("CFBundleVersion").stringValue();
  numSwaps = numJumpSwaps = numGroupSwaps = numReverseSwaps = 0;
  multiSelectEnabled = false;
  // Stored directly, so neither the settings object nor the observers hear of it, and numMetaLevel
  // stays 0 until setCurLevel() or calcMetaLevel() works it out.
  curLevel = 0;
  numSwapsUsed = 0;
  threshholdLastSwapBonus = threshholdLastJumpSwapBonus = threshholdLastGroupSwapBonus = 0;
  threshholdLastReverseSwapBonus = threshholdLastLevelUp = 0;
  numBlanksUsedThisLevel = 0;
  hasUsedSpecialSwap = false;
  numMetaLevel = 0;
  swapsUsedThisLevel = pointsScoredThisLevel = tilesClearedThisLevel = 0;
  anchorTilesClearedThisLevel = brokenTilesClearedThisLevel = numWordsFormedThisLevel = 0;
  // These four counters go through their setters, so their observers are notified even while the
  // rest of the record is only partly reset: the fields assigned further down still hold their old
  // values at that moment.
  setPointsTillSwapReset(settingsSwapBonusThreshhold());
  setPointsTillGroupSwapReset(-1);
  setPointsTillReverseSwapReset(-1);
  setPointsTillJumpSwapReset(-1);
  betweenLevels = false;
  numApocalypseSwaps = 1;
  numUndos = 3;
  startingMetaLevel = 1;
  wrenchesUsed = numRefills = numSuperSwaps = 0;
  tilesTillGigawatt = settingsGigawattInterval();
  scoreForGigawattBonus = 0;
  gameStartBeginning = false;
  gameTurnState = 0;
  isFromCloud = false;
  gameStatus = kNew;
}

bool gameStateModel::isLocalPlayersTurn() const {
  // The empty check keeps a game without a current player from matching a local player whose ID is
  // empty as well.
  return !currentPlayerID.empty() && currentPlayerID == GKLocalPlayer::localPlayer()->playerID();
}

void gameStateModel::exitGame() {
  // Recorded for finished games too. From here on formatChange() measures against this device, so
  // it has to be asked before this overwrites the earlier one.
  lastDeviceUsed = UIDevice::currentDevice()->userInterfaceIdiom();
  // A finished game keeps its status, so leaving it does not turn "out of swaps" or "all levels
  // done" into a resumable exit.
  if (!isGameOver()) gameStatus = preferencesSelected == kTwoPlayer ? kTwoPlayerExited : kExited;
}

// Compares the stored device with the present one by layout only. A game saved on a Pad and opened
// on a phone gives 2, the reverse gives 1, and Pad to Mac gives 0.
int gameStateModel::formatChange() const {
  const bool wasLarge = isLargeLayout(lastDeviceUsed);
  const bool isLarge = isLargeLayout(UIDevice::currentDevice()->userInterfaceIdiom());
  if (wasLarge && !isLarge) return 2;
  if (!wasLarge && isLarge) return 1;
  return 0;
}

CGRect gameStateModel::getRectAtRow_andCol(int row, int col) const {
  // Rounded through single precision, as stored frames always are.
  const double x = static_cast<float>(col * pieceWidth);
  // Columns run along x and rows along y. With the phone's 40-point pieces, row 2 and column 3
  // give the origin (120, 80).
  const double y = static_cast<float>(row * pieceHeight);
  return CGRectMake(x, y, pieceWidth, pieceHeight);
}

namespace {
std::atomic<std::uint64_t> encodedRecords{0};
std::atomic<std::uint64_t> decodedRecords{0};
// Set while this thread decodes a saved game into its compact record (recordOf): the record is
// made without tiles and its found words are not read, as a record lets both go. An unarchiver
// decodes on one thread.
thread_local bool decodingRecord = false;
// Clears the flag on every way out of the scope, an exception included, so that a later full
// decode on this thread gets its tiles. The destructor sets false rather than the former value, so
// scopes must not be nested. Copying is deleted because a copy's end would clear the flag early.
struct DecodingRecord {
  DecodingRecord() { decodingRecord = true; }
  ~DecodingRecord() { decodingRecord = false; }
  DecodingRecord(const DecodingRecord&) = delete;
  DecodingRecord& operator=(const DecodingRecord&) = delete;
};
}  // namespace

// Runs during static initialization for its side effect: it ties the archived class name, the same
// text className() returns, to the factory that makes the empty object.
const bool gameStateModel::registered_ = NSCoding::registerClass("gameStateModel", &gameStateModel::makeForDecoding);

Ref<NSObject> gameStateModel::makeForDecoding() {
  // The constructor without tiles is private, out of reach of make_shared, hence the plain new.
  // initWithCoder() reads the same flag, so construction and decoding follow the same mode.
  if (decodingRecord) return Ref<gameStateModel>(new gameStateModel(WithoutTiles{}));
  return create();
}

std::uint64_t gameStateModel::recordsEncoded() { return encodedRecords.load(); }
// Counted on entry to initWithCoder(), so refused games and compact records are included.
std::uint64_t gameStateModel::recordsDecoded() { return decodedRecords.load(); }

void gameStateModel::keepCompactly(std::shared_ptr<const Data> archive) {
  // Must come before pieceList is emptied, since it walks that list to take the tiles out of their
  // views.
  removeFromBoard();
  pieceMap_.fill(nullptr);
  letterMap_.fill(' ');
  pieceList = {};
  for (auto& column : loosePieceList) column = {};
  foundList = {};
  gamesChatMessages = Value();
  playerLastMove.reset();
  // Set last; from here isCompact() is true if an archive was given. Counters, identities and
  // statistics stay readable.
  compactArchive_ = std::move(archive);
}

Ref<gameStateModel> gameStateModel::recordOf(std::shared_ptr<const Data> archive, std::string* error) {
  if (!archive || archive->empty()) {
    if (error) *error = "it is empty";
    return nullptr;
  }
  std::string why;
  Ref<gameStateModel> game;
  {
    // The inner block limits the flag to this one call, so it is already cleared when the result
    // is examined.
    const DecodingRecord scope;
    game = NSKeyedUnarchiver::unarchiveObjectWithData(*archive, &why).objectAs<gameStateModel>();
  }
  if (!game) {
    // The unarchiver may succeed with an object of another class, leaving no reason; the general
    // text covers that case.
    if (error) *error = why.empty() ? "it holds no playable game record" : why;
    return nullptr;
  }
  // The archive may be moved away only now, after decoding has read it. Tiles and found words are
  // absent already, but chat and the last move were decoded and are dropped by this call.
  game->keepCompactly(std::move(archive));
  return game;
}

void gameStateModel::removeFromBoard() {
  for (const auto& tile : pieceList) tile->removeFromSuperview();
}

void gameStateModel::setCurLevel(int level) {
  settingsSetCurLevel(level);
  const int old = curLevel;
  curLevel = level;
  // Observers are called before calcMetaLevel(), so one that reads numMetaLevel here still sees
  // the value from before this change.
  notifyObserversForKey("curLevel", Value(old), Value(level));
  calcMetaLevel();
}

void gameStateModel::calcMetaLevel() {
  const std::vector<bool> newBoard = settingsNewBoardFlags();
  int meta = 1;
  if (!newBoard.empty()) {
    // A level past the end, or a negative one, counts the whole list.
    const int last = static_cast<int>(newBoard.size()) - 1;
    const int upTo = (curLevel < 0 || curLevel > last) ? last : curLevel;
    // Starts from 1 and includes the current level. With flags true, false, true, true, level 2
    // gives 1 + 2 = 3, and level 9 or -1 gives 1 + 3 = 4. An empty list leaves 1.
    for (int i = 0; i <= upTo; ++i) meta += newBoard[i] ? 1 : 0;
  }
  numMetaLevel = meta;
}

void gameStateModel::setNumMetaLevel(int level) {
  setObserved("numMetaLevel", numMetaLevel, level);
  // Follows the given level even when it is lower than the recorded one, and is written after the
  // observers of numMetaLevel have run.
  if (currentPlayerStats) currentPlayerStats->highestLevelReached = level;
}

void gameStateModel::setObserved(std::string_view key, int& field, int value) {
  // The old value is copied before the store because field is a reference into the record. Storing
  // before notifying lets an observer read the new value from the record itself.
  const int old = field;
  field = value;
  notifyObserversForKey(key, Value(old), Value(value));
}

std::string gameStateModel::stat_highestScoredWordString() const {
  return currentPlayerStats ? currentPlayerStats->stat_highestScoredWordString() : std::string();
}

void gameStateModel::setStat_highestScoredWordString(const char* word) {
  if (!currentPlayerStats) return;
  const std::string old = currentPlayerStats->stat_highestScoredWordString();
  currentPlayerStats->setStat_highestScoredWordString(word);
  // The new value is read back from the statistics record instead of built from word, so a null
  // word is never made into a string here and observers get what the getter returns.
  notifyObserversForKey("stat_highestScoredWordString", Value(old),
                        Value(currentPlayerStats->stat_highestScoredWordString()));
}

void gameStateModel::reportStats() {
  // This also covers a game without a statistics record, whose count reads as 0. Past this point
  // only the broken and normal types report anything.
  if (numWordsFormed() == 0) return;
  // Before start-up has made the Game Center manager the reports are dropped, the high score
  // below is not.
  const auto gc = GameCenterReports::current();
  const auto report = [&gc](int value, const char* leaderboard) {
    if (gc) gc->reportScore_leaderBoard(value, leaderboard);
  };
  if (preferencesSelected == kBroken) {
    report(score(), "brokenChallengeHighScore");
  } else if (preferencesSelected == kNormal) {
    const auto rm = ResourceManager::instance();
    const CumulativeCounters totals = rm ? rm->counters : CumulativeCounters{};
    report(score(), "highScore");
    report(totals.numPointsScoredCum, "TotalPointsScored");
    report(totals.numWordsFormedCum, "TotalWordsWelded");
    report(totals.numPalindromesCum, "TotalPalindromesWelded");
    report(stat_highestScoredWord(), "BiggestWordScore");
    report(totals.numGamesCompletedCum, "WordQuotasCompleted");
    // Entered by this game's own type, whatever type is selected when the report runs.
    if (rm) {
      // With a settings object the score goes in through it; without one the list is loaded and
      // the score registered on it directly.
      rm->registerHighScore_highestLevel(score(), numMetaLevel, preferencesSelected);
    } else {
      HighScoreList list = HighScoreList::load();
      list.registerHighScore(score(), numMetaLevel, preferencesSelected);
    }
  }
}

std::string gameStateModel::stat_highestScoredWordThisTurnString() const {
  // Absent and empty both read as "N/A", but hasBestWordThisTurn() and the archive keep them
  // apart: an empty word is stored as one NUL byte, an absent one is not stored.
  return bestWordThisTurn_ && !bestWordThisTurn_->empty() ? *bestWordThisTurn_ : "N/A";
}

void gameStateModel::setStat_highestScoredWordThisTurnString(const char* word) {
  if (word) {
    bestWordThisTurn_ = std::string(word);
  } else {
    bestWordThisTurn_.reset();
  }
}

void gameStateModel::sentChatMessage() {
  if (currentPlayerStats) currentPlayerStats->sentUnreadChat = true;
}

void gameStateModel::savePieceMap() {
  if (!playerLastMove) return;
  // The snapshot holds a turn record without a snapshot of its own.
  playerLastMove->origPieceMap = Value();
  // The record archives itself, turn record included. Had the old snapshot not been cleared first,
  // each new one would contain all its predecessors and grow every turn. shared_from_this() needs
  // the game to be owned by a shared pointer.
  playerLastMove->origPieceMap = Value(NSKeyedArchiver::archivedDataWithRootObject(Value(shared_from_this())));
}

Data gameStateModel::makeBoardImage() { return BoardImage::make(*this); }

bool gameStateModel::applyBoardImage(const Data& image, std::string* error) {
  return BoardImage::apply(*this, image, error);
}

// --- Archive ---

void gameStateModel::encodeWithCoder(NSCoder& coder) const {
  ++encodedRecords;
  for (const Key& k : kKeys) {
    const std::string_view name = k.name;
    if (k.kind == GameStateKind::Int) {
      coder.encodeInt_forKey(this->*k.i, k.name);
    } else if (k.kind == GameStateKind::Bool) {
      coder.encodeBool_forKey(this->*k.b, k.name);
    } else if (const StringKey* s = stringKey(name)) {
      const std::string& text = this->*s->field;
      coder.encodeObject_forKey(text.empty() ? Value() : Value(text), k.name);
    } else if (name == "stat_highestScoredWordThisTurnString") {
      // The terminating NUL is stored too, so a three-letter word takes 4 bytes. Without a word
      // the key is left out, and the decoder then resets the field.
      if (bestWordThisTurn_) coder.encodeBytes_length_forKey(bestWordThisTurn_->c_str(), bestWordThisTurn_->size() + 1, k.name);
    } else if (name == "playerLastMove") {
      coder.encodeObject_forKey(Value(playerLastMove), k.name);
    } else if (name == "currentPlayerStats") {
      coder.encodeObject_forKey(Value(currentPlayerStats), k.name);
    } else if (name == "remotePlayerStats") {
      coder.encodeObject_forKey(Value(remotePlayerStats), k.name);
    } else if (name == "boardImage") {
      // Writing the image gives empty cells the loose tiles they will be filled from (a game
      // is only archived on the thread that plays it, see gameManager::snapshotGames).
      coder.encodeObject_forKey(Value(const_cast<gameStateModel*>(this)->makeBoardImage()), k.name);
    } else if (name == "foundList") {
      Array entries;
      for (const auto& entry : foundList) entries.push_back(Value(entry));
      // The list gets an archive of its own inside the game's archive, so the reader can drop
      // damaged words without losing the game around them.
      coder.encodeObject_forKey(Value(NSKeyedArchiver::archivedDataWithRootObject(Value(std::move(entries)))), k.name);
    } else if (name == "chatMessages") {
      coder.encodeObject_forKey(gamesChatMessages, k.name);
    } else if (name == "chatMessagesTotalLength") {
      coder.encodeObject_forKey(totalChatCharacters, k.name);
    } else if (name == "mpMatchID") {
      coder.encodeObject_forKey(multiplayerMatchID, k.name);
    }
  }
}

bool gameStateModel::initWithCoder(NSCoder& coder) {
  ++decodedRecords;
  std::string error;
  for (const Key& k : kKeys) {
    const std::string_view name = k.name;
    if (k.kind == GameStateKind::Int) {
      this->*k.i = coder.decodeIntForKey(k.name);
    } else if (k.kind == GameStateKind::Bool) {
      this->*k.b = coder.decodeBoolForKey(k.name);
    } else if (const StringKey* s = stringKey(name)) {
      this->*s->field = coder.decodeObjectForKey(k.name).string();
    } else if (name == "stat_highestScoredWordThisTurnString") {
      std::size_t length = 0;
      const std::uint8_t* bytes = coder.decodeBytesForKey_returnedLength(k.name, &length);
      bestWordThisTurn_.reset();
      // Only up to the first NUL, and never past the stored length.
      if (bytes) bestWordThisTurn_ = std::string(bytes, std::find(bytes, bytes + length, '\0'));
    } else if (name == "playerLastMove") {
      playerLastMove = coder.decodeObjectForKey(k.name).objectAs<PlayerMoveData>();
    } else if (name == "currentPlayerStats") {
      currentPlayerStats = coder.decodeObjectForKey(k.name).objectAs<statsModel>();
    } else if (name == "remotePlayerStats") {
      remotePlayerStats = coder.decodeObjectForKey(k.name).objectAs<statsModel>();
    } else if (name == "boardImage") {
      // The archive does not carry the cloud flag: a decoded image keeps its Gigawatt marks.
      isFromCloud = false;
      const Value image = coder.decodeObjectForKey(k.name);
      // A record lays no tiles: its image is checked as laying it would check it.
      const auto laid = [&](const Data& bytes) {
        // Both paths report through the same error string, so an image is accepted or refused with
        // a reason whether or not tiles are laid.
        return decodingRecord ? BoardImage::check(*this, bytes, &error) : applyBoardImage(bytes, &error);
      };
      // A missing image is accepted and leaves the board as the constructor made it; a value that
      // is not data is refused before its bytes are asked for.
      if (!image.isNull() && (!image.isData() || !laid(image.data()))) {
        // The test after the loop goes by the error text alone, so a refusal must never leave it
        // empty. A reason given by the image reader is kept.
        if (error.empty()) error = "the board image is not data";
        break;
      }
    } else if (name == "foundList") {
      // The list only feeds the word tube: a damaged one is dropped, the game stays playable.
      // A record holds no words: they are read when its game is decoded whole.
      if (decodingRecord) continue;
      std::string why;
      if (!decodeFoundList(coder.decodeObjectForKey(k.name), why))
        NSLog("A saved game's found-word list was damaged and is left empty: %@", why);
    } else if (name == "chatMessages") {
      const Value chat = coder.decodeObjectForKey(k.name);
      // Anything but a list becomes null, so later readers meet either an array or no value.
      gamesChatMessages = chat.isArray() ? chat : Value();
    } else if (name == "chatMessagesTotalLength" || name == "mpMatchID") {
      const Value number = coder.decodeObjectForKey(k.name);
      (name == "mpMatchID" ? multiplayerMatchID : totalChatCharacters) = number.isNumber() ? number : Value();
    }
  }
  if (!error.empty()) {
    NSLog("A saved game was refused: %@", error);
    return false;
  }
  return true;
}

bool gameStateModel::decodeFoundList(const Value& archived, std::string& error) {
  // Cleared before any check, so every failure leaves an empty list and a caller that wants the
  // old words has to keep them itself.
  foundList.clear();
  // No stored list counts as success with no words, not as damage.
  if (archived.isNull()) return true;
  if (!archived.isData()) {
    error = "the found-word list is not data";
    return false;
  }
  std::string why;
  const Value list = NSKeyedUnarchiver::unarchiveObjectWithData(archived.data(), &why);
  if (!list.isArray()) {
    error = "the found-word list does not decode as a list" + (why.empty() ? std::string() : ": " + why);
    return false;
  }
  // Entries, or the found-word records that saves and match data of older builds hold; the
  // newest come first, and what lies past the tube's length was never kept by a game.
  const Array& elements = list.array();
  // Of 140 stored elements the first 100, the newest, are read; one of a wrong kind beyond them
  // does not spoil the list.
  const std::size_t kept = std::min(elements.size(), kFoundListLength);
  for (std::size_t i = 0; i < kept; ++i) {
    Ref<TubeEntry> entry = elements[i].objectAs<TubeEntry>();
    const auto record = elements[i].objectAs<foundListData>();
    if (!entry && record) entry = TubeEntry::fromFoundWord(*record);
    // One unusable element discards the whole list, including the entries already added, so the
    // tube never shows a list with gaps.
    if (!entry) {
      error = "the found-word list holds something other than tube entries or found words";
      foundList.clear();
      return false;
    }
    foundList.push_back(std::move(entry));
  }
  return true;
}

// --- Legacy import ---

bool gameStateModel::loadGameStateFromFile(const std::string& key) {
  const std::optional<Data> stored = NSUserDefaults::standardUserDefaults()->dataForKey(key);
  if (!stored || stored->empty()) return false;
  LegacyGameRecord::apply(*stored, *this);
  return true;
}

bool gameStateModel::loadBoardFromFile(const std::string& key) {
  const std::optional<Data> stored = NSUserDefaults::standardUserDefaults()->dataForKey(key);
  if (!stored) return false;
  std::string error;
  // Unlike initWithCoder(), this does not reset isFromCloud first, so the image is laid under
  // whatever value the record holds.
  if (!applyBoardImage(*stored, &error)) {
    NSLog("The saved board under %@ was refused: %@", key, error);
    return false;
  }
  return true;
}

bool gameStateModel::loadFoundWordsFromFile(const std::string& key) {
  // Fetched as a plain value, since decodeFoundList() itself tells missing, non-data and damaged
  // content apart.
  const Value stored = NSUserDefaults::standardUserDefaults()->objectForKey(key);
  if (stored.isNull()) return false;
  // The list was archived on its own (its root object is the list), not inside data of data.
  std::string error;
  // Copies the references, not the entries. It is needed because decodeFoundList() empties the
  // list at once, and a refused import must leave the game's words as they were.
  const std::vector<Ref<TubeEntry>> kept = foundList;
  if (!decodeFoundList(stored, error)) {
    foundList = kept;
    NSLog("The saved found words under %@ were refused: %@", key, error);
    return false;
  }
  return true;
}
