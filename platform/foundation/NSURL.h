#pragma once
// An address, kept as written and read into its parts by libcurl's URL parser, so a malformed
// or hostile text gives no URL (null) rather than a half-read one. Schemes other than the web's
// ("fbconnect:", "fb123://authorize") are addresses too: the login dialog reads them.
#include <string>

#include "NSObject.h"

class NSURL : public NSObject {
 public:
  // Null when the text is no absolute address (no scheme, bad host, spaces or control bytes).
  static Ref<NSURL> URLWithString(const std::string& text);
  // Null when `text` does not parse against `base`; an absolute `text` stands on its own.
  static Ref<NSURL> URLWithString_relativeToURL(const std::string& text, const Ref<NSURL>& base);
  static Ref<NSURL> fileURLWithPath(const std::string& path);

  // The text as it was given.
  const std::string& absoluteString() const { return text_; }
  // Lower case, without the ':'.
  const std::string& scheme() const { return scheme_; }
  const std::string& host() const { return host_; }
  // 0 when the address names none.
  int port() const { return port_; }
  // Percent escapes kept as written; "" when absent.
  const std::string& path() const { return path_; }
  const std::string& query() const { return query_; }
  const std::string& fragment() const { return fragment_; }
  bool isFileURL() const { return scheme_ == "file"; }
  // http and https: what the URL loading can fetch.
  bool isWebURL() const { return scheme_ == "http" || scheme_ == "https"; }

  std::string className() const override { return "NSURL"; }
  bool isEqual(const NSObject& other) const override;
  std::size_t hash() const override;
  std::string description() const override { return text_; }

 private:
  std::string text_;
  std::string scheme_;
  std::string host_;
  int port_ = 0;
  std::string path_;
  std::string query_;
  std::string fragment_;
};
