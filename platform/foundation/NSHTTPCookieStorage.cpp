/*
 * Reads the shared cookie jar by asking a short-lived curl handle for its text lines and parsing
 * them into cookie objects. Each operation runs inside one helper that prepares libcurl, takes the
 * lock and supplies the handle. Nothing is cached here, so every call sees the jar as it is at
 * that moment.
 */
#include "NSHTTPCookieStorage.h"

#include <memory>
#include <mutex>
#include <sstream>
#include <string>
#include <string_view>

#include "CurlSession.h"

namespace {
// libcurl lists the jar in the Netscape file layout, one cookie per line:
// domain, include-sub-domains, path, secure, expiry, name, value (tab-separated); an
// http-only cookie's domain carries the prefix "#HttpOnly_".
constexpr char kHttpOnly[] = "#HttpOnly_";

// Keeps the raw line beside the parsed cookie: the raw text puts a cookie back unchanged, expiry
// and http-only prefix included, which the cookie object does not carry.
struct Line {
  std::string text;
  Ref<NSHTTPCookie> cookie;
  bool subDomains = false;
};

struct Handle {
  void operator()(CURL* c) const { curl_easy_cleanup(c); }
};

// Reads and rewrites of the jar happen one at a time.
std::mutex& jarLock() {
  static std::mutex m;
  return m;
}

std::vector<Line> readJar(CURL* curl) {
  std::vector<Line> out;
  curl_slist* list = nullptr;
  if (curl_easy_getinfo(curl, CURLINFO_COOKIELIST, &list) != CURLE_OK) return out;
  for (curl_slist* item = list; item; item = item->next) {
    std::vector<std::string> f;
    std::stringstream in(item->data);
    for (std::string field; std::getline(in, field, '\t');) f.push_back(field);
    if (f.size() < 6) continue;
    // getline yields no field after a trailing tab, so a cookie with an empty value splits into
    // six fields, not seven.
    if (f.size() == 6) f.emplace_back();  // an empty value
    std::string domain = f[0];
    if (domain.rfind(kHttpOnly, 0) == 0) domain.erase(0, sizeof kHttpOnly - 1);
    out.push_back({item->data, std::make_shared<NSHTTPCookie>(f[5], f[6], domain, f[2], f[3] == "TRUE"), f[1] == "TRUE"});
  }
  // The list belongs to the caller of curl_easy_getinfo; the lines were copied into strings above,
  // so it can go now.
  curl_slist_free_all(list);
  return out;
}

bool domainMatches(const Line& line, const std::string& host) {
  std::string domain = line.cookie->domain();
  if (!domain.empty() && domain.front() == '.') domain.erase(0, 1);
  if (host == domain) return true;
  return line.subDomains && host.size() > domain.size() &&
         host.compare(host.size() - domain.size(), domain.size(), domain) == 0 &&
         host[host.size() - domain.size() - 1] == '.';
}

// A prefix counts only at a segment border: "/app" matches "/app" and "/app/x" but not "/apple".
// The last test indexes within the path, since equal lengths were already accepted.
bool pathMatches(std::string_view cookiePath, std::string_view path) {
  if (path.empty()) path = "/";
  if (!path.starts_with(cookiePath)) return false;
  return path.size() == cookiePath.size() || cookiePath.empty() || cookiePath.back() == '/' ||
         path[cookiePath.size()] == '/';
}

// The handle is declared after the guard and so is cleaned up before the lock is released. It may
// be null, which the callback has to check.
template <class F>
auto withJar(F f) {
  CurlSession::ensureInitialised();
  std::lock_guard guard(jarLock());
  std::unique_ptr<CURL, Handle> curl(CurlSession::newHandle());
  return f(curl.get());
}
}  // namespace

Ref<NSHTTPCookieStorage> NSHTTPCookieStorage::sharedHTTPCookieStorage() {
  static const auto storage = std::make_shared<NSHTTPCookieStorage>();
  return storage;
}

std::vector<Ref<NSHTTPCookie>> NSHTTPCookieStorage::cookies() const {
  return withJar([](CURL* curl) {
    std::vector<Ref<NSHTTPCookie>> out;
    if (curl)
      for (auto& line : readJar(curl)) out.push_back(line.cookie);
    return out;
  });
}

std::vector<Ref<NSHTTPCookie>> NSHTTPCookieStorage::cookiesForURL(const Ref<NSURL>& url) const {
  if (!url || !url->isWebURL()) return {};
  return withJar([&](CURL* curl) {
    std::vector<Ref<NSHTTPCookie>> out;
    if (!curl) return out;
    for (auto& line : readJar(curl))
      if (domainMatches(line, url->host()) && pathMatches(line.cookie->path(), url->path()) &&
          (!line.cookie->isSecure() || url->scheme() == "https"))
        out.push_back(line.cookie);
    return out;
  });
}

// libcurl has no call to drop one cookie: the jar is emptied and the others put back.
void NSHTTPCookieStorage::deleteCookie(const Ref<NSHTTPCookie>& cookie) {
  if (!cookie) return;
  withJar([&](CURL* curl) {
    if (!curl) return 0;
    // The lines must be read before the jar is emptied, as they are the only copy. The lock spans
    // both steps, so no other call here sees the jar half filled.
    const auto lines = readJar(curl);
    curl_easy_setopt(curl, CURLOPT_COOKIELIST, "ALL");
    for (const auto& line : lines) {
      const bool same = line.cookie->name() == cookie->name() && line.cookie->domain() == cookie->domain() &&
                        line.cookie->path() == cookie->path();
      if (!same) curl_easy_setopt(curl, CURLOPT_COOKIELIST, line.text.c_str());
    }
    return 0;
  });
}
