/*
 * Drives UIWebView with an in-memory loader and a delegate that writes down its callbacks, then
 * checks markup parsing and address resolution on their own, and last runs the view against a
 * loopback server. In the fixture tests a request reaches FakeServer's loader, which queues the
 * answer on the main run loop. Nothing is delivered until settle() runs that loop, so a test can
 * act between the request and its answer. The loader is set on the class and not on one view, so
 * the fixture installs it before each test and takes it away after.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "../netsupport/LoopbackServer.h"
#include "NSHTTPCookieStorage.h"
#include "NSRunLoop.h"
#include "UIWebView.h"
#include "UIWindow.h"

namespace {
// A server in memory: each address answers a page, a redirect or an error.
struct FakeServer {
  // Keyed by the exact address, query included. Setting an address again replaces its answer.
  std::map<std::string, UIWebResponse> answers;
  std::vector<std::string> fetched;
  std::vector<std::string> cancelled;
  // The returned function keeps a pointer to this server, so the server has to outlive every load
  // made through it. Its result is the cancel function, which only notes the address: the queued
  // answer still arrives, and the view has to ignore it after a stop.
  UIWebLoader loader() {
    return [this](const std::string& url, std::function<void(UIWebResponse)> done) {
      fetched.push_back(url);
      UIWebResponse r;
      // An address without an answer fails with -1003, the platform's code for a host that can't
      // be found.
      if (auto it = answers.find(url); it != answers.end()) r = it->second;
      else r.error = NSError::errorWithDomain_code_userInfo("NSURLErrorDomain", -1003);
      // Queued instead of called at once, so that loadRequest returns while the view is still
      // loading. The answer is copied into the closure because r is gone by the time it runs.
      NSRunLoop::performOnMainThread([done, r] { done(r); });
      return std::function<void()>([this, url] { cancelled.push_back(url); });
    };
  }
  void page(const std::string& url, const std::string& html) { answers[url] = {200, "", html, nullptr}; }
  void redirect(const std::string& url, const std::string& to) { answers[url] = {302, to, "", nullptr}; }
};

class WebRecorder : public UIWebViewDelegate {
 public:
  std::vector<std::string> calls;
  std::string refuse;  // a scheme the delegate stops, as the login dialog stops its own
  bool webView_shouldStartLoadWithRequest_navigationType(UIWebView*, const std::string& url,
                                                         UIWebViewNavigationType type) override {
    // Noted before the decision, so a refused address shows up in the list too. The number at the
    // end is the navigation type: 0 for a link click, 5 for the loads the tests start themselves.
    calls.push_back("should:" + url + ":" + std::to_string(type));
    return refuse.empty() || url.rfind(refuse, 0) != 0;
  }
  void webViewDidStartLoad(UIWebView*) override { calls.push_back("start"); }
  void webViewDidFinishLoad(UIWebView* v) override {
    // The title is read inside the callback, so the page must already be in place when the view
    // reports the finish. A page without a title gives "finish:".
    calls.push_back("finish:" + v->stringByEvaluatingJavaScriptFromString("document.title"));
  }
  void webView_didFailLoadWithError(UIWebView*, const Ref<NSError>& e) override {
    calls.push_back("fail:" + e->domain() + ":" + std::to_string(e->code()));
  }
};

class WebView : public ::testing::Test {
 protected:
  // Declared first and so destroyed last, because the installed loader points into it.
  FakeServer server;
  std::shared_ptr<WebRecorder> recorder = std::make_shared<WebRecorder>();
  Ref<UIWebView> web = UIWebView::create(CGRectMake(0, 0, 400, 300));
  void SetUp() override {
    UIWebView::setLoader(server.loader());
    web->setDelegate(recorder);
  }
  void TearDown() override {
    UIWebView::setLoader(nullptr);
    // Drops answers still queued, which would otherwise run in a later test with this test's
    // server gone.
    NSRunLoop::mainRunLoop().cancelAll();
  }
  // Runs the loop until no answer is left to deliver.
  static void settle() {
    // The limit of 100 rounds keeps a load that never ends from hanging the test.
    for (int i = 0; i < 100 && NSRunLoop::mainRunLoop().nextFireDate(); ++i) NSRunLoop::mainRunLoop().runDue();
  }
};
}  // namespace

// The relative redirect is resolved against the address that sent it. The delegate is asked for
// both addresses but told of one start, and the title " Log  in " comes back with its spaces
// trimmed and collapsed.
TEST_F(WebView, AsksTheDelegateForTheFirstLoadAndEveryRedirectAndShowsThePage) {
  server.redirect("https://a.test/login", "/dialog?x=1");
  server.page("https://a.test/dialog?x=1", "<html><head><title> Log  in </title></head><body>Hello</body></html>");
  web->loadRequest("https://a.test/login");
  EXPECT_TRUE(web->isLoading());
  settle();
  EXPECT_FALSE(web->isLoading());
  EXPECT_EQ(recorder->calls, (std::vector<std::string>{"should:https://a.test/login:5", "start",
                                                       "should:https://a.test/dialog?x=1:5", "finish:Log in"}));
  EXPECT_EQ(web->request(), "https://a.test/dialog?x=1");
  EXPECT_EQ(web->page().text, "Hello");
}

TEST_F(WebView, RefusalsStopsAndErrorsReportAsThePlatformDoes) {
  struct Case {
    const char* name;
    std::function<void(FakeServer&, UIWebView&, WebRecorder&)> run;
    // The exact callbacks expected. An empty list means that only the last one is checked, against
    // the redirect loop's error.
    std::vector<std::string> calls;
  };
  const std::vector<Case> cases = {
      {"a refused first load never starts",
       [](FakeServer&, UIWebView& w, WebRecorder& r) {
         r.refuse = "https://no";
         w.loadRequest("https://no.test/");
       },
       {"should:https://no.test/:5"}},
      {"a refused redirect interrupts the frame load",
       [](FakeServer& s, UIWebView& w, WebRecorder& r) {
         // The first address doesn't match the prefix, so the load starts and only the redirect is
         // refused. That ends it with WebKit's error 102, a frame load interrupted.
         r.refuse = "fbconnect:";
         s.redirect("https://a.test/ok", "fbconnect://success?token=1");
         w.loadRequest("https://a.test/ok");
       },
       {"should:https://a.test/ok:5", "start", "should:fbconnect://success?token=1:5", "fail:WebKitErrorDomain:102"}},
      {"stopping a load cancels it",
       [](FakeServer& s, UIWebView& w, WebRecorder&) {
         s.page("https://a.test/", "x");
         w.loadRequest("https://a.test/");
         // Called before the loop has run, so the answer is still queued. The list must end with
         // the cancel error -999, with no finish after it.
         w.stopLoading();
       },
       {"should:https://a.test/:5", "start", "fail:NSURLErrorDomain:-999"}},
      {"the loader's error is passed on",
       [](FakeServer&, UIWebView& w, WebRecorder&) { w.loadRequest("https://unknown.test/"); },
       {"should:https://unknown.test/:5", "start", "fail:NSURLErrorDomain:-1003"}},
      {"a redirect loop ends",
       [](FakeServer& s, UIWebView& w, WebRecorder&) {
         // The address redirects to itself. The list stays empty so as not to fix how many hops
         // are allowed; only the closing error -1007, too many redirects, counts.
         s.redirect("https://loop.test/", "https://loop.test/");
         w.loadRequest("https://loop.test/");
       },
       {}},
      {"an HTML string loads at its base address",
       [](FakeServer&, UIWebView& w, WebRecorder&) { w.loadHTMLString_baseURL("<title>T</title>", ""); },
       {"should:about:blank:5", "start", "finish:T"}},
  };
  for (const Case& c : cases) {
    // Each case has its own recorder and view, while the server and its answers are shared by them
    // all.
    auto recorder = std::make_shared<WebRecorder>();
    auto view = UIWebView::create(CGRectMake(0, 0, 400, 300));
    view->setDelegate(recorder);
    c.run(server, *view, *recorder);
    settle();
    if (c.calls.empty()) {
      EXPECT_EQ(recorder->calls.back(), "fail:NSURLErrorDomain:-1007") << c.name;
    } else {
      EXPECT_EQ(recorder->calls, c.calls) << c.name;
    }
    EXPECT_FALSE(view->isLoading()) << c.name;
  }
}

// The first load has its answer before the check, so its cancel function must not have been
// called. The second is stopped while its answer is pending, which must cancel exactly once.
TEST_F(WebView, StoppingALoadAbandonsItsFetchAndAFinishedOneIsLeftAlone) {
  server.page("https://a.test/", "x");
  web->loadRequest("https://a.test/");
  settle();
  EXPECT_TRUE(server.cancelled.empty());
  web->loadRequest("https://a.test/");
  web->stopLoading();
  EXPECT_EQ(server.cancelled, std::vector<std::string>{"https://a.test/"});
}

TEST_F(WebView, AClickOnALinkAsksTheDelegateAsALinkClick) {
  auto window = UIWindow::create(CGRectMake(0, 0, 400, 300));
  // The window passes the mouse events on to its views. The web view lies at the window's origin,
  // so window points and view points are the same here.
  window->addSubview(web);
  server.page("https://a.test/dir/page",
              "<p>Read the <a href='terms.html'>TERMS OF USE</a> first.</p><p><a href=\"//b.test/x\">other</a></p>");
  server.page("https://a.test/dir/terms.html", "<title>Terms</title>");
  web->loadRequest("https://a.test/dir/page");
  settle();
  ASSERT_EQ(web->page().links.size(), 2u);
  // A click on the plain words does nothing; one on the link's words follows it.
  window->sendMouseDown({UIWebView::kInset + 4, UIWebView::kInset + 6}, 1);
  window->sendMouseUp({UIWebView::kInset + 4, UIWebView::kInset + 6});
  settle();
  // Still the finish of the untitled first page: following the link would have ended in
  // "finish:Terms".
  EXPECT_EQ(recorder->calls.back(), "finish:");
  const CGFloat linkX = UIWebView::kInset + 120;  // inside "TERMS OF USE" at 16 points
  window->sendMouseDown({linkX, UIWebView::kInset + 6}, 1);
  window->sendMouseUp({linkX, UIWebView::kInset + 6});
  settle();
  // A followed link adds three calls, should, start and finish, so the question to the delegate is
  // third from the end.
  EXPECT_EQ(recorder->calls[recorder->calls.size() - 3], "should:https://a.test/dir/terms.html:0");
  EXPECT_EQ(recorder->calls.back(), "finish:Terms");
  EXPECT_EQ(UIWebPage::resolve("https://a.test/dir/page", "//b.test/x"), "https://b.test/x");
}

TEST(WebPage, ReadsTextTitleAndLinksFromMarkup) {
  // The markup mixes what must vanish (style, script, a comment with a link in it) with upper-case
  // tags, both kinds of quotes, numeric and unknown entities, an anchor without an address and a
  // link never closed.
  const UIWebPage page = UIWebPage::fromHTML(
      "<HTML><head><title>A &amp; B</title><style>p{color:red}</style><script>var x='<p>';</script></head>"
      "<body><!-- hidden <a href=x>no</a> --><h1>Head</h1>one\n  two<br>three &lt;4&gt; &#233;&#x263A; &bogus;"
      "<div><A HREF=\"/go?a=1&amp;b=2\">go  there</A></div><a name=anchor>not a link</a> <a href='x'>unclosed");
  EXPECT_EQ(page.title, "A & B");
  // The heading, the br and the div break lines, while the newline inside "one\n  two" becomes one
  // space. The entities 233 and x263A turn into UTF-8 bytes, and the unknown one stays as written.
  EXPECT_EQ(page.text, "Head\none two\nthree <4> \xC3\xA9\xE2\x98\xBA &bogus;\ngo there\nnot a link unclosed");
  ASSERT_EQ(page.links.size(), 2u);
  // begin and end are byte offsets into the text, end excluded. The multi-byte characters before
  // this link would shift offsets counted in characters.
  EXPECT_EQ(page.text.substr(page.links[0].begin, page.links[0].end - page.links[0].begin), "go there");
  EXPECT_EQ(page.links[0].href, "/go?a=1&b=2");
  EXPECT_EQ(page.text.substr(page.links[1].begin, page.links[1].end - page.links[1].begin), "unclosed");
  // Broken markup ends the text without reading past the end.
  EXPECT_EQ(UIWebPage::fromHTML("text <a href='").text, "text");
  // A number beyond Unicode's range and one without digits are both kept as plain text.
  EXPECT_EQ(UIWebPage::fromHTML("&#99999999999;&#;").text, "&#99999999999;&#;");

  // The base has a query and a fragment: "?q=2" replaces both, "#top" keeps the query, and a bare
  // name replaces what follows the last slash of the path.
  for (const auto& [href, want] : std::vector<std::pair<std::string, std::string>>{
           {"https://c.test/p", "https://c.test/p"},
           {"fbconnect://cancel", "fbconnect://cancel"},
           {"/root", "https://a.test/root"},
           {"next.html", "https://a.test/dir/next.html"},
           {"?q=2", "https://a.test/dir/page?q=2"},
           {"#top", "https://a.test/dir/page?q=1#top"}})
    EXPECT_EQ(UIWebPage::resolve("https://a.test/dir/page?q=1#frag", href), want) << href;
}

// The web view's own loading goes through the application's URL loading: real redirects, the
// same cookie jar, a refused redirect kept from the server.
TEST(WebViewOverTheNetwork, FollowsRedirectsAndLinksOfALoopbackServer) {
  LoopbackServer server;
  auto recorder = std::make_shared<WebRecorder>();
  recorder->refuse = "fbconnect:";
  auto web = UIWebView::create(CGRectMake(0, 0, 400, 300));
  web->setDelegate(recorder);
  // Waits until the recorder holds that many calls in total, counted since it was last cleared.
  // The limit on rounds turns a missing answer into a failed check instead of a hang.
  const auto settleFor = [&](std::size_t calls) {
    for (int i = 0; i < 500 && recorder->calls.size() < calls; ++i) NSRunLoop::mainRunLoop().runOnce(0.02);
  };

  web->loadRequest(server.url("/redirect?to=/html"));
  settleFor(4);
  EXPECT_EQ(recorder->calls, (std::vector<std::string>{"should:" + server.url("/redirect?to=/html") + ":5", "start",
                                                       "should:" + server.url("/html") + ":5", "finish:Loopback"}));
  web->clickLink(0);
  // Four calls from the first load and three from the link.
  settleFor(7);
  EXPECT_EQ(recorder->calls[4], "should:" + server.url("/echo") + ":0");
  EXPECT_EQ(recorder->calls.back(), "finish:");
  EXPECT_EQ(web->page().text.rfind("GET /echo", 0), 0u) << web->page().text;

  recorder->calls.clear();
  web->loadRequest(server.url("/setcookie?c=1"));
  settleFor(3);
  EXPECT_EQ(NSHTTPCookieStorage::sharedHTTPCookieStorage()->cookiesForURL(NSURL::URLWithString(server.url("/"))).size(), 1u);
  // The cookie storage is shared by the whole process, so it is emptied for the tests that follow.
  for (const auto& c : NSHTTPCookieStorage::sharedHTTPCookieStorage()->cookies())
    NSHTTPCookieStorage::sharedHTTPCookieStorage()->deleteCookie(c);

  recorder->calls.clear();
  // The escaped %23 and %3D reach the delegate as "#" and "=" in the redirect's address.
  web->loadRequest(server.url("/redirect?to=fbconnect://success%23access_token%3DT"));
  settleFor(4);
  EXPECT_EQ(recorder->calls, (std::vector<std::string>{"should:" + server.url("/redirect?to=fbconnect://success%23access_token%3DT") + ":5",
                                                       "start", "should:fbconnect://success#access_token=T:5",
                                                       "fail:WebKitErrorDomain:102"}));
  NSRunLoop::mainRunLoop().cancelAll();
}
