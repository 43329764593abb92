/*
 * Sends real requests through NSURLConnection to a server on the loopback address and checks what
 * the delegate is told, in what order and on which thread. The usual path is that `request` builds
 * a request, `load` starts it and turns the main run loop until the delegate has heard of an end
 * or a failure, and the test then compares the recorded calls with an exact list. Tests of
 * cancelling start connections directly instead, because they expect no end to be reported. The
 * main loop, the cookie storage, the shared cache and the environment belong to the whole process,
 * so what one test leaves in them can reach the next.
 */
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "../netsupport/LoopbackServer.h"
#include "NSHTTPCookieStorage.h"
#include "NSRunLoop.h"
#include "NSURLCache.h"
#include "NSURLConnection.h"

namespace {
// Writes down what the connection tells it, in order, and whether each call came on the main
// thread.
class Recorder : public NSURLConnectionDelegate {
 public:
  // One short entry a call, such as "redirect:302->/echo:GET", "response:200", "data", "finish" or
  // "fail:NSURLErrorDomain:-1001", so that a whole exchange can be compared as one list.
  std::vector<std::string> calls;
  std::string body;
  Ref<NSHTTPURLResponse> response;
  Ref<NSError> error;
  bool offMain = false;
  bool done = false;
  bool refuseRedirects = false;

  // Returning the request follows the redirect and returning null refuses it. The entry takes the
  // status from the redirect's answer but the path and method from the request proposed next, so a
  // change from POST to GET shows here.
  Ref<NSURLRequest> connection_willSendRequest_redirectResponse(NSURLConnection*, const Ref<NSURLRequest>& request,
                                                                const Ref<NSHTTPURLResponse>& redirect) override {
    note("redirect:" + std::to_string(redirect->statusCode()) + "->" + request->URL()->path() + ":" +
         request->HTTPMethod());
    return refuseRedirects ? nullptr : request;
  }
  void connection_didReceiveResponse(NSURLConnection*, const Ref<NSHTTPURLResponse>& r) override {
    response = r;
    note("response:" + std::to_string(r->statusCode()));
  }
  void connection_didReceiveData(NSURLConnection*, const Data& data) override {
    // Neighbouring pieces count as one "data", since how a body is split in transit is not fixed
    // and would make the expected lists unstable. The bytes of every piece are still appended.
    if (calls.empty() || calls.back() != "data") note("data");
    body.append(data.begin(), data.end());
  }
  void connectionDidFinishLoading(NSURLConnection*) override {
    note("finish");
    // Finishing and failing both set this flag, as it is what `load` waits for; a new way of
    // ending that left it false would cost the full ten seconds and fail the test.
    done = true;
  }
  void connection_didFailWithError(NSURLConnection*, const Ref<NSError>& e) override {
    error = e;
    note("fail:" + e->domain() + ":" + std::to_string(e->code()));
    done = true;
  }

 private:
  void note(std::string call) {
    // Once true it stays true, so a single call off the main thread is caught even when later ones
    // arrive on the right one.
    offMain = offMain || !NSRunLoop::isMainThread();
    calls.push_back(std::move(call));
  }
};

// Turns the main loop (real time) until the condition holds or ten seconds pass.
bool runUntil(const std::function<bool()>& condition) {
  // The steady clock keeps the limit right if the system time is changed. The condition is tested
  // first, so one that already holds returns true without a turn of the loop.
  const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!condition()) {
    if (std::chrono::steady_clock::now() > limit) return false;
    NSRunLoop::mainRunLoop().runOnce(0.02);
  }
  return true;
}

Ref<NSURLRequest> request(const std::string& url, double timeout = NSURLRequest::kDefaultTimeout) {
  return NSURLRequest::requestWithURL_cachePolicy_timeoutInterval(NSURL::URLWithString(url),
                                                                  NSURLRequestReloadIgnoringLocalCacheData, timeout);
}

// The redirect choice is set before the connection starts, so it is in place for the first
// redirect. The checks do not stop the test: after a time-out the recorder still comes back, with
// its response and error null if no call set them, which is why tests assert the error before
// reading it.
std::shared_ptr<Recorder> load(const Ref<NSURLRequest>& r, bool refuseRedirects = false) {
  auto recorder = std::make_shared<Recorder>();
  recorder->refuseRedirects = refuseRedirects;
  NSURLConnection::connectionWithRequest_delegate(r, recorder);
  EXPECT_TRUE(runUntil([&] { return recorder->done; })) << r->URL()->absoluteString();
  EXPECT_FALSE(recorder->offMain);
  return recorder;
}

class URLConnection : public ::testing::Test {
 protected:
  // gtest runs this before it destroys the fixture's members, so the main loop is cleared while
  // the server still exists.
  void TearDown() override { NSRunLoop::mainRunLoop().cancelAll(); }
  LoopbackServer server;
};
}  // namespace

