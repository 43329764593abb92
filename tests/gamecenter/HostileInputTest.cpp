// Damaged input from disk and from a rogue peer, thousands of seeds (CI runs these under
// AddressSanitizer): damaged "unsentTurns" and achievement caches, match rows of every wrong
// shape, damaged identity files. Nothing may crash or hang; what cannot be read is dropped, but
// for the player ID of an identity, which is kept whenever it can be read.
#include <unistd.h>

#include <fstream>
#include <iterator>
#include <optional>
#include <random>
#include <string_view>

#include "GKIdentityFile.h"
#include "GameCenterFixture.h"
#include "NSData.h"
#include "NSKeyedArchiver.h"
#include "PropertyListFile.h"

namespace {

class HostileInputTest : public GameCenterFixture {
 protected:
  ~HostileInputTest() override {
    if (shm_.empty()) return;
    std::error_code ignored;
    std::filesystem::remove_all(shm_, ignored);
  }
  std::string shm_;

  // A copy of the bytes with a few of them changed, cut or grown, by the seed.
  static Data mutate(const Data& original, unsigned seed) {
    std::mt19937 random(seed);
    Data bytes = original;
    const int edits = 1 + static_cast<int>(random() % 6);
    for (int e = 0; e < edits && !bytes.empty(); ++e) {
      const std::size_t at = random() % bytes.size();
      switch (random() % 4) {
        case 0: bytes[at] = static_cast<std::uint8_t>(random()); break;
        case 1: bytes.resize(at); break;
        case 2: bytes.insert(bytes.begin() + static_cast<std::ptrdiff_t>(at), static_cast<std::uint8_t>(random())); break;
        default: bytes[at] ^= static_cast<std::uint8_t>(1u << (random() % 8));
      }
    }
    return bytes;
  }
};

TEST_F(HostileInputTest, DamagedUnsentTurnsAreDroppedNeverFollowed) {
  peer->findMatch(kAlice, kBob, "M1", clock_->now());
  const auto gc = startManager();
  std::vector<Ref<GKTurnBasedMatch>> matches;
  gc->loadCurrentMultiplayerMatchesWithCompletionHandler(
      [&](const std::vector<Ref<GKTurnBasedMatch>>& m, const Ref<NSError>&) { matches = m; });
  settle();
  Array packets;
  for (std::uint8_t i = 0; i < 3; ++i) {
    auto p = std::make_shared<GameCenterPacket>();
    p->turnData = Data{i, 1, 2, 3};
    p->savedMatchID = i == 0 ? "M1" : "GONE";
    p->savedNextParticipantID = kBob;
    packets.push_back(Value(p));
  }
  const Data valid = NSKeyedArchiver::archivedDataWithRootObject(Value(packets));
  // Against no loaded match every packet that reads is dropped unbound, so no seed sends.
  for (unsigned seed = 0; seed < 3000; ++seed) {
    NSUserDefaults::standardUserDefaults()->setObject_forKey(Value(mutate(valid, seed)), "unsentTurns");
    gc->inflatePacketQueueWithMatches_andError({}, nullptr);
    // Each packet given up is told; the alerts are answered as they come.
    while (const auto alert = UIAlertView::frontmostAlert()) alert->dismissWithClickedButtonIndex(0);
    ASSERT_TRUE(NSUserDefaults::standardUserDefaults()->objectForKey("unsentTurns").isNull()) << "seed " << seed;
    ASSERT_TRUE(gc->packetQueue().empty()) << "seed " << seed;
  }
  // The undamaged list binds its packet of a loaded match, drops the others, and sends once.
  NSUserDefaults::standardUserDefaults()->setObject_forKey(Value(valid), "unsentTurns");
  gc->inflatePacketQueueWithMatches_andError(matches, nullptr);
  settle();
  EXPECT_EQ(peer->match("M1")->data, (Data{0, 1, 2, 3}));
  EXPECT_TRUE(gc->packetQueue().empty());
}

TEST_F(HostileInputTest, DamagedAchievementCachesStartEmptyOrKeepWhatReads) {
  Dictionary cache;
  for (const char* id : {"grp.Doh", "grp.Vorlix"}) {
    auto a = GKAchievement::initWithIdentifier(id);
    a->percentComplete = 50;
    cache[Value(id)] = Value(a);
  }
  const Data valid = NSKeyedArchiver::archivedDataWithRootObject(Value(cache));
  // Thousands of files written and read: in memory where the machine has it.
  if (std::filesystem::is_directory("/dev/shm")) {
    shm_ = "/dev/shm/vorlix-gc-cache-" + std::to_string(::getpid());
    setContainerDirectory(shm_);
  }
  std::filesystem::create_directories(NSHomeDirectory());
  for (unsigned seed = 0; seed < 2000; ++seed) {
    ASSERT_TRUE(NSData::writeToFile_atomically(mutate(valid, seed), GameKitHelper::cachePath(), true));
    GameKitHelper::resetSharedForTesting();
    for (const auto& [id, achievement] : GameKitHelper::sharedGameKitHelper()->cachedAchievements()) {
      EXPECT_EQ(achievement->identifier(), id) << "seed " << seed;
      EXPECT_GE(achievement->percentComplete, 0);
      EXPECT_LE(achievement->percentComplete, 100);
    }
  }
}

TEST_F(HostileInputTest, RogueMatchRowsNeverReachTheGame) {
  auto rogue = std::make_unique<GKSQLiteConnection>(storePath_);
  std::mt19937 random(7);
  const Value values[] = {Value(), Value(-1), Value(0), Value(1), Value(2), Value(3), Value(4), Value(9),
                          Value(std::int64_t{1} << 40), Value("x"), Value(2.5), Value(Data{1, 2})};
  const auto any = [&] { return values[random() % std::size(values)]; };
  for (int i = 0; i < 1500; ++i) {
    // A character, not a one-character string, before a temporary string: GCC 12 at -O3 warns of an
    // overlapping copy there (-Wrestrict, a false positive).
    const std::string id = 'R' + std::to_string(i);
    // Rows the schema itself refuses are simply not there.
    const auto insert = [&](const std::string& sql, const std::vector<Value>& row) {
      try {
        rogue->query(sql, row);
      } catch (const GKStoreFailure&) {
      }
    };
    insert("INSERT INTO gk_matches (match_id, created, status, current_seat, data, message, changes, writer) "
           "VALUES (?, ?, ?, ?, ?, ?, ?, ?)",
           {id, any(), any(), any(), any(), any(), Value(1), Value("X")});
    const int seats = static_cast<int>(random() % 4);
    for (int s = 0; s < seats; ++s)
      insert("INSERT INTO gk_seats (match_id, seat, player_id, status, outcome, last_turn) VALUES (?, ?, ?, ?, ?, ?)",
             {id, random() % 3 ? Value(s) : any(), random() % 2 ? Value(kAlice) : any(), any(), any(), any()});
  }
  // The player's own games of some of those matches, further on than any rogue row.
  constexpr int kKeptTurns = 5;
  std::vector<std::string> kept;
  for (int i = 0; i < 1500; i += 50) {
    auto game = gameManager::instance()->createMultiplayerGameWithGameID_andPlayerID("R" + std::to_string(i), kBob);
    game->numTurns = kKeptTurns;
    gameManager::instance()->storeMultiplayerGame(game);
    kept.push_back(game->matchID);
  }
  const auto gc = startManager();
  std::vector<Ref<GKTurnBasedMatch>> matches;
  gc->loadCurrentMultiplayerMatchesWithCompletionHandler(
      [&](const std::vector<Ref<GKTurnBasedMatch>>& m, const Ref<NSError>&) { matches = m; });
  settle();
  for (const auto& m : matches) {
    ASSERT_EQ(m->participants().size(), 2u);
    EXPECT_TRUE(m->status() >= 1 && m->status() <= 3);
    gc->handleTurnEventForMatch(m);
  }
  advance(2);
  // Whatever the rows held, the stored games survive as they were.
  for (const std::string& id : kept) {
    const auto game = gameManager::instance()->matchWithMatchID(id);
    ASSERT_TRUE(game) << id;
    EXPECT_EQ(game->numTurns, kKeptTurns) << id;
    EXPECT_EQ(game->currentPlayerID, kAlice) << id;
  }
}

// A peer damaged the match's row after the list read it (a current seat of 0.5 or "one" read
// as seat 0 once handed the turn to a seat the row does not name, and the turn played on it was
// shown sent while the store never took it): entering the match is refused with the reason,
// nothing is played, and the row stays as the peer left it.
TEST_F(HostileInputTest, AMatchRowDamagedSinceTheListIsRefusedWhenTheMatchOpens) {
  const struct {
    const char* column;
    Value value;
    const char* why;
  } cases[] = {
      {"current_seat", Value(0.5), "its current seat is not a whole number"},
      {"current_seat", Value("one"), "its current seat is not a whole number"},
      {"status", Value(1.5), "its status is not a whole number"},
      {"changes", Value("many"), "its change count is not a whole number"},
  };
  GKSQLiteConnection rogue(storePath_);
  NotificationWatch watch{"playMultiplayer", "GC_MATCH_ABORTED"};
  const auto gc = startManager();
  for (std::size_t i = 0; i < std::size(cases); ++i) {
    const auto& c = cases[i];
    const std::string id = "DAMAGED" + std::to_string(i);
    SCOPED_TRACE(id + ": " + c.why);
    peer->findMatch(kBob, kAlice, id, clock_->now());
    peer->endTurn(id, kBob, 1, fromBob(gameManager::instance()->createMultiplayerGameWithGameID_andPlayerID(id, kBob)),
                  "BOB welded a turn. Your move!", clock_->now());
    const auto listed = loadedMatch(*gc, id);
    ASSERT_TRUE(listed);
    rogue.query(std::string("UPDATE gk_matches SET ") + c.column + " = ? WHERE match_id = ?", {c.value, id});
    watch.heard.clear();
    gc->turnBasedMatchmakerViewController_didFindMatch(nullptr, listed);
    settle();
    EXPECT_EQ(watch.count("playMultiplayer"), 0);
    EXPECT_EQ(watch.count("GC_MATCH_ABORTED"), 1) << "the menu takes its spinner away";
    EXPECT_EQ(frontAlertTitle(), std::string("Your match cannot be opened: its record in the store is damaged: ") +
                                     c.why + ".");
    while (const auto alert = UIAlertView::frontmostAlert()) alert->dismissWithClickedButtonIndex(0);
    EXPECT_FALSE(loadedMatch(*gc, id)) << "no longer listed";
    const auto row = rogue.query(std::string("SELECT ") + c.column + " FROM gk_matches WHERE match_id = ?", {id});
    ASSERT_EQ(row.size(), 1u);
    EXPECT_EQ(row[0][0], c.value) << "the row is as the peer left it";
    // A turn sent on the copy in hand is refused by the store, never taken as another seat's.
    std::string why;
    EXPECT_FALSE(peer->match(id, &why));
    EXPECT_EQ(why, std::string("its record in the store is damaged: ") + c.why);
    try {
      peer->endTurn(id, kAlice, 0, Data{7}, "", clock_->now());
      ADD_FAILURE() << "the turn was taken";
    } catch (const GKStoreRefusal& refusal) {
      EXPECT_EQ(refusal.code(), GKStore::kMatchNotFound) << refusal.what();
    }
  }
}

}  // namespace

