/*
 * Flattens a tree of values into a binary property list in which objects refer to each other by
 * their index in one table. Encoding a value adds it to the table and yields its index; the encode
 * methods store that index, or a plain scalar, under a key in the innermost open dictionary.
 * Instances call back into the same archiver to encode their own fields, so the process is
 * recursive. The first error sticks and turns later encoding into a no-op. The output must be set
 * before finishEncoding, which writes everything in one go.
 */
#include "NSKeyedArchiver.h"

#include <optional>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "KeyedArchiveFormat.h"
#include "NSCoding.h"
#include "NSData.h"
#include "NSString.h"
#include "UnsavedFiles.h"

namespace fmt = KeyedArchiveFormat;
using fmt::PlistPtr;

struct NSKeyedArchiver::State {
  explicit State(NSKeyedArchiver& coder) : owner(coder) {
    // Slot 0 is the null object, which is why a null reference is simply 0 and the first real
    // entry gets 1.
    objects.emplace_back(plist_new_string(fmt::kNullObject));
    containers.push_back(top.get());
  }

  NSKeyedArchiver& owner;
  // Not owned: the caller's data must outlive the call to finishEncoding.
  Data* output = nullptr;
  PlistPtr top{plist_new_dict()};
  // "$objects", indexed by UID. A slot is reserved before an instance's or a collection's
  // content is encoded, so a parent precedes its children, and filled afterwards.
  std::vector<PlistPtr> objects;
  // Where encoded keys go: "$top", or the dictionary of the instance being encoded.
  std::vector<plist_t> containers;
  // Equal strings share one entry. Numbers, data, dates and collections are added anew each time
  // they occur.
  std::unordered_map<std::string, std::uint64_t> strings;
  std::unordered_map<std::string, std::uint64_t> classes;
  std::unordered_map<const NSObject*, std::uint64_t> instances;
  // Instances whose encodeWithCoder is still running. This tells a cycle from mere sharing: an
  // instance met twice in turn reuses its UID, one met inside itself is an error.
  std::unordered_set<const NSObject*> inProgress;
  // Instances are looked up by address; holding them keeps a temporary made inside some
  // encodeWithCoder from being freed and its address reused by another instance.
  std::vector<Ref<NSObject>> retained;
  std::string error;
  bool finished = false;
  int depth = 0;

  bool usable() const { return error.empty() && !finished; }

  void fail(std::string why) {
    // Keeps the first reason, as later failures are usually only its consequences.
    if (error.empty()) error = std::move(why);
  }

  // Text that libplist can store: it stops at a NUL and garbles malformed UTF-8.
  bool storable(const std::string& text, const char* what) {
    if (text.find('\0') == std::string::npos &&
        NSString::initWithBytes_length_encoding(text.data(), text.size(), NSUTF8StringEncoding))
      return true;
    fail(std::string(what) + " is not UTF-8 text without NUL characters");
    return false;
  }

  std::uint64_t add(plist_t node) {
    objects.emplace_back(node);
    return objects.size() - 1;
  }
  // An empty slot stays null until fillInstance. After an error some may remain so, but
  // finishEncoding then refuses before reaching them.
  std::uint64_t reserve() { return add(nullptr); }

  void setKey(const std::string& key, plist_t node) {
    // Takes ownership at once, so the node is freed when the key is refused; otherwise release
    // hands it to the dictionary.
    PlistPtr owned(node);
    // Usability has to be tested before the containers are touched: after finishEncoding the
    // bottom one points to a dictionary that is gone.
    if (!usable() || !storable(key, "a key")) return;
    plist_dict_set_item(containers.back(), fmt::escapeKey(key).c_str(), static_cast<plist_t>(owned.release()));
  }

  // Each class is described once, by its name and its chain of superclasses, and all its instances
  // refer to that entry.
  std::uint64_t classReference(const std::string& name) {
    if (const auto it = classes.find(name); it != classes.end()) return it->second;
    plist_t description = plist_new_dict();
    plist_dict_set_item(description, fmt::kClassNameKey, plist_new_string(name.c_str()));
    plist_t chain = plist_new_array();
    for (const std::string& cls : NSCoding::classHierarchy(name)) plist_array_append_item(chain, plist_new_string(cls.c_str()));
    plist_dict_set_item(description, fmt::kClassesKey, chain);
    const std::uint64_t uid = add(description);
    classes.emplace(name, uid);
    return uid;
  }

  // Fills a reserved slot with a built-in class instance.
  void fillInstance(std::uint64_t uid, plist_t dict, const char* className) {
    // This may add the class entry and so reallocate the table, which is why slots are addressed
    // by index and not by a held pointer.
    plist_dict_set_item(dict, fmt::kClassKey, plist_new_uid(classReference(className)));
    objects[uid].reset(dict);
  }

  // A list of references to the values, for "NS.objects" and "NS.keys".
  template <class Range, class Project>
  std::optional<plist_t> referenceList(const Range& range, Project project) {
    PlistPtr list(plist_new_array());
    for (const auto& element : range) {
      const std::optional<std::uint64_t> uid = reference(project(element));
      // Leaving early frees the partial list through its owner.
      if (!uid) return std::nullopt;
      plist_array_append_item(static_cast<plist_t>(list.get()), plist_new_uid(*uid));
    }
    return static_cast<plist_t>(list.release());
  }

