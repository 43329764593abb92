#pragma once
// The one list of the addresses the game reaches: the bundle's "Hosts.plist", or the file that
// VORLIX_HOSTS_FILE names (tests point it at loopback servers). Each entry is a host or
// host:port, or a short identifier (a store number, a mail address); the callers fix scheme and
// path, so a list can only move a service, never change what is asked of it.
//
//   HostList::shared().url("makerSite", "http", "/news/")   // "http://www.vorlix.example/news/"
#include <map>
#include <string>

class HostList {
 public:
  static const HostList& shared();
  // Reads the list again (after a test changed VORLIX_HOSTS_FILE).
  static void reload();
  static HostList fromFile(const std::string& path);

  // The entry as written; "" when missing or not a safe host[:port] or identifier (a value
  // with spaces, slashes or control bytes would change the address it is put into).
  std::string value(const std::string& key) const;
  // scheme "://" host[:port] path; "" when the entry is missing.
  std::string url(const std::string& key, const std::string& scheme, const std::string& path = "") const;

 private:
  std::map<std::string, std::string> entries_;
};
