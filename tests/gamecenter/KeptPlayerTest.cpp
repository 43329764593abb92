// No player is locked out of Game Center, on both back ends: a kept alias the store refuses
// (another profile's on a shared store, a look-alike an older store let him keep) is asked anew
// under the same player ID; a damaged identity file is read from its second copy, and where no
// copy reads the panel says that the earlier identity is lost; an alias typed while the store
// is down is kept, said so, and signs in once the store answers.
#include <sys/stat.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "GKIdentityFile.h"
#include "GKSignInViewController.h"
#include "GKTurnBasedMatchmakerViewController.h"
#include "GameCenterFixture.h"
#include "PropertyListFile.h"
#include "StoreBackEnds.h"
#include "UILabel.h"
#include "common/PlayerNotice.h"

namespace {

class KeptPlayer : public GameCenterFixture, public testing::WithParamInterface<BackEnd> {
 protected:
  KeptPlayer() : where_(GetParam()) {
    peer = std::make_unique<GKStore>(where_.connect());
    useStore(where_.location());
    GKLocalPlayer::localPlayer()->setAuthenticatedPlayer("", "");
    PlayerNotice::forgetForTesting();
  }
  ~KeptPlayer() override {
    GameCenterManager::end();
    while (const auto alert = UIAlertView::frontmostAlert()) alert->dismissWithClickedButtonIndex(0);
    // A panel still asking is answered, so the next test's sign-in is not one under way.
    if (const auto panel = signInPanel()) panel->cancel();
    GKDialogController::sharedDialogController()->dismiss();
    settle();
    GKService::shared().closeStore();
    peer.reset();
    unsetenv("VORLIX_GC_ALIAS");
  }

  static void useStore(const std::string& location) {
    setenv("VORLIX_GC_STORE", location.c_str(), 1);
    GKService::shared().closeStore();
  }

  // A new start of the game with the profile as it is on disk.
  Ref<GameCenterManager> restart() {
    GameCenterManager::end();
    GKLocalPlayer::localPlayer()->setAuthenticatedPlayer("", "");
    GameKitHelper::resetSharedForTesting();
    return startManager();
  }

  static void keepIdentity(const std::string& playerID, const std::string& alias) {
    const std::string path = GKLocalPlayer::identityPath();
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    ASSERT_TRUE(PropertyListFile::writeToFile_atomically(
        Value(Dictionary{{Value("playerID"), Value(playerID)}, {Value("alias"), Value(alias)}}), path, true));
  }

  static Ref<GKSignInViewController> signInPanel() {
    return std::dynamic_pointer_cast<GKSignInViewController>(GKDialogController::sharedDialogController()->presented());
  }
  static std::string noticeOf(const GKSignInViewController& panel) {
    return panel.noticeLabel() ? panel.noticeLabel()->text() : std::string();
  }
  void type(const std::string& alias) {
    const auto panel = signInPanel();
    ASSERT_TRUE(panel) << "no sign-in panel for " << alias;
    panel->aliasField()->setText(alias);
    panel->signIn();
    settle();
  }

  // The rows of the matchmaker as the signed-in player reads them.
  std::vector<std::string> matchRows() {
    const auto matchmaker = GKTurnBasedMatchmakerViewController::initWithMatchRequest(std::make_shared<GKMatchRequest>());
    GKDialogController::sharedDialogController()->presentViewController(matchmaker);
    settle();
    std::vector<std::string> rows;
    std::function<void(const UIView&)> collect = [&](const UIView& v) {
      if (const auto* label = dynamic_cast<const UILabel*>(&v); label && label->text().rfind("vs ", 0) == 0)
        rows.push_back(label->text());
      for (const auto& child : v.subviews()) collect(*child);
    };
    collect(*matchmaker->view());
    GKDialogController::sharedDialogController()->dismiss();
    settle();
    return rows;
  }