TEST(URL, ReadsItsPartsAndRefusesWhatIsNoAddress) {
  struct Case {
    const char* text;
    const char* scheme;
    const char* host;
    // 0 when the address names no port; the scheme's usual port is not filled in.
    int port;
    const char* path;
    const char* query;
    const char* fragment;
  };
  // The second row shows what is normalised: "HTTPS" is read as "https", while "Graph.test" keeps
  // its capital and the full text stays as given. In the third, everything after # is the
  // fragment, so the query is empty despite its & and = signs.
  const Case cases[] = {
      {"http://example.test/appnews/?feed=rss2", "http", "example.test", 0, "/appnews/", "feed=rss2", ""},
      {"HTTPS://Graph.test:8443/me?format=json#x", "https", "Graph.test", 8443, "/me", "format=json", "x"},
      {"fbconnect://success#access_token=T&expires_in=3600", "fbconnect", "success", 0, "", "",
       "access_token=T&expires_in=3600"},
      {"fbconnect://cancel?error_code=190&error_msg=x", "fbconnect", "cancel", 0, "", "error_code=190&error_msg=x", ""},
  };
  for (const Case& c : cases) {
    const auto url = NSURL::URLWithString(c.text);
    ASSERT_TRUE(url) << c.text;
    EXPECT_EQ(url->absoluteString(), c.text);
    EXPECT_EQ(url->scheme(), c.scheme) << c.text;
    EXPECT_EQ(url->host(), c.host) << c.text;
    EXPECT_EQ(url->port(), c.port) << c.text;
    EXPECT_EQ(url->path(), c.path) << c.text;
    EXPECT_EQ(url->query(), c.query) << c.text;
    EXPECT_EQ(url->fragment(), c.fragment) << c.text;
  }
  for (const char* bad : {"", "no scheme here", "/relative/path", "http://a b.test/", "http://a.test/\n", "http://[::1"})
    EXPECT_FALSE(NSURL::URLWithString(bad)) << bad;
  const auto base = NSURL::URLWithString("https://a.test/dir/page?q=1");
  // "other" replaces the last segment, "page", and drops the base's query; "//b.test/x" keeps only
  // the scheme; an address with its own scheme ignores the base.
  EXPECT_EQ(NSURL::URLWithString_relativeToURL("other", base)->absoluteString(), "https://a.test/dir/other");
  EXPECT_EQ(NSURL::URLWithString_relativeToURL("//b.test/x", base)->absoluteString(), "https://b.test/x");
  EXPECT_EQ(NSURL::URLWithString_relativeToURL("fbconnect://success#t=1", base)->absoluteString(),
            "fbconnect://success#t=1");
}

TEST_F(URLConnection, GetAndPostCarryHeadersAndBodyAndAnswerInOrderOnTheMainLoop) {
  auto get = request(server.url("/echo?x=1"));
  get->setValue_forHTTPHeaderField("FacebookConnect", "User-Agent");
  auto r = load(get);
  EXPECT_EQ(r->calls, (std::vector<std::string>{"response:200", "data", "finish"}));
  EXPECT_NE(r->body.find("GET /echo?x=1\n"), std::string::npos) << r->body;
  EXPECT_NE(r->body.find("User-Agent: FacebookConnect\n"), std::string::npos) << r->body;
  // Header names are found in any case: the server sent "ETag".
  EXPECT_EQ(r->response->valueForHTTPHeaderField("Etag"), "\"v1\"");
  EXPECT_EQ(r->response->allHeaderFields().count("etag"), 1u);
  EXPECT_EQ(r->response->URL()->path(), "/echo");

  auto post = request(server.url("/echo"));
  post->setHTTPMethod("POST");
  post->setValue_forHTTPHeaderField("application/x-www-form-urlencoded", "Content-Type");
  const std::string form = "gamekit_match_id=1234&x=%20";
  post->setHTTPBody(Data(form.begin(), form.end()));
  r = load(post);
  EXPECT_EQ(r->calls.back(), "finish");
  EXPECT_NE(r->body.find("POST /echo\n"), std::string::npos) << r->body;
  EXPECT_NE(r->body.find("Content-Type: application/x-www-form-urlencoded\n"), std::string::npos);
  // The echo ends with the request's body, so its last 27 characters must equal the form, with %20
  // arriving as sent and not decoded.
  EXPECT_EQ(r->body.substr(r->body.size() - form.size()), form);

  // An error status is an answer, not a failure.
  r = load(request(server.url("/status?code=500")));
  EXPECT_EQ(r->calls, (std::vector<std::string>{"response:500", "data", "finish"}));
  EXPECT_EQ(r->body, "status 500");
}