namespace {

// An identity file as the game writes it, with the two values given as raw bytes.
std::string identityXml(std::string_view playerID, std::string_view alias) {
  return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\">\n<dict>\n\t<key>playerID</key>\n\t<string>" +
         std::string(playerID) + "</string>\n\t<key>alias</key>\n\t<string>" + std::string(alias) +
         "</string>\n</dict>\n</plist>\n";
}

// The files in the folder, but the one named, that hold exactly these bytes.
std::vector<std::string> copiesIn(const std::filesystem::path& folder, const std::string& bytes,
                                  const std::string& besides) {
  std::vector<std::string> copies;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    if (entry.path().filename() == besides) continue;
    std::ifstream in(entry.path(), std::ios::binary);
    const std::string held((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    if (held == bytes) copies.push_back(entry.path().filename());
  }
  return copies;
}

}  // namespace

// A damaged identity file never turns the player into a new one while his player ID can be
// read: the next sign-in keeps it and only the alias is asked anew (here the hook's). Whatever
// was refused, the file is kept aside with its bytes as they were before the new identity
// replaces it.
TEST_F(HostileInputTest, ADamagedIdentityKeepsItsPlayerIDAndIsKeptAside) {
  const struct {
    const char* what;
    std::string bytes;
    bool keepsPlayerID;
  } cases[] = {
      {"an alias with a byte that is not UTF-8", identityXml("G:KEPT", "AL\xff" "ICE"), true},
      {"an alias cut inside a character", identityXml("G:KEPT", "ALIC\xc3"), true},
      {"an alias of a stray continuation byte and an overlong form", identityXml("G:KEPT", "\x80\xc0\xaf"), true},
      {"an alias the checks refuse", identityXml("G:KEPT", "\u202e" "ECILA"), true},
      {"a player ID with a byte that is not UTF-8", identityXml("G:KE\xff" "PT", "ALICE"), false},
      {"a list cut short", identityXml("G:KEPT", "ALICE").substr(0, 90), false},
      {"a list larger than any the game writes",
       identityXml("G:KEPT", "ALICE") + "<!--" + std::string(GKIdentityFile::kMaxSize, '-') + "-->\n", false},
  };
  const std::string path = GKLocalPlayer::identityPath();
  const std::filesystem::path folder = std::filesystem::path(path).parent_path();
  const auto local = GKLocalPlayer::localPlayer();
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const std::string alias = "Keeper" + std::to_string(++n);
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    std::ofstream(path, std::ios::binary) << c.bytes;
    local->setAuthenticatedPlayer("", "");
    setenv("VORLIX_GC_ALIAS", alias.c_str(), 1);
    std::optional<Ref<NSError>> answer;
    local->authenticateWithCompletionHandler([&](const Ref<NSError>& e) { answer = e; });
    settle();
    unsetenv("VORLIX_GC_ALIAS");
    ASSERT_TRUE(answer.has_value());
    EXPECT_FALSE(*answer) << (*answer)->localizedFailureReason();
    ASSERT_TRUE(local->isAuthenticated());
    if (c.keepsPlayerID)
      EXPECT_EQ(local->playerID(), "G:KEPT");
    else
      EXPECT_TRUE(local->playerID().starts_with("G:") && local->playerID() != "G:KEPT") << local->playerID();
    EXPECT_EQ(local->alias(), alias);
    const Value kept = PropertyListFile::dictionaryWithContentsOfFile(path);
    EXPECT_EQ(kept["playerID"], Value(local->playerID()));
    EXPECT_EQ(kept["alias"], Value(alias));
    EXPECT_EQ(copiesIn(folder, c.bytes, "Identity.plist").size(), 1u) << "the refused file is kept aside";
  }
}
