// Games saved by earlier versions: the 276-byte record (and its shorter ancestors), the board
// image and the found words under their own user defaults, converted once; and the cloud copy.
#include <gtest/gtest.h>

#include "GameFixture.h"
#include "NSFileManager.h"
#include "model/LegacyGameRecord.h"
#include "model/LittleEndianBytes.h"
#include "model/SavedGameTransfer.h"

namespace {

// Builds legacy saves byte by byte, stores them in a temporary container's defaults, and lets the
// tests load or convert them. Since each plain int32 tells its own offset, an expected value such
// as 1028 means the field was read from byte 28.
class LegacyGameImportTest : public GameFixture {
 protected:
  // Some tests give the shared file manager a cloud container URL. Emptying it here keeps that URL
  // from reaching a later test that expects no cloud container.
  ~LegacyGameImportTest() override { NSFileManager::defaultManager()->setUbiquityContainerURL(""); }

  // A whole record whose int32 at offset o holds o + 1000 (so every field tells where it was
  // read), with the game type, flags, floats and best word set apart.
  static Data fullRecord(int type) {
    Data d(LegacyGameRecord::kSize, 0);
    const std::span<std::uint8_t> out(d);
    // Runs over the whole record first, so the writes below must come after it. The last int32
    // starts at offset 272, as 272 + 4 is exactly 276.
    for (std::size_t o = 0; o + 4 <= d.size(); o += 4) LittleEndianBytes::putInt32(out, o, static_cast<int>(o) + 1000);
    LittleEndianBytes::putInt32(out, 0, type);
    LittleEndianBytes::putInt32(out, 20, 1);   // multiSelectEnabled
    LittleEndianBytes::putInt32(out, 224, 1);  // betweenLevels
    LittleEndianBytes::putInt32(out, 272, 1);  // gameStartBeginning
    // The bits of 1072 or 1180 read as a float give a number close to zero, so both float fields
    // get values that are easy to tell apart and exact in binary.
    LittleEndianBytes::putFloat(out, 72, 2.5f);
    LittleEndianBytes::putFloat(out, 180, 0.75f);
    // The array is zero-filled after the word, so copying all 20 bytes clears the int pattern in
    // 204 to 223 and stops just before the flag at 224.
    const char word[20] = "jukebox";
    std::copy(word, word + 20, d.begin() + 204);
    return d;
  }
  static void store(const std::string& key, const Value& value) { TempContainer::defaults().setObject_forKey(value, key); }
  static bool stored(const std::string& key) { return !TempContainer::defaults().objectForKey(key).isNull(); }
  // Gives every tile the same letter, so a test can look at any square of a converted game and
  // know what to expect.
  static Data board() {
    auto g = gameStateModel::create();
    for (const auto& tile : g->pieceList) tile->setLetter('e');
    for (int r = 0; r < 8; ++r)
      for (int c = 0; c < 8; ++c) {
        // The column goes to xPos and the row to yPos: row 2, column 5 becomes xPos 5, yPos 2.
        g->getPieceAtRow_andCol(r, c)->xPos = c;
        g->getPieceAtRow_andCol(r, c)->yPos = r;
      }
    return g->makeBoardImage();
  }
  static Data foundWords() {
    return NSKeyedArchiver::archivedDataWithRootObject(Array{Value(foundListData::initWithWord_andScore("jukebox", 90))});
  }
  // The three parts of one game share a suffix, and a game is converted only when all three are
  // there.
  static void storeLegacyGame(const std::string& suffix, int type) {
    store("gameSave" + suffix, Value(fullRecord(type)));
    store("boardSave" + suffix, Value(board()));
    store("foundWordsSave" + suffix, Value(foundWords()));
  }
};

// Each flag says whether the cut record still reaches a group of fields: those from 224 need 240
// bytes, from 240 need 252, from 252 need 268, and from 268 need 276. Where the flag is false, the
// expected value is the default for a record that ends too early.
TEST_F(LegacyGameImportTest, RecordsOfEveryEarlierLengthRead) {
  const struct {
    std::size_t length;
    bool hasApocalypse, hasWrench, hasGigawatts, hasStart;
  } cases[] = {
      {224, false, false, false, false}, {240, true, false, false, false}, {252, true, true, false, false},
      {268, true, true, true, false},    {276, true, true, true, true},    {300, true, true, true, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.length);
    Data stored = fullRecord(5);
    stored.resize(c.length, 0xEE);  // a record over 276 bytes is read as its first 276
    store("gameSave", Value(stored));
    auto g = gameStateModel::create();
    ASSERT_TRUE(g->loadGameStateFromFile("gameSave"));
    EXPECT_EQ(g->preferencesSelected, 5);
    // The int at offset 0 feeds both the game's type and the type in its player stats.
    EXPECT_EQ(g->currentPlayerStats->gameType, 5);
    EXPECT_EQ(g->numSwaps, 1004);
    EXPECT_TRUE(g->multiSelectEnabled);
    EXPECT_EQ(g->curLevel, 1024);
    EXPECT_EQ(g->score(), 1028);
    EXPECT_EQ(g->numWordsFormed(), 1052);
    EXPECT_EQ(g->numMetaLevel, 1068);
    // Both meta level fields come from the single int at offset 68.
    EXPECT_EQ(g->startingMetaLevel, 1068);
    EXPECT_FLOAT_EQ(g->stat_pointsPerSwap(), 2.5f);
    EXPECT_FLOAT_EQ(g->stat_BestSPWperLevel(), 0.75f);
    EXPECT_EQ(g->stat_FewestSwapsUsedPerLevel(), 1164);
    EXPECT_EQ(g->pointsTillJumpSwapReset, 1196);
    EXPECT_EQ(g->stat_highestScoredWordString(), "jukebox");
    EXPECT_EQ(g->gameStatus, gameStateModel::kExited);
    EXPECT_EQ(g->betweenLevels, c.hasApocalypse);
    // Swaps default to 1 and undos to 3 rather than 0, the same values that padding writes at 228
    // and 232.
    EXPECT_EQ(g->numApocalypseSwaps, c.hasApocalypse ? 1228 : 1);
    EXPECT_EQ(g->numUndos, c.hasApocalypse ? 1232 : 3);
    EXPECT_EQ(g->wrenchesUsed, c.hasWrench ? 1240 : 0);
    EXPECT_EQ(g->numSuperSwaps, c.hasWrench ? 1248 : 0);
    EXPECT_EQ(g->stat_8letterWordsFormed(), c.hasGigawatts ? 1252 : 0);
    EXPECT_EQ(g->tilesTillGigawatt, c.hasGigawatts ? 1264 : 0);
    EXPECT_EQ(g->scoreForGigawattBonus, c.hasStart ? 1268 : 0);
    EXPECT_EQ(g->gameStartBeginning, c.hasStart);
  }
}

// The filler 0x11 stands for stored bytes, so a default written over one of them would show. A
// 224-byte record gains 52 bytes: a zero flag, the ints 1, 3 and 1, then 36 zeros.
TEST_F(LegacyGameImportTest, PaddingFillsTheTailOfShortRecords) {
  const Data padded = LegacyGameRecord::padded(Data(224, 0x11));
  ASSERT_EQ(padded.size(), 276u);
  const std::span<const std::uint8_t> in(padded);
  EXPECT_EQ(LittleEndianBytes::byteAt(in, 224), 0);
  EXPECT_EQ(LittleEndianBytes::int32At(in, 228), 1);
  EXPECT_EQ(LittleEndianBytes::int32At(in, 232), 3);
  EXPECT_EQ(LittleEndianBytes::int32At(in, 236), 1);
  EXPECT_EQ(Data(padded.begin() + 240, padded.end()), Data(36, 0));
  // At 268 bytes the record already holds its own values at 228 to 239, so only the last 8 bytes
  // are filled and the nonzero defaults must stay out.
  const Data at268 = LegacyGameRecord::padded(Data(268, 0x11));
  EXPECT_EQ(Data(at268.begin(), at268.begin() + 268), Data(268, 0x11));
  EXPECT_EQ(Data(at268.begin() + 268, at268.end()), Data(8, 0));
  EXPECT_EQ(LegacyGameRecord::padded(Data(276, 0x11)), Data(276, 0x11));
}

TEST_F(LegacyGameImportTest, MissingOrDamagedPartsReadAsNothing) {
  auto g = gameStateModel::create();
  EXPECT_FALSE(g->loadGameStateFromFile("gameSave"));
  store("gameSave", Value(Data{}));
  EXPECT_FALSE(g->loadGameStateFromFile("gameSave"));
  EXPECT_FALSE(g->loadBoardFromFile("boardSave"));
  store("boardSave", Value(Data(100, 1)));
  EXPECT_FALSE(g->loadBoardFromFile("boardSave"));
  EXPECT_FALSE(g->loadFoundWordsFromFile("foundWordsSave"));
  store("foundWordsSave", Value(Data{1, 2, 3}));
  EXPECT_FALSE(g->loadFoundWordsFromFile("foundWordsSave"));
  // The failed loads must leave the game as it was created: no player stats and still new, not
  // half filled.
  EXPECT_EQ(g->currentPlayerStats, nullptr);
  EXPECT_EQ(g->gameStatus, gameStateModel::kNew);
}

TEST_F(LegacyGameImportTest, StartUpConvertsWholeGamesAndRemovesEveryLegacyKey) {
  storeLegacyGame("_2", 2);
  storeLegacyGame("", 5);
  store("gameSave_1", Value(fullRecord(1)));  // the sandbox game lacks its board and words
  SavedGameTransfer::convertGamesInProgressDataFormat(*manager);

  // Three records give two games, because the type 1 record has no board or words to go with it.
  ASSERT_EQ(manager->games.size(), 2u);
  EXPECT_EQ(manager->games[0]->preferencesSelected, 2);
  EXPECT_EQ(manager->games[1]->preferencesSelected, 5);
  for (const auto& g : manager->games) {
    EXPECT_EQ(g->gameStatus, gameStateModel::kExited);
    EXPECT_EQ(g->getLetterAtRow_andCol(3, 3), 'e');
    ASSERT_EQ(g->foundList.size(), 1u);
    EXPECT_EQ(g->foundList[0]->word(), "jukebox");
  }
  // The key of the incomplete game is in this list too: it is removed although it produced no
  // game.
  for (const char* key : {"gameSave", "boardSave", "foundWordsSave", "gameSave_1", "gameSave_2", "boardSave_2",
                          "foundWordsSave_2"})
    EXPECT_FALSE(stored(key)) << key;
}

TEST_F(LegacyGameImportTest, LegacyCloudCopyBecomesTheCloudGame) {
  storeLegacyGame("_cloud", 5);
  EXPECT_TRUE(SavedGameTransfer::convertCloudDataFormat());
  EXPECT_TRUE(stored("savedCloudGame"));
  EXPECT_FALSE(stored("gameSave_cloud"));
  EXPECT_FALSE(stored("boardSave_cloud"));
  // The first call removed the legacy keys, so a second finds nothing to convert and reports
  // false.
  EXPECT_FALSE(SavedGameTransfer::convertCloudDataFormat());

  NSFileManager::defaultManager()->setUbiquityContainerURL("file:///cloud");
  bool pulled = false;
  SavedGameTransfer::pullFromCloud(*manager, [&] { pulled = true; }, [] { FAIL(); });
  // Checked straight after the call, so the callback has to run before pullFromCloud returns.
  EXPECT_TRUE(pulled);
  ASSERT_EQ(manager->games.size(), 1u);
  EXPECT_EQ(manager->games[0]->score(), 1028);
}

TEST_F(LegacyGameImportTest, CloudCopyPushesAndPullsTheGameOfItsOwnType) {
  int pushes = 0, pulls = 0, failures = 0;
  const auto push = [&] { SavedGameTransfer::pushToCloud(*manager, [&] { ++pushes; }); };
  const auto pull = [&] {
    SavedGameTransfer::pullFromCloud(*manager, [&] { ++pulls; }, [&] { ++failures; });
  };
  auto sandbox = manager->createGameOfType(gameStateModel::kSandbox);
  sandbox->numSwaps = 11;
  manager->setGameInProgress(sandbox);

  push();  // no cloud container: nothing stored, no answer
  pull();
  EXPECT_EQ(pushes + pulls + failures, 0);
  EXPECT_FALSE(stored("savedCloudGame"));

  NSFileManager::defaultManager()->setUbiquityContainerURL("file:///cloud");
  pull();  // nothing in the cloud yet
  // With a container but no stored game the pull answers through the failure callback, unlike the
  // silent return without a container.
  EXPECT_EQ(failures, 1);
  push();
  // Changing the count between pushes lets the pulled game show which push was kept: 12, not 11.
  sandbox->numSwaps = 12;
  push();  // the second push replaces the first
  EXPECT_EQ(pushes, 2);
  EXPECT_FALSE(sandbox->isFromCloud);

  // The local normal game is of another type than the pulled one and must survive the pull;
  // the local sandbox game gives way to the pulled one.
  auto normal = manager->createGameOfType(gameStateModel::kNormal);
  // The selected type now differs from the cloud game's, so the pull must go by the type of the
  // stored game to replace the right one.
  g_ResManager->preferencesSelected = gameStateModel::kNormal;
  pull();
  pull();  // the cloud game is still there: a second pull works again
  EXPECT_EQ(pulls, 2);
  ASSERT_EQ(manager->games.size(), 2u);
  // Compares pointers: the normal game must be the same object, not an equal copy.
  EXPECT_EQ(manager->games[0], normal);
  EXPECT_EQ(manager->games[1]->preferencesSelected, gameStateModel::kSandbox);
  EXPECT_EQ(manager->games[1]->numSwaps, 12);
  EXPECT_EQ(manager->getCurrentGameOfType_withMatchID(gameStateModel::kSandbox, ""), manager->games[1]);

  manager->setGameInProgress(nullptr);
  push();  // no game in progress
  EXPECT_EQ(pushes, 2);
}

}  // namespace
