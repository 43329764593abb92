#include "NSKeyedUnarchiver.h"

#include <cmath>
#include <cstdint>
#include <filesystem>
#include <limits>
#include <optional>
#include <vector>

#include "KeyedArchiveFormat.h"
#include "NSCoding.h"
#include "FileContents.h"
#include "PlistObjects.h"
#include "PlistReading.h"

namespace fmt = KeyedArchiveFormat;

namespace {

// Every place that refers to a shared collection or text gets its own copy of it (decoded
// again there), so a small hostile archive could decode to an enormous value. Every decoded
// value and every byte of text or data is charged; the total, and with it the work of a
// decoding, may not exceed this multiple of the input plus a little.
constexpr std::uint64_t kDecodeFactor = 4;
constexpr std::uint64_t kDecodeAllowance = 64 * 1024;
// A value first met in the file is paid for by the bytes that hold it there. A value inside a
// copy of a shared array or dictionary is not: an array that holds one array twice, nested a
// hundred times, makes a few hundred bytes copy out to 2^100 values. Those values are charged
// the memory they take, so the copies of a file's shared collections add up to no more values
// than its budget has bytes for them. The game's archiver never shares a collection (only
// text and instances), so this is paid only by archives that were not written by the game.
constexpr std::uint64_t kCopiedValueCost = sizeof(Value);

// No object (a key that is missing).
constexpr std::uint64_t kNone = PlistObjects::kNone;

std::int64_t int64FromReal(double d) {
  if (std::isnan(d)) return 0;
  if (d >= 9.2233720368547758e18) return std::numeric_limits<std::int64_t>::max();
  if (d <= -9.2233720368547758e18) return std::numeric_limits<std::int64_t>::min();
  return static_cast<std::int64_t>(d);
}

// An inline integer, real or bool as the numeric readers see it; 0 for anything else.
struct Number {
  bool isReal = false;
  std::int64_t integer = 0;
  double real = 0;
};

// Restores a stack or a counter when a scope ends, also when an initWithCoder throws.
template <class Undo>
struct ScopeExit {
  Undo undo;
  ~ScopeExit() { undo(); }
};
template <class Undo>
ScopeExit(Undo) -> ScopeExit<Undo>;

}  // namespace

// The archive is read in place from its checked bytes (PlistObjects): a game's archive was
// made into libplist's tree, searched key by key and freed again, which was most of the time of
// reading a long history's saved games at the start.
struct NSKeyedUnarchiver::State {
  explicit State(NSKeyedUnarchiver& coder) : owner(coder) {}

  // New: not decoded yet, or text, data, a number or a date, decoded again wherever it is met.
  // Collection: an array or dictionary decoded before, whose further copies are charged as such.
  enum class Mark : std::uint8_t { New, InProgress, Instance, Collection };

  NSKeyedUnarchiver& owner;
  // The archive's bytes: the caller's for the length of a call, else a copy of them.
  Data owned;
  std::optional<PlistObjects> plist;
  std::uint64_t objectsList = kNone;  // "$objects", whose element u is the object of UID u
  std::uint64_t objectCount = 0;
  std::vector<Mark> marks;
  std::vector<Value> decoded;  // instances already decoded, so a shared one decodes once
  // Where keys are looked up: "$top", or the dictionary of the instance being decoded, with
  // the pair after the last one found there. A class decodes its keys in the order it encoded
  // them, so each look-up starts there and goes round: a record of 60 keys took 1,800 key
  // comparisons looked up from the first pair each time, 60 now.
  struct Container {
    std::uint64_t dictionary;
    std::uint64_t next = 0;
  };
  mutable std::vector<Container> containers;
  std::uint64_t budget = 0;
  std::uint64_t spent = 0;
  int depth = 0;
  int copying = 0;  // how many copies of shared collections are being decoded around here
  std::string error;
  bool ready = false;
  bool finished = false;

  bool usable() const { return ready && !finished && error.empty(); }

  void fail(std::string why) {
    if (error.empty()) error = std::move(why);
  }

  bool charge(std::uint64_t cost) {
    spent += cost;
    if (spent <= budget) return true;
    fail("the archive decodes to far more than its size");
    return false;
  }

  const PlistObjects& p() const { return *plist; }
  bool is(std::uint64_t i, std::uint8_t kind) const { return i != kNone && p().kind(i) == kind; }
  bool isString(std::uint64_t i) const { return i != kNone && p().isString(i); }
  bool isString(std::uint64_t i, std::string_view expected) const { return isString(i) && p().text(i) == expected; }
  std::uint64_t object(std::uint64_t uid) const { return p().itemOfArray(objectsList, uid); }

