// The Facebook and Twitter posts of the two-player screen: after a turn (its words and points,
// the one-word text), after a match (the verb of the result, the names in capitals, cut to 12
// for a tweet), and without a connection (the event, the alert, no post).
#include <gtest/gtest.h>

#include <cstdlib>
#include <fstream>

#include "HostList.h"
#include "TwoPlayerFixture.h"
#include "UIAlertView.h"
#include "common/AnalyticsFacade.h"
#include "social/Facebook.h"
#include "social/FBDialog.h"
#include "social/fbManager.h"

namespace {

// Each test sets scores, word counts or aliases on a live match screen, calls its post methods
// directly and reads back what they produced. Wall posts are read from the parameters of the open
// feed dialog, tweets from the question of dialog 8, and analytics names from the events list that
// the observer fills. These all outlive a single post, so every case starts with forget(), which
// empties them before the next post is made.
constexpr const char* kStoreLink = "http://apps.vorlix.example/app/vorlix";
constexpr const char* kTweetQuestion = "Do you wish to post the following Tweet?\n\n";

class PostsTest : public TwoPlayerTest {
 protected:
  void SetUp() override {
    TwoPlayerTest::SetUp();
    // The feed dialog's page is asked of a closed loopback port: it fails at once, unseen.
    const std::string hosts = folder_.string() + "/hosts.plist";
    // The stream is a temporary, so the file is flushed and closed at the end of this statement,
    // before the reload below reads it.
    std::ofstream(hosts) << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
                            "<key>storeSite</key><string>apps.vorlix.example</string>"
                            "<key>facebookDialog</key><string>127.0.0.1:9</string></dict></plist>\n";
    setenv("VORLIX_HOSTS_FILE", hosts.c_str(), 1);
    HostList::reload();
    fbManager::resetInstanceForTesting();
    // Installed before the match is opened, so whatever the visit logs also lands in events. A
    // test that reads events.front() must call forget() first.
    AnalyticsFacade::setObserver([this](const std::string& name, const Value&) { events.push_back(name); });
    newMatch();
    visit();
    // A dialog left open by the visit could get in the way of the tweet question, and its request
    // would mix with those of the test.
    dialogManager::instance()->closeCurrent();
    requests.clear();
  }
  void TearDown() override {
    if (const auto dialog = fbManager::instance()->facebook()->fbDialog()) dialog->dismiss(false);
    // The observer captures this fixture, so it must be gone before the fixture is destroyed.
    AnalyticsFacade::setObserver(nullptr);
    unsetenv("VORLIX_HOSTS_FILE");
    // The reload follows the unsetenv so that the next test does not keep the host names of this
    // one.
    HostList::reload();
    TwoPlayerTest::TearDown();
  }
  // The text of the wall post last opened, "" when none.
  static std::string feedText() {
    const auto dialog = fbManager::instance()->facebook()->fbDialog();
    if (!dialog) return "";
    const auto text = dialog->params().find(Value("description"));
    // A missing or non-string description reads as "", the same as no dialog at all.
    return text != dialog->params().end() && text->second.isString() ? text->second.string() : "";
  }
  // The tweet the player was last asked to confirm, "" when none.
  std::string tweetText() {
    if (!asked(8)) return "";
    const std::string question = paramsOf[8]["msgText"].string();
    // rfind from position 0 is a starts-with test. A question without the expected opening is
    // returned whole, so the failed comparison shows what was really asked.
    return question.rfind(kTweetQuestion, 0) == 0 ? question.substr(std::string(kTweetQuestion).size()) : question;
  }
  void forget() {
    // The dialog is reached through the current manager, so it has to be dismissed before the
    // reset puts another manager in its place.
    if (const auto dialog = fbManager::instance()->facebook()->fbDialog()) dialog->dismiss(false);
    fbManager::resetInstanceForTesting();
    dialogManager::instance()->closeCurrent();
    requests.clear();
    paramsOf.clear();
    events.clear();
  }

