#include "KeyedArchiveList.h"

#include <algorithm>
#include <cstring>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "BinaryPlistWriter.h"
#include "KeyedArchiveFormat.h"
#include "NSCoding.h"
#include "PlistObjects.h"
#include "PlistReading.h"

namespace fmt = KeyedArchiveFormat;

// The lists are taken apart and put together on the binary property list's bytes: each object
// is copied as its bytes (strings, numbers, data), a reference or UID written anew. No tree of
// the list is ever built, so joining a thousand games costs about a copy of their bytes and
// the memory of one game's object table (a tree of the whole list took ~100 MB and most of the
// time). Bytes are read only after PlistReading::checkBinary has checked their bounds, types,
// references and depth.
namespace {

constexpr std::uint64_t kNone = PlistObjects::kNone;

// A checked keyed archive: its objects array and the UID of its root object.
struct KeyedArchive {
  PlistObjects plist;
  std::uint64_t objects = kNone;  // the "$objects" array
  std::uint64_t count = 0;        // how many objects it holds
  std::uint64_t root = 0;         // the root object's UID
  std::uint64_t object(std::uint64_t uid) const { return plist.itemOfArray(objects, uid); }
};

// `checked`: bytes this call answered for before, read again.
std::optional<KeyedArchive> keyedArchiveOf(const Data& bytes, std::string& why, bool checked = false) {
  if (checked) {
    // Its bounds, references and depth were checked when it was first read.
  } else if (bytes.size() > fmt::kMaximumArchiveSize) {
    why = "the archive is larger than " + std::to_string(fmt::kMaximumArchiveSize) + " bytes";
    return std::nullopt;
  } else if (!PlistReading::checkBinary(bytes.data(), bytes.size(), fmt::kMaximumPropertyListDepth, &why)) {
    why = "not a keyed archive: " + why;
    return std::nullopt;
  }
  KeyedArchive archive{PlistObjects(bytes)};
  const PlistObjects& p = archive.plist;
  archive.objects = p.valueFor(p.top(), fmt::kObjectsKey);
  const std::uint64_t rootObject = p.valueFor(p.valueFor(p.top(), fmt::kTopKey), fmt::kRootKey);
  if (!p.isArray(archive.objects) || !p.isUID(rootObject)) {
    why = "not a keyed archive with a root object";
    return std::nullopt;
  }
  archive.count = p.references(archive.objects);
  archive.root = p.uid(rootObject);
  if (archive.root >= archive.count) {
    why = "a reference of the archive lies outside its objects";
    return std::nullopt;
  }
  return archive;
}

// Marks over the numbers 0..n-1, reused round after round: a round costs what it marks, not n.
class Marks {
 public:
  void start(std::uint64_t n) {
    if (round_.size() < n) {
      round_.resize(n, 0);
      index_.resize(n);
    }
    ++current_;
  }
  // True when `i` was not marked yet this round.
  bool mark(std::uint64_t i) {
    if (round_[i] == current_) return false;
    round_[i] = current_;
    return true;
  }
  std::uint64_t& indexOf(std::uint64_t i) { return index_[i]; }
  std::uint64_t indexOf(std::uint64_t i) const { return index_[i]; }

