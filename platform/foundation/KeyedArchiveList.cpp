#include "KeyedArchiveList.h"

#include <algorithm>
#include <cstring>
#include <string_view>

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

std::size_t widthOf(std::uint64_t v) {
  if (v <= 0xFF) return 1;
  if (v <= 0xFFFF) return 2;
  if (v <= 0xFFFFFFFF) return 4;
  return 8;
}

int log2Of(std::size_t width) { return width == 1 ? 0 : width == 2 ? 1 : width == 4 ? 2 : 3; }

// Writes a binary property list object by object; references are indices in the order the
// objects are begun, and may point forward.
class PlistWriter {
 public:
  // `objects`: at least as many as will be written, which sets the width of the references.
  explicit PlistWriter(std::uint64_t objects) : refSize_(widthOf(objects)) {
    out_.assign({'b', 'p', 'l', 'i', 's', 't', '0', '0'});
  }
  std::uint64_t next() const { return offsets_.size(); }
  // Begins the next object; answers its index.
  std::uint64_t begin() {
    offsets_.push_back(out_.size());
    return offsets_.size() - 1;
  }
  void bytes(std::string_view raw) { out_.insert(out_.end(), raw.begin(), raw.end()); }
  void text(std::string_view ascii) {
    header(0x5, ascii.size());
    bytes(ascii);
  }
  void integer(std::uint64_t v) {
    const std::size_t width = v > 0x7FFFFFFF ? 8 : widthOf(v);
    out_.push_back(static_cast<std::uint8_t>(0x10 | log2Of(width)));
    number(v, width);
  }
  void uid(std::uint64_t v) {
    const std::size_t width = widthOf(v);
    out_.push_back(static_cast<std::uint8_t>(0x80 | (width - 1)));
    number(v, width);
  }
  // An array (0xA) or a dictionary (0xD, `n` pairs); its references follow.
  void header(std::uint8_t kind, std::uint64_t n) {
    if (n < 0x0F) {
      out_.push_back(static_cast<std::uint8_t>(kind << 4 | n));
    } else {
      out_.push_back(static_cast<std::uint8_t>(kind << 4 | 0x0F));
      integer(n);
    }
  }
  void ref(std::uint64_t index) { number(index, refSize_); }
  Data finish(std::uint64_t top) {
    const std::uint64_t table = out_.size();
    const std::size_t offsetSize = widthOf(table);
    for (const std::uint64_t offset : offsets_) number(offset, offsetSize);
    out_.insert(out_.end(), 6, 0);
    out_.push_back(static_cast<std::uint8_t>(offsetSize));
    out_.push_back(static_cast<std::uint8_t>(refSize_));
    number(offsets_.size(), 8);
    number(top, 8);
    number(table, 8);
    return std::move(out_);
  }

 private:
  void number(std::uint64_t v, std::size_t width) {
    for (std::size_t k = width; k-- > 0;) out_.push_back(static_cast<std::uint8_t>(v >> (8 * k)));
  }
  std::size_t refSize_;
  Data out_;
  std::vector<std::uint64_t> offsets_;
};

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
  // Writes the objects taken, each UID's value passed through `uidOf`.
  template <class UidOf>
  void write(const PlistObjects& p, PlistWriter& w, UidOf&& uidOf) {
    std::sort(taken_.begin(), taken_.end());
    for (std::uint64_t rank = 0; rank < taken_.size(); ++rank) marks_.indexOf(taken_[rank]) = w.next() + rank;
    for (const std::uint64_t i : taken_) {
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

 private:
  Marks marks_;
  std::vector<std::uint64_t> taken_;
  std::vector<std::uint64_t> pending_;
};

// How many objects writeFrame writes.
constexpr std::uint64_t kFrameObjects = 10;

// Writes a keyed archive's frame around its objects array, written before at `objects`: the
// "$top" dictionary with the root UID, the keys and values of the archive's dictionary, which
// is written last, and is the top object.
std::uint64_t writeFrame(PlistWriter& w, std::uint64_t root, std::uint64_t objects) {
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
    PlistWriter w(objects.size() + 1 + kFrameObjects);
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
    bound += archive->plist.count();
  }
  const std::vector<std::string> classes = NSCoding::classHierarchy(fmt::kArrayClass);
  PlistWriter w(bound + elements.size() + classes.size() + 16 + kFrameObjects);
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
    objects.write(p, w, [&](std::uint64_t uid) { return uid == 0 ? 0 : base + uid - 1; });
    for (std::uint64_t uid = 1; uid < archive->count; ++uid) objectsOfList.push_back(objects.indexOf(archive->object(uid)));
  }
  const std::uint64_t objectsArray = w.begin();
  w.header(0xA, objectsOfList.size());
  for (const std::uint64_t ref : objectsOfList) w.ref(ref);
  const std::uint64_t top = writeFrame(w, 1, objectsArray);
  return w.finish(top);
}
