/*
 * Checks how a request's parameters become a query and a multipart body, and how a reply becomes a
 * value, an error or raw bytes. The first tests call those conversions directly, with no network.
 * The later ones script a reply on the fixture's secure server, then let run connect a request and
 * turn the loop until the Listener says it is done. A reply must therefore be scripted before run
 * is called, and the Listener's record of calls shows the order in which the delegate hears of
 * loading, response, raw bytes and result.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SocialFixture.h"
#include "social/FBRequest.h"

using social_test::runUntil;

namespace {
// Copies byte for byte in both directions without checking any encoding, so that bodies that are
// not valid UTF-8 pass through unchanged.
std::string text(const Data& d) { return std::string(d.begin(), d.end()); }
Data bytes(const std::string& s) { return Data(s.begin(), s.end()); }

// Writes down every call in order.
class Listener : public FBRequestDelegate {
 public:
  std::vector<std::string> calls;
  Value result;
  Ref<NSError> error;
  std::string raw;
  // The answer of handlesResults; run sets it before connecting.
  bool wantsResults = true;
  // Ends the wait in run, so it has to be set by the last call that a request makes, whichever
  // that is.
  bool done = false;

  void requestLoading(FBRequest*) override { calls.push_back("loading"); }
  void request_didReceiveResponse(FBRequest*, const Ref<NSHTTPURLResponse>& r) override {
    calls.push_back("response:" + std::to_string(r->statusCode()));
  }
  void request_didFailWithError(FBRequest*, const Ref<NSError>& e) override {
    calls.push_back("fail:" + e->domain() + ":" + std::to_string(e->code()));
    error = e;
    done = true;
  }
  void request_didLoad(FBRequest*, const Value& v) override {
    calls.push_back("load");
    result = v;
    done = true;
  }
  void request_didLoadRawResponse(FBRequest*, const Data& d) override {
    calls.push_back("raw");
    raw = text(d);
    // The raw bytes come before the parsed result. They end the wait only when no result is to
    // follow; otherwise run would return before load or fail was heard.
    if (!wantsResults) done = true;
  }
  bool handlesResults() const override { return wantsResults; }
};
}  // namespace

// A base that already has a question mark is continued with an ampersand. Without parameters the
// question mark still stands at the end. The key "a b" keeps its space while its value is escaped,
// and text is escaped per UTF-8 byte, so one accented letter gives %C3%A9.
TEST(FBRequest, SerializesTheQueryEscapingValuesOnly) {
  struct Case {
    std::string base;
    Dictionary params;
    std::string url;
  };
  const std::vector<Case> cases = {
      {"https://g.example/me", {{"format", "json"}}, "https://g.example/me?format=json"},
      {"https://g.example/me?x=1", {{"format", "json"}}, "https://g.example/me?x=1&format=json"},
      {"https://g.example/me", {}, "https://g.example/me?"},
      {"https://g.example/me", {{"a b", "x &y"}}, "https://g.example/me?a b=x%20%26y"},
      {"https://g.example/me", {{"k", "!*'();:@&=+$,/?%#[]"}},
       "https://g.example/me?k=%21%2A%27%28%29%3B%3A%40%26%3D%2B%24%2C%2F%3F%25%23%5B%5D"},
      {"https://g.example/me", {{"w", "caf\xC3\xA9-._~"}}, "https://g.example/me?w=caf%C3%A9-._~"},
      // A file is never put in a query.
      {"https://g.example/me", {{"f", Data{1, 2}}, {"k", "v"}}, "https://g.example/me?k=v"},
  };
  for (const Case& c : cases) EXPECT_EQ(FBRequest::serializeURL_params(c.base, c.params), c.url) << c.url;
}

// Every part is followed by a plain delimiter line, the last one too, so the body ends in the
// boundary and a line break without the two extra dashes. A Data value becomes a part with a
// filename in place of a name.
TEST(FBRequest, PostBodyHasNoClosingDelimiter) {
  const std::string b = FBRequest::kBoundary;
  auto request = FBRequest::getRequestWithParams_httpMethod_delegate_requestURL(
      {{"x", "1"}, {"y", "two words"}, {"z", Data{'P', 'N', 'G'}}}, "POST", {}, "https://g.example/me/feed");
  EXPECT_EQ(text(request->generatePostBody()),
            "--" + b + "\r\n" + "Content-Disposition: form-data; name=\"x\"\r\n\r\n1\r\n--" + b + "\r\n" +
                "Content-Disposition: form-data; name=\"y\"\r\n\r\ntwo words\r\n--" + b + "\r\n" +
                "Content-Disposition: form-data; filename=\"z\"\r\nContent-Type: content/unknown\r\n\r\nPNG\r\n--" + b +
                "\r\n");
  // Without parameters only the opening delimiter line is left.
  auto empty = FBRequest::getRequestWithParams_httpMethod_delegate_requestURL({}, "POST", {}, "https://g.example/");
  EXPECT_EQ(text(empty->generatePostBody()), "--" + b + "\r\n");
}

// A result and an error do not exclude each other: a reply with error_reason or error_msg gives
// error 10000 and still returns its map, while error and error_code return nothing.
TEST(FBRequest, MapsRepliesToResultsAndErrors) {
  struct Case {
    std::string body;
    // -1 can mark the absence of an error because 0 is a real outcome: the text "abc" as
    // error_code reads as 0.
    int code;          // -1: no error
    std::string kind;  // "map", "list", "none"
  };
  // The bare words count only when they are the whole body: "true" becomes a map, " true" with a
  // leading space does not. Error keys are looked for at the top level alone, so a list holding an
  // error is an ordinary list. Text that is not JSON gives neither a value nor an error.
  const std::vector<Case> cases = {
      {"true", -1, "map"},
      {"false", 10000, "none"},
      {"{\"id\": \"1234\"}", -1, "map"},
      {"{\"error\": {\"message\": \"x\"}}", 10000, "none"},
      {"{\"error_code\": \"190\", \"error_msg\": \"x\"}", 190, "none"},
      {"{\"error_code\": 4}", 4, "none"},
      {"{\"error_code\": \"abc\"}", 0, "none"},
      // Values without an integer reading must not break the mapping.
      {"{\"error_code\": null}", 10000, "none"},
      {"{\"error_code\": [1]}", 10000, "none"},
      {"{\"error_code\": {\"a\": 1}}", 10000, "none"},
      {"{\"error_reason\": \"y\", \"id\": \"1\"}", 10000, "map"},
      {"{\"error_msg\": \"y\"}", 10000, "map"},
      {"[{\"error\": 1}]", -1, "list"},
      {"not json", -1, "none"},
      {" true", -1, "none"},
      {"\xFF\xFE{}", -1, "none"},
  };
  for (const Case& c : cases) {
    // Fresh for each case, so an error from an earlier reply cannot be taken for this one's.
    Ref<NSError> error;
    const Value result = FBRequest::parseJsonResponse(bytes(c.body), &error);
    EXPECT_EQ(error ? static_cast<int>(error->code()) : -1, c.code) << c.body;
    if (error) {
      EXPECT_EQ(error->domain(), "facebookErrDomain");
    }
    EXPECT_EQ(result.isDictionary() ? "map" : result.isArray() ? "list" : "none", c.kind) << c.body;
  }
  Ref<NSError> error;
  // The bare word is wrapped as a map with the key "result". The error pointer may be null here.
  EXPECT_EQ(FBRequest::parseJsonResponse(bytes("true"), nullptr)["result"].string(), "true");
  FBRequest::parseJsonResponse(bytes("false"), &error);
  EXPECT_EQ(error->userInfo().at("error_msg").string(), "This operation can not be completed");
}

class FBRequestLoopback : public social_test::SocialFixture {
 protected:
  // Sends one request to the scripted server and returns what its delegate heard. A timeout is
  // reported as a failure but does not stop the test, so the checks after it still run on whatever
  // was recorded.
  std::shared_ptr<Listener> run(const std::string& path, const std::string& method, Dictionary params,
                                bool wantsResults = true) {
    auto listener = std::make_shared<Listener>();
    listener->wantsResults = wantsResults;
    request = FBRequest::getRequestWithParams_httpMethod_delegate_requestURL(
        std::move(params), method, listener, "https://" + secure->host() + path);
    request->connect();
    EXPECT_TRUE(runUntil([&] { return listener->done; })) << path;
    EXPECT_FALSE(request->loading());
    return listener;
  }
  // Kept beyond run so that a test can still question the finished request; the next run replaces
  // it.
  Ref<FBRequest> request;
};

// A POST carries its parameters twice, escaped in the query and unescaped in the body.
TEST_F(FBRequestLoopback, PostsTheParametersInQueryAndBody) {
  secure->reply("/me/feed", 200, "{\"id\": \"9\"}");
  auto listener = run("/me/feed", "POST", {{"type", "post"}, {"link", "http://x.example/words/WELD"}});
  EXPECT_EQ(listener->calls, (std::vector<std::string>{"loading", "response:200", "raw", "load"}));
  EXPECT_EQ(listener->result["id"].string(), "9");
  const auto sent = secure->requests();
  ASSERT_EQ(sent.size(), 1u);
  EXPECT_EQ(sent[0].method, "POST");
  // Compared as a set, so the order of the parameters in the address does not matter.
  EXPECT_EQ(sent[0].query, (std::set<std::string>{"type=post", "link=http%3A%2F%2Fx.example%2Fwords%2FWELD"}));
  EXPECT_EQ(sent[0].headers.at("User-Agent"), "FacebookConnect");
  EXPECT_EQ(sent[0].headers.at("Content-Type"), std::string("multipart/form-data; boundary=") + FBRequest::kBoundary);
  // Building the body again after sending must give the same bytes as the server received.
  EXPECT_EQ(sent[0].body, text(request->generatePostBody()));
}

TEST_F(FBRequestLoopback, DeliversRawBytesErrorsAndTransportFailures) {
  secure->reply("/notjson", 200, "<html>no</html>");
  // A body that cannot be parsed is no failure: it arrives through load as plain Data.
  EXPECT_EQ(run("/notjson", "GET", {})->result.data(), bytes("<html>no</html>"));
  secure->reply("/latin", 200, "caf\xE9");
  EXPECT_EQ(run("/latin", "GET", {})->result.data(), bytes("caf\xE9"));
  secure->reply("/err", 500, "{\"error_code\": 190}");
  // The code comes from the body's error_code, not from the HTTP status 500.
  EXPECT_EQ(run("/err", "GET", {})->calls.back(), "fail:facebookErrDomain:190");
  secure->reply("/drop", 200, "", "", true);
  const auto dropped = run("/drop", "GET", {});
  // rfind at position 0 tests the prefix only, which leaves the exact transport code open.
  EXPECT_EQ(dropped->calls.back().rfind("fail:NSURLErrorDomain:", 0), 0u) << dropped->calls.back();
  // A delegate that takes only raw bytes gets nothing parsed.
  secure->reply("/raw", 200, "false");
  const auto rawOnly = run("/raw", "GET", {}, false);
  // Parsing "false" would have given error 10000, so a list without any fail entry shows that the
  // body was left unparsed.
  EXPECT_EQ(rawOnly->calls, (std::vector<std::string>{"loading", "response:200", "raw"}));
}