 private:
  std::vector<std::uint32_t> round_;
  std::uint32_t current_ = 0;
  std::vector<std::uint64_t> index_;
};

// The scalars a list holds, by their bytes (marker included), with their index in it.
using SharedScalars = std::unordered_map<std::string_view, std::uint64_t>;

// The objects of one property list a copy takes, written in their order in the list.
class Copying {
 public:
  void start(std::uint64_t objects) {
    marks_.start(objects);
    taken_.clear();
  }
  // Takes `from` and what it refers to, once each; `taken` is told of each object taken now.
  template <class Taken>
  void take(const PlistObjects& p, std::uint64_t from, Taken&& taken) {
    pending_.push_back(from);
    while (!pending_.empty()) {
      const std::uint64_t i = pending_.back();
      pending_.pop_back();
      if (!marks_.mark(i)) continue;
      taken_.push_back(i);
      taken(i);
      if (p.isContainer(i))
        for (std::uint64_t k = 0, n = p.references(i); k < n; ++k) pending_.push_back(p.reference(i, k));
    }
  }
  std::size_t size() const { return taken_.size(); }
  // The most bytes the objects taken take when written with references of `refSize` bytes and
  // UIDs below `uids`.
  std::size_t bytes(const PlistObjects& p, std::size_t refSize, std::uint64_t uids) const {
    std::size_t n = 0;
    for (const std::uint64_t i : taken_) {
      if (p.isContainer(i)) {
        const std::uint64_t references = p.references(i);
        n += BinaryPlistWriter::headerSize(p.kind(i) == 0xD ? references / 2 : references) + references * refSize;
      } else {
        n += p.kind(i) == 0x8 ? 1 + BinaryPlistWriter::widthOf(uids) : p.bytesOf(i).size();
      }
    }
    return n;
  }
  // Writes the objects taken, each UID's value passed through `uidOf`. With `shared`, a number
  // or a text written before in the same list (by its bytes, there) is referred to, not
  // written again: the games of a list share most of their keys and class names, and a list
  // that wrote them once per game took two thirds more bytes than their archives together.
  template <class UidOf>
  void write(const PlistObjects& p, BinaryPlistWriter& w, UidOf&& uidOf, SharedScalars* shared = nullptr) {
    std::sort(taken_.begin(), taken_.end());
    written_.clear();
    std::uint64_t next = w.next();
    for (const std::uint64_t i : taken_) {
      if (shared && isShareable(p.kind(i))) {
        const auto [known, added] = shared->try_emplace(p.bytesOf(i), next);
        if (!added) {
          marks_.indexOf(i) = known->second;
          continue;
        }
      }
      marks_.indexOf(i) = next++;
      written_.push_back(i);
    }
    for (const std::uint64_t i : written_) {
      w.begin();
      if (p.isContainer(i)) {
        const std::uint64_t n = p.references(i);
        w.header(p.kind(i), p.kind(i) == 0xD ? n / 2 : n);
        for (std::uint64_t k = 0; k < n; ++k) w.ref(marks_.indexOf(p.reference(i, k)));
      } else if (p.kind(i) == 0x8) {
        w.uid(uidOf(p.uid(i)));
      } else {
        w.bytes(p.bytesOf(i));
      }
    }
  }
  // An object's index in the copy, once written.
  std::uint64_t indexOf(std::uint64_t i) const { return marks_.indexOf(i); }
  // Booleans, integers, reals and texts: their bytes are all they are.
  static bool isShareable(std::uint8_t kind) { return kind <= 0x2 || kind == 0x5 || kind == 0x6; }

 private:
  Marks marks_;
  std::vector<std::uint64_t> taken_;
  std::vector<std::uint64_t> written_;
  std::vector<std::uint64_t> pending_;
};

// How many objects writeFrame writes, and the most bytes they take with references of
// `refSize` bytes: its texts and number, a UID, and two dictionaries of 1 and 4 pairs.
constexpr std::uint64_t kFrameObjects = 10;
constexpr std::size_t frameBytes(std::size_t refSize) { return 72 + 10 * refSize; }

// Writes a keyed archive's frame around its objects array, written before at `objects`: the
// "$top" dictionary with the root UID, the keys and values of the archive's dictionary, which
// is written last, and is the top object.
std::uint64_t writeFrame(BinaryPlistWriter& w, std::uint64_t root, std::uint64_t objects) {
  const std::uint64_t rootKey = w.begin();
  w.text(fmt::kRootKey);
  const std::uint64_t rootUid = w.begin();
  w.uid(root);
  const std::uint64_t top = w.begin();
  w.header(0xD, 1);
  w.ref(rootKey);
  w.ref(rootUid);
  std::uint64_t keys[4];
  const char* names[4] = {fmt::kArchiverKey, fmt::kVersionKey, fmt::kTopKey, fmt::kObjectsKey};
  for (int k = 0; k < 4; ++k) {
    keys[k] = w.begin();
    w.text(names[k]);
  }
  const std::uint64_t archiver = w.begin();
  w.text(fmt::kArchiverName);
  const std::uint64_t version = w.begin();
  w.integer(fmt::kVersion);
  const std::uint64_t archive = w.begin();
  w.header(0xD, 4);
  for (const std::uint64_t key : keys) w.ref(key);
  for (const std::uint64_t value : {archiver, version, top, objects}) w.ref(value);
  return archive;
}

// Whether the archive's object `instance` is an array (a dictionary whose "$class" names one).
bool isArrayInstance(const KeyedArchive& a, std::uint64_t instance) {
  const PlistObjects& p = a.plist;
  const std::uint64_t cls = p.valueFor(instance, fmt::kClassKey);
  if (!p.isUID(cls) || p.uid(cls) >= a.count) return false;
  const std::uint64_t name = p.valueFor(a.object(p.uid(cls)), fmt::kClassNameKey);
  return name != kNone && (p.isText(name, fmt::kArrayClass) || p.isText(name, fmt::kMutableArrayClass));
}

}  // namespace

