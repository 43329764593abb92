#pragma once
// Property-list bytes written by hand, for shapes the game's writer never makes: damaged or
// hostile lists as a broken disk or someone else could leave them in the game's files.
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "Value.h"

namespace RawPropertyLists {

inline Data bytesOf(std::string_view text) { return Data(text.begin(), text.end()); }

inline std::string repeated(std::string_view piece, std::size_t times) {
  std::string out;
  out.reserve(piece.size() * times);
  for (std::size_t i = 0; i < times; ++i) out += piece;
  return out;
}

// A binary property list: the objects as encoded bytes, their references and offsets `width`
// bytes wide, the first object on top.
inline Data binary(const std::vector<Data>& objects, int width) {
  const auto put = [](Data& out, std::uint64_t v, int bytes) {
    for (int shift = 8 * (bytes - 1); shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(v >> shift));
  };
  Data out = bytesOf("bplist00");
  std::vector<std::size_t> offsets;
  for (const Data& object : objects) {
    offsets.push_back(out.size());
    out.insert(out.end(), object.begin(), object.end());
  }
  const std::size_t table = out.size();
  for (const std::size_t offset : offsets) put(out, offset, width);
  out.insert(out.end(), {0, 0, 0, 0, 0, 0, static_cast<std::uint8_t>(width), static_cast<std::uint8_t>(width)});
  put(out, objects.size(), 8);
  put(out, 0, 8);
  put(out, table, 8);
  return out;
}

// An array object of the given references.
inline Data binaryArray(const std::vector<std::uint64_t>& references, int width) {
  Data out;
  if (references.size() < 15) {
    out.push_back(static_cast<std::uint8_t>(0xA0 | references.size()));
  } else {
    out = {0xAF, 0x12};
    for (int shift = 24; shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(references.size() >> shift));
  }
  for (const std::uint64_t reference : references)
    for (int shift = 8 * (width - 1); shift >= 0; shift -= 8) out.push_back(static_cast<std::uint8_t>(reference >> shift));
  return out;
}

// Arrays each holding the next, `depth` of them.
inline Data nestedBinary(std::size_t depth) {
  std::vector<Data> chain;
  for (std::uint64_t i = 1; i < depth; ++i) chain.push_back(binaryArray({i}, 3));
  chain.push_back(binaryArray({}, 3));
  return binary(chain, 3);
}

// A chain of `depth` arrays, each holding the next, reached from the top list at every
// `step`-th link from its end towards its start, so that a walk that meets each array once
// never goes deeper than `step` levels: the tree libplist would build from it is `depth` deep.
// A data object of `padding` bytes, held by the top list too, makes the bytes as many as an
// attacker likes, so that the tree is no larger than a small multiple of them.
inline Data sharedChainBinary(std::size_t depth, std::size_t step, std::size_t padding) {
  // Object 0 is the top list, 1 the padding, 2 ... depth + 1 the chain.
  std::vector<std::uint64_t> entries{1};
  for (auto link = static_cast<std::int64_t>(depth + 2 - step); link > 2; link -= static_cast<std::int64_t>(step))
    entries.push_back(static_cast<std::uint64_t>(link));
  entries.push_back(2);
  std::vector<Data> objects{binaryArray(entries, 3), Data{0x4F, 0x12}};
  for (int shift = 24; shift >= 0; shift -= 8) objects[1].push_back(static_cast<std::uint8_t>(padding >> shift));
  objects[1].resize(objects[1].size() + padding, 0xA5);
  for (std::uint64_t link = 2; link <= depth; ++link) objects.push_back(binaryArray({link + 1}, 3));
  objects.push_back(binaryArray({}, 3));
  return binary(objects, 3);
}

inline Data nestedXml(std::size_t depth) {
  return bytesOf("<?xml version=\"1.0\"?><plist>" + repeated("<array>", depth) + repeated("</array>", depth) +
                 "</plist>");
}

// A dictionary whose one key holds a string of `piece` written `times` times.
inline Data xmlStringOf(std::string_view key, std::string_view piece, std::size_t times) {
  return bytesOf("<?xml version=\"1.0\"?><plist><dict><key>" + std::string(key) + "</key><string>" +
                 repeated(piece, times) + "</string></dict></plist>");
}

}  // namespace RawPropertyLists