  // Encodes an instance once. Its UID is registered before encodeWithCoder runs, so that nested
  // references to it are recognised; the keys it encodes meanwhile land in its own dictionary,
  // pushed on top of the containers.
  std::optional<std::uint64_t> instanceReference(const Ref<NSObject>& object) {
    if (!object) return 0;
    const std::string name = object->className();
    if (const auto it = instances.find(object.get()); it != instances.end()) {
      if (inProgress.count(object.get())) {
        fail("an instance of " + name + " refers back to itself");
        return std::nullopt;
      }
      return it->second;
    }
    const auto* coding = dynamic_cast<const NSCoding*>(object.get());
    if (!coding) {
      fail("an instance of " + name + " cannot be archived: its class does not adopt NSCoding");
      return std::nullopt;
    }
    if (!storable(name, "a class name")) return std::nullopt;
    const std::uint64_t uid = reserve();
    instances.emplace(object.get(), uid);
    inProgress.insert(object.get());
    retained.push_back(object);
    PlistPtr dict(plist_new_dict());
    containers.push_back(static_cast<plist_t>(dict.get()));
    coding->encodeWithCoder(owner);
    containers.pop_back();
    inProgress.erase(object.get());
    // The instance may have failed, or even finished the archive, inside its encodeWithCoder; the
    // reserved slot must not be filled then.
    if (!usable()) return std::nullopt;
    fillInstance(uid, static_cast<plist_t>(dict.release()), name.c_str());
    return uid;
  }

  // For the array ["a", "a"] as the first value, the array reserves 1, the string takes 2 and is
  // reused, giving the list 2, 2; the class entry then becomes 3.
  std::optional<std::uint64_t> collectionReference(const Value& value) {
    const std::uint64_t uid = reserve();
    PlistPtr dict(plist_new_dict());
    const auto keyOf = [](const auto& entry) -> const Value& { return entry.first; };
    const auto objectOf = [](const auto& entry) -> const Value& { return entry.second; };
    const auto itself = [](const Value& element) -> const Value& { return element; };
    const char* className = fmt::kArrayClass;
    if (value.isArray()) {
      const auto list = referenceList(value.array(), itself);
      if (!list) return std::nullopt;
      plist_dict_set_item(static_cast<plist_t>(dict.get()), fmt::kObjectsOfCollectionKey, *list);
    } else {
      className = fmt::kDictionaryClass;
      const auto keys = referenceList(value.dictionary(), keyOf);
      if (!keys) return std::nullopt;
      plist_dict_set_item(static_cast<plist_t>(dict.get()), fmt::kKeysOfDictionaryKey, *keys);
      // Keys and values are two passes over the same unchanged dictionary, so the n-th key belongs
      // to the n-th value.
      const auto values = referenceList(value.dictionary(), objectOf);
      if (!values) return std::nullopt;
      plist_dict_set_item(static_cast<plist_t>(dict.get()), fmt::kObjectsOfCollectionKey, *values);
    }
    fillInstance(uid, static_cast<plist_t>(dict.release()), className);
    return uid;
  }

  // The UID of the value in "$objects", adding it first; nothing after an error.
  std::optional<std::uint64_t> reference(const Value& value) {
    if (!usable()) return std::nullopt;
    switch (value.kind()) {
      case Value::Kind::Null: return 0;
      case Value::Kind::Bool: return add(plist_new_bool(value.boolValue()));
      // The cast wraps modulo 2^64: -1 is handed over as 18446744073709551615.
      case Value::Kind::Integer: return add(plist_new_uint(static_cast<std::uint64_t>(value.integerValue())));
      case Value::Kind::Real:
      case Value::Kind::Decimal: return add(plist_new_real(value.doubleValue()));
      case Value::Kind::Data: {
        const Data& data = value.data();
        return add(plist_new_data(reinterpret_cast<const char*>(data.data()), data.size()));
      }
      case Value::Kind::String: {
        const std::string& text = value.string();
        if (const auto it = strings.find(text); it != strings.end()) return it->second;
        if (!storable(text, "a string")) return std::nullopt;
        const std::uint64_t uid = add(plist_new_string(text.c_str()));
        strings.emplace(text, uid);
        return uid;
      }
      case Value::Kind::Date: {
        const std::uint64_t uid = reserve();
        plist_t dict = plist_new_dict();
        plist_dict_set_item(dict, fmt::kTimeKey, plist_new_real(value.date().timeIntervalSinceReferenceDate()));
        fillInstance(uid, dict, fmt::kDateClass);
        return uid;
      }
      case Value::Kind::Array:
      case Value::Kind::Dictionary:
      case Value::Kind::Object: {
        // Counts nested collections and instances together, across encodeWithCoder calls too,
        // since the depth lives in the shared state. It bounds the recursion, so that deep data
        // ends in an error instead of exhausting the stack.
        if (depth >= fmt::kMaximumDepth) {
          fail("objects nest deeper than " + std::to_string(fmt::kMaximumDepth) + " levels");
          return std::nullopt;
        }
        ++depth;
        const auto uid = value.isObject() ? instanceReference(value.object()) : collectionReference(value);
        --depth;
        return uid;
      }
      case Value::Kind::Callable: break;
    }
    fail("a callable cannot be archived");
    return std::nullopt;
  }
};