  // The value of `key` in the dictionary `dict`: the first pair of that key, ASCII or UTF-16,
  // from the pair `*from` on round to the one before it; `*from` then follows the pair found.
  // (A key given twice, which no archiver writes, reads the one met first from there.)
  std::uint64_t valueFor(std::uint64_t dict, std::string_view key, std::uint64_t* from = nullptr) const {
    if (!is(dict, PlistObjects::kDictionary)) return kNone;
    const std::uint64_t pairs = p().references(dict) / 2;
    const std::uint64_t start = from && *from < pairs ? *from : 0;
    for (std::uint64_t step = 0; step < pairs; ++step) {
      const std::uint64_t k = (start + step) % pairs;
      const std::uint64_t name = p().reference(dict, k);
      if (p().isText(name, key) || (p().kind(name) == PlistObjects::kUtf16 && p().text(name) == key)) {
        if (from) *from = k + 1;
        return p().reference(dict, pairs + k);
      }
    }
    return kNone;
  }

  std::uint64_t lookup(const std::string& key) const {
    if (!usable() || containers.empty()) return kNone;
    Container& in = containers.back();
    if (!key.empty() && key.front() == '$') return valueFor(in.dictionary, fmt::escapeKey(key), &in.next);
    return valueFor(in.dictionary, key, &in.next);
  }

  Number numberOf(std::uint64_t i) const {
    Number n;
    if (is(i, PlistObjects::kInteger)) {
      n.integer = p().integer(i);
    } else if (is(i, PlistObjects::kSimple)) {
      n.integer = p().boolean(i);
    } else if (is(i, PlistObjects::kReal)) {
      n.isReal = true;
      n.real = p().real(i);
    }
    return n;
  }

  bool open(const Data& data) {
    if (data.size() > fmt::kMaximumArchiveSize) {
      fail("the archive is larger than " + std::to_string(fmt::kMaximumArchiveSize) + " bytes");
      return false;
    }
    std::string why;
    if (!PlistReading::checkBinary(data.data(), data.size(), fmt::kMaximumPropertyListDepth, &why)) {
      fail("not a keyed archive: " + why);
      return false;
    }
    plist.emplace(data);
    const std::uint64_t root = p().top();
    if (!is(root, PlistObjects::kDictionary)) {
      fail("not a keyed archive: the property list cannot be read");
      return false;
    }
    const std::uint64_t top = valueFor(root, fmt::kTopKey);
    objectsList = valueFor(root, fmt::kObjectsKey);
    if (!isString(valueFor(root, fmt::kArchiverKey), fmt::kArchiverName) ||
        !is(valueFor(root, fmt::kVersionKey), PlistObjects::kInteger) || !is(top, PlistObjects::kDictionary) ||
        !is(objectsList, PlistObjects::kArray) || p().references(objectsList) == 0 ||
        !isString(object(0), fmt::kNullObject)) {
      fail("not a keyed archive: its top level is not \"$archiver\", \"$version\", \"$top\" and \"$objects\"");
      return false;
    }
    objectCount = p().references(objectsList);
    marks.assign(objectCount, Mark::New);
    decoded.assign(objectCount, Value());
    containers.push_back({top});
    budget = kDecodeFactor * data.size() + kDecodeAllowance;
    ready = true;
    return true;
  }

  // The object that a UID refers to, decoded once and then shared.
  Value decodeReference(std::uint64_t node) {
    if (!usable()) return {};
    if (!is(node, PlistObjects::kUid)) {
      fail("a reference is not a UID");
      return {};
    }
    const std::uint64_t uid = p().uid(node);
    const bool copy = uid < objectCount && marks[uid] == Mark::Collection;
    if (!charge(copying > 0 || copy ? kCopiedValueCost : 1)) return {};
    if (uid == 0) return {};
    if (uid >= objectCount) {
      fail("a reference points outside the archive");
      return {};
    }
    if (marks[uid] == Mark::InProgress) {
      fail("an object refers back to an object that contains it");
      return {};
    }
    if (marks[uid] == Mark::Instance) return decoded[uid];
    if (depth >= fmt::kMaximumDepth) {
      fail("objects nest deeper than " + std::to_string(fmt::kMaximumDepth) + " levels");
      return {};
    }
    marks[uid] = Mark::InProgress;
    Value value;
    {
      ++depth;
      copying += copy ? 1 : 0;
      ScopeExit leave{[this, copy] {
        --depth;
        copying -= copy ? 1 : 0;
      }};
      value = decodeObject(object(uid));
    }
    if (!error.empty()) return {};
    // An instance is kept and handed out again as the same reference. A collection or text is
    // decoded afresh at each reference, charged again: a kept copy would cost as much to hand
    // out, and keeping one at every level of a deeply nested collection copied each level's
    // whole contents, work that grew with the square of the depth.
    if (value.isObject()) {
      marks[uid] = Mark::Instance;
      decoded[uid] = value;
    } else {
      marks[uid] = value.isArray() || value.isDictionary() ? Mark::Collection : Mark::New;
    }
    return value;
  }