TEST_F(URLConnection, RedirectsAreHandedToTheDelegateOneByOne) {
  // The innermost ? and = are written %3F and %3D so that they stay part of the last target; the
  // final address must have them back, as the query end=1.
  const std::string twice = server.url("/redirect?to=" + server.url("/redirect?to=/echo%3Fend%3D1"));
  auto r = load(request(twice));
  EXPECT_EQ(r->calls, (std::vector<std::string>{"redirect:302->/redirect:GET", "redirect:302->/echo:GET", "response:200",
                                                "data", "finish"}));
  EXPECT_NE(r->body.find("GET /echo?end=1"), std::string::npos);
  EXPECT_EQ(r->response->URL()->query(), "end=1");

  // Refused: the redirect's own answer is the final one, and the target is never asked for.
  r = load(request(server.url("/redirect?to=fbconnect://success%23access_token%3DT")), true);
  EXPECT_EQ(r->calls, (std::vector<std::string>{"redirect:302->:GET", "response:302", "data", "finish"}));
  EXPECT_EQ(r->response->valueForHTTPHeaderField("location"), "fbconnect://success#access_token=T");
  EXPECT_EQ(r->body, "moved");

  // A 303 after a POST goes on as a GET; a 307 keeps the method and the body.
  for (auto [code, method] : {std::pair{"303", "GET"}, std::pair{"307", "POST"}}) {
    auto post = request(server.url(std::string("/redirect?code=") + code + "&to=/echo"));
    post->setHTTPMethod("POST");
    post->setHTTPBody(Data{'a', 'b'});
    r = load(post);
    // The recorded call shows the method offered to the delegate, and the echoed request line
    // below shows the one really sent.
    EXPECT_EQ(r->calls.front(), std::string("redirect:") + code + "->/echo:" + method);
    EXPECT_NE(r->body.find(std::string(method) + " /echo\n"), std::string::npos) << r->body;
  }
}

TEST_F(URLConnection, FailuresAreReportedAndHostileServersNeverCrash) {
  struct Case {
    std::string url;
    // Each is shorter than the ten seconds `load` waits, so the failure has to come from the
    // connection and not from the helper giving up.
    double timeout;
    std::int64_t code;  // 0: any failure
  };
  const std::vector<Case> cases = {
      {"http://127.0.0.1:1/", 5, -1004},                  // nothing listens there
      {server.url("/hang"), 0.3, -1001},                  // no answer within the time-out
      {"fbauth://authorize?x=1", 5, -1002},               // not a web address
      {server.url("/loop"), 5, -1007},                    // a redirect loop ends
      {server.url("/garbage"), 5, 0},
      {server.url("/hugeheader"), 5, 0},
      {server.url("/cut"), 5, -1005},
  };
  for (const Case& c : cases) {
    auto r = load(request(c.url, c.timeout));
    ASSERT_TRUE(r->error) << c.url;
    EXPECT_EQ(r->error->domain(), "NSURLErrorDomain") << c.url;
    if (c.code) {
      EXPECT_EQ(r->error->code(), c.code) << c.url;
    }
    // Searching back from position 0 matches only at the start of the entry. Only the last call is
    // checked, because a failure may follow others: the redirect loop, for one, can record its
    // redirects first.
    EXPECT_EQ(r->calls.back().rfind("fail:", 0), 0u) << c.url;
  }
}

TEST_F(URLConnection, AHeaderWithALineBreakIsRefusedBeforeAnythingIsSent) {
  // Each pair is value, then name, in the order the setter takes them. The last needs its length
  // of 15 spelled out, since a plain C string would end at the zero byte and leave just "x".
  const std::pair<std::string, std::string> headers[] = {{"x\r\nX-Injected: 1", "User-Agent"},
                                                         {"x\nGET /echo?second=1", "User-Agent"},
                                                         {"x", "X-A\r\nX-Injected"},
                                                         {std::string("x\0X-Injected: 1", 15), "User-Agent"}};
  for (const auto& [value, name] : headers) {
    auto get = request(server.url("/echo?first=1"));
    get->setValue_forHTTPHeaderField(value, name);
    auto r = load(get);
    ASSERT_TRUE(r->error) << name;
    EXPECT_EQ(r->error->domain(), "NSURLErrorDomain");
    EXPECT_EQ(r->error->code(), -1000);
    EXPECT_EQ(r->calls.size(), 1u) << "only the failure";
    EXPECT_EQ(r->body.find("X-Injected"), std::string::npos);
  }
}

