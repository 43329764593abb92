// The replay of the opponent's turn: a turn played on one screen, sent as match data and
// replayed on a fresh screen ends on the same board with the same score; the record follows
// undo; and the opponent's match data, damaged in every way we can think of, either plays or
// is refused, never crashes or hangs (CI runs this group under AddressSanitizer).
#include <gtest/gtest.h>

#include <random>

#include "NSKeyedArchiver.h"
#include "NSKeyedUnarchiver.h"
#include "TwoPlayerFixture.h"
#include "UIApplication.h"
#include "UIRenderer.h"
#include "model/shapeBlock.h"
#include "dialogs/dialog.h"
#include "model/LittleEndianBytes.h"
#include "NSNotificationCenter.h"
#include "board/keyboardManager.h"

namespace {

struct BoardPicture {
  std::string letters;
  std::vector<int> specials;
  int score = 0;
  friend bool operator==(const BoardPicture&, const BoardPicture&) = default;
};

BoardPicture pictureOf(const gameStateModel& g) {
  BoardPicture p;
  for (int r = 0; r < 8; ++r)
    for (int c = 0; c < 8; ++c) {
      const auto tile = g.getPieceAtRow_andCol(r, c);
      p.letters += g.getLetterAtRow_andCol(r, c);
      p.specials.push_back(tile ? tile->special : -1);
    }
  p.score = g.score();
  return p;
}

// The board's letters row by row against a pattern, '?' standing for any one letter.
bool fitsPattern(const std::string& pattern, const std::string& letters) {
  if (pattern.size() != letters.size()) return false;
  for (std::size_t i = 0; i < pattern.size(); ++i)
    if (pattern[i] != '?' && pattern[i] != letters[i]) return false;
  return true;
}

class ReplayTest : public TwoPlayerTest {
 protected:
  // The local player's turn: a board with no word, then the given swaps (each forms words,
  // whose collapse draws new letters), played to a still board. Answers the match data as the
  // hand-over sends it, and the board as it stood after the last move.
  std::pair<Data, BoardPicture> playTurn(const std::vector<std::pair<CGPoint, CGPoint>>& swaps) {
    gameStateModel& g =
        beginPlantedTurn({"xqxqxqxq", "qxqxqxqx", "stoxexqx", "qxqnqxqx", "xqxqxqxq", "qxqxqxqx", "cxtsxqxq", "qaqxqxqx"});
    g.setNumSwaps(10);
    for (const auto& [a, b] : swaps) {
      mp->busy = false;
      mp->holdParam_firstSelection = tileAt(static_cast<int>(a.y), static_cast<int>(a.x));
      mp->holdParam_secondSelection = tileAt(static_cast<int>(b.y), static_cast<int>(b.x));
      mp->holdParam_isJump = false;
      mp->executeSwap();
      advance(30);
    }
    const BoardPicture after = pictureOf(g);
    return {handOver(), after};
  }
  // A turn of the local player on a planted board of plain tiles, its snapshot taken there.
  gameStateModel& beginPlantedTurn(const std::vector<std::string>& rows) {
    newMatch();
    visit();
    gameStateModel& g = *mp->gsm;
    g.gameTurnState = 3;
    plant(rows);
    for (const auto& tile : g.pieceList) tile->setSpecial(0);
    g.savePieceMap();
    return g;
  }
  // The turn handed over as endTurn hands it (without its panel): the match data sent.
  Data handOver() {
    gameStateModel& g = *mp->gsm;
    mp->calcTurnStats();
    g.gameStatus = gameStateModel::kTwoPlayerExited;
    std::swap(g.currentPlayerID, g.remotePlayerID);
    const Data data = gameManager::instance()->multiplayerGameData(mp->gsm);
    mp->cleanUp();
    mp.reset();
    screen.reset();
    return data;
  }
  // The opponent's device: the match opened from the data, a visit, and the replay chosen.
  // Answers whether the match data was taken.
  bool openAsOpponent(const Data& data, std::string* error = nullptr) {
    gameManager::instance()->reset();
    GKLocalPlayer::localPlayer()->setAuthenticatedPlayer(kOpponent, "Opal");
    const auto dict = gameManager::matchDictionaryFromData(data, error);
    if (!dict) return false;
    if (!gameManager::instance()->openMatch(*dict, kMatch, kLocal, true, error)) return false;
    requests.clear();
    visit();
    if (asked(85)) press(paramsOf[85], 1);
    return true;
  }
  // As openAsOpponent, and the replay watched to its end.
  bool watchAsOpponent(const Data& data, std::string* error = nullptr, const std::string& midwayPicture = "") {
    if (!openAsOpponent(data, error)) return false;
    if (!midwayPicture.empty()) {
      advance(2.5);  // the first swap has landed, its word is welding
      EXPECT_TRUE(mp->playingBackMoves);
      EXPECT_TRUE(UIRenderer::renderToPNG(*window_, 1440, 810, midwayPicture));
    }
    advance(120);
    return true;
  }
  // The match data with its game changed.
  static Data rebuilt(const Data& good, const std::function<void(gameStateModel&)>& change) {
    const auto dict = gameManager::matchDictionaryFromData(good);
    auto g = gameManager::loadWithoutStoringMultiplayerGame(*dict);
    change(*g);
    Dictionary d = *dict;
    d[Value("gameSave")] = Value(NSKeyedArchiver::archivedDataWithRootObject(Value(g)));
    return NSKeyedArchiver::archivedDataWithRootObject(Value(d));
  }
  // A tile record with the fields the replay reads.
  static Value tileRecord(std::int32_t letter, int row, int col, int special) {
    Data d(48, 0);
    LittleEndianBytes::putInt32(d, 0, letter);
    LittleEndianBytes::putInt32(d, 8, col);
    LittleEndianBytes::putInt32(d, 12, row);
    LittleEndianBytes::putInt32(d, 16, special);
    return Value(d);
  }
  // The local player stamps a letter into the blank tile at the cell, through the picker.
  void stamp(int row, int col, char letter) {
    mp->busy = false;
    mp->curSelection = tileAt(row, col);
    ASSERT_TRUE(mp->curSelection->isBlank);
    mp->openLetterPicker();
    NSNotificationCenter::defaultCenter().postNotificationName_object(keyboardManager::kDidHideNotification,
                                                                      Value(static_cast<int>(letter)));
    advance(30);
  }
};

TEST_F(ReplayTest, AReplayedTurnEndsOnTheSameBoardWithTheSameScore) {
  // "stone" along row 2, then "cats" along row 6: two swaps, each welding words.
  const auto [data, after] = playTurn({{CGPointMake(3, 2), CGPointMake(3, 3)}, {CGPointMake(1, 6), CGPointMake(1, 7)}});
  EXPECT_GT(after.score, 0);  // the swaps welded words
  ASSERT_TRUE(watchAsOpponent(data, nullptr, picturePath("2p-replay-midway.png")));
  ASSERT_TRUE(mp->oldBoardGame);
  EXPECT_FALSE(mp->playingBackMoves);
  EXPECT_FALSE(UIApplication::sharedApplication()->isIgnoringInteractionEvents());
  EXPECT_EQ(pictureOf(*mp->oldBoardGame), after);
  EXPECT_TRUE(asked(91));  // the replay ended in the turn notice
}

// A group move and a reverse swap, played and replayed: the same board.
TEST_F(ReplayTest, GroupMovesAndReverseSwapsReplayOntoTheSameBoard) {
  gameStateModel& g =
      beginPlantedTurn({"xqxqxqxq", "qxqxqxqx", "xqxqxqxq", "qxqxqxqx", "xqxqxqxq", "qxqxqxqx", "xqxqxqxq", "qxqxqxqx"});
  g.setNumGroupSwaps(2);
  g.setNumReverseSwaps(2);
  g.setNumSwaps(10);
  // The three tiles of row 3 from column 2 move one row down.
  mp->busy = false;
  mp->selectedList = {tileAt(3, 2), tileAt(3, 3), tileAt(3, 4)};
  for (const auto& t : mp->selectedList) t->select(true);
  mp->firstTouchedPiece = tileAt(3, 2);
  mp->origX = 2;
  mp->origY = 3;
  mp->groupMoveX = mp->groupMoveY = 0;
  mp->multiDrag_toTile_dumbMove(tileAt(3, 2), tileAt(4, 2), false);
  mp->groupSwap();
  advance(30);
  // Row 6 from column 1 reversed.
  mp->busy = false;
  mp->selectedList = {tileAt(6, 1), tileAt(6, 2), tileAt(6, 3), tileAt(6, 4)};
  mp->executeReverseSwap();
  advance(30);
  ASSERT_EQ(g.playerLastMove->moveTypes, Value(Array{Value(4), Value(5)}));
  const BoardPicture after = pictureOf(g);
  EXPECT_EQ(after.letters.substr(6 * 8, 8), "xxqxqqxq");  // row 6 with columns 1-4 reversed
  ASSERT_TRUE(watchAsOpponent(handOver()));
  ASSERT_TRUE(mp->oldBoardGame);
  EXPECT_EQ(pictureOf(*mp->oldBoardGame).letters, after.letters);
}

// A jump swap (two tiles that are not neighbours) played and replayed: recorded as a jump and
// landing on the same board.
TEST_F(ReplayTest, AJumpSwapReplaysOntoTheSameBoard) {
  gameStateModel& g =
      beginPlantedTurn({"xqxqxqxq", "qxqxqxqx", "stoxexqx", "qxqxqxqx", "xqxqxqxq", "qxqnqxqx", "xqxqxqxq", "qxqxqxqx"});
  g.setNumJumpSwaps(2);
  g.setNumSwaps(10);
  // The 'n' of row 5 jumps into row 2's gap: "stone".
  mp->busy = false;
  mp->holdParam_firstSelection = tileAt(2, 3);
  mp->holdParam_secondSelection = tileAt(5, 3);
  mp->holdParam_isJump = true;
  mp->executeSwap();
  mp->holdParam_isJump = false;
  advance(30);
  ASSERT_TRUE(g.playerLastMove->moveTypes.count() >= 1);
  EXPECT_EQ(g.playerLastMove->moveTypes.objectAtIndex(0), Value(3)) << "recorded as a jump";
  const BoardPicture after = pictureOf(g);
  EXPECT_GT(after.score, 0) << "the jump welded a word";
  ASSERT_TRUE(watchAsOpponent(handOver()));
  ASSERT_TRUE(mp->oldBoardGame);
  EXPECT_FALSE(mp->playingBackMoves);
  EXPECT_EQ(pictureOf(*mp->oldBoardGame).letters, after.letters);
}

// Stamps into blank tiles and a jump swap, played and replayed, each landing on the board
// worked out by hand: the stamped 'n' welds "stone", the jump welds "cats" and the columns above
// fall. The new tiles ('?') are drawn by chance; the replay must give them the recorded letters,
// not draws of its own.
TEST_F(ReplayTest, StampsAndAJumpReplayOntoTheBoardWorkedOutByHand) {
  gameStateModel& g =
      beginPlantedTurn({"xqxqxqxa", "qxqxqxqx", "sto.exqx", "qxqxqxqx", "xqxqxqxq", "qxqxqxqx", "cxtsxqxq", "qxqxqxq."});
  g.setNumSwaps(10);
  g.setNumJumpSwaps(2);
  level().percentBlankTiles = 0;
  stamp(7, 7, 'z');  // forms no word
  stamp(2, 3, 'n');  // "stone" along row 2
  mp->busy = false;
  mp->holdParam_firstSelection = tileAt(6, 1);
  mp->holdParam_secondSelection = tileAt(0, 7);
  mp->holdParam_isJump = true;
  mp->executeSwap();  // the 'a' jumps into row 6: "cats"
  mp->holdParam_isJump = false;
  advance(30);
  ASSERT_EQ(g.playerLastMove->moveTypes, Value(Array{Value(1), Value(1), Value(6), Value(3), Value(6)}));
  const std::string expected = "?????qxx"
                               "????xxqx"
                               "xqxqqxqx"
                               "qxqxqxqx"
                               "qxqxxqxq"
                               "xqxqqxqx"
                               "qxqxxqxq"
                               "qxqxqxqz";
  const BoardPicture played = pictureOf(g);
  EXPECT_PRED2(fitsPattern, expected, played.letters);
  ASSERT_TRUE(watchAsOpponent(handOver()));
  ASSERT_TRUE(mp->oldBoardGame);
  EXPECT_FALSE(mp->playingBackMoves);
  const BoardPicture replayed = pictureOf(*mp->oldBoardGame);
  EXPECT_PRED2(fitsPattern, expected, replayed.letters);
  EXPECT_EQ(replayed.letters, played.letters) << "the new tiles took the recorded letters";
  EXPECT_EQ(replayed.specials, played.specials);
}

// A record that would hold the player's input for 5 minutes (1,000 stamps of 0.3 s) is cut at
// two minutes: the replay ends there and the player's own turn begins.
TEST_F(ReplayTest, AReplayIsCutAtTwoMinutes) {
  const Data good = playTurn({{CGPointMake(3, 2), CGPointMake(3, 3)}}).first;
  const Data endless = rebuilt(good, [](gameStateModel& g) {
    PlayerMoveData& m = *g.playerLastMove;
    m.moveTypes = Value(Array(1000, Value(1)));
    m.origLocs = Value(Array(1000, tileRecord('a', 4, 4, 0)));
    m.destLocs = m.fallingPieces = m.wordsFormed = Value(Array{});
  });
  ASSERT_TRUE(openAsOpponent(endless));
  ASSERT_TRUE(mp->playingBackMoves);
  advance(110);
  EXPECT_TRUE(mp->playingBackMoves) << "still replaying before two minutes";
  EXPECT_TRUE(UIApplication::sharedApplication()->isIgnoringInteractionEvents());
  advance(12);  // two minutes and a stamp's step since the replay began
  EXPECT_FALSE(mp->playingBackMoves);
  EXPECT_FALSE(UIApplication::sharedApplication()->isIgnoringInteractionEvents());
  EXPECT_TRUE(asked(91)) << "the player's own turn began";
}

TEST_F(ReplayTest, AnEmptyRecordBeginsTheTurnAtOnce) {
  newMatch();
  visit();
  mp->gsm->gameTurnState = 3;
  mp->gsm->savePieceMap();
  ASSERT_TRUE(watchAsOpponent(handOver()));
  EXPECT_TRUE(asked(91));
  EXPECT_FALSE(mp->playingBackMoves);
}

TEST_F(ReplayTest, UndoTrimsTheRecordAndGivesTheSpecialSetBack) {
  newMatch();
  visit();
  gameStateModel& g = *mp->gsm;
  PlayerMoveData& move = *g.playerLastMove;
  move.moveTypes = Value(Array{Value(2), Value(3)});
  move.origLocs = Value(Array{Value(Data(48, 0)), Value(Data(48, 0))});
  move.destLocs = Value(Array{Value(Data(48, 0)), Value(Data(48, 0))});
  g.numUndos = 2;
  mp->prevMoveType = 3;
  g.numJumpSwaps = g.numGroupSwaps = g.numReverseSwaps = 0;
  mp->lastSwapTypeUsed = 3;
  mp->executeUndo();
  EXPECT_EQ(move.moveTypes, Value(Array{Value(2)}));
  EXPECT_EQ(move.origLocs.count(), 1u);
  EXPECT_EQ(move.destLocs.count(), 1u);
  EXPECT_EQ(g.numJumpSwaps, 2);
  EXPECT_EQ(g.numGroupSwaps, 1);
  EXPECT_EQ(g.numReverseSwaps, 1);
}

// Every kind of damage to the record, the snapshot and the chat, played through the replay.
TEST_F(ReplayTest, HostileMatchDataPlaysOrIsRefusedNeverCrashes) {
  const auto [good, after] = playTurn({{CGPointMake(3, 2), CGPointMake(3, 3)}});
  const auto dict = gameManager::matchDictionaryFromData(good);
  ASSERT_TRUE(dict);
  const auto game = gameManager::loadWithoutStoringMultiplayerGame(*dict);
  ASSERT_TRUE(game);
  const Data snapshot = game->playerLastMove->origPieceMap.data();
  const auto changed = [&, good = good](const std::function<void(gameStateModel&)>& change) { return rebuilt(good, change); };
  std::mt19937 random(5);
  const auto randomValue = [&]() -> Value {
    switch (random() % 6) {
      case 0: return Value(static_cast<int>(random()));
      case 1: return Value("text");
      case 2: return Value(Data(random() % 200, static_cast<std::uint8_t>(random())));
      case 3: return tileRecord(static_cast<std::int32_t>(random() % 300), random() % 12 - 2, random() % 12 - 2, random() % 10);
      case 4: return Value(Array{Value(1), Value("x")});
      default: return Value();
    }
  };
  std::vector<Data> cases;
  const std::pair<const char*, Value PlayerMoveData::*> lists[] = {
      {"moveTypes", &PlayerMoveData::moveTypes}, {"origLocs", &PlayerMoveData::origLocs},
      {"destLocs", &PlayerMoveData::destLocs},   {"fallingPieces", &PlayerMoveData::fallingPieces},
      {"wordsFormed", &PlayerMoveData::wordsFormed}};
  for (const auto& [name, list] : lists) {
    cases.push_back(changed([list = list](gameStateModel& g) { (*g.playerLastMove).*list = Value("not a list"); }));
    cases.push_back(changed([list = list](gameStateModel& g) { (*g.playerLastMove).*list = Value(Array(1001, Value(2))); }));
    cases.push_back(changed([list = list](gameStateModel& g) { (*g.playerLastMove).*list = Value(Array(1000, Value(6))); }));
  }
  cases.push_back(changed([&](gameStateModel& g) { g.playerLastMove->origPieceMap = Value(Data(64, 1)); }));
  cases.push_back(changed([&](gameStateModel& g) { g.playerLastMove->origPieceMap = Value(); }));
  cases.push_back(changed([&](gameStateModel& g) {
    // A snapshot holding a snapshot.
    auto inner = NSKeyedUnarchiver::unarchiveObjectWithData(snapshot).objectAs<gameStateModel>();
    inner->playerLastMove->origPieceMap = Value(snapshot);
    g.playerLastMove->origPieceMap = Value(NSKeyedArchiver::archivedDataWithRootObject(Value(inner)));
  }));
  cases.push_back(changed([&](gameStateModel& g) {
    g.gamesChatMessages = Value(Array{Value(5), Value(Dictionary{{"message_text", Value(std::string(9000, 'a'))}})});
    g.totalChatCharacters = Value(-70);
  }));
  // Random entries in every list, many seeds.
  for (int seed = 0; seed < 60; ++seed)
    cases.push_back(changed([&](gameStateModel& g) {
      PlayerMoveData& m = *g.playerLastMove;
      Array types;
      for (int i = random() % 12; i > 0; --i) types.push_back(Value(static_cast<int>(random() % 8)));
      m.moveTypes = Value(types);
      for (Value PlayerMoveData::*list : {&PlayerMoveData::origLocs, &PlayerMoveData::destLocs,
                                          &PlayerMoveData::fallingPieces, &PlayerMoveData::wordsFormed}) {
        Array entries;
        for (int i = random() % 6; i > 0; --i) entries.push_back(randomValue());
        m.*list = Value(entries);
      }
    }));
  // Flipped and cut bytes of the whole match data.
  for (int seed = 0; seed < 60; ++seed) {
    Data d = good;
    if (seed % 3 == 0)
      d.resize(random() % d.size());
    else
      for (int i = random() % 6; i >= 0; --i) d[random() % d.size()] ^= static_cast<std::uint8_t>(1u << (random() % 8));
    cases.push_back(d);
  }

  int played = 0, refused = 0;
  for (const Data& data : cases) {
    std::string error;
    if (watchAsOpponent(data, &error)) {
      ++played;
      // Whatever the record held, the replay has ended and the turn stands open.
      EXPECT_FALSE(mp->playingBackMoves);
      EXPECT_FALSE(UIApplication::sharedApplication()->isIgnoringInteractionEvents());
    } else {
      ++refused;
      EXPECT_NE(error, "");
    }
    if (mp) mp->cleanUp();
    mp.reset();
    screen.reset();
    dialogManager::resetInstanceForTesting();
    dialogManager::instance()->setRequestRecorder([this](const dialogManager::Request& r) {
      requests.push_back(static_cast<int>(r.screen));
      paramsOf[static_cast<int>(r.screen)] = r.params;
    });
  }
  EXPECT_GT(played, 60);
  EXPECT_GT(refused, 10);
}

// Thousands of seeds of damaged bytes through the reading of the match data and of every
// entry of its move record, without the screen: each is refused with a reason or reads.
TEST_F(ReplayTest, ThousandsOfDamagedMatchDataReadSafely) {
  const Data good = playTurn({{CGPointMake(3, 2), CGPointMake(3, 3)}}).first;
  std::mt19937 random(17);
  int read = 0;
  for (int seed = 0; seed < 1000; ++seed) {
    Data d = good;
    if (seed % 4 == 0)
      d.resize(random() % d.size());
    else
      for (int i = random() % 8; i >= 0; --i) d[random() % d.size()] ^= static_cast<std::uint8_t>(random());
    std::string error;
    const auto dict = gameManager::matchDictionaryFromData(d, &error);
    if (!dict) continue;
    const auto game = gameManager::loadWithoutStoringMultiplayerGame(*dict, &error);
    if (!game || !game->playerLastMove) continue;
    ++read;
    // Whatever reads is something the replay may touch the board with: tiles on the 8 x 8
    // board with a letter a-z or a space, batches of 1-64 of them, words of 1-8 letters a-z
    // that stay on their line.
    const auto onBoard = [](const TileRecord& t) {
      return t.row >= 0 && t.row < 8 && t.column >= 0 && t.column < 8 &&
             (t.letter == ' ' || (t.letter >= 'a' && t.letter <= 'z'));
    };
    if (const auto snapshot = MoveRecordReader::snapshot(*game->playerLastMove)) {
      EXPECT_TRUE(snapshot->formatChange() >= 0 && snapshot->formatChange() <= 2) << seed;
    }
    const auto queues = MoveRecordReader::queues(*game->playerLastMove);
    if (!queues) continue;
    for (const Value& v : queues->origLocs) {
      if (const auto t = MoveRecordReader::tile(v)) {
        EXPECT_TRUE(onBoard(*t)) << seed;
      }
    }
    for (const auto* list : {&queues->destLocs, &queues->fallingPieces})
      for (const Value& v : *list)
        if (const auto batch = MoveRecordReader::tiles(v, 64)) {
          EXPECT_TRUE(!batch->empty() && batch->size() <= 64) << seed;
          for (const TileRecord& t : *batch) EXPECT_TRUE(onBoard(t)) << seed;
        }
    for (const Value& v : queues->wordsFormed)
      if (const auto words = MoveRecordReader::wordsFormed(v))
        for (const auto& w : *words) {
          const std::string letters = w->asString();
          EXPECT_TRUE(!letters.empty() && letters.size() <= 8) << seed;
          EXPECT_EQ(letters.find_first_not_of("abcdefghijklmnopqrstuvwxyz"), std::string::npos) << seed;
          EXPECT_TRUE(w->pieceIndex >= 0 && w->pieceIndex + static_cast<int>(letters.size()) <= 8) << seed;
        }
  }
  EXPECT_GT(read, 50);
}

}  // namespace
