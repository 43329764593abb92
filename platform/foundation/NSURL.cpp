#include "NSURL.h"

#include <curl/curl.h>

#include <algorithm>
#include <cctype>
#include <memory>

namespace {
struct UrlHandle {
  void operator()(CURLU* u) const { curl_url_cleanup(u); }
};

std::string part(CURLU* url, CURLUPart which) {
  char* text = nullptr;
  if (curl_url_get(url, which, &text, 0) != CURLUE_OK || !text) return {};
  std::string out = text;
  curl_free(text);
  return out;
}

// The parse is strict about what an address may hold: control bytes and spaces never reach
// a request or another program.
bool plausible(const std::string& text) {
  return !text.empty() && std::none_of(text.begin(), text.end(), [](unsigned char c) { return c <= 0x20 || c == 0x7f; });
}

}  // namespace

Ref<NSURL> NSURL::URLWithString(const std::string& text) { return URLWithString_relativeToURL(text, nullptr); }

// An absolute text is kept as written (libcurl's own form would add a "/" to
// "fbconnect://success#..."); a relative one takes libcurl's resolution against the base.
Ref<NSURL> NSURL::URLWithString_relativeToURL(const std::string& text, const Ref<NSURL>& base) {
  if (!plausible(text)) return nullptr;
  std::unique_ptr<CURLU, UrlHandle> url(curl_url());
  if (!url) return nullptr;
  constexpr unsigned kFlags = CURLU_NON_SUPPORT_SCHEME;
  std::string written = text;
  if (curl_url_set(url.get(), CURLUPART_URL, text.c_str(), kFlags) != CURLUE_OK) {
    if (!base || curl_url_set(url.get(), CURLUPART_URL, base->text_.c_str(), kFlags) != CURLUE_OK ||
        curl_url_set(url.get(), CURLUPART_URL, text.c_str(), kFlags) != CURLUE_OK)
      return nullptr;
    written = part(url.get(), CURLUPART_URL);
  }
  auto out = std::make_shared<NSURL>();
  out->text_ = written;
  out->scheme_ = part(url.get(), CURLUPART_SCHEME);
  std::transform(out->scheme_.begin(), out->scheme_.end(), out->scheme_.begin(),
                 [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
  out->host_ = part(url.get(), CURLUPART_HOST);
  const std::string port = part(url.get(), CURLUPART_PORT);
  out->port_ = port.empty() ? 0 : std::stoi(port);
  out->path_ = part(url.get(), CURLUPART_PATH);
  // libcurl answers "/" for an address without a path; the address itself has none.
  const std::string beforeQuery = written.substr(0, written.find_first_of("?#"));
  if (out->path_ == "/" && (beforeQuery.empty() || beforeQuery.back() != '/')) out->path_.clear();
  out->query_ = part(url.get(), CURLUPART_QUERY);
  out->fragment_ = part(url.get(), CURLUPART_FRAGMENT);
  return out;
}

Ref<NSURL> NSURL::fileURLWithPath(const std::string& path) {
  auto out = std::make_shared<NSURL>();
  out->text_ = "file://" + path;
  out->scheme_ = "file";
  out->path_ = path;
  return out;
}

bool NSURL::isEqual(const NSObject& other) const {
  const auto* url = dynamic_cast<const NSURL*>(&other);
  return url && url->text_ == text_;
}

std::size_t NSURL::hash() const { return std::hash<std::string>()(text_); }