  std::vector<std::string> events;
};

TEST_F(PostsTest, ATurnPostTellsItsWordsAndPointsAndOneWordItsPointsOnly) {
  // One word has a text of its own that leaves out the count; zero takes the plural form, like
  // three.
  const struct {
    int words, points;
    const char *feed, *tweet;
  } cases[] = {
      {1, 40, "I just welded a word worth 40 points in a VORLIX match!",
       "I just welded a word worth 40 points in #VORLIX! http://apps.vorlix.example/app/vorlix"},
      {3, 120, "I just welded 3 words for 120 points in a VORLIX match!",
       "I just welded 3 words for 120 points in #VORLIX! http://apps.vorlix.example/app/vorlix"},
      {0, 0, "I just welded 0 words for 0 points in a VORLIX match!",
       "I just welded 0 words for 0 points in #VORLIX! http://apps.vorlix.example/app/vorlix"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.words);
    forget();
    mp->gsm->numWordsFormedThisLevel = c.words;
    mp->gsm->pointsScoredThisLevel = c.points;
    mp->doTurnComplete_facebook();
    EXPECT_EQ(feedText(), c.feed);
    mp->doTurnComplete_twitter();
    EXPECT_EQ(tweetText(), c.tweet);
    // The wall post is made first after forget(), so its event must lead the list. The tweet's
    // event is looked for anywhere, since others may come between.
    EXPECT_EQ(events.front(), "TurnComplete_Facebook");
    EXPECT_NE(std::find(events.begin(), events.end(), "TurnComplete_Twitter"), events.end());
  }
}

TEST_F(PostsTest, AGamePostNamesTheResultAndThePlayers) {
  // The rows step through the margin, local minus remote: 600, 400, 200, 100 and 1 for wins, 0 for
  // the tie, then -600, -601 and -50 for defeats. The %s in each tweet stands for the store link.
  const struct {
    int local, remote;
    bool won;
    const char *localAlias, *remoteAlias, *feed, *tweet;
  } cases[] = {
      {1500, 900, true, "Lumen", "Opal", "LUMEN humiliated OPAL in a VORLIX match!",
       "LUMEN humiliated OPAL in #VORLIX! %s"},
      {1400, 1000, true, "Lumen", "Opal", "LUMEN annihilated OPAL in a VORLIX match!",
       "LUMEN annihilated OPAL in #VORLIX! %s"},
      {1200, 1000, true, "Lumen", "Opal", "LUMEN crushed OPAL in a VORLIX match!", "LUMEN crushed OPAL in #VORLIX! %s"},
      {1100, 1000, true, "Lumen", "Opal", "LUMEN handily beat OPAL in a VORLIX match!",
       "LUMEN handily beat OPAL in #VORLIX! %s"},
      {1001, 1000, true, "Lumen", "Opal", "LUMEN barely beat OPAL in a VORLIX match!",
       "LUMEN barely beat OPAL in #VORLIX! %s"},
      // Won on words with equal scores: the verb still reads from the points.
      {1000, 1000, true, "Lumen", "Opal", "LUMEN barely beaten OPAL in a VORLIX match!",
       "LUMEN barely beaten OPAL in #VORLIX! %s"},
      {400, 1000, false, "Lumen", "Opal", "LUMEN got handily beaten by OPAL in a VORLIX match. Rematch!",
       "LUMEN got handily beaten by OPAL in #VORLIX. Rematch! %s"},
      // Beyond 600 behind there is no verb of its own: the heavy defeat's.
      {399, 1000, false, "Lumen", "Opal", "LUMEN got handily beaten by OPAL in a VORLIX match. Rematch!",
       "LUMEN got handily beaten by OPAL in #VORLIX. Rematch! %s"},
      // A tweet takes 12 characters of a name; the wall post takes it whole.
      {950, 1000, false, "Thirteenchars", "Twelveletter", "THIRTEENCHARS got barely beaten by TWELVELETTER in a VORLIX match. Rematch!",
       "THIRTEENCHAR got barely beaten by TWELVELETTER in #VORLIX. Rematch! %s"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.feed);
    forget();
    local().score = c.local;
    remote().score = c.remote;
    // The winner flag is set apart from the scores, which is what lets the 1000 to 1000 row count
    // as a win.
    local().isWinner = c.won;
    // The two names come from different places: the local one from the signed-in player, the
    // rival's from the model of the remote seat.
    GKLocalPlayer::localPlayer()->setAuthenticatedPlayer(kLocal, c.localAlias);
    ASSERT_TRUE(mp->remotePlayerModel);
    mp->remotePlayerModel->gameCenterAlias = c.remoteAlias;
    mp->doGameComplete_facebook();
    EXPECT_EQ(feedText(), c.feed);
    mp->doGameComplete_twitter();
    std::string tweet = c.tweet;
    // Every row's tweet must hold a %s: without one, find gives npos and replace throws.
    tweet.replace(tweet.find("%s"), 2, kStoreLink);
    EXPECT_EQ(tweetText(), tweet);
    // The margin keeps its sign: 399 against 1000 leaves -601.
    EXPECT_EQ(mp->pointsAhead, c.local - c.remote);
    EXPECT_EQ(events.front(), "GameComplete_Facebook");
  }
}

TEST_F(PostsTest, WithoutAConnectionEachPostOnlyAlerts) {
  using Post = void (multiplayerGameController::*)();
  // Pointers to members let one loop run all four posts through the same checks.
  const struct {
    Post post;
    const char* event;
  } posts[] = {{&multiplayerGameController::doTurnComplete_facebook, "TurnComplete_Facebook"},
               {&multiplayerGameController::doTurnComplete_twitter, "TurnComplete_Twitter"},
               {&multiplayerGameController::doGameComplete_facebook, "GameComplete_Facebook"},
               {&multiplayerGameController::doGameComplete_twitter, "GameComplete_Twitter"}};
  g_ResManager->setHasInternetAccess(false);
  for (const auto& p : posts) {
    SCOPED_TRACE(p.event);
    forget();
    ((*mp).*p.post)();
    // Comparing the whole list also proves that nothing else was logged.
    EXPECT_EQ(events, std::vector<std::string>{p.event});  // logged all the same
    EXPECT_FALSE(fbManager::instance()->facebook()->fbDialog());
    EXPECT_FALSE(asked(8));
    const auto alert = UIAlertView::frontmostAlert();
    ASSERT_TRUE(alert);
    EXPECT_EQ(alert->title(), "No Connection");
    // Dismissed so that the next round finds its own alert in front, not this one.
    alert->dismissWithClickedButtonIndex(0);
  }
}

}  // namespace