std::optional<std::vector<Data>> KeyedArchiveList::split(const Data& list, std::string* error) {
  std::string why;
  const auto fail = [&](std::string reason) -> std::optional<std::vector<Data>> {
    if (error) *error = std::move(reason);
    return std::nullopt;
  };
  const std::optional<KeyedArchive> archive = keyedArchiveOf(list, why);
  if (!archive) return fail(why);
  const PlistObjects& p = archive->plist;
  // Every UID of the list lies among its objects, checked once: no part refers outside its own.
  // An object nothing refers to was not checked: its offset may lie anywhere.
  for (std::uint64_t i = 0; i < p.count(); ++i)
    if (p.liesAmongObjects(i) && p.kind(i) == 0x8 && p.uid(i) >= archive->count)
      return fail("a reference of the archive lies outside its objects");
  const std::uint64_t array = archive->object(archive->root);
  const std::uint64_t elements = p.valueFor(array, fmt::kObjectsOfCollectionKey);
  if (!isArrayInstance(*archive, array) || !p.isArray(elements))
    return fail("the archive's root object is not an array");
  std::vector<Data> parts;
  Copying objects;  // the property list's objects a part takes
  Marks archived;   // the archive's objects (by UID) a part takes, numbered afresh
  std::vector<std::uint64_t> uids, pending;
  for (std::uint64_t e = 0, n = p.references(elements); e < n; ++e) {
    const std::uint64_t element = p.itemOfArray(elements, e);
    if (!p.isUID(element)) return fail("an element of the array is not a reference");
    const std::uint64_t first = p.uid(element);
    if (first == 0) {
      parts.emplace_back();
      continue;
    }
    // What the element refers to, "$null" first, through the UIDs in its objects' trees.
    objects.start(p.count());
    archived.start(archive->count);
    uids.clear();
    pending = {0, first};
    while (!pending.empty()) {
      const std::uint64_t uid = pending.back();
      pending.pop_back();
      if (!archived.mark(uid)) continue;
      uids.push_back(uid);
      objects.take(p, archive->object(uid), [&](std::uint64_t i) {
        if (p.kind(i) == 0x8) pending.push_back(p.uid(i));
      });
    }
    // Numbered in the order of the list's own objects.
    std::sort(uids.begin(), uids.end());
    for (std::uint64_t rank = 0; rank < uids.size(); ++rank) archived.indexOf(uids[rank]) = rank;
    const std::uint64_t written = objects.size() + 1 + kFrameObjects;
    const std::size_t refSize = BinaryPlistWriter::widthOf(written);
    BinaryPlistWriter w(written);
    w.reserve(objects.bytes(p, refSize, uids.size()) + BinaryPlistWriter::headerSize(uids.size()) +
              uids.size() * refSize + frameBytes(refSize));
    objects.write(p, w, [&](std::uint64_t uid) { return archived.indexOf(uid); });
    const std::uint64_t objectsArray = w.begin();
    w.header(0xA, uids.size());
    for (const std::uint64_t uid : uids) w.ref(objects.indexOf(archive->object(uid)));
    const std::uint64_t top = writeFrame(w, archived.indexOf(first), objectsArray);
    parts.push_back(w.finish(top));
  }
  return parts;
}