  Value decodeObject(std::uint64_t node) {
    switch (p().kind(node)) {
      case PlistObjects::kAscii:
      case PlistObjects::kUtf16: {
        std::string text = p().text(node);
        return charge(text.size()) ? Value(std::move(text)) : Value();
      }
      case PlistObjects::kInteger: return Value(p().integer(node));
      case PlistObjects::kReal: return Value(p().real(node));
      case PlistObjects::kSimple: return Value(p().boolean(node));
      case PlistObjects::kData: {
        const std::string_view bytes = p().content(node);
        if (!charge(bytes.size())) return {};
        return Value(Data(bytes.begin(), bytes.end()));
      }
      case PlistObjects::kDictionary: return decodeInstance(node);
      default: break;
    }
    fail("the archive holds an object of an unexpected kind");
    return {};
  }

  std::string classNameOf(std::uint64_t instance) {
    const std::uint64_t reference = valueFor(instance, fmt::kClassKey);
    const std::uint64_t uid = is(reference, PlistObjects::kUid) ? p().uid(reference) : 0;
    if (uid == 0 || uid >= objectCount) {
      fail("an object has no class");
      return {};
    }
    const std::uint64_t name = valueFor(object(uid), fmt::kClassNameKey);
    if (!isString(name)) {
      fail("an object's class has no name");
      return {};
    }
    return p().text(name);
  }

  // The references of a collection's "NS.objects" or "NS.keys"; kNone when it has none.
  std::uint64_t referenceList(std::uint64_t instance, const char* key, const std::string& className) {
    const std::uint64_t list = valueFor(instance, key);
    if (is(list, PlistObjects::kArray)) return list;
    fail("an " + className + " has no \"" + key + "\" list");
    return kNone;
  }

  Value decodeArray(std::uint64_t instance, const std::string& className) {
    const std::uint64_t list = referenceList(instance, fmt::kObjectsOfCollectionKey, className);
    if (list == kNone) return {};
    const std::uint64_t n = p().references(list);
    Array array;
    array.reserve(n);
    for (std::uint64_t i = 0; i < n && usable(); ++i) array.push_back(decodeReference(p().reference(list, i)));
    return usable() ? Value(std::move(array)) : Value();
  }

  Value decodeDictionary(std::uint64_t instance, const std::string& className) {
    const std::uint64_t keys = referenceList(instance, fmt::kKeysOfDictionaryKey, className);
    const std::uint64_t values = keys != kNone ? referenceList(instance, fmt::kObjectsOfCollectionKey, className) : kNone;
    if (values == kNone) return {};
    const std::uint64_t n = p().references(keys);
    if (n != p().references(values)) {
      fail("an " + className + " has more keys than objects or fewer");
      return {};
    }
    Dictionary dictionary;
    for (std::uint64_t i = 0; i < n && usable(); ++i) {
      Value key = decodeReference(p().reference(keys, i));
      Value object = decodeReference(p().reference(values, i));
      if (key.isNull() && usable()) fail("an " + className + " has a key that is no object");
      dictionary.insert_or_assign(std::move(key), std::move(object));
    }
    return usable() ? Value(std::move(dictionary)) : Value();
  }

  // A scalar content key of a class instance ("NS.time", "NS.string", "NS.data"); a time may be
  // an integer.
  std::uint64_t content(std::uint64_t instance, const char* key, std::uint8_t kind, const std::string& className) {
    const std::uint64_t node = valueFor(instance, key);
    if (node != kNone) {
      const std::uint8_t found = p().kind(node);
      if (found == kind || (kind == PlistObjects::kAscii && found == PlistObjects::kUtf16) ||
          (kind == PlistObjects::kReal && found == PlistObjects::kInteger))
        return node;
    }
    fail("an " + className + " has no \"" + key + "\"");
    return kNone;
  }

