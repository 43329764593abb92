/*
 * Loads a property list of strings into a map, leaving out values with characters outside a small
 * set, and builds URLs from the rest. The shared list is read on first use and kept until reload
 * clears it; the next call to shared then chooses the path afresh.
 */
#include "HostList.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <memory>

#include "NSBundle.h"
#include "NSLog.h"
#include "PropertyListFile.h"

namespace {
// Host names, ports, store numbers and mail addresses need no other characters.
bool safe(const std::string& text) {
  return !text.empty() && std::all_of(text.begin(), text.end(), [](unsigned char c) {
    return std::isalnum(c) || c == '.' || c == '-' || c == '_' || c == ':' || c == '@';
  });
}

std::unique_ptr<HostList>& current() {
  static std::unique_ptr<HostList> list;
  return list;
}

std::string sourcePath() {
  // A variable set to nothing counts as unset, and the bundle's list is used.
  if (const char* path = std::getenv("VORLIX_HOSTS_FILE"); path && *path) return path;
  return NSBundle::mainBundle()->pathForResource_ofType("Hosts", "plist");
}
}  // namespace

HostList HostList::fromFile(const std::string& path) {
  HostList list;
  const Value plist = PropertyListFile::dictionaryWithContentsOfFile(path);
  for (const auto& [key, value] : plist.dictionary()) {
    // Entries that are not text are skipped without a log line.
    if (!key.isString() || !value.isString()) continue;
    if (safe(value.string())) list.entries_[key.string()] = value.string();
    else NSLogMessage("Host list: ignoring the entry " + key.string());
  }
  return list;
}

const HostList& HostList::shared() {
  if (!current()) current() = std::make_unique<HostList>(fromFile(sourcePath()));
  return *current();
}

// This destroys the current list, so a reference taken from shared() earlier must not be used
// afterwards.
void HostList::reload() { current().reset(); }

std::string HostList::value(const std::string& key) const {
  const auto it = entries_.find(key);
  return it == entries_.end() ? std::string() : it->second;
}

std::string HostList::url(const std::string& key, const std::string& scheme, const std::string& path) const {
  const std::string host = value(key);
  return host.empty() ? std::string() : scheme + "://" + host + path;
}
