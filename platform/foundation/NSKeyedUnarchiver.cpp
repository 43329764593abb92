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
#include "PlistReading.h"

namespace fmt = KeyedArchiveFormat;
using fmt::PlistPtr;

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

bool isType(plist_t node, plist_type type) { return node && plist_get_node_type(node) == type; }

std::int64_t int64FromReal(double d) {
  if (std::isnan(d)) return 0;
  if (d >= 9.2233720368547758e18) return std::numeric_limits<std::int64_t>::max();
  if (d <= -9.2233720368547758e18) return std::numeric_limits<std::int64_t>::min();
  return static_cast<std::int64_t>(d);
}

std::string stringOf(plist_t node) {
  std::uint64_t length = 0;
  const char* text = plist_get_string_ptr(node, &length);
  return text ? std::string(text, length) : std::string();
}

// An inline integer, real or bool as the numeric readers see it; 0 for anything else.
struct Number {
  bool isReal = false;
  std::int64_t integer = 0;
  double real = 0;
};

Number numberOf(plist_t node) {
  Number n;
  if (isType(node, PLIST_UINT)) {
    std::uint64_t v = 0;
    plist_get_uint_val(node, &v);
    n.integer = static_cast<std::int64_t>(v);
  } else if (isType(node, PLIST_BOOLEAN)) {
    std::uint8_t b = 0;
    plist_get_bool_val(node, &b);
    n.integer = b != 0;
  } else if (isType(node, PLIST_REAL)) {
    n.isReal = true;
    plist_get_real_val(node, &n.real);
  }
  return n;
}

bool isString(plist_t node, const char* expected) { return isType(node, PLIST_STRING) && stringOf(node) == expected; }

// Restores a stack or a counter when a scope ends, also when an initWithCoder throws.
template <class Undo>
struct ScopeExit {
  Undo undo;
  ~ScopeExit() { undo(); }
};
template <class Undo>
ScopeExit(Undo) -> ScopeExit<Undo>;

}  // namespace

struct NSKeyedUnarchiver::State {
  explicit State(NSKeyedUnarchiver& coder) : owner(coder) {}

  // New: not decoded yet, or text, data, a number or a date, decoded again wherever it is met.
  // Collection: an array or dictionary decoded before, whose further copies are charged as such.
  enum class Mark : std::uint8_t { New, InProgress, Instance, Collection };

  NSKeyedUnarchiver& owner;
  PlistPtr archive;
  std::vector<plist_t> objects;  // "$objects", indexed by UID
  std::vector<Mark> marks;
  std::vector<Value> decoded;  // instances already decoded, so a shared one decodes once
  // Where keys are looked up: "$top", or the dictionary of the instance being decoded.
  std::vector<plist_t> containers;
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

  plist_t lookup(const std::string& key) const {
    if (!usable() || containers.empty()) return nullptr;
    return plist_dict_get_item(containers.back(), fmt::escapeKey(key).c_str());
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
    plist_t root = nullptr;
    plist_from_bin(reinterpret_cast<const char*>(data.data()), static_cast<std::uint32_t>(data.size()), &root);
    archive.reset(root);
    if (!isType(root, PLIST_DICT)) {
      fail("not a keyed archive: the property list cannot be read");
      return false;
    }
    plist_t top = plist_dict_get_item(root, fmt::kTopKey);
    plist_t list = plist_dict_get_item(root, fmt::kObjectsKey);
    if (!isString(plist_dict_get_item(root, fmt::kArchiverKey), fmt::kArchiverName) ||
        !isType(plist_dict_get_item(root, fmt::kVersionKey), PLIST_UINT) || !isType(top, PLIST_DICT) ||
        !isType(list, PLIST_ARRAY) || plist_array_get_size(list) == 0 ||
        !isString(plist_array_get_item(list, 0), fmt::kNullObject)) {
      fail("not a keyed archive: its top level is not \"$archiver\", \"$version\", \"$top\" and \"$objects\"");
      return false;
    }
    objects = PlistReading::arrayItems(list);
    const std::size_t count = objects.size();
    marks.assign(count, Mark::New);
    decoded.assign(count, Value());
    containers.push_back(top);
    budget = kDecodeFactor * data.size() + kDecodeAllowance;
    ready = true;
    return true;
  }