Data KeyedArchiveList::join(const std::vector<std::shared_ptr<const Data>>& elements, std::string* error) {
  std::string why;
  const auto fail = [&](std::string reason) {
    if (error) *error = std::move(reason);
    return Data{};
  };
  // Each element's archive was written or checked by this program; it is checked again all the
  // same (its bounds before its bytes are read, then its references), as a list that decodes
  // wrong would be stored for good. The first pass numbers the list: "$null", the array and its
  // class description come first, and an element's UID u > 0 becomes base + u - 1.
  std::uint64_t bound = 0;
  // The list's bytes, made once: each element's objects as they are, their references and
  // UIDs widened to the list's.
  std::size_t bytes = 0;
  std::uint64_t references = 0, referenceBytes = 0, uidObjects = 0;
  // The numbers and texts written once for all the elements (Copying::write): only the first of
  // each is counted (the frame's few texts, counted though not copied, are the reserve's slack).
  std::unordered_set<std::string_view> scalars;
  std::vector<std::uint64_t> bases, rootUids;
  bases.reserve(elements.size());
  rootUids.reserve(elements.size());
  std::uint64_t next = 3;
  for (const auto& element : elements) {
    if (!element) return fail("an element is missing");
    const std::optional<KeyedArchive> archive = keyedArchiveOf(*element, why);
    if (!archive) return fail(why);
    bases.push_back(next);
    rootUids.push_back(archive->root);
    next += archive->count - 1;
    const PlistObjects& p = archive->plist;
    bound += p.count();
    // Its objects' bytes: neither its header and trailer nor its offset table are copied.
    bytes += element->size() - 40 - p.count() * p.offsetSize();
    // The references of its containers but the frame's (the archive's dictionary, its "$top"
    // and its objects array), which are written anew.
    const std::uint64_t frame[] = {p.top(), p.valueFor(p.top(), fmt::kTopKey), archive->objects};
    std::uint64_t ofElement = 0;
    for (std::uint64_t i = 0; i < p.count(); ++i) {
      if (p.isContainer(i) && std::find(std::begin(frame), std::end(frame), i) == std::end(frame))
        ofElement += p.references(i);
      uidObjects += p.kind(i) == 0x8;
      if (Copying::isShareable(p.kind(i)))
        if (const std::string_view scalar = p.bytesOf(i); !scalars.insert(scalar).second) bytes -= scalar.size();
    }
    references += ofElement;
    referenceBytes += ofElement * p.refSize();
  }
  const std::vector<std::string> classes = NSCoding::classHierarchy(fmt::kArrayClass);
  const std::uint64_t written = bound + elements.size() + classes.size() + 16 + kFrameObjects;
  const std::size_t refSize = BinaryPlistWriter::widthOf(written);
  BinaryPlistWriter w(written);
  // A UID takes at least two bytes in its element.
  const std::size_t uidGrowth = BinaryPlistWriter::widthOf(next) - 1;
  w.reserve(bytes - referenceBytes + references * refSize + uidObjects * uidGrowth +
            (next + elements.size()) * refSize + 1024 + frameBytes(refSize));
  // The list's objects array, by UID: written last, when every object has its index.
  std::vector<std::uint64_t> objectsOfList;
  objectsOfList.reserve(next);
  objectsOfList.push_back(w.begin());
  w.text(fmt::kNullObject);
  // The array: {"$class": UID 2, "NS.objects": [the elements' root UIDs]}, then its class.
  const std::uint64_t classKey = w.begin();
  w.text(fmt::kClassKey);
  const std::uint64_t classUid = w.begin();
  w.uid(2);
  const std::uint64_t elementsKey = w.begin();
  w.text(fmt::kObjectsOfCollectionKey);
  std::vector<std::uint64_t> roots;
  roots.reserve(elements.size());
  for (std::size_t e = 0; e < elements.size(); ++e) {
    // Checked above: the root lies among the element's objects.
    const std::uint64_t root = rootUids[e];
    roots.push_back(w.begin());
    w.uid(root == 0 ? 0 : bases[e] + root - 1);
  }
  const std::uint64_t elementsArray = w.begin();
  w.header(0xA, roots.size());
  for (const std::uint64_t root : roots) w.ref(root);
  objectsOfList.push_back(w.begin());
  w.header(0xD, 2);
  for (const std::uint64_t ref : {classKey, elementsKey, classUid, elementsArray}) w.ref(ref);
  const std::uint64_t nameKey = w.begin();
  w.text(fmt::kClassNameKey);
  const std::uint64_t name = w.begin();
  w.text(fmt::kArrayClass);
  const std::uint64_t chainKey = w.begin();
  w.text(fmt::kClassesKey);
  std::vector<std::uint64_t> chain;
  for (const std::string& cls : classes) {
    chain.push_back(w.begin());
    w.text(cls);
  }
  const std::uint64_t chainArray = w.begin();
  w.header(0xA, chain.size());
  for (const std::uint64_t ref : chain) w.ref(ref);
  objectsOfList.push_back(w.begin());
  w.header(0xD, 2);
  for (const std::uint64_t ref : {nameKey, chainKey, name, chainArray}) w.ref(ref);
  // Each element's objects but its "$null", with what they hold.
  Copying objects;
  SharedScalars shared;
  for (std::size_t e = 0; e < elements.size(); ++e) {
    const std::optional<KeyedArchive> archive = keyedArchiveOf(*elements[e], why, true);
    const PlistObjects& p = archive->plist;
    bool inRange = true;
    objects.start(p.count());
    for (std::uint64_t uid = 1; uid < archive->count; ++uid)
      objects.take(p, archive->object(uid), [&](std::uint64_t i) {
        inRange = inRange && (p.kind(i) != 0x8 || p.uid(i) < archive->count);
      });
    if (!inRange) return fail("a reference of the archive lies outside its objects");
    const std::uint64_t base = bases[e];
    objects.write(p, w, [&](std::uint64_t uid) { return uid == 0 ? 0 : base + uid - 1; }, &shared);
    for (std::uint64_t uid = 1; uid < archive->count; ++uid) objectsOfList.push_back(objects.indexOf(archive->object(uid)));
  }
  const std::uint64_t objectsArray = w.begin();
  w.header(0xA, objectsOfList.size());
  for (const std::uint64_t ref : objectsOfList) w.ref(ref);
  const std::uint64_t top = writeFrame(w, 1, objectsArray);
  return w.finish(top);
}
