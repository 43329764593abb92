/*
 * Drives login, posting, dialogs and logout against scripted servers, then checks the requests
 * received, the callbacks heard and the values kept in the user defaults. The usual order is to
 * script the replies, start the action, wait with runUntil for the state it should lead to, and
 * only then read the recorded requests. Where nothing should be sent, settle gives a stray request
 * time to turn up before the counts are compared. The manager, the defaults and the cookie jar are
 * reached through shared accessors, so the order of steps inside a test matters.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "../ReviewPicture.h"
#include "FacebookGameFixture.h"
#include "NSHTTPCookieStorage.h"
#include "NSURLConnection.h"
#include "UIApplication.h"
#include "UIRenderer.h"

using social_test::Recorded;
using social_test::runUntil;
using social_test::Screen;
using social_test::settle;

namespace {
// Writes down what the session tells.
class Session : public FBSessionDelegate {
 public:
  // Kept in order of arrival and compared as a whole list, so an extra, missing or repeated
  // callback fails a test.
  std::vector<std::string> heard;
  void fbDidLogin() override { heard.push_back("login"); }
  void fbDidNotLogin(bool cancelled) override { heard.push_back(cancelled ? "cancelled" : "failed"); }
  void fbDidLogout() override { heard.push_back("logout"); }
};

// Query pairs as they stand in the address, with an empty token leaving access_token out;
// commonKeys("T") gives four pairs. As a set it compares without regard to order, and callers may
// insert their own pairs into the copy they get.
std::set<std::string> commonKeys(const std::string& token) {
  std::set<std::string> keys = {"format=json", "sdk=ios", "sdk_version=2"};
  if (!token.empty()) keys.insert("access_token=" + token);
  return keys;
}
}  // namespace

class FacebookLogin : public social_test::FacebookGameFixture {};

TEST_F(FacebookLogin, LogsInThroughTheDialogAndStaysLoggedInAcrossLaunches) {
  scriptLogin();
  auto screen = std::make_shared<Screen>();
  auto manager = fbManager::instance();
  manager->setDelegate(screen);
  // Setting a delegate reports the present state at once. Nobody is logged in yet, so "logout" is
  // heard before login() is called, and the list checked later begins with it.
  EXPECT_EQ(screen->heard, std::vector<std::string>{"logout"});
  manager->login();
  // The id comes from the reply to /me, which is asked for after the dialog has delivered a token,
  // so this one wait covers both steps.
  ASSERT_TRUE(runUntil([&] { return manager->fbid().has_value(); }));

  // The app switch was refused by this desktop, so the login page came; no browser opened.
  EXPECT_TRUE(opened.empty());
  const auto pages = requestsTo("/dialog/oauth");
  ASSERT_EQ(pages.size(), 1u);
  EXPECT_EQ(pages[0].query, (std::set<std::string>{"client_id=100000000000001", "type=user_agent",
                                                   "redirect_uri=fbconnect%3A%2F%2Fsuccess", "display=touch", "sdk=2",
                                                   "scope=read_stream%2Cpublish_stream%2Coffline_access"}));
  const auto me = requestsTo("/me");
  ASSERT_EQ(me.size(), 1u);
  EXPECT_EQ(me[0].method, "GET");
  EXPECT_EQ(me[0].query, commonKeys("T"));
  EXPECT_EQ(me[0].headers.at("User-Agent"), "FacebookConnect");
  EXPECT_EQ(screen->heard, (std::vector<std::string>{"logout", "login"}));

  auto& defaults = *NSUserDefaults::standardUserDefaults();
  EXPECT_EQ(defaults.objectForKey(fbManager::kTokenKey).string(), "T");
  // The lifetime is stored as a point in time, not as a number of seconds. The 30 seconds of
  // tolerance cover the time that passes between the login and this check.
  EXPECT_NEAR(defaults.objectForKey(fbManager::kDateKey).date().timeIntervalSinceNow(), 3600, 30);
  EXPECT_EQ(defaults.objectForKey(fbManager::kUserIdKey).string(), "1234");
  // Written out before relaunch(), because the next launch has only the stored values to log in
  // from.
  defaults.synchronize();

  // A new launch is logged in and asks for no id it has.
  EXPECT_TRUE(relaunch()->isLoggedIn());
  // Without this pause the count could still be 1 merely because a wrong second request had not
  // yet reached the server.
  settle();
  EXPECT_EQ(requestsTo("/me").size(), 1u);
  // Without the stored id it asks once.
  NSUserDefaults::standardUserDefaults()->removeObjectForKey(fbManager::kUserIdKey);
  NSUserDefaults::standardUserDefaults()->synchronize();
  auto again = relaunch();
  // The token is still valid but the id is gone, so the new launch has to fetch it, which brings
  // the count of /me requests from 1 to 2.
  ASSERT_TRUE(runUntil([&] { return again->fbid().has_value(); }));
  EXPECT_EQ(requestsTo("/me").size(), 2u);
  // With an expired token it is logged out and asks nothing.
  NSUserDefaults::standardUserDefaults()->setObject_forKey(NSDate::dateWithTimeIntervalSinceNow(-1),
                                                           fbManager::kDateKey);
  // With the id removed as well, a launch that took itself for logged in would have to ask /me.
  // The count staying at 2 therefore shows that the date one second in the past was respected.
  NSUserDefaults::standardUserDefaults()->removeObjectForKey(fbManager::kUserIdKey);
  NSUserDefaults::standardUserDefaults()->synchronize();
  EXPECT_FALSE(relaunch()->isLoggedIn());
  settle();
  EXPECT_EQ(requestsTo("/me").size(), 2u);
}

TEST_F(FacebookLogin, WrongKindsInTheDefaultsAreIgnored) {
  auto& defaults = *NSUserDefaults::standardUserDefaults();
  // Each key gets a value of another kind than a login stores: a number for the token, a string
  // for the date, an array for the id. Reading them must end in "not logged in" and no id.
  defaults.setObject_forKey(Value(42), fbManager::kTokenKey);
  defaults.setObject_forKey(Value("tomorrow"), fbManager::kDateKey);
  defaults.setObject_forKey(Value(Array{}), fbManager::kUserIdKey);
  auto manager = fbManager::instance();
  EXPECT_FALSE(manager->isLoggedIn());
  EXPECT_FALSE(manager->fbid().has_value());
}

TEST_F(FacebookLogin, DialogEndingsReachTheSession) {
  struct Case {
    // The address the scripted login page ends on, which the dialog has to interpret.
    std::string callback;
    std::vector<std::string> heard;
    // What isSessionValid() says afterwards. It is separate from heard because a login can be
    // announced and still not be valid, as the last case shows.
    bool valid;
  };
  // An empty token counts as cancelled even on the success address. A lifetime of 0 means no
  // expiry, so T2 is a valid login, while T3 comes with no lifetime and is announced without
  // becoming valid.
  const std::vector<Case> cases = {
      {"fbconnect://cancel", {"cancelled"}, false},
      // A server error closes the login page; nobody hears of it.
      {"fbconnect://cancel?error_code=190&error_msg=bad%20token", {}, false},
      {"fbconnect://success#access_token=&expires_in=0", {"cancelled"}, false},
      {"fbconnect://success#access_token=T2&expires_in=0", {"login"}, true},
      // No lifetime at all: a token without a date, which is no valid login.
      {"fbconnect://success#access_token=T3", {"login"}, false},
  };
  // A new session and a new Facebook object for each case keep callbacks and tokens of one case
  // out of the next.
  for (const Case& c : cases) {
    scriptLogin(c.callback);
    auto session = std::make_shared<Session>();
    auto facebook = Facebook::initWithAppId_andDelegate("7", session);
    facebook->authorize({"read_stream"});
    ASSERT_TRUE(facebook->loginDialog());
    // Waits for the page to close instead of for a callback, since the server error case delivers
    // none and would wait in vain.
    ASSERT_TRUE(runUntil([&] { return !facebook->loginDialog()->isShown(); })) << c.callback;
    EXPECT_EQ(session->heard, c.heard) << c.callback;
    EXPECT_EQ(facebook->isSessionValid(), c.valid) << c.callback;
  }
}

TEST_F(FacebookLogin, TakesOnlyItsOwnCallbacks) {
  auto session = std::make_shared<Session>();
  auto facebook = Facebook::initWithAppId_andDelegate("7", session);
  // The scheme is "fb" followed by the app id, so the object for app 7 refuses fb8. The session
  // hears nothing of it, which the list of callbacks below confirms.
  EXPECT_FALSE(facebook->handleOpenURL("fb8://authorize#access_token=X"));
  EXPECT_TRUE(facebook->handleOpenURL("fb7://authorize#access_token=A&expires_in=0"));
  // A lifetime of 0 becomes a date in the far future: 1e9 seconds are more than 31 years.
  EXPECT_GT(facebook->expirationDate()->timeIntervalSinceNow(), 1e9);
  // A second callback replaces token and date, so B with its one hour takes the place of A without
  // expiry.
  EXPECT_TRUE(facebook->handleOpenURL("fb7://authorize#access_token=B&expires_in=3600"));
  EXPECT_NEAR(facebook->expirationDate()->timeIntervalSinceNow(), 3600, 30);
  EXPECT_EQ(facebook->accessToken(), "B");
  // True means only that the address was meant for this app, not that the login worked. An error
  // without a code counts as cancelled, one with error_code as failed, and a bare error_reason
  // without any value as cancelled.
  EXPECT_TRUE(facebook->handleOpenURL("fb7://authorize#error=access_denied"));
  EXPECT_TRUE(facebook->handleOpenURL("fb7://authorize#error=x&error_code=5"));
  EXPECT_TRUE(facebook->handleOpenURL("fb7://authorize#error_reason"));
  EXPECT_EQ(session->heard, (std::vector<std::string>{"login", "login", "cancelled", "failed", "cancelled"}));
  // A disabled service sends the player to the login page, not back to another program.
  EXPECT_TRUE(facebook->handleOpenURL("fb7://authorize?error=service_disabled"));
  ASSERT_TRUE(facebook->loginDialog());
  EXPECT_TRUE(facebook->loginDialog()->isShown());
  // Closes the page this test opened, so that it is not left on the window when the test ends.
  facebook->loginDialog()->dismiss(false);
}

TEST_F(FacebookLogin, SharedWordsWaitForTheLoginAndGoOutInOrder) {
  scriptLogin();
  secure->reply("/me/feed", 200, "{\"id\": \"p\"}");
  auto screen = std::make_shared<Screen>();
  auto manager = fbManager::instance();
  manager->setDelegate(screen);
  manager->publishWordFeed("WELD");
  // Sharing while logged out starts a login and lets go of the delegate at once, so the screen
  // hears nothing of the login that follows.
  EXPECT_FALSE(manager->delegate());
  // The word waits in the queue and goes out once the login has succeeded.
  EXPECT_EQ(manager->waitingWords(), std::vector<std::string>{"WELD"});
  ASSERT_TRUE(runUntil([&] { return manager->isLoggedIn(); }));
  // Each post runs on its own connection: wait for the first, so the server sees them in order.
  ASSERT_TRUE(runUntil([&] { return requestsTo("/me/feed").size() == 1; }));
  manager->publishWordFeed("ZINC");
  // Waiting for the id as well lets the /me request of the login finish before the results are
  // read.
  ASSERT_TRUE(runUntil([&] { return requestsTo("/me/feed").size() == 2 && manager->fbid(); }));
  EXPECT_TRUE(manager->waitingWords().empty());
  // The word that waited and the word posted directly both count, one each.
  EXPECT_EQ(g_ResManager->counters.numWordsSharedCum, 2);
  EXPECT_EQ(screen->heard, std::vector<std::string>{"logout"});  // cleared before the login

  const auto posts = requestsTo("/me/feed");
  const std::string b = FBRequest::kBoundary;
  // Builds one form field followed by the boundary line that ends it. The body therefore needs
  // just one boundary line of its own, in front of the first field.
  const auto part = [&](const std::string& k, const std::string& v) {
    return "Content-Disposition: form-data; name=\"" + k + "\"\r\n\r\n" + v + "\r\n--" + b + "\r\n";
  };
  for (std::size_t i = 0; i < 2; ++i) {
    const std::string word = i == 0 ? "WELD" : "ZINC";
    EXPECT_EQ(posts[i].method, "POST");
    std::set<std::string> query = commonKeys("T");
    query.insert({"type=post", "link=http%3A%2F%2Fplay.vorlix.example%2Fwords%2F" + word});
    EXPECT_EQ(posts[i].query, query);
    // The body is compared as text, so here the order of the fields counts: they are sorted by
    // name, from access_token to type. The link stands unencoded here, while the query carries the
    // same value percent-encoded.
    EXPECT_EQ(posts[i].body, "--" + b + "\r\n" + part("access_token", "T") + part("format", "json") +
                                 part("link", "http://play.vorlix.example/words/" + word) + part("sdk", "ios") +
                                 part("sdk_version", "2") + part("type", "post"));
  }
  // Both posts are through, so the alert in front belongs to the later word, ZINC.
  auto alert = UIAlertView::frontmostAlert();
  ASSERT_TRUE(alert);
  EXPECT_EQ(alert->message(), "The word \"ZINC\" has been posted to your Facebook wall.");
  EXPECT_EQ(alert->buttonTitleAtIndex(0), "OK");
}

TEST_F(FacebookLogin, LogoutSendsNothingAndForgetsTheLoginHostsCookies) {
  scriptLogin();
  auto manager = fbManager::instance();
  manager->login();
  ASSERT_TRUE(runUntil([&] { return manager->fbid().has_value(); }));
  // One cookie from the login host, one from another.
  plain->reply("/set", 200, "ok", "", false, "session=1");
  secure->reply("/set", 200, "ok", "", false, "other=2");
  // The plain server under its own name plays the login host, the secure server the other one.
  for (const std::string& url : {"http://" + plain->namedHost() + "/set", "https://" + secure->host() + "/set"}) {
    // Only the cookie in the reply matters, so a delegate that does nothing is enough.
    auto connection = NSURLConnection::connectionWithRequest_delegate(
        NSURLRequest::requestWithURL(NSURL::URLWithString(url)), std::make_shared<NSURLConnectionDelegate>());
    (void)connection;
  }
  auto jar = NSHTTPCookieStorage::sharedHTTPCookieStorage();
  const auto login = NSURL::URLWithString("http://" + plain->namedHost() + "/");
  const auto other = NSURL::URLWithString("https://" + secure->host() + "/");
  // Both cookies must be in the jar before the logout. Otherwise finding the login host's jar
  // empty afterwards would prove nothing.
  ASSERT_TRUE(runUntil([&] { return !jar->cookiesForURL(login).empty() && !jar->cookiesForURL(other).empty(); }));

  auto screen = std::make_shared<Screen>();
  // The manager is logged in by now, so the new delegate is told "login" first and hears "logout"
  // from the call below.
  manager->setDelegate(screen);
  // Taken over both servers right before the logout, so that any request the logout made would
  // show up as a difference, whichever server it went to.
  const std::size_t sent = secure->requests().size() + plain->requests().size();
  manager->logout();
  EXPECT_EQ(screen->heard, (std::vector<std::string>{"login", "logout"}));
  EXPECT_FALSE(manager->isLoggedIn());
  EXPECT_FALSE(manager->fbid());
  auto& defaults = *NSUserDefaults::standardUserDefaults();
  for (const char* key : {fbManager::kTokenKey, fbManager::kDateKey, fbManager::kUserIdKey})
    EXPECT_TRUE(defaults.objectForKey(key).isNull()) << key;
  EXPECT_TRUE(jar->cookiesForURL(login).empty());
  EXPECT_FALSE(jar->cookiesForURL(other).empty());
  settle();
  EXPECT_EQ(secure->requests().size() + plain->requests().size(), sent);
  // The jar is shared, so the surviving cookie is removed here to keep it out of other tests.
  for (auto& c : jar->cookiesForURL(other)) jar->deleteCookie(c);
}

TEST_F(FacebookLogin, FeedDialogCarriesTheTextsAndTheSessionsIdentifier) {
  scriptLogin();
  auto manager = fbManager::instance();
  manager->login();
  ASSERT_TRUE(runUntil([&] { return manager->fbid().has_value(); }));
  g_ResManager->counters.numWordsFormedCum = 1;
  secure->reply("/dialog/feed", 200,
                "<html><head><title>Post to Your Wall</title></head><body><p>I've welded 1 words in V.O.R.L.I.X.</p>"
                "<a href=\"http://play.vorlix.example/\">play.vorlix.example</a></body></html>");
  manager->publishFeed();
  auto dialog = manager->facebook()->fbDialog();
  ASSERT_TRUE(dialog);
  // The dialog takes its title from the page, so the title arriving shows that the page has
  // loaded.
  ASSERT_TRUE(runUntil([&] { return dialog->title() == "Post to Your Wall"; }));
  const auto pages = requestsTo("/dialog/feed");
  ASSERT_EQ(pages.size(), 1u);
  // The line breaks are a deliberate part of the comparison: %0A is a line feed and %0D a carriage
  // return, and their mixed run must arrive unchanged.
  const std::string description =
      "Come%20join%20me%20in%20the%20Vorlix%20Foundry%20for%20some%20welding%20action%21%20%0A%0A%0A%0D%0D%0D%0A%0D%0A%"
      "0DIf%20you%20have%20not%20welded%20any%20words%20yet%2C%20you%20can%20get%20V.O.R.L.I.X.%20from%20the%20App%"
      "20Store%20here%3A%0A%0Ahttp%3A%2F%2Fgo.vorlix.example%2Fapp%2Fvorlix";
  EXPECT_EQ(pages[0].query,
            (std::set<std::string>{"app_id=100000000000001", "link=http%3A%2F%2Fplay.vorlix.example%2F",
                                   "picture=http%3A%2F%2Fplay.vorlix.example%2FIcon%402x.png",
                                   "name=I%27ve%20welded%201%20words%20in%20V.O.R.L.I.X.", "caption=%20",
                                   "description=" + description, "display=touch", "sdk=2",
                                   "redirect_uri=fbconnect%3A%2F%2Fsuccess", "access_token=T"}));

  // Laid out on the application frame, on the window above its background.
  settle(0.6);
  // The frame is 20 points narrower and lower than the 1440 by 810 area rendered below.
  EXPECT_EQ(dialog->frame().size.width, 1420);
  EXPECT_EQ(dialog->frame().size.height, 790);
  EXPECT_EQ(dialog->superview(), window);
  ASSERT_TRUE(UIRenderer::renderToPNG(*window, 1440, 810, reviewPicture("feed-dialog.png")));

  // A clicked link opens in the browser; the page stays.
  dialog->webView()->clickLink(0);
  EXPECT_EQ(opened, std::vector<std::string>{"http://play.vorlix.example/"});
  // The close button in the title bar's right end cancels.
  const CGRect close = dialog->closeButton()->frame();
  // The button's frame is relative to the dialog while mouse events take window points, so the
  // dialog's origin is added to the button's middle.
  const CGPoint at = CGPointMake(dialog->frame().origin.x + CGRectGetMidX(close),
                                 dialog->frame().origin.y + CGRectGetMidY(close));
  EXPECT_GT(at.x, 1380);
  window->sendMouseDown(at, 1);
  window->sendMouseUp(at);
  settle(0.5);
  EXPECT_FALSE(dialog->isShown());

  // With a text of the caller's own, and none.
  manager->publishFeed_withString(true, std::nullopt);
  ASSERT_TRUE(runUntil([&] { return requestsTo("/dialog/feed").size() == 2; }));
  const std::set<std::string> custom = requestsTo("/dialog/feed")[1].query;
  bool hasDescription = false;
  // rfind with start 0 can match only at the very beginning, so this asks whether the pair starts
  // with "description=".
  for (const auto& pair : custom) hasDescription |= pair.rfind("description=", 0) == 0;
  EXPECT_FALSE(hasDescription);
  // Without a text the name falls back to the bare game name and leaves the word count out.
  EXPECT_TRUE(custom.count("name=V.O.R.L.I.X."));
  manager->facebook()->fbDialog()->dismiss(false);
}

TEST_F(FacebookLogin, AMeReplyWithoutAnIdChangesNothing) {
  scriptLogin();
  auto manager = fbManager::instance();
  manager->login();
  ASSERT_TRUE(runUntil([&] { return manager->fbid().has_value(); }));
  // An array, text that is no JSON, a null id, an id that is an array and a bare true: none yields
  // an id, so the one from the login must survive each of them.
  for (const char* reply : {"[1, 2]", "<html>oops</html>", "{\"id\": null}", "{\"id\": [\"1\"]}", "true"}) {
    secure->reply("/me", 200, reply);
    // Counted anew in each round, so the wait below proves that this very reply was asked for.
    const std::size_t asked = requestsTo("/me").size();
    manager->getFacebookUserID();
    ASSERT_TRUE(runUntil([&] { return requestsTo("/me").size() == asked + 1; })) << reply;
    // The server records the request before the client has handled the reply. Without the pause
    // the old id would be found simply because nothing had been read yet.
    settle(0.2);
    EXPECT_EQ(manager->fbid(), "1234") << reply;
  }
  // A number names the player too.
  secure->reply("/me", 200, "{\"id\": 4321}");
  manager->getFacebookUserID();
  // Waits for the new value, since an id is already present and has_value() would be true at once.
  ASSERT_TRUE(runUntil([&] { return manager->fbid() == "4321"; }));
  EXPECT_EQ(NSUserDefaults::standardUserDefaults()->objectForKey(fbManager::kUserIdKey).string(), "4321");
}