TEST_F(URLConnection, ACancelledConnectionTellsItsDelegateNothingMore) {
  auto cancelled = std::make_shared<Recorder>();
  auto connection = NSURLConnection::connectionWithRequest_delegate(request(server.url("/hang")), cancelled);
  auto early = std::make_shared<Recorder>();
  auto quick = NSURLConnection::connectionWithRequest_delegate(request(server.url("/echo")), early);
  quick->cancel();  // before any answer was delivered
  connection->cancel();
  // Loading something else turns the loop for a whole exchange, which gives any late call to the
  // two cancelled delegates time to arrive before they are checked.
  auto later = load(request(server.url("/echo")));
  EXPECT_EQ(later->calls.back(), "finish");
  NSRunLoop::mainRunLoop().runOnce(0.05);
  EXPECT_TRUE(cancelled->calls.empty());
  EXPECT_TRUE(early->calls.empty());
  // Only the connection itself holds the delegate while it runs; cancelled, it lets go.
  EXPECT_EQ(cancelled.use_count(), 1);

  // A delegate held by nothing but its connection may cancel from inside its own call.
  struct SelfCancelling : NSURLConnectionDelegate {
    // Points outside the delegate, because the test must still read the flag after the delegate is
    // gone.
    bool* done;
    std::string seen;
    explicit SelfCancelling(bool* d) : done(d) {}
    void connection_didReceiveResponse(NSURLConnection* c, const Ref<NSHTTPURLResponse>&) override {
      // This drops the connection's lasting hold on the delegate, so the code making the call
      // needs a reference of its own until the call returns.
      c->cancel();
      seen = "response";  // still alive here
      *done = true;
    }
  };
  bool done = false;
  NSURLConnection::connectionWithRequest_delegate(request(server.url("/echo")), std::make_shared<SelfCancelling>(&done));
  EXPECT_TRUE(runUntil([&] { return done; }));
}

// A screen made before the first request and freed at exit cancels its request from its
// destructor, after the end of main: a game quit in its first second, with the news check
// still under way, ends cleanly.
TEST_F(URLConnection, AConnectionCancelledAtExitByAnObjectMadeBeforeItEndsCleanly) {
  // The exit happens in a child process. Statics are destroyed in reverse order of construction,
  // so any that the request creates after `screen` are already gone when the destructor cancels.
  EXPECT_EXIT(
      {
        struct Screen {
          Ref<NSURLConnection> news;
          ~Screen() {
            if (news) news->cancel();
          }
        };
        static Screen screen;
        screen.news = NSURLConnection::connectionWithRequest_delegate(request(server.url("/hang")),
                                                                      std::make_shared<Recorder>());
        std::exit(0);
      },
      ::testing::ExitedWithCode(0), "");
}

TEST_F(URLConnection, CookiesAreKeptSentAndDeletedByAddress) {
  auto storage = NSHTTPCookieStorage::sharedHTTPCookieStorage();
  load(request(server.url("/setcookie?session=abc&other=1")));
  const auto url = NSURL::URLWithString(server.url("/"));
  auto cookies = storage->cookiesForURL(url);
  ASSERT_EQ(cookies.size(), 2u);
  EXPECT_TRUE(storage->cookiesForURL(NSURL::URLWithString("http://elsewhere.test/")).empty());
  EXPECT_NE(load(request(server.url("/echo")))->body.find("session=abc"), std::string::npos);
  // Besides testing deletion, this empties the shared storage of the session, which the last
  // request confirms by what the server receives.
  for (const auto& cookie : cookies) storage->deleteCookie(cookie);
  EXPECT_TRUE(storage->cookiesForURL(url).empty());
  EXPECT_EQ(load(request(server.url("/echo")))->body.find("session=abc"), std::string::npos);
}

TEST(URLCache, TheSharedCacheCanBeReplacedAndEmptied) {
  NSURLCache::setSharedURLCache(NSURLCache::initWithMemoryCapacity_diskCapacity_diskPath(0, 0, ""));
  NSURLCache::sharedURLCache()->removeAllCachedResponses();
  EXPECT_EQ(NSURLCache::sharedURLCache()->memoryCapacity(), 0u);
  EXPECT_EQ(NSURLCache::sharedURLCache()->diskCapacity(), 0u);
}

TEST(HTTPSConnection, TrustsOnlyTheCertificateItIsGiven) {
  LoopbackServer tls(true);
  auto r = load(request(tls.url("/echo", true)));
  EXPECT_EQ(r->calls, (std::vector<std::string>{"response:200", "data", "finish"}));
  // Without the test's authority the same server is refused: verification is never off.
  unsetenv("VORLIX_CA_FILE");
  // The order matters: the first load needs the variable still set, and its removal must count for
  // the very next request in the same process.
  r = load(request(tls.url("/echo", true)));
  ASSERT_TRUE(r->error);
  // Either code will do: -1202 is an untrusted certificate, -1200 a secure connection that could
  // not be made.
  EXPECT_TRUE(r->error->code() == -1202 || r->error->code() == -1200) << r->error->code();
  // This test does not use the fixture, so it clears the main loop itself.
  NSRunLoop::mainRunLoop().cancelAll();
}
