// The nudge against a loopback HTTPS server: the URL with the key, the form header and the
// unescaped body; the nudged list in the user defaults (kept across restarts, cleared for
// past games) withdraws the offer; a failed request is not noticed.
#include <gtest/gtest.h>

#include <fstream>

#include "../netsupport/LoopbackServer.h"
#include "../shell/ShellTestFixture.h"
#include "HostList.h"
#include "NSURL.h"
#include "UIButton.h"
#include "NSURLConnection.h"
#include "NSURLRequest.h"
#include "common/RedBorderedButton.h"
#include "twoplayer/NudgeRequest.h"
#include "twoplayer/VOGamesListCell.h"

namespace {

class NudgeTest : public ShellTest {
 protected:
  // The host list names the loopback server as the game's server.
  void useServer(const std::string& hostAndPort) {
    hosts_ = folder_ / "Hosts.plist";
    std::ofstream(hosts_) << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
                          << "<key>gameServer</key><string>" << hostAndPort << "</string></dict></plist>\n";
    setenv("VORLIX_HOSTS_FILE", hosts_.c_str(), 1);
    HostList::reload();
  }
  void TearDown() override {
    unsetenv("VORLIX_HOSTS_FILE");
    HostList::reload();
    ShellTest::TearDown();
  }
  // What the server received last, read back over plain requests of the URL loading.
  static std::string lastRequest(const LoopbackServer& server) {
    struct Reader : NSURLConnectionDelegate {
      std::string text;
      bool done = false;
      void connection_didReceiveData(NSURLConnection*, const Data& d) override { text.append(d.begin(), d.end()); }
      void connectionDidFinishLoading(NSURLConnection*) override { done = true; }
      void connection_didFailWithError(NSURLConnection*, const Ref<NSError>&) override { done = true; }
    };
    auto reader = std::make_shared<Reader>();
    NSURLConnection::connectionWithRequest_delegate(NSURLRequest::requestWithURL(NSURL::URLWithString(server.url("/_last", true))),
                                                    reader);
    for (int i = 0; i < 500 && !reader->done; ++i) NSRunLoop::mainRunLoop().runUntilDate(NSDate::dateWithTimeIntervalSinceNow(0.01));
    return reader->text;
  }
  std::filesystem::path hosts_;
};

TEST_F(NudgeTest, TheRequestReachesTheServerWithItsKeyHeaderAndUnescapedBody) {
  Clock::install(nullptr);  // real time: the request goes over the loopback
  LoopbackServer server(true);
  useServer("127.0.0.1:" + std::to_string(server.port()));
  const auto request = NudgeRequest::requestForMatch("M:a&b=c");
  ASSERT_TRUE(request);
  EXPECT_EQ(request->URL()->absoluteString(),
            "https://127.0.0.1:" + std::to_string(server.port()) + "/api/matches/nudge?key=TESSAL5580");

  auto cell = VOGamesListCell::create("game");
  cell->setShowNudgeButton(true);
  cell->setMatchID("M:a&b=c");
  ASSERT_TRUE(cell->showNudgeButton());
  cell->nudgeButtonPressed();
  EXPECT_TRUE(NudgeRequest::wasNudged("M:a&b=c"));
  std::string seen;
  for (int i = 0; i < 300 && seen.find("gamekit_match_id") == std::string::npos; ++i) {
    NSRunLoop::mainRunLoop().runUntilDate(NSDate::dateWithTimeIntervalSinceNow(0.01));
    if (i % 20 == 19) seen = lastRequest(server);
  }
  EXPECT_NE(seen.find("POST /api/matches/nudge?key=TESSAL5580"), std::string::npos) << seen;
  EXPECT_NE(seen.find("Content-Type: application/x-www-form-urlencoded"), std::string::npos) << seen;
  EXPECT_NE(seen.find("\n\ngamekit_match_id=M:a&b=c"), std::string::npos) << seen;
}

TEST_F(NudgeTest, ANudgedMatchOffersNoButtonAcrossRestartsUntilShownAsPast) {
  useServer("127.0.0.1:9");  // nothing listens: the failure goes unnoticed
  auto cell = VOGamesListCell::create("game");
  cell->setShowNudgeButton(true);  // offered before the identifier is known
  cell->setMatchID("M:7");
  cell->nudgeButtonPressed();
  advance(0.5);
  EXPECT_FALSE(cell->showNudgeButton());
  EXPECT_TRUE(cell->nudgeButton->isHidden());

  NSUserDefaults::resetStandardUserDefaults();  // as after a restart: read from the file
  auto again = VOGamesListCell::create("game");
  again->setShowNudgeButton(true);
  again->setMatchID("M:7");
  EXPECT_FALSE(again->showNudgeButton());
  again->nudgeButtonPressed();  // not offered: nothing
  EXPECT_EQ(NSUserDefaults::standardUserDefaults()->arrayForKey(NudgeRequest::kNudgedKey)->size(), 1u);

  // Shown among past games, the match can be nudged again.
  again->removeMatchFromNudges("M:7");
  again->setShowNudgeButton(true);
  EXPECT_TRUE(again->showNudgeButton());
  // Reused for another row, the cell loses the offer.
  again->prepareForReuse();
  EXPECT_FALSE(again->showNudgeButton());
  EXPECT_EQ(again->matchID(), "");

  // A damaged list (entries of other kinds) is read safely.
  NSUserDefaults::standardUserDefaults()->setObject_forKey(Value(Array{Value(5), Value("M:8")}), NudgeRequest::kNudgedKey);
  EXPECT_TRUE(NudgeRequest::wasNudged("M:8"));
  EXPECT_FALSE(NudgeRequest::wasNudged("M:5"));
  NSUserDefaults::standardUserDefaults()->removeObjectForKey(NudgeRequest::kNudgedKey);
  NudgeRequest::removeFromNudged("M:8");  // no list: nothing changes
  EXPECT_FALSE(NSUserDefaults::standardUserDefaults()->arrayForKey(NudgeRequest::kNudgedKey));
}

}  // namespace
