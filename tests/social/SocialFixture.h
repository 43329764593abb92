#pragma once
// Two loopback servers standing in for the social network: one over TLS (Graph, REST and the
// dialog pages) and one over plain HTTP (the login host, the Twitter interface), named in a
// host list of the test's own. Each records every request whole and answers from a script.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdlib>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "../netsupport/LoopbackServer.h"
#include "HostList.h"
#include "NSRunLoop.h"

namespace social_test {

struct Recorded {
  std::string method;
  std::string path;                // without the query
  std::set<std::string> query;     // "key=value" pairs as sent, in any order
  std::map<std::string, std::string> headers;
  std::string body;
};

class SocialServer {
 public:
  explicit SocialServer(bool tls)
      : server_(tls, std::string(VORLIX_TEST_DATA_DIR) + "/../social/social_server.py",
                "--log '@/log' --script '@/script.json'") {}
  std::string host() const { return "127.0.0.1:" + std::to_string(server_.port()); }
  // The same server under its other name (cookies tell hosts apart, not ports).
  std::string namedHost() const { return "localhost:" + std::to_string(server_.port()); }
  // Answers `path` with the code, the body and (for 3xx) the redirect target; drop: closes
  // the connection without answering.
  void reply(const std::string& path, int code, const std::string& body, const std::string& location = "",
             bool drop = false, const std::string& cookie = "") {
    static const char* hex = "0123456789abcdef";
    std::string bytes;
    for (unsigned char c : body) bytes += {hex[c >> 4], hex[c & 15]};
    script_[path] = "{\"code\": " + std::to_string(code) + ", \"hex\": \"" + bytes + "\", \"location\": \"" +
                    location + "\", \"cookie\": \"" + cookie + "\", \"drop\": " + (drop ? "true" : "false") + "}";
    std::string text = "{";
    for (const auto& [p, r] : script_) text += (text.size() > 1 ? ", \"" : "\"") + p + "\": " + r;
    std::ofstream(server_.folder() + "/script.json") << text << "}";
  }
  std::vector<Recorded> requests() const {
    std::ifstream in(server_.folder() + "/log", std::ios::binary);
    std::vector<Recorded> out;
    std::size_t length = 0;
    while (in >> length) {
      in.get();
      std::string record(length, '\0');
      in.read(record.data(), static_cast<std::streamsize>(length));
      const std::size_t split = record.find("\n\n");
      std::istringstream head(record.substr(0, split));
      Recorded r;
      std::string target, line;
      head >> r.method >> target;
      std::getline(head, line);
      while (std::getline(head, line)) {
        const std::size_t colon = line.find(": ");
        if (colon != std::string::npos) r.headers[line.substr(0, colon)] = line.substr(colon + 2);
      }
      r.body = record.substr(split + 2);
      const std::size_t q = target.find('?');
      r.path = target.substr(0, q);
      if (q != std::string::npos) {
        std::string query = target.substr(q + 1);
        for (std::size_t at = 0; at <= query.size();) {
          std::size_t end = query.find('&', at);
          if (end == std::string::npos) end = query.size();
          if (end > at) r.query.insert(query.substr(at, end - at));
          at = end + 1;
        }
      }
      out.push_back(std::move(r));
    }
    return out;
  }

 private:
  LoopbackServer server_;
  std::map<std::string, std::string> script_;
};

// Turns the main loop (real time) until the condition holds or ten seconds pass.
inline bool runUntil(const std::function<bool()>& condition) {
  const auto limit = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (!condition()) {
    if (std::chrono::steady_clock::now() > limit) return false;
    NSRunLoop::mainRunLoop().runOnce(0.02);
  }
  return true;
}

// Turns the main loop for a short real time, for checking that nothing (more) arrives.
inline void settle(double seconds = 0.3) {
  const auto limit = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (std::chrono::steady_clock::now() < limit) NSRunLoop::mainRunLoop().runOnce(0.02);
}

// A host list of the test's own naming the two servers, in place while it lives.
class HostsFile {
 public:
  HostsFile(const SocialServer* secure, const SocialServer& plain) {
    // One file per test process: ctest runs several at once.
    path_ = std::string(::testing::TempDir()) + "/social-hosts-" + std::to_string(getpid()) + ".plist";
    const std::string secureHost = secure ? secure->host() : "127.0.0.1:9";
    std::ofstream(path_) << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
                         << entry("facebookGraph", secureHost) << entry("facebookREST", secureHost)
                         << entry("facebookDialog", secureHost) << entry("facebookLogin", plain.namedHost())
                         << entry("facebookWeb", plain.namedHost()) << entry("twitterAPI", plain.host())
                         << entry("gameSite", "play.vorlix.example") << entry("shortLinkSite", "go.vorlix.example")
                         << "</dict></plist>";
    setenv("VORLIX_HOSTS_FILE", path_.c_str(), 1);
    HostList::reload();
  }
  ~HostsFile() {
    std::remove(path_.c_str());
    unsetenv("VORLIX_HOSTS_FILE");
    HostList::reload();
  }
  HostsFile(const HostsFile&) = delete;
  HostsFile& operator=(const HostsFile&) = delete;

 private:
  static std::string entry(const std::string& key, const std::string& value) {
    return "<key>" + key + "</key><string>" + value + "</string>";
  }
  std::string path_;
};

class SocialFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    secure = std::make_unique<SocialServer>(true);
    plain = std::make_unique<SocialServer>(false);
    hosts = std::make_unique<HostsFile>(secure.get(), *plain);
  }
  void TearDown() override {
    hosts.reset();
    plain.reset();
    secure.reset();
  }

  std::unique_ptr<SocialServer> secure;
  std::unique_ptr<SocialServer> plain;
  std::unique_ptr<HostsFile> hosts;
};

}  // namespace social_test
