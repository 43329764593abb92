// The Game Center session: availability, the sign-in panel and silent sign-ins, the cache of
// failed achievement reports, the banners, and the developer test screen.
#include <sys/inotify.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "BackgroundWriter.h"
#include "GKAchievementViewController.h"
#include "GKFriendRequestComposeViewController.h"
#include "GKSQLiteConnection.h"
#include "GKSignInViewController.h"
#include "GKTurnBasedMatchmakerViewController.h"
#include "GameCenterFixture.h"
#include "NSData.h"
#include "NSKeyedArchiver.h"
#include "NSKeyedUnarchiver.h"
#include "PropertyListFile.h"
#include "UILabel.h"
#include "UIStringDrawing.h"
#include "gamecenter/gsGameCenterTest.h"
#include "menu/MenuScreens.h"
#include "common/GameState.h"
#include "common/ScreenClass.h"
#include "startup/vorlixAppDelegate.h"
#include "common/Localization.h"
#include "common/PlayerNotice.h"

namespace {

class SessionTest : public GameCenterFixture {
 protected:
  SessionTest() { GKLocalPlayer::localPlayer()->setAuthenticatedPlayer("", ""); }
  ~SessionTest() override { unsetenv("VORLIX_GC_ALIAS"); }

  static Ref<GKAchievementDescription> description(const char* id, const char* title) {
    return std::make_shared<GKAchievementDescription>(id, title, std::string("Earned ") + title);
  }
};

TEST_F(SessionTest, TheFirstSignInAsksForAnAliasLaterOnesAreSilent) {
  const auto gc = startManager();
  const auto panel = std::dynamic_pointer_cast<GKSignInViewController>(GKDialogController::sharedDialogController()->presented());
  ASSERT_TRUE(panel) << "no identity yet: the panel asks";
  panel->aliasField()->setText("  Sparky\x01  ");
  panel->signIn();
  settle();
  const auto local = GKLocalPlayer::localPlayer();
  ASSERT_TRUE(local->isAuthenticated());
  EXPECT_EQ(local->alias(), "Sparky");
  const std::string id = local->playerID();
  EXPECT_EQ(peer->aliases({id}).at(id), "Sparky");
  const Value saved = PropertyListFile::dictionaryWithContentsOfFile(GKLocalPlayer::identityPath());
  EXPECT_EQ(saved["playerID"].string(), id);
  EXPECT_FALSE(GKDialogController::sharedDialogController()->presented());

  // The next start signs in silently as the same player.
  GameCenterManager::end();
  local->setAuthenticatedPlayer("", "");
  startManager();
  EXPECT_TRUE(local->isAuthenticated());
  EXPECT_EQ(local->playerID(), id);
  EXPECT_FALSE(GKDialogController::sharedDialogController()->presented());
  (void)gc;
}

// An alias that would show as another, or as nothing, is refused on the panel with the reason,
// and the panel waits for another; nothing reaches the store meanwhile.
TEST_F(SessionTest, ThePanelRefusesAnAliasThatWouldNotShowAsItIs) {
  const auto gc = startManager();
  const auto panel = std::dynamic_pointer_cast<GKSignInViewController>(GKDialogController::sharedDialogController()->presented());
  ASSERT_TRUE(panel);
  const struct {
    const char* typed;
    const char* told;
  } refused[] = {
      {"AL\u200bICE", "That alias cannot be used: it holds an invisible character."},
      {"\u200b", "That alias cannot be used: it holds an invisible character."},
      {"\u202eECILA", "That alias cannot be used: it holds a character that turns the writing direction."},
      {"ALICE\xff", "That alias cannot be used: it is not UTF-8 text."},
      {"Marce\u0140l\u00ED", "That alias cannot be used: \"\u0140\" (U+0140 LATIN SMALL LETTER L WITH MIDDLE DOT) is a "
                             "compatibility form of \"l\u00B7\": type \"l\u00B7\" instead."},
      // A compatibility character of one of the longest names.
      {"\uFBF9", "That alias cannot be used: \"\uFBF9\" (U+FBF9 ARABIC LIGATURE UIGHUR KIRGHIZ YEH WITH HAMZA ABOVE WITH "
                 "ALEF MAKSURA ISOLATED FORM) is a compatibility form of \"\u0626\u0649\": type \"\u0626\u0649\" instead."},
  };
  for (const auto& r : refused) {
    SCOPED_TRACE(r.told);
    panel->aliasField()->setText(r.typed);
    panel->signIn();
    settle();
    EXPECT_EQ(panel->refusalLabel()->text(), r.told);
    const auto label = panel->refusalLabel();
    EXPECT_LE(sizeWithFont_constrainedToSize(r.told, label->font(), {label->bounds().size.width, 4000}).height,
              label->bounds().size.height + 0.5)
        << "shown whole";
    EXPECT_EQ(GKDialogController::sharedDialogController()->presented(), panel) << "the panel waits";
    EXPECT_FALSE(GKLocalPlayer::localPlayer()->isAuthenticated());
    EXPECT_EQ(peer->playerIDForAlias(r.typed), "");
  }
  panel->aliasField()->setText("CAROL");
  panel->signIn();
  settle();
  ASSERT_TRUE(GKLocalPlayer::localPlayer()->isAuthenticated());
  EXPECT_EQ(GKLocalPlayer::localPlayer()->alias(), "CAROL");
  EXPECT_FALSE(GKDialogController::sharedDialogController()->presented());
  (void)gc;
}

// An alias that looks like another player's (his, or his with a capital I for a small l) is
// refused by the store: the panel shows again saying so and signs in under the next one; the
// hook's fails the sign-in with the reason.
TEST_F(SessionTest, AnAliasLikeAnotherPlayersIsRefusedOnThePanel) {
  peer->savePlayer("G:FIRST", "Lily");
  const auto gc = startManager();
  const auto dialogs = GKDialogController::sharedDialogController();
  for (const char* typed : {"Lily", "LiIy"}) {
    SCOPED_TRACE(typed);
    const auto panel = std::dynamic_pointer_cast<GKSignInViewController>(dialogs->presented());
    ASSERT_TRUE(panel);
    panel->aliasField()->setText(typed);
    panel->signIn();
    settle();
    const auto again = std::dynamic_pointer_cast<GKSignInViewController>(dialogs->presented());
    ASSERT_TRUE(again) << "the panel asks again";
    EXPECT_EQ(again->refusalLabel()->text(), "That alias cannot be used: it looks like the alias of another player.");
    EXPECT_FALSE(GKLocalPlayer::localPlayer()->isAuthenticated());
  }
  const auto panel = std::dynamic_pointer_cast<GKSignInViewController>(dialogs->presented());
  panel->aliasField()->setText("Sparky");
  panel->signIn();
  settle();
  ASSERT_TRUE(GKLocalPlayer::localPlayer()->isAuthenticated());
  EXPECT_EQ(GKLocalPlayer::localPlayer()->alias(), "Sparky");
  EXPECT_FALSE(dialogs->presented());
  EXPECT_EQ(peer->playerIDForAlias("Lily"), "G:FIRST");

  GameCenterManager::end();
  GKLocalPlayer::localPlayer()->setAuthenticatedPlayer("", "");
  std::filesystem::remove(GKLocalPlayer::identityPath());
  setenv("VORLIX_GC_ALIAS", "lily", 1);
  std::optional<Ref<NSError>> answer;
  GKLocalPlayer::localPlayer()->authenticateWithCompletionHandler([&](const Ref<NSError>& e) { answer = e; });
  settleGameCenter();
  ASSERT_TRUE(answer && *answer);
  EXPECT_EQ((*answer)->code(), GKStore::kInvalidParameter);
  EXPECT_EQ((*answer)->localizedFailureReason(), "the alias cannot be used: it looks like the alias of another player");
  EXPECT_FALSE(dialogs->presented());
  (void)gc;
}

// The same rules where an alias comes in without the panel: the hook's refused alias fails the
// sign-in with the reason (no player is made, so no profile turns into a new player at every
// start); a kept identity whose alias is refused keeps its player ID under a new alias.
TEST_F(SessionTest, AnAliasFromTheHookOrTheIdentityFileIsCheckedToo) {
  const auto signIn = [] {
    std::optional<Ref<NSError>> answer;
    GKLocalPlayer::localPlayer()->authenticateWithCompletionHandler([&](const Ref<NSError>& e) { answer = e; });
    settleGameCenter();
    return answer.value_or(NSError::errorWithDomain_code_userInfo("test", -1, {}));
  };
  setenv("VORLIX_GC_ALIAS", "AL\u200bICE", 1);
  auto refused = signIn();
  ASSERT_TRUE(refused);
  EXPECT_EQ(refused->code(), GKStore::kInvalidParameter);
  EXPECT_EQ(refused->localizedFailureReason(), "the alias cannot be used: it holds an invisible character");
  EXPECT_FALSE(GKLocalPlayer::localPlayer()->isAuthenticated());
  EXPECT_FALSE(std::filesystem::exists(GKLocalPlayer::identityPath()));
  EXPECT_FALSE(GKDialogController::sharedDialogController()->presented());

  // An identity an older game kept with such an alias, found by the next start.
  GKLocalPlayer::localPlayer()->setAuthenticatedPlayer("", "");
  std::filesystem::create_directories(std::filesystem::path(GKLocalPlayer::identityPath()).parent_path());
  ASSERT_TRUE(PropertyListFile::writeToFile_atomically(
      Value(Dictionary{{Value("playerID"), Value("G:KEPT")}, {Value("alias"), Value("\u202eECILA")}}),
      GKLocalPlayer::identityPath(), true));
  setenv("VORLIX_GC_ALIAS", "CAROL", 1);
  EXPECT_FALSE(signIn());
  EXPECT_EQ(GKLocalPlayer::localPlayer()->playerID(), "G:KEPT");
  EXPECT_EQ(GKLocalPlayer::localPlayer()->alias(), "CAROL");
  EXPECT_EQ(peer->aliases({"G:KEPT"}).at("G:KEPT"), "CAROL");
  EXPECT_EQ(PropertyListFile::dictionaryWithContentsOfFile(GKLocalPlayer::identityPath())["alias"].string(), "CAROL");
}

// At a start every part that asks who the player is (whether the panel is needed, the sign-in,
// keeping the identity) has the answer of one reading of the identity file: a large one cost
// seconds each time, on the main thread.
TEST_F(SessionTest, AStartReadsTheIdentityFileOnce) {
  const std::string path = GKLocalPlayer::identityPath();
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  ASSERT_TRUE(PropertyListFile::writeToFile_atomically(
      Value(Dictionary{{Value("playerID"), Value("G:KEPT")}, {Value("alias"), Value("Keeper")}}), path, true));
  const int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
  ASSERT_GE(watch, 0);
  // Closes are watched too: the kernel folds an event into the one before when both are alike.
  ASSERT_GE(::inotify_add_watch(watch, std::filesystem::path(path).parent_path().c_str(), IN_OPEN | IN_CLOSE), 0);
  const auto gc = startManager();
  ASSERT_TRUE(GKLocalPlayer::localPlayer()->isAuthenticated());
  EXPECT_EQ(GKLocalPlayer::localPlayer()->playerID(), "G:KEPT");
  int opened = 0;
  alignas(inotify_event) char events[4096];
  for (ssize_t got; (got = ::read(watch, events, sizeof events)) > 0;)
    for (ssize_t at = 0; at < got;) {
      const auto* event = reinterpret_cast<const inotify_event*>(events + at);
      if ((event->mask & IN_OPEN) && event->len > 0 && std::string(event->name) == "Identity.plist") ++opened;
      at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
    }
  ::close(watch);
  EXPECT_EQ(opened, 1);
  (void)gc;
}

// The panel takes the keys at once and Return confirms; a player who cancelled it is asked
// again by the two-player entry, which then goes on to the matches.
TEST_F(SessionTest, ACancelledSignInIsAskedAgainFromTwoPlayerAndReturnConfirms) {
  constexpr unsigned short kReturnKey = 36;
  const auto gc = startManager();
  const auto presented = [] {
    return std::dynamic_pointer_cast<GKSignInViewController>(GKDialogController::sharedDialogController()->presented());
  };
  ASSERT_TRUE(presented());
  EXPECT_TRUE(presented()->aliasField()->isFirstResponder()) << "the field has the keys";
  presented()->cancel();
  settle();
  EXPECT_FALSE(GKLocalPlayer::localPlayer()->isAuthenticated());

  gc->findMatchWithMinPlayers_maxPlayers_viewController(2, 2, nullptr);
  settle();
  const auto again = presented();
  ASSERT_TRUE(again) << "2 PLAYER asks for the alias again";
  EXPECT_TRUE(again->aliasField()->isFirstResponder());
  again->aliasField()->setText("Rivet");
  window->sendKey(kReturnKey, false);
  settle();
  ASSERT_TRUE(GKLocalPlayer::localPlayer()->isAuthenticated()) << "Return signed in";
  EXPECT_EQ(GKLocalPlayer::localPlayer()->alias(), "Rivet");
  EXPECT_TRUE(std::dynamic_pointer_cast<GKTurnBasedMatchmakerViewController>(
      GKDialogController::sharedDialogController()->presented()))
      << "then the matches";
  EXPECT_EQ(frontAlertTitle(), "");
}

// A first sign-in that must ask does not cover the intro, whether Game Center starts before it
// (as the launch starts it, before any screen) or while it shows: its panel shows once the
// intro has made way for the next screen.
TEST_F(SessionTest, TheSignInPanelWaitsForTheIntro) {
  registerMenuScreens();
  ScreenClass::registerClass({"SessionTestScreen", nullptr,
                              [](CGRect frame, GameStateManager* manager) {
                                auto screen = std::make_shared<GameState>();
                                screen->initWithFrame_andManager(frame, manager);
                                return screen;
                              },
                              nullptr});
  for (const bool gameCenterFirst : {true, false}) {
    SCOPED_TRACE(gameCenterFirst ? "Game Center started before the intro" : "started over the intro");
    GameCenterManager::end();
    const auto shell = std::make_shared<vorlixAppDelegate>();
    shell->setWindow(window);
    shell->setViewController(UIViewController::create());
    UIApplication::sharedApplication()->setDelegate(shell);
    if (gameCenterFirst) {
      startManager();
      EXPECT_FALSE(GKDialogController::sharedDialogController()->presented()) << "not over the launch";
    }
    shell->doStateChange(*ScreenClass::named("introView"));
    if (!gameCenterFirst) startManager();
    settle();
    EXPECT_FALSE(GKDialogController::sharedDialogController()->presented()) << "not over the intro";
    shell->doStateChange(*ScreenClass::named("SessionTestScreen"));
    settle();
    const auto panel = std::dynamic_pointer_cast<GKSignInViewController>(GKDialogController::sharedDialogController()->presented());
    ASSERT_TRUE(panel) << "once the intro is gone";
    panel->cancel();
    settle();
    UIApplication::sharedApplication()->setDelegate(nullptr);
  }
}

// The texts of a panel that are not set in the game's own faces (the menus' engraved capitals,
// the dialogs' condensed bold), each as "text: face".
std::vector<std::string> textsInOtherFaces(UIView& panel) {
  std::vector<std::string> others;
  std::function<void(UIView&)> walk = [&](UIView& v) {
    if (const auto* label = dynamic_cast<UILabel*>(&v); label && !label->text().empty()) {
      const std::string& face = label->font()->fontName();
      if (face != "CopperplateLT-ThirtyAB" && face != "Interstate-Bold") others.push_back(label->text() + ": " + face);
    }
    for (const auto& child : v.subviews()) walk(*child);
  };
  walk(panel);
  return others;
}

// Every panel is set in the game's faces, takes the keys as it shows and Escape closes it as its
// Cancel or Done would; the friend request's field has the keys and Return sends.
TEST_F(SessionTest, EscapeClosesEveryPanelAndTheFriendRequestSendsOnReturn) {
  constexpr unsigned short kReturnKey = 36, kEscapeKey = 53;
  const auto gc = startManager();
  const auto dialogs = GKDialogController::sharedDialogController();
  ASSERT_TRUE(std::dynamic_pointer_cast<GKSignInViewController>(dialogs->presented()));
  EXPECT_EQ(textsInOtherFaces(*dialogs->presented()->view()), std::vector<std::string>{}) << "sign-in";
  window->sendKey(kEscapeKey, false);
  settle();
  EXPECT_FALSE(dialogs->presented()) << "Escape cancelled the sign-in";
  EXPECT_FALSE(GKLocalPlayer::localPlayer()->isAuthenticated());
  signInAs(kAlice, "Alice");

  const auto helper = GameKitHelper::sharedGameKitHelper();
  const struct {
    const char* name;
    std::function<void()> open;
  } panels[] = {
      {"leaderboards", [&] { helper->showLeaderboard(); }},
      {"achievements", [&] { helper->showAchievements(); }},
      {"two-player matches", [&] { gc->findMatchWithMinPlayers_maxPlayers_viewController(2, 2, nullptr); }},
      {"friend request", [&] { gc->inviteNewPlayers(); }},
  };
  for (const auto& panel : panels) {
    panel.open();
    settle();
    ASSERT_TRUE(dialogs->presented()) << panel.name;
    EXPECT_EQ(textsInOtherFaces(*dialogs->presented()->view()), std::vector<std::string>{}) << panel.name;
    window->sendKey(kEscapeKey, false);
    settle();
    EXPECT_FALSE(dialogs->presented()) << panel.name << " stayed after Escape";
    EXPECT_FALSE(UIResponder::firstResponder()) << panel.name << " kept the keys once closed";
  }

  peer->savePlayer(kBob, "Bob");
  gc->inviteNewPlayers();
  const auto composer = std::dynamic_pointer_cast<GKFriendRequestComposeViewController>(dialogs->presented());
  ASSERT_TRUE(composer);
  EXPECT_TRUE(composer->recipientField()->isFirstResponder()) << "the field has the keys";
  window->sendText("Bob");
  window->sendKey(kReturnKey, false);
  settle();
  EXPECT_FALSE(dialogs->presented()) << "Return sent the request";
  EXPECT_EQ(peer->friends(kAlice), std::vector<std::string>{kBob});
}

// The friend request names the player who sends it, and says "A player" while he has no alias
// (a sign-in cancelled), never a sentence that starts on a blank.
TEST_F(SessionTest, TheFriendRequestNamesItsSenderOrSaysAPlayer) {
  const auto gc = startManager();
  const auto dialogs = GKDialogController::sharedDialogController();
  ASSERT_TRUE(std::dynamic_pointer_cast<GKSignInViewController>(dialogs->presented()));
  std::dynamic_pointer_cast<GKSignInViewController>(dialogs->presented())->cancel();
  settle();
  const auto request = [&] {
    gc->inviteNewPlayers();
    settle();
    std::vector<std::string> texts;
    std::function<void(UIView&)> walk = [&](UIView& v) {
      if (const auto* label = dynamic_cast<UILabel*>(&v); label && label->text().find("weld") != std::string::npos)
        texts.push_back(label->text());
      for (const auto& child : v.subviews()) walk(*child);
    };
    if (const auto composer = std::dynamic_pointer_cast<GKFriendRequestComposeViewController>(dialogs->presented())) {
      walk(*composer->view());
      composer->cancel();
      settle();
    }
    return texts;
  };
  EXPECT_EQ(request(), std::vector<std::string>{"A player wants to weld words with you in VORLIX."}) << "no alias";
  signInAs(kAlice, "Alice");
  EXPECT_EQ(request(), std::vector<std::string>{"Alice wants to weld words with you in VORLIX."});
}

// Offline, the start's sign-in fails quietly; 2 PLAYER, which needs it, says why nothing comes,
// each time it is pressed.
TEST_F(SessionTest, OfflineSignInFailsQuietlyAndTwoPlayerSaysWhy) {
  SCNetworkReachabilitySetForcedOffline(true);
  const auto gc = startManager();
  EXPECT_FALSE(GKLocalPlayer::localPlayer()->isAuthenticated());
  EXPECT_FALSE(GKDialogController::sharedDialogController()->presented());
  EXPECT_EQ(GameKitHelper::sharedGameKitHelper()->lastError->code(), -1009);
  EXPECT_EQ(frontAlertTitle(), "");
  for (int press = 0; press < 2; ++press) {
    SCOPED_TRACE(press);
    gc->findMatchWithMinPlayers_maxPlayers_viewController(2, 2, nullptr);
    settle();
    const auto alert = UIAlertView::frontmostAlert();
    ASSERT_TRUE(alert) << "2 PLAYER is answered";
    EXPECT_EQ(alert->title(), "Game Center is not available");
    EXPECT_NE(alert->message().find("the machine is offline"), std::string::npos) << alert->message();
    alert->dismissWithClickedButtonIndex(0);
    EXPECT_FALSE(GKDialogController::sharedDialogController()->presented());
  }
}

// A silent sign-in that the store refuses (here: another process holds its write lock past the
// wait) is told to the player with the store's own reason, and tried again while the game runs:
// once the store answers, the player is signed in within the minute the notice names.
TEST_F(SessionTest, ASignInTheStoreRefusesIsToldWithItsReasonAndTriedAgain) {
  setenv("VORLIX_GC_ALIAS", "Sparky", 1);
  PlayerNotice::forgetForTesting();
  GKSQLiteConnection holder(storePath_);
  holder.beginWrite();
  startManager();
  settle();
  holder.query("ROLLBACK");
  EXPECT_FALSE(GKLocalPlayer::localPlayer()->isAuthenticated());
  const auto alert = UIAlertView::frontmostAlert();
  ASSERT_TRUE(alert) << "the refused sign-in is told";
  EXPECT_EQ(alert->title(), "Game Center is not available");
  EXPECT_NE(alert->message().find("database is locked"), std::string::npos) << alert->message();
  EXPECT_NE(alert->message().find("It is tried again at least once a minute while the game runs"), std::string::npos)
      << alert->message();
  alert->dismissWithClickedButtonIndex(0);
  for (int second = 0; second <= 60 && !GKLocalPlayer::localPlayer()->isAuthenticated(); ++second) {
    NSRunLoop::mainRunLoop().advanceBy(1);
    settle();
  }
  EXPECT_TRUE(GKLocalPlayer::localPlayer()->isAuthenticated()) << "signed in without a restart";
  EXPECT_EQ(frontAlertTitle(), "") << "told once";
}

TEST_F(SessionTest, GameCenterTurnedOffDoesNothingUntilTurnedOnAgain) {
  NSUserDefaults::standardUserDefaults()->setBool_forKey(false, "wantsGameCenter");
  GameKitHelper::resetSharedForTesting();
  setenv("VORLIX_GC_ALIAS", "Ohm", 1);
  const auto gc = startManager();
  const auto helper = GameKitHelper::sharedGameKitHelper();
  EXPECT_FALSE(helper->isGameCenterAvailable());
  EXPECT_FALSE(GKLocalPlayer::localPlayer()->isAuthenticated());
  helper->showLeaderboard();
  EXPECT_EQ(frontAlertTitle(), getTranslation("menu_GCdisable"));
  UIAlertView::frontmostAlert()->dismissWithClickedButtonIndex(0);
  gc->findMatchWithMinPlayers_maxPlayers_viewController(2, 2, nullptr);
  EXPECT_EQ(frontAlertTitle(), getTranslation("menu_GCdisable")) << "2 PLAYER says why too";
  UIAlertView::frontmostAlert()->dismissWithClickedButtonIndex(0);
  // Turned on while running: signs in at once.
  NSUserDefaults::standardUserDefaults()->setBool_forKey(true, "wantsGameCenter");
  settle();
  EXPECT_TRUE(helper->isGameCenterAvailable());
  EXPECT_TRUE(GKLocalPlayer::localPlayer()->isAuthenticated());
  EXPECT_EQ(GKLocalPlayer::localPlayer()->alias(), "Ohm");
  helper->showAchievements();
  EXPECT_TRUE(std::dynamic_pointer_cast<GKAchievementViewController>(GKDialogController::sharedDialogController()->presented()));
}

TEST_F(SessionTest, FailedAchievementReportsAreCachedAndSentAfterTheNextSignIn) {
  setenv("VORLIX_GC_ALIAS", "Ohm", 1);
  const auto gc = startManager();
  const auto helper = GameKitHelper::sharedGameKitHelper();
  ASSERT_TRUE(GKLocalPlayer::localPlayer()->isAuthenticated());
  SCNetworkReachabilitySetForcedOffline(true);
  helper->reportAchievementWithID_percentComplete("grp.Doh", 30);
  helper->reportAchievementWithID_percentComplete("grp.Doh", 60);  // the later one replaces it
  helper->reportAchievementWithID_percentComplete("grp.Vorlix", 100);
  settle();
  // The file once what was handed over behind the game is written.
  const auto cached = [] {
    BackgroundWriter::drain();
    std::map<std::string, double> entries;
    const Value file = NSKeyedUnarchiver::unarchiveObjectWithFile(GameKitHelper::cachePath());
    for (const auto& [k, v] : file.dictionary())
      entries[k.string()] = v.objectAs<GKAchievement>()->percentComplete;
    return entries;
  };
  EXPECT_EQ(cached(), (std::map<std::string, double>{{"grp.Doh", 60}, {"grp.Vorlix", 100}}));

  // A new run reads the cache, and the sign-in sends it.
  SCNetworkReachabilitySetForcedOffline(false);
  GameCenterManager::end();
  GameKitHelper::resetSharedForTesting();
  GKLocalPlayer::localPlayer()->setAuthenticatedPlayer("", "");
  startManager();
  EXPECT_TRUE(cached().empty());
  EXPECT_EQ(peer->achievements(GKLocalPlayer::localPlayer()->playerID()),
            (std::map<std::string, double>{{"grp.Doh", 60}, {"grp.Vorlix", 100}}));
  (void)gc;
}

// Another copy of the game on the profile keeps its own failed reports in the same cache file,
// and writes it whole, this copy's entry with them: this copy's writes keep the other's report,
// and once the store has this copy's reports, they go from the file and the other's stays.
TEST_F(SessionTest, AnotherCopysCachedReportStaysThroughThisCopysWrites) {
  setenv("VORLIX_GC_ALIAS", "Ohm", 1);
  const auto gc = startManager();
  const auto helper = GameKitHelper::sharedGameKitHelper();
  ASSERT_TRUE(GKLocalPlayer::localPlayer()->isAuthenticated());
  const auto cached = [] {
    BackgroundWriter::drain();
    std::map<std::string, double> entries;
    const Value file = NSKeyedUnarchiver::unarchiveObjectWithFile(GameKitHelper::cachePath());
    for (const auto& [k, v] : file.dictionary())
      if (const auto achievement = v.objectAs<GKAchievement>()) entries[k.string()] = achievement->percentComplete;
    return entries;
  };
  SCNetworkReachabilitySetForcedOffline(true);
  helper->reportAchievementWithID_percentComplete("grp.Doh", 30);
  settle();
  ASSERT_EQ(cached(), (std::map<std::string, double>{{"grp.Doh", 30}}));

  // The other copy's write: what it read, and its own.
  Dictionary theirs;
  for (const auto& [id, percent] : {std::pair{"grp.Doh", 30.0}, {"grp.Other", 50.0}}) {
    const auto achievement = GKAchievement::initWithIdentifier(id);
    achievement->percentComplete = percent;
    theirs[Value(id)] = Value(achievement);
  }
  ASSERT_TRUE(NSData::writeToFile_atomically(NSKeyedArchiver::archivedDataWithRootObject(Value(theirs)),
                                             GameKitHelper::cachePath(), true));

  helper->reportAchievementWithID_percentComplete("grp.Vorlix", 100);
  settle();
  EXPECT_EQ(cached(), (std::map<std::string, double>{{"grp.Doh", 30}, {"grp.Other", 50}, {"grp.Vorlix", 100}}));

  SCNetworkReachabilitySetForcedOffline(false);
  helper->reportCachedAchievements();
  settle();
  EXPECT_EQ(peer->achievements(GKLocalPlayer::localPlayer()->playerID()),
            (std::map<std::string, double>{{"grp.Doh", 30}, {"grp.Vorlix", 100}}));
  EXPECT_EQ(cached(), (std::map<std::string, double>{{"grp.Other", 50}}));
  (void)gc;
}

TEST_F(SessionTest, ADamagedCacheFileStartsAnEmptyCache) {
  std::filesystem::create_directories(NSHomeDirectory());
  std::ofstream(GameKitHelper::cachePath()) << "not an archive";
  GameKitHelper::resetSharedForTesting();
  EXPECT_TRUE(GameKitHelper::sharedGameKitHelper()->cachedAchievements().empty());
}

TEST_F(SessionTest, BannersShowOneAtATimeInReportOrder) {
  GKAchievementHandler::resetForTesting();
  const auto handler = GKAchievementHandler::defaultHandler();
  handler->notifyAchievement(description("grp.A", "First"));
  handler->notifyAchievement(description("grp.B", "Second"));
  handler->notifyAchievementTitle_andMessage("", "plain");
  ASSERT_EQ(handler->queue().size(), 3u);
  const auto first = handler->queue()[0], third = handler->queue()[2];
  EXPECT_EQ(first->textLabel->text(), "First") << "a description's title replaces the heading";
  EXPECT_EQ(third->textLabel->text(), getTranslation("Achievement Unlocked"));
  EXPECT_EQ(third->detailLabel->text(), "plain");
  EXPECT_EQ(first->frame(), CGRectMake(242, 10, 284, 72)) << "sliding to its end frame";
  EXPECT_EQ(third->frame(), CGRectMake(242, -53, 284, 72)) << "waiting above the edge";
  EXPECT_EQ(first->textLabel->frame().origin.x, 45) << "with the logo";
  // In 0.4 s, shown 2.75 s, out in 0.4 s: 3.55 s a banner; the next follows at once.
  const auto runTo = [this, start = clock_->now()](double t) {
    while (clock_->now() < start + t) NSRunLoop::mainRunLoop().advanceBy(0.01);
  };
  runTo(3.50);
  EXPECT_EQ(handler->queue().size(), 3u);
  runTo(3.60);
  EXPECT_EQ(handler->queue().size(), 2u);
  runTo(7.10);
  EXPECT_EQ(handler->queue().size(), 2u);
  runTo(7.20);
  ASSERT_EQ(handler->queue().size(), 1u);
  EXPECT_EQ(handler->queue().front(), third);
  third->setImage(nullptr);
  EXPECT_EQ(third->textLabel->frame().origin.x, 10) << "without the logo";
}

TEST_F(SessionTest, TheDeveloperScreen) {
  setenv("VORLIX_GC_ALIAS", "Ohm", 1);
  const auto gc = startManager();
  const auto screen = GameState::create<gsGameCenterTest>(CGRectMake(0, 0, 768, 1024), nullptr);
  const auto& buttons = screen->achievementButtons();
  ASSERT_EQ(buttons.size(), 39u);
  EXPECT_EQ(buttons.front()->currentTitle(), "Namesake");
  EXPECT_EQ(buttons.back()->currentTitle(), "TheWholeWorldBlind");
  EXPECT_EQ(buttons[2]->frame(), CGRectMake(60, 550, 200, 37));
  EXPECT_EQ(buttons.back()->superview(), screen->scrollView);
  EXPECT_EQ(screen->scrollView->contentSize().width, 320);
  EXPECT_EQ(screen->scrollView->contentSize().height, 2240);
  EXPECT_EQ(screen->actionButtons().size(), 7u);

  g_ResManager->preferencesSelected = 2;
  screen->buttonClicked(buttons[0].get());
  g_ResManager->preferencesSelected = 5;
  screen->buttonClicked(buttons[1].get());
  screen->scoreInput->setText("");
  screen->doReportScore();
  screen->scoreInput->setText("77 points");
  screen->doReportScore();
  settle();
  const std::string me = GKLocalPlayer::localPlayer()->playerID();
  EXPECT_EQ(peer->achievements(me), (std::map<std::string, double>{{"grp.TwoWordsWithOneIngot", 100}}));
  const auto scores = peer->scores("WordQuotasCompleted");  // no prefix on this path
  ASSERT_EQ(scores.size(), 2u);
  EXPECT_EQ(scores[0].value, 77);
  EXPECT_EQ(scores[1].value, 0);

  screen->doRequestMatch();
  EXPECT_TRUE(std::dynamic_pointer_cast<GKTurnBasedMatchmakerViewController>(
      GKDialogController::sharedDialogController()->presented()));
  (void)gc;
}

}  // namespace
