#include "KeyedArchiveList.h"

#include <cstdlib>
#include <map>

#include "KeyedArchiveFormat.h"
#include "NSCoding.h"
#include "PlistReading.h"

namespace fmt = KeyedArchiveFormat;
using fmt::PlistPtr;

namespace {

bool isType(plist_t node, plist_type type) { return node && plist_get_node_type(node) == type; }

std::uint64_t uidOf(plist_t node) {
  std::uint64_t uid = 0;
  plist_get_uid_val(node, &uid);
  return uid;
}

// Calls `visit` on every UID node in the tree of `node` (the format nests a few levels only).
template <class Visit>
void eachReference(plist_t node, Visit&& visit) {
  if (isType(node, PLIST_UID)) {
    visit(node);
  } else if (isType(node, PLIST_ARRAY)) {
    for (plist_t item : PlistReading::arrayItems(node)) eachReference(item, visit);
  } else if (isType(node, PLIST_DICT)) {
    plist_dict_iter raw = nullptr;
    plist_dict_new_iter(node, &raw);
    const std::unique_ptr<void, void (*)(void*)> iter(raw, std::free);
    if (!iter) return;
    for (;;) {
      char* key = nullptr;
      plist_t item = nullptr;
      plist_dict_next_item(node, iter.get(), &key, &item);
      std::free(key);
      if (!item) break;
      eachReference(item, visit);
    }
  }
}

// A parsed keyed archive: its objects and the UID of its root object.
struct Parsed {
  PlistPtr tree;
  std::vector<plist_t> objects;
  std::uint64_t root = 0;
};

std::optional<Parsed> parse(const Data& bytes, bool checked, std::string& why) {
  if (bytes.size() > fmt::kMaximumArchiveSize) {
    why = "the archive is larger than " + std::to_string(fmt::kMaximumArchiveSize) + " bytes";
    return std::nullopt;
  }
  if (!checked && !PlistReading::checkBinary(bytes.data(), bytes.size(), fmt::kMaximumPropertyListDepth, &why)) {
    why = "not a keyed archive: " + why;
    return std::nullopt;
  }
  plist_t root = nullptr;
  plist_from_bin(reinterpret_cast<const char*>(bytes.data()), static_cast<std::uint32_t>(bytes.size()), &root);
  Parsed parsed{PlistPtr(root), {}, 0};
  plist_t top = isType(root, PLIST_DICT) ? plist_dict_get_item(root, fmt::kTopKey) : nullptr;
  plist_t objects = isType(root, PLIST_DICT) ? plist_dict_get_item(root, fmt::kObjectsKey) : nullptr;
  plist_t rootObject = isType(top, PLIST_DICT) ? plist_dict_get_item(top, fmt::kRootKey) : nullptr;
  if (!isType(objects, PLIST_ARRAY) || !isType(rootObject, PLIST_UID)) {
    why = "not a keyed archive with a root object";
    return std::nullopt;
  }
  parsed.objects = PlistReading::arrayItems(objects);
  parsed.root = uidOf(rootObject);
  bool inRange = !parsed.objects.empty() && parsed.root < parsed.objects.size();
  for (plist_t object : parsed.objects)
    eachReference(object, [&](plist_t uid) { inRange = inRange && uidOf(uid) < parsed.objects.size(); });
  if (!inRange) {
    why = "a reference of the archive lies outside its objects";
    return std::nullopt;
  }
  return parsed;
}

std::string classNameOf(const Parsed& archive, plist_t instance) {
  plist_t cls = isType(instance, PLIST_DICT) ? plist_dict_get_item(instance, fmt::kClassKey) : nullptr;
  if (!isType(cls, PLIST_UID)) return {};
  plist_t description = archive.objects[uidOf(cls)];
  plist_t name = isType(description, PLIST_DICT) ? plist_dict_get_item(description, fmt::kClassNameKey) : nullptr;
  if (!isType(name, PLIST_STRING)) return {};
  std::uint64_t length = 0;
  const char* text = plist_get_string_ptr(name, &length);
  return text ? std::string(text, length) : std::string();
}

// An archive of the objects, "$null" first, whose root is the UID `root` among them.
Data archiveOf(plist_t objects, std::uint64_t root) {
  PlistPtr archive(plist_new_dict());
  auto* node = static_cast<plist_t>(archive.get());
  plist_dict_set_item(node, fmt::kArchiverKey, plist_new_string(fmt::kArchiverName));
  plist_dict_set_item(node, fmt::kVersionKey, plist_new_uint(fmt::kVersion));
  plist_t top = plist_new_dict();
  plist_dict_set_item(top, fmt::kRootKey, plist_new_uid(root));
  plist_dict_set_item(node, fmt::kTopKey, top);
  plist_dict_set_item(node, fmt::kObjectsKey, objects);
  char* bytes = nullptr;
  std::uint32_t length = 0;
  plist_to_bin(node, &bytes, &length);
  if (!bytes) return {};
  Data data(bytes, bytes + length);
  plist_to_bin_free(bytes);
  return data;
}

}  // namespace

