#pragma once
// A coder that records the keys an object writes and the kind of each, in order: 'i' integer,
// 'b' bool, 'f' float, 'd' bytes, 'o' object. Stored archives and other devices' match data
// depend on these names and kinds.
#include <cstdint>
#include <string>
#include <utility>
#include <vector>

#include "NSCoder.h"

class KeyRecorder : public NSCoder {
 public:
  std::vector<std::pair<std::string, char>> keys;
  void encodeObject_forKey(const Value&, const std::string& key) override { keys.emplace_back(key, 'o'); }
  void encodeBool_forKey(bool, const std::string& key) override { keys.emplace_back(key, 'b'); }
  void encodeInt64_forKey(std::int64_t, const std::string& key) override { keys.emplace_back(key, 'i'); }
  void encodeFloat_forKey(float, const std::string& key) override { keys.emplace_back(key, 'f'); }
  void encodeBytes_length_forKey(const void*, std::size_t, const std::string& key) override {
    keys.emplace_back(key, 'd');
  }
};