NSKeyedArchiver::NSKeyedArchiver() : state_(std::make_unique<State>(*this)) {}
// Defined here, where State is complete, as unique_ptr needs that to delete it.
NSKeyedArchiver::~NSKeyedArchiver() = default;

Data NSKeyedArchiver::archivedDataWithRootObject(const Value& root, std::string* error) {
  Data data;
  NSKeyedArchiver archiver;
  archiver.initForWritingWithMutableData(data);
  // A null root is no error: it is skipped, and the archive then has no root key.
  archiver.encodeObject_forKey(root, fmt::kRootKey);
  if (!archiver.finishEncoding()) {
    if (error) *error = archiver.error();
    return {};
  }
  if (error) error->clear();
  return data;
}

bool NSKeyedArchiver::archiveRootObject_toFile(const Value& root, const std::string& path) {
  std::string why;
  const Data data = archivedDataWithRootObject(root, &why);
  // A successful archive is never empty, so empty data means failure. No write is attempted then,
  // and an existing file stays as it was.
  if (data.empty()) {
    UnsavedFiles::noteNotSaved(path, "its contents could not be archived: " + why);
    return false;
  }
  return NSData::writeToFile_atomically(data, path, true);
}

void NSKeyedArchiver::initForWritingWithMutableData(Data& data) { state_->output = &data; }

const std::string& NSKeyedArchiver::error() const { return state_->error; }

bool NSKeyedArchiver::finishEncoding() {
  State& s = *state_;
  if (s.finished) {
    s.fail("finishEncoding was called twice");
    return false;
  }
  if (!s.usable()) return false;
  if (!s.output) {
    s.fail("there is no data to write into: initForWritingWithMutableData was not called");
    return false;
  }
  // Set before the nodes are handed over: from here on the table and the top dictionary are given
  // away, and no encode call may touch them.
  s.finished = true;
  PlistPtr archive(plist_new_dict());
  auto* root = static_cast<plist_t>(archive.get());
  plist_dict_set_item(root, fmt::kArchiverKey, plist_new_string(fmt::kArchiverName));
  plist_dict_set_item(root, fmt::kVersionKey, plist_new_uint(fmt::kVersion));
  plist_dict_set_item(root, fmt::kTopKey, static_cast<plist_t>(s.top.release()));
  plist_t objects = plist_new_array();
  plist_dict_set_item(root, fmt::kObjectsKey, objects);
  // Each release passes a node to the array, so that freeing the archive frees all of them exactly
  // once.
  for (PlistPtr& object : s.objects) plist_array_append_item(objects, static_cast<plist_t>(object.release()));
  s.objects.clear();

  char* bytes = nullptr;
  std::uint32_t length = 0;
  plist_to_bin(root, &bytes, &length);
  if (!bytes) {
    s.fail("the property list writer failed");
    return false;
  }
  // Appends, leaving whatever the caller's data already held; on the failure paths above it is
  // untouched.
  s.output->insert(s.output->end(), bytes, bytes + length);
  plist_to_bin_free(bytes);
  return true;
}

void NSKeyedArchiver::encodeObject_forKey(const Value& object, const std::string& key) {
  State& s = *state_;
  // A null writes no key at all, unlike a null inside a collection, which keeps its place as a
  // reference to slot 0.
  if (object.isNull() || (object.isObject() && !object.object())) return;
  // Nested instances push and pop their own containers during this call, so the key set afterwards
  // goes to the caller's dictionary.
  const std::optional<std::uint64_t> uid = s.reference(object);
  if (uid) s.setKey(key, plist_new_uid(*uid));
}

void NSKeyedArchiver::encodeBool_forKey(bool value, const std::string& key) { state_->setKey(key, plist_new_bool(value)); }

void NSKeyedArchiver::encodeInt64_forKey(std::int64_t value, const std::string& key) {
  state_->setKey(key, plist_new_uint(static_cast<std::uint64_t>(value)));
}

// Widening a float to double is exact, so narrowing it again gives the same float.
void NSKeyedArchiver::encodeFloat_forKey(float value, const std::string& key) { state_->setKey(key, plist_new_real(value)); }

void NSKeyedArchiver::encodeDouble_forKey(double value, const std::string& key) {
  state_->setKey(key, plist_new_real(value));
}

void NSKeyedArchiver::encodeBytes_length_forKey(const void* bytes, std::size_t length, const std::string& key) {
  if (!bytes && length > 0) {
    state_->fail("no bytes were given for \"" + key + "\"");
    return;
  }
  // Gives libplist a real address when there are no bytes, so a null pointer with length 0 is
  // stored as empty data.
  static const char empty = 0;
  state_->setKey(key, plist_new_data(length ? static_cast<const char*>(bytes) : &empty, length));
}
