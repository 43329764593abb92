#pragma once
// Files kept from casual edits the way the account record is: a keyed archive of a value under
// one key, every byte scrambled (Encryption). No text editor shows what they hold, and a byte
// changed by hand leaves no archive; it is no protection against someone who knows the rule.
// The account record (LCObject, LCQuery) and the ledger of credits (CreditLedger) are kept so.
#include <optional>
#include <string>

#include "Value.h"

class ScrambledArchive {
 public:
  // The scrambled bytes of `value` archived under `key`; none, with the reason in `why`, when the
  // value cannot be archived.
  static std::optional<Data> bytesOf(const Value& value, const std::string& key, std::string& why);
  // The value archived under `key` in scrambled bytes; none, with the reason in `why`, when they
  // hold no keyed archive (a value missing under the key reads as null).
  static std::optional<Value> valueIn(Data bytes, const std::string& key, std::string& why);
};