std::optional<std::vector<Data>> KeyedArchiveList::split(const Data& list, std::string* error) {
  std::string why;
  const auto fail = [&](std::string reason) -> std::optional<std::vector<Data>> {
    if (error) *error = std::move(reason);
    return std::nullopt;
  };
  const std::optional<Parsed> archive = parse(list, false, why);
  if (!archive) return fail(why);
  plist_t array = archive->objects[archive->root];
  const std::string cls = classNameOf(*archive, array);
  plist_t elements = isType(array, PLIST_DICT) ? plist_dict_get_item(array, fmt::kObjectsOfCollectionKey) : nullptr;
  if ((cls != fmt::kArrayClass && cls != fmt::kMutableArrayClass) || !isType(elements, PLIST_ARRAY))
    return fail("the archive's root object is not an array");
  std::vector<Data> parts;
  for (plist_t element : PlistReading::arrayItems(elements)) {
    if (!isType(element, PLIST_UID)) return fail("an element of the array is not a reference");
    const std::uint64_t first = uidOf(element);
    if (first == 0) {
      parts.emplace_back();
      continue;
    }
    // What the element refers to, numbered in the order of the list's own objects.
    std::map<std::uint64_t, std::uint64_t> renumbered{{0, 0}};
    std::vector<std::uint64_t> pending{first};
    while (!pending.empty()) {
      const std::uint64_t uid = pending.back();
      pending.pop_back();
      if (!renumbered.emplace(uid, 0).second) continue;
      eachReference(archive->objects[uid], [&](plist_t ref) { pending.push_back(uidOf(ref)); });
    }
    std::uint64_t next = 0;
    for (auto& [old, now] : renumbered) now = next++;
    plist_t objects = plist_new_array();
    for (const auto& [old, now] : renumbered) {
      plist_t copy = plist_copy(archive->objects[old]);
      eachReference(copy, [&](plist_t ref) { plist_set_uid_val(ref, renumbered.at(uidOf(ref))); });
      plist_array_append_item(objects, copy);
    }
    Data part = archiveOf(objects, renumbered.at(first));
    if (part.empty()) return fail("the property list writer failed");
    parts.push_back(std::move(part));
  }
  return parts;
}

Data KeyedArchiveList::join(const std::vector<std::shared_ptr<const Data>>& elements, std::string* error) {
  plist_t objects = plist_new_array();
  PlistPtr owned(objects);
  plist_array_append_item(objects, plist_new_string(fmt::kNullObject));
  // The array instance, then its class description; the elements' objects follow.
  plist_t array = plist_new_dict();
  plist_array_append_item(objects, array);
  plist_t description = plist_new_dict();
  plist_dict_set_item(description, fmt::kClassNameKey, plist_new_string(fmt::kArrayClass));
  plist_t chain = plist_new_array();
  for (const std::string& cls : NSCoding::classHierarchy(fmt::kArrayClass))
    plist_array_append_item(chain, plist_new_string(cls.c_str()));
  plist_dict_set_item(description, fmt::kClassesKey, chain);
  plist_array_append_item(objects, description);
  plist_dict_set_item(array, fmt::kClassKey, plist_new_uid(2));
  plist_t references = plist_new_array();
  plist_dict_set_item(array, fmt::kObjectsOfCollectionKey, references);
  std::uint64_t count = 3;
  for (const auto& element : elements) {
    std::string why;
    // Each element's archive was written or checked by this program; its references are
    // checked again all the same, as a list that decodes wrong would be stored for good.
    const std::optional<Parsed> archive = element ? parse(*element, true, why) : std::nullopt;
    if (!archive) {
      if (error) *error = element ? why : "an element is missing";
      return {};
    }
    // Element UID u > 0 becomes count + u - 1; "$null" stays 0.
    const auto moved = [&](std::uint64_t uid) { return uid == 0 ? 0 : count + uid - 1; };
    for (std::size_t i = 1; i < archive->objects.size(); ++i) {
      plist_t copy = plist_copy(archive->objects[i]);
      eachReference(copy, [&](plist_t ref) { plist_set_uid_val(ref, moved(uidOf(ref))); });
      plist_array_append_item(objects, copy);
    }
    plist_array_append_item(references, plist_new_uid(moved(archive->root)));
    count += archive->objects.size() - 1;
  }
  Data list = archiveOf(static_cast<plist_t>(owned.release()), 1);
  if (list.empty() && error) *error = "the property list writer failed";
  return list;
}