  Value decodeInstance(std::uint64_t instance) {
    const std::string className = classNameOf(instance);
    if (!usable()) return {};
    if (className == fmt::kArrayClass || className == fmt::kMutableArrayClass) return decodeArray(instance, className);
    if (className == fmt::kDictionaryClass || className == fmt::kMutableDictionaryClass)
      return decodeDictionary(instance, className);
    if (className == fmt::kDateClass) {
      const std::uint64_t time = content(instance, fmt::kTimeKey, PlistObjects::kReal, className);
      if (time == kNone) return {};
      const double seconds =
          p().kind(time) == PlistObjects::kReal ? p().real(time) : static_cast<double>(p().integer(time));
      return Value(NSDate(seconds));
    }
    if (className == fmt::kStringClass || className == fmt::kMutableStringClass) {
      const std::uint64_t text = content(instance, fmt::kStringContentKey, PlistObjects::kAscii, className);
      return text != kNone ? decodeObject(text) : Value();
    }
    if (className == fmt::kDataClass || className == fmt::kMutableDataClass) {
      const std::uint64_t bytes = content(instance, fmt::kDataContentKey, PlistObjects::kData, className);
      return bytes != kNone ? decodeObject(bytes) : Value();
    }
    return decodeCodingInstance(instance, className);
  }

  Value decodeCodingInstance(std::uint64_t instance, const std::string& className) {
    Ref<NSObject> object = NSCoding::instantiate(className);
    if (!object) {
      fail("the archive holds an instance of the unknown class \"" + className + "\"");
      return {};
    }
    auto* coding = dynamic_cast<NSCoding*>(object.get());
    if (!coding) {
      fail("the class \"" + className + "\" cannot be decoded: it does not adopt NSCoding");
      return {};
    }
    bool accepted = false;
    {
      containers.push_back({instance});
      ScopeExit leave{[this] { containers.pop_back(); }};
      accepted = coding->initWithCoder(owner);
    }
    if (!usable() || !accepted) return {};
    return Value(std::move(object));
  }
};

NSKeyedUnarchiver::NSKeyedUnarchiver() : state_(std::make_unique<State>(*this)) {}
NSKeyedUnarchiver::~NSKeyedUnarchiver() = default;

Value NSKeyedUnarchiver::unarchiveObjectWithData(const Data& data, std::string* error) {
  NSKeyedUnarchiver unarchiver;
  Value root;
  // The caller's bytes outlive this call, the unarchiver with it: they are read where they are.
  if (unarchiver.state_->open(data)) root = unarchiver.decodeObjectForKey(fmt::kRootKey);
  if (error) *error = unarchiver.error();
  return unarchiver.error().empty() ? root : Value();
}

Value NSKeyedUnarchiver::unarchiveObjectWithFile(const std::string& path, std::string* error) {
  const FileContents file = FileContents::read(path, fmt::kMaximumArchiveSize);
  if (!file.ok()) {
    if (error)
      *error = file.refusal() == FileContents::Refusal::TooLarge ? path + " is too large to be a keyed archive"
                                                                  : "cannot read " + path + ": " + file.reason();
    return {};
  }
  return unarchiveObjectWithData(file.data(), error);
}

bool NSKeyedUnarchiver::initForReadingWithData(const Data& data) {
  state_ = std::make_unique<State>(*this);
  // Kept: the caller's bytes may go before the keys are decoded.
  state_->owned = data;
  return state_->open(state_->owned);
}

void NSKeyedUnarchiver::finishDecoding() { state_->finished = true; }

const std::string& NSKeyedUnarchiver::error() const { return state_->error; }

bool NSKeyedUnarchiver::containsValueForKey(const std::string& key) const { return state_->lookup(key) != kNone; }

Value NSKeyedUnarchiver::decodeObjectForKey(const std::string& key) {
  const std::uint64_t node = state_->lookup(key);
  // An inline number or bytes under the key is not an object: no object, as documented.
  if (!state_->is(node, PlistObjects::kUid)) return {};
  return state_->decodeReference(node);
}

bool NSKeyedUnarchiver::decodeBoolForKey(const std::string& key) const {
  const Number n = state_->numberOf(state_->lookup(key));
  return n.isReal ? n.real != 0 : n.integer != 0;
}

std::int64_t NSKeyedUnarchiver::decodeInt64ForKey(const std::string& key) const {
  const Number n = state_->numberOf(state_->lookup(key));
  return n.isReal ? int64FromReal(n.real) : n.integer;
}

double NSKeyedUnarchiver::decodeDoubleForKey(const std::string& key) const {
  const Number n = state_->numberOf(state_->lookup(key));
  return n.isReal ? n.real : static_cast<double>(n.integer);
}

const std::uint8_t* NSKeyedUnarchiver::decodeBytesForKey_returnedLength(const std::string& key,
                                                                        std::size_t* length) const {
  if (length) *length = 0;
  const std::uint64_t node = state_->lookup(key);
  if (!state_->is(node, PlistObjects::kData)) return nullptr;
  const std::string_view bytes = state_->p().content(node);
  // Present but empty is still present: a non-null pointer to nothing.
  static const std::uint8_t empty = 0;
  if (bytes.empty()) return &empty;
  if (length) *length = bytes.size();
  return reinterpret_cast<const std::uint8_t*>(bytes.data());
}