  // The object that a UID node refers to, decoded once and then shared.
  Value decodeReference(plist_t node) {
    if (!usable()) return {};
    if (!isType(node, PLIST_UID)) {
      fail("a reference is not a UID");
      return {};
    }
    std::uint64_t uid = 0;
    plist_get_uid_val(node, &uid);
    const bool copy = uid < objects.size() && marks[uid] == Mark::Collection;
    if (!charge(copying > 0 || copy ? kCopiedValueCost : 1)) return {};
    if (uid == 0) return {};
    if (uid >= objects.size()) {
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
      value = decodeObject(objects[uid]);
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

  Value decodeObject(plist_t node) {
    switch (plist_get_node_type(node)) {
      case PLIST_STRING: {
        std::string text = stringOf(node);
        return charge(text.size()) ? Value(std::move(text)) : Value();
      }
      case PLIST_UINT: {
        std::uint64_t v = 0;
        plist_get_uint_val(node, &v);
        return Value(static_cast<std::int64_t>(v));
      }
      case PLIST_REAL: {
        double d = 0;
        plist_get_real_val(node, &d);
        return Value(d);
      }
      case PLIST_BOOLEAN: {
        std::uint8_t b = 0;
        plist_get_bool_val(node, &b);
        return Value(b != 0);
      }
      case PLIST_DATA: {
        std::uint64_t length = 0;
        const auto* bytes = reinterpret_cast<const std::uint8_t*>(plist_get_data_ptr(node, &length));
        if (!charge(length)) return {};
        return length ? Value(Data(bytes, bytes + length)) : Value(Data());
      }
      case PLIST_DICT: return decodeInstance(node);
      default: break;
    }
    fail("the archive holds an object of an unexpected kind");
    return {};
  }

  std::string classNameOf(plist_t instance) {
    plist_t reference = plist_dict_get_item(instance, fmt::kClassKey);
    std::uint64_t uid = 0;
    if (isType(reference, PLIST_UID)) plist_get_uid_val(reference, &uid);
    if (uid == 0 || uid >= objects.size()) {
      fail("an object has no class");
      return {};
    }
    plist_t name = plist_dict_get_item(objects[uid], fmt::kClassNameKey);
    if (!isType(objects[uid], PLIST_DICT) || !isType(name, PLIST_STRING)) {
      fail("an object's class has no name");
      return {};
    }
    return stringOf(name);
  }

  // The references of a collection's "NS.objects" or "NS.keys"; null when it has none.
  plist_t referenceList(plist_t instance, const char* key, const std::string& className) {
    plist_t list = plist_dict_get_item(instance, key);
    if (isType(list, PLIST_ARRAY)) return list;
    fail("an " + className + " has no \"" + key + "\" list");
    return nullptr;
  }

  Value decodeArray(plist_t instance, const std::string& className) {
    plist_t list = referenceList(instance, fmt::kObjectsOfCollectionKey, className);
    if (!list) return {};
    Array array;
    const std::vector<plist_t> references = PlistReading::arrayItems(list);
    array.reserve(references.size());
    for (std::size_t i = 0; i < references.size() && usable(); ++i) array.push_back(decodeReference(references[i]));
    return usable() ? Value(std::move(array)) : Value();
  }

  Value decodeDictionary(plist_t instance, const std::string& className) {
    plist_t keys = referenceList(instance, fmt::kKeysOfDictionaryKey, className);
    plist_t values = keys ? referenceList(instance, fmt::kObjectsOfCollectionKey, className) : nullptr;
    if (!values) return {};
    const std::vector<plist_t> keyReferences = PlistReading::arrayItems(keys);
    const std::vector<plist_t> objectReferences = PlistReading::arrayItems(values);
    if (keyReferences.size() != objectReferences.size()) {
      fail("an " + className + " has more keys than objects or fewer");
      return {};
    }
    Dictionary dictionary;
    for (std::size_t i = 0; i < keyReferences.size() && usable(); ++i) {
      Value key = decodeReference(keyReferences[i]);
      Value object = decodeReference(objectReferences[i]);
      if (key.isNull() && usable()) fail("an " + className + " has a key that is no object");
      dictionary.insert_or_assign(std::move(key), std::move(object));
    }
    return usable() ? Value(std::move(dictionary)) : Value();
  }

  // A scalar content key of a class instance ("NS.time", "NS.string", "NS.data").
  plist_t content(plist_t instance, const char* key, plist_type type, const std::string& className) {
    plist_t node = plist_dict_get_item(instance, key);
    if (isType(node, type) || (type == PLIST_REAL && isType(node, PLIST_UINT))) return node;
    fail("an " + className + " has no \"" + key + "\"");
    return nullptr;
  }

  Value decodeInstance(plist_t instance) {
    const std::string className = classNameOf(instance);
    if (!usable()) return {};
    if (className == fmt::kArrayClass || className == fmt::kMutableArrayClass) return decodeArray(instance, className);
    if (className == fmt::kDictionaryClass || className == fmt::kMutableDictionaryClass)
      return decodeDictionary(instance, className);
    if (className == fmt::kDateClass) {
      plist_t time = content(instance, fmt::kTimeKey, PLIST_REAL, className);
      if (!time) return {};
      double seconds = 0;
      if (plist_get_node_type(time) == PLIST_REAL) {
        plist_get_real_val(time, &seconds);
      } else {
        std::uint64_t whole = 0;
        plist_get_uint_val(time, &whole);
        seconds = static_cast<double>(static_cast<std::int64_t>(whole));
      }
      return Value(NSDate(seconds));
    }
    if (className == fmt::kStringClass || className == fmt::kMutableStringClass) {
      plist_t text = content(instance, fmt::kStringContentKey, PLIST_STRING, className);
      return text ? decodeObject(text) : Value();
    }
    if (className == fmt::kDataClass || className == fmt::kMutableDataClass) {
      plist_t bytes = content(instance, fmt::kDataContentKey, PLIST_DATA, className);
      return bytes ? decodeObject(bytes) : Value();
    }
    return decodeCodingInstance(instance, className);
  }

  Value decodeCodingInstance(plist_t instance, const std::string& className) {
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
      containers.push_back(instance);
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
  if (unarchiver.initForReadingWithData(data)) root = unarchiver.decodeObjectForKey(fmt::kRootKey);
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
  return state_->open(data);
}

void NSKeyedUnarchiver::finishDecoding() { state_->finished = true; }

const std::string& NSKeyedUnarchiver::error() const { return state_->error; }

bool NSKeyedUnarchiver::containsValueForKey(const std::string& key) const { return state_->lookup(key) != nullptr; }

Value NSKeyedUnarchiver::decodeObjectForKey(const std::string& key) {
  plist_t node = state_->lookup(key);
  // An inline number or bytes under the key is not an object: no object, as documented.
  if (!isType(node, PLIST_UID)) return {};
  return state_->decodeReference(node);
}

bool NSKeyedUnarchiver::decodeBoolForKey(const std::string& key) const {
  const Number n = numberOf(state_->lookup(key));
  return n.isReal ? n.real != 0 : n.integer != 0;
}

std::int64_t NSKeyedUnarchiver::decodeInt64ForKey(const std::string& key) const {
  const Number n = numberOf(state_->lookup(key));
  return n.isReal ? int64FromReal(n.real) : n.integer;
}

double NSKeyedUnarchiver::decodeDoubleForKey(const std::string& key) const {
  const Number n = numberOf(state_->lookup(key));
  return n.isReal ? n.real : static_cast<double>(n.integer);
}

const std::uint8_t* NSKeyedUnarchiver::decodeBytesForKey_returnedLength(const std::string& key,
                                                                        std::size_t* length) const {
  if (length) *length = 0;
  plist_t node = state_->lookup(key);
  if (!isType(node, PLIST_DATA)) return nullptr;
  std::uint64_t count = 0;
  const char* bytes = plist_get_data_ptr(node, &count);
  // Present but empty is still present: a non-null pointer to nothing.
  static const std::uint8_t empty = 0;
  if (!bytes || count == 0) return &empty;
  if (length) *length = static_cast<std::size_t>(count);
  return reinterpret_cast<const std::uint8_t*>(bytes);
}