  StoreLocation where_;
};

constexpr const char* kStaySame = ". Choose another: you stay the same player, and your matches stay yours.";

// Two profiles that each signed in alone, as "Sam" and "sam", name one store: the second keeps
// his player ID and his match, is asked a new alias with the reason instead of a sign-in that
// fails at every start, and starts silently afterwards.
TEST_P(KeptPlayer, AKeptAliasTheSharedStoreRefusesIsAskedAnewUnderTheSamePlayerID) {
  peer->savePlayer("G:SAM-ONE", "Sam");
  peer->findMatch("G:SAM-ONE", "G:SAM-TWO", "M-SAMS", clock_->now());
  keepIdentity("G:SAM-TWO", "sam");
  auto gc = startManager();
  const auto panel = signInPanel();
  ASSERT_TRUE(panel) << "a new alias is asked";
  EXPECT_EQ(noticeOf(*panel), std::string("Your alias \u2068sam\u2069 cannot be used: it looks like the alias of another "
                                          "player") + kStaySame);
  EXPECT_EQ(frontAlertTitle(), "") << "no sign-in failure told";
  EXPECT_FALSE(GKLocalPlayer::localPlayer()->isAuthenticated());

  type("Sammy");
  const auto local = GKLocalPlayer::localPlayer();
  ASSERT_TRUE(local->isAuthenticated());
  EXPECT_EQ(local->playerID(), "G:SAM-TWO");
  EXPECT_EQ(local->alias(), "Sammy");
  EXPECT_EQ(peer->aliases({"G:SAM-TWO"}).at("G:SAM-TWO"), "Sammy");
  EXPECT_TRUE(loadedMatch(*gc, "M-SAMS")) << "his match stays his";
  const Value kept = PropertyListFile::dictionaryWithContentsOfFile(GKLocalPlayer::identityPath());
  EXPECT_EQ(kept["playerID"].string(), "G:SAM-TWO");
  EXPECT_EQ(kept["alias"].string(), "Sammy");

  gc = restart();
  EXPECT_TRUE(local->isAuthenticated());
  EXPECT_EQ(local->playerID(), "G:SAM-TWO");
  EXPECT_FALSE(signInPanel()) << "later starts are silent";
}

// A store made before aliases were kept apart holds "АLICE" (a Cyrillic А): her rival's list
// names her by it, as her match's message does, until she changes it; she is asked a new one
// with the reason, signs in as the same player and plays her match on.
TEST_P(KeptPlayer, ALookAlikeAliasOfAnOlderStoreShowsToHerRivalUntilSheIsAskedAnother) {
  constexpr const char* kOldAlias = "\u0410LICE";
  peer->savePlayer(kBob, "Bob");
  peer->findMatch(kAlice, kBob, "M-OLD", clock_->now());
  peer->endTurn("M-OLD", kAlice, 1, Data{1}, std::string(kOldAlias) + " welded a turn. Your move!", clock_->now());
  {
    auto raw = where_.connect();
    raw->query("DROP TABLE gk_alias_keys");
    raw->query("UPDATE gk_schema SET version = 1 WHERE id = 1");
    raw->query("INSERT INTO gk_players (player_id, alias) VALUES (?, ?)", {std::string(kAlice), std::string(kOldAlias)});
  }
  peer = std::make_unique<GKStore>(where_.connect());
  ASSERT_EQ(peer->schemaVersion(), GKStore::kSchemaVersion);

  GKLocalPlayer::localPlayer()->setAuthenticatedPlayer(kBob, "Bob");
  auto gc = startManager();
  EXPECT_EQ(matchRows(), std::vector<std::string>{"vs \u2068\u0410LICE\u2069 - Invited - \u2068\u0410LICE welded a "
                                                  "turn. Your move!\u2069"});
  peer->endTurn("M-OLD", kBob, 0, Data{1, 2}, "BOB welded a turn. Your move!", clock_->now());

  GKLocalPlayer::localPlayer()->setAuthenticatedPlayer("", "");
  keepIdentity(kAlice, kOldAlias);
  gc = restart();
  const auto panel = signInPanel();
  ASSERT_TRUE(panel);
  EXPECT_EQ(noticeOf(*panel), std::string("Your alias \u2068\u0410LICE\u2069 cannot be used: it mixes the letters of "
                                          "several scripts") + kStaySame);
  type("Alice");
  ASSERT_TRUE(GKLocalPlayer::localPlayer()->isAuthenticated());
  EXPECT_EQ(GKLocalPlayer::localPlayer()->playerID(), kAlice);
  const auto match = loadedMatch(*gc, "M-OLD");
  ASSERT_TRUE(match) << "her match stays hers";
  std::optional<Ref<NSError>> sent;
  match->endTurnWithNextParticipant_matchData_completionHandler(match->participants()[1], Data{1, 2, 3},
                                                                [&](const Ref<NSError>& e) { sent = e; });
  settle();
  ASSERT_TRUE(sent.has_value());
  EXPECT_FALSE(*sent) << (*sent)->localizedFailureReason();
  EXPECT_EQ(peer->match("M-OLD")->data, (Data{1, 2, 3})) << "played on";
  EXPECT_EQ(peer->aliases({kAlice}).at(kAlice), "Alice");
}

// What a damaged identity file looks like: the game's own file, spoiled.
struct Damage {
  const char* what;
  std::function<std::string(const std::string& bytes)> spoil;
};
const Damage kDamages[] = {
    {"a player ID with a byte that is not UTF-8",
     [](const std::string& bytes) {
       std::string spoiled = bytes;
       spoiled[spoiled.find("G:") + 2] = '\xff';
       return spoiled;
     }},
    {"a file larger than any the game writes",
     [](const std::string& bytes) { return bytes + "<!--" + std::string(GKIdentityFile::kMaxSize, '-') + "-->\n"; }},
    {"a damaged binary file", [](const std::string&) { return std::string("bplist00\xd1\x01\x02\x53\x6b\x65", 14); }},
};

std::string bytesOf(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}
void replaceBytes(const std::string& path, const std::string& bytes) {
  std::ofstream(path, std::ios::binary | std::ios::trunc) << bytes;
}

// The identity is written twice, both private; a file damaged in its player ID (or refused
// whole) is read from the copy, so the player signs in silently as himself, his match still his,
// and the damaged file is kept aside and written anew.
TEST_P(KeptPlayer, AnIdentityDamagedInItsPlayerIDIsReadFromItsCopy) {
  setenv("VORLIX_GC_ALIAS", "Keeper", 1);
  auto gc = startManager();
  unsetenv("VORLIX_GC_ALIAS");
  const auto local = GKLocalPlayer::localPlayer();
  ASSERT_TRUE(local->isAuthenticated());
  const std::string me = local->playerID();
  peer->findMatch(me, kBob, "M-KEEP", clock_->now());
  const std::string path = GKLocalPlayer::identityPath();
  const std::string copy = GKIdentityFile::copyPath(path);
  const std::string whole = bytesOf(path);
  EXPECT_EQ(bytesOf(copy), whole);
  for (const auto& file : {path, copy}) {
    struct stat info {};
    ASSERT_EQ(::stat(file.c_str(), &info), 0) << file;
    EXPECT_EQ(info.st_mode & 0777, 0600u) << file;
  }

  for (const auto& damage : kDamages) {
    SCOPED_TRACE(damage.what);
    const std::string spoiled = damage.spoil(whole);
    replaceBytes(path, spoiled);
    gc = restart();
    EXPECT_FALSE(signInPanel()) << "signed in silently";
    ASSERT_TRUE(local->isAuthenticated());
    EXPECT_EQ(local->playerID(), me);
    EXPECT_EQ(local->alias(), "Keeper");
    EXPECT_TRUE(loadedMatch(*gc, "M-KEEP"));
    EXPECT_EQ(bytesOf(path), whole) << "written anew";
    EXPECT_EQ(bytesOf(path + ".damaged"), spoiled) << "the damaged file is kept aside";
    std::filesystem::remove(path + ".damaged");
  }
}

// Where neither the file nor its copy gives a player ID, the panel says the earlier identity is
// lost, and his own alias, typed again, is refused saying that the earlier identity holds it.
TEST_P(KeptPlayer, WhereNoCopyReadsThePanelSaysTheEarlierIdentityIsLost) {
  peer->savePlayer("G:KEPT", "Keeper");
  keepIdentity("G:KEPT", "Keeper");
  const std::string path = GKLocalPlayer::identityPath();
  const std::string whole = bytesOf(path);
  replaceBytes(path, kDamages[0].spoil(whole));
  replaceBytes(GKIdentityFile::copyPath(path), whole.substr(0, 90));
  startManager();
  const auto panel = signInPanel();
  ASSERT_TRUE(panel);
  EXPECT_EQ(noticeOf(*panel), "Your earlier player identity could not be read, so you sign in as a new player: the "
                              "matches and the alias of the earlier one stay with it.");
  type("Keeper");
  const auto again = signInPanel();
  ASSERT_TRUE(again) << "asked again";
  EXPECT_EQ(again->refusalLabel()->text(), "That alias cannot be used: it looks like the alias of another player; if it "
                                           "was yours, it stays with the identity that could not be read.");
  type("Keeper Anew");
  ASSERT_TRUE(GKLocalPlayer::localPlayer()->isAuthenticated());
  EXPECT_NE(GKLocalPlayer::localPlayer()->playerID(), "G:KEPT");
  EXPECT_EQ(peer->aliases({"G:KEPT"}).at("G:KEPT"), "Keeper") << "the earlier player is left as he was";
}

// The store is down when the first alias is typed: the player is told it is kept and tried,
// the next 2 PLAYER shows it on the panel, and it signs in once the store answers.
TEST_P(KeptPlayer, AnAliasTypedWhileTheStoreIsDownIsKeptAndTriedWhenItReturns) {
  useStore(GetParam() == BackEnd::SQLite ? folder_ + "/unmounted/store.sqlite"
                                         : "postgresql:///vorlix?host=" + folder_ + "/no-server");
  const auto gc = startManager();
  type("Sparky");
  const auto alert = UIAlertView::frontmostAlert();
  ASSERT_TRUE(alert) << "told";
  EXPECT_EQ(alert->title(), "Game Center is not available");
  EXPECT_NE(alert->message().find(". Your alias \"Sparky\" is kept and tried again at least once a minute while the "
                                  "game runs"),
            std::string::npos)
      << alert->message();
  alert->dismissWithClickedButtonIndex(0);
  settle();
  EXPECT_EQ(PropertyListFile::dictionaryWithContentsOfFile(GKLocalPlayer::identityPath())["alias"].string(), "Sparky");

  gc->findMatchWithMinPlayers_maxPlayers_viewController(2, 2, nullptr);
  settle();
  const auto panel = signInPanel();
  ASSERT_TRUE(panel) << "2 PLAYER shows the kept alias";
  EXPECT_EQ(panel->aliasField()->text(), "Sparky");
  EXPECT_EQ(noticeOf(*panel).rfind("Game Center has not taken your alias yet: it is kept and tried again at least once "
                                    "a minute while the game runs, and Sign In tries it now. The store's answer: ",
                                    0),
            0u)
      << noticeOf(*panel);
  panel->cancel();
  settle();

  useStore(where_.location());
  for (int second = 0; second <= 61 && !GKLocalPlayer::localPlayer()->isAuthenticated(); ++second) advance(1);
  ASSERT_TRUE(GKLocalPlayer::localPlayer()->isAuthenticated()) << "tried when the store answers";
  const std::string me = GKLocalPlayer::localPlayer()->playerID();
  EXPECT_EQ(GKLocalPlayer::localPlayer()->alias(), "Sparky");
  EXPECT_EQ(peer->aliases({me}).at(me), "Sparky");
  EXPECT_EQ(frontAlertTitle(), "");
}

INSTANTIATE_TEST_SUITE_P(SQLite, KeptPlayer, testing::Values(BackEnd::SQLite), backEndName);
INSTANTIATE_TEST_SUITE_P(PostgreSQL, KeptPlayer, testing::Values(BackEnd::PostgreSQL), backEndName);

}  // namespace
