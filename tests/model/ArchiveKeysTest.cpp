// The keys, kinds and order each record writes into its keyed archive. Saved games, stored
// players and high scores, and the match data of other devices are read by these names, so a
// renamed key or a changed kind loses data without any error.
#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "KeyRecorder.h"
#include "model/PlayerMoveData.h"
#include "model/TubeEntry.h"
#include "model/foundListData.h"
#include "model/highScoreRecord.h"
#include "model/levelData.h"
#include "model/playerModel.h"
#include "model/statsModel.h"

namespace {

using Keys = std::vector<std::pair<std::string, char>>;

// Keys of one kind, in order.
Keys all(char kind, std::initializer_list<const char*> names) {
  Keys keys;
  for (const char* n : names) keys.emplace_back(n, kind);
  return keys;
}

// Joins runs of keys in the order given. A record that mixes kinds needs one run for each stretch:
// foundListData has two integer runs because isVertical is written between numMines and
// pieceIndex.
Keys join(std::initializer_list<Keys> parts) {
  Keys keys;
  for (const Keys& p : parts) keys.insert(keys.end(), p.begin(), p.end());
  return keys;
}

// The statistics record: integers unless named below, in the stored order.
Keys statsKeys() {
  // The order here is the expected order of writing, so a new key belongs at the place where the
  // record encodes it, not at the end by habit.
  const char* const names[] = {
      "bestTurn", "minesPlanted", "minesTriggered", "isWinner", "sentUnreadChat", "inTheLead",
      "lastSelectedPowerUp", "numPowerUpsSkipped", "swapsRemaining", "highestScore", "lowestScore", "averageScore",
      "numGamesPlayed", "highestLevelReached", "gameType", "isHistoric", "numWordsFormed", "score",
      "multipliersAdded", "multipliersInCascade", "stat_pointsPerSwap", "stat_swapsPerWord",
      "stat_totalBasicSwapsUsed", "stat_totalBlanksUsed", "stat_totalJumpSwapsUsed", "stat_totalGroupSwapsUsed",
      "stat_totalReverseSwapsUsed", "stat_anchorTilesCleared", "stat_brokenTilesCleared", "stat_cascadedWordCount",
      "stat_multiwordCount", "stat_longestWord", "stat_tilesUsed", "stat_vowelsUsed", "stat_consonantsUsed",
      "stat_longestCascade", "stat_averageWordLength", "stat_FewestSwapsUsedPerLevel",
      "stat_MostTilesClearedPerLevel", "stat_MostAnchorTilesClearedPerLevel", "stat_MostBrokenTilesClearedPerLevel",
      "stat_BestSPWperLevel", "stat_8letterWordsFormed", "stat_toxicTilesWelded", "stat_gigawattsEarned",
      "stat_highestScoredWord", "stat_2Pwins", "stat_highestScoredWordString", "playerGCID"};
  // A name found in neither set nor in the two special cases below is expected as 'i'. A new key
  // of another kind must therefore be entered here as well as in the list.
  const std::set<std::string> bools = {"isWinner", "sentUnreadChat", "inTheLead", "isHistoric"};
  const std::set<std::string> floats = {"averageScore", "stat_pointsPerSwap", "stat_swapsPerWord",
                                        "stat_averageWordLength", "stat_BestSPWperLevel"};
  Keys keys;
  // Each plain C string becomes a std::string here, so that the set lookups and the == tests below
  // compare text and not pointers.
  for (const std::string n : names) {
    // The first match decides: "isWinner" gives 'b', "averageScore" gives 'f', and "bestTurn"
    // falls through to 'i'. The letters have to be the ones KeyRecorder notes, since the two lists
    // are compared directly.
    const char kind = bools.contains(n)                      ? 'b'
                      : floats.contains(n)                   ? 'f'
                      : n == "stat_highestScoredWordString" ? 'd'
                      : n == "playerGCID"                    ? 'o'
                                                             : 'i';
    keys.emplace_back(n, kind);
  }
  return keys;
}

TEST(ArchiveKeysTest, EveryRecordWritesItsKeysByNameKindAndOrder) {
  // Pairs a record with a function that builds and encodes it, so records of unrelated types can
  // share one loop. The name is there for the failure message.
  struct Case {
    const char* record;
    std::function<void(NSCoder&)> encode;
    Keys expected;
  };
  // Several records are encoded just as their default constructor leaves them, so their keys must
  // be written even when nothing has been filled in.
  const Case cases[] = {
      {"statsModel",
       [](NSCoder& c) {
         statsModel s;
         s.setStat_highestScoredWordString("volt");
         s.encodeWithCoder(c);
       },
       statsKeys()},
      {"foundListData", [](NSCoder& c) { foundListData("weld", 12).encodeWithCoder(c); },
       join({all('f', {"wordScore"}),
             all('i', {"multiplier", "numMultipliers", "numAnchorTiles", "numBrokenTiles", "numToxicTiles",
                       "numBlanks", "numGigawatts", "numMines"}),
             all('b', {"isVertical"}), all('i', {"pieceIndex", "rowColIndex"}), all('o', {"wordExtent"}),
             all('b', {"hasCascadeBonus", "hasMultiWordBonus"}), all('d', {"wordStr"})})},
      {"tube entry", [](NSCoder& c) { TubeEntry(TubeEntry::kPlayerName, "OPAL", -1, true, false).encodeWithCoder(c); },
       join({all('f', {"wordScore"}), all('i', {"placardType"}), all('b', {"firstPlayerWord", "minedWord"}),
             all('d', {"wordStr"})})},
      {"PlayerMoveData", [](NSCoder& c) { PlayerMoveData().encodeWithCoder(c); },
       all('o', {"fMoveTypes", "fOrigPieceMap", "fOrigLocs", "fDestLocs", "fFallingPieces", "fWordsFormed"})},
      {"playerModel", [](NSCoder& c) { playerModel().encodeWithCoder(c); },
       join({all('b', {"isLocalPlayer"}), all('o', {"stats", "gameCenterPlayerID"})})},
      {"highScoreRecord", [](NSCoder& c) { highScoreRecord().encodeWithCoder(c); },
       join({all('i', {"score", "level"}), all('o', {"date"})})},
      {"levelData", [](NSCoder& c) { levelData().encodeWithCoder(c); },
       join({all('i', {"swapCount", "groupSwapCount", "reverseSwapCount", "jumpSwapCount", "percentBlankTiles",
                       "percentDoubleWord", "percentTripleWord", "percentQuadrupleWord", "anchorTileInterval",
                       "superAnchorTileInterval", "toxicTileInterval", "gigawattInterval", "numGigawatts",
                       "minimumWordSize", "numWordsNextLevel"}),
             all('d', {"letterWeights", "letterScores"}),
             all('b', {"newBoard", "resetSwaps", "resetGroupSwaps", "resetReverseSwaps", "resetJumpSwaps"})})},
  };
  for (const Case& c : cases) {
    // A new recorder for each record, so that keys noted for one cannot show up in the comparison
    // for the next.
    KeyRecorder recorder;
    c.encode(recorder);
    // Comparing whole lists checks name, kind, order and count together. A key left out in the
    // middle shifts all that follow, so the first difference is the place to look.
    EXPECT_EQ(recorder.keys, c.expected) << c.record;
  }
  // Guards the expected list itself. If a key were dropped from both the record and the list
  // above, the comparison in the loop would still pass, but this count of 49 would not. Adding a
  // key on purpose means raising it.
  EXPECT_EQ(statsKeys().size(), 49u);
}

}  // namespace
