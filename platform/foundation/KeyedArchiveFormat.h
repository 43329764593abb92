#pragma once
// The layout shared by NSKeyedArchiver and NSKeyedUnarchiver: the platform's keyed archive, a
// binary property list
//   { "$archiver": "NSKeyedArchiver", "$version": 100000,
//     "$top": { key: value ... },  "$objects": [ "$null", object ... ] }
// where every object sits once in "$objects" and is referred to by a UID (its index; UID 0 is
// "$null", no object). Scalars encoded with encodeInt/Bool/Double... stay inline in their
// object's dictionary. An archived instance is a dictionary of its keys plus "$class", the UID
// of { "$classname": name, "$classes": [name, superclasses...] }. Strings, numbers and data are
// plain property-list objects; dates, arrays and dictionaries are class instances with the
// "NS.time", "NS.objects" and "NS.keys" keys.
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>

#include <plist/plist.h>

namespace KeyedArchiveFormat {

inline constexpr const char* kArchiverKey = "$archiver";
inline constexpr const char* kArchiverName = "NSKeyedArchiver";
inline constexpr const char* kVersionKey = "$version";
inline constexpr std::uint64_t kVersion = 100000;
inline constexpr const char* kTopKey = "$top";
inline constexpr const char* kObjectsKey = "$objects";
inline constexpr const char* kNullObject = "$null";
inline constexpr const char* kClassKey = "$class";
inline constexpr const char* kClassNameKey = "$classname";
inline constexpr const char* kClassesKey = "$classes";
// The key under which archivedDataWithRootObject puts its object in "$top".
inline constexpr const char* kRootKey = "root";

inline constexpr const char* kObjectsOfCollectionKey = "NS.objects";
inline constexpr const char* kKeysOfDictionaryKey = "NS.keys";
inline constexpr const char* kTimeKey = "NS.time";
// Mutable strings and data are written by the platform as instances holding their content.
inline constexpr const char* kStringContentKey = "NS.string";
inline constexpr const char* kDataContentKey = "NS.data";

inline constexpr const char* kArrayClass = "NSArray";
inline constexpr const char* kMutableArrayClass = "NSMutableArray";
inline constexpr const char* kDictionaryClass = "NSDictionary";
inline constexpr const char* kMutableDictionaryClass = "NSMutableDictionary";
inline constexpr const char* kDateClass = "NSDate";
inline constexpr const char* kMutableStringClass = "NSMutableString";
inline constexpr const char* kStringClass = "NSString";
inline constexpr const char* kMutableDataClass = "NSMutableData";
inline constexpr const char* kDataClass = "NSData";
inline constexpr const char* kRootClass = "NSObject";

// Archives are read whole into memory; nothing the game stores comes near this (match data is
// a few tens of kilobytes), and it keeps a hostile input from asking for gigabytes.
inline constexpr std::size_t kMaximumArchiveSize = 16u * 1024 * 1024;
// Objects nested deeper than this are refused on writing and on reading, so a hostile archive
// cannot exhaust the stack; the game's records nest a handful of levels.
inline constexpr int kMaximumDepth = 128;
// The property list under the archive is flat: the top dictionary, "$objects", an object's
// dictionary, its arrays. Nothing the archiver writes nests deeper.
inline constexpr int kMaximumPropertyListDepth = 32;

// Owns a libplist node tree.
struct PlistFree {
  void operator()(void* node) const { plist_free(static_cast<plist_t>(node)); }
};
using PlistPtr = std::unique_ptr<void, PlistFree>;

// Keys starting with '$' belong to the format ("$class"); the platform stores a caller's key
// that starts with '$' with one more '$' in front, so it can never be mistaken for them.
std::string escapeKey(std::string_view key);

}  // namespace KeyedArchiveFormat
