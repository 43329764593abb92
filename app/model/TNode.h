#pragma once
// One node of the dictionary trie: a letter, the heads of its four child chains and the next
// sibling in its parent's chain. Children sit in the chain of bucket (c - 'a') mod 4 in the
// order they were first added, so a chain holds at most seven letters and a look-up walks at
// most seven nodes. Only the letters 'a' to 'z' have a bucket: anything else is refused before
// it can index a chain.
//
// Nodes live side by side in their trie's one array (DictionaryTrie) and link to each other by
// offsets counted in nodes from themselves: a node is 32 bytes instead of 56, the array can
// grow without relinking, and building the dictionary allocates nothing per node. Only the
// trie adds nodes; everyone else walks them.
#include <bit>
#include <cstdint>
#include <string_view>

class TNode {
 public:
  static constexpr int kBuckets = 4;

  static bool isWordLetter(char c) { return c >= 'a' && c <= 'z'; }
  static int bucketOf(char c) { return (c - 'a') % kBuckets; }

  explicit TNode(char letter) : c(letter) {}

  // The child for letter c, or null when there is none or c is not a word letter.
  const TNode* getChild(char letter) const {
    if (!isWordLetter(letter)) return nullptr;
    const std::uint32_t bit = letterBit(letter);
    if (!(letters_ & bit)) return nullptr;
    // The word list is built with each node's children side by side in letter order; the
    // chains link the same nodes, but counting the lower letters finds the child at once.
    if (packed_) return this + firstChild_ + std::popcount(letters_ & (bit - 1));
    // The letter is in its chain, so the walk needs no end test.
    const TNode* n = chainHead(bucketOf(letter));
    while (n->c != letter) n = n->nextInChain();
    return n;
  }

  // Whether the whole of s is a word below this node; a prefix or a part of s does not count.
  bool searchText(std::string_view s) const;

  const TNode* chainHead(int bucket) const { return cn_[bucket] ? this + cn_[bucket] : nullptr; }
  const TNode* nextInChain() const { return next_ ? this + next_ : nullptr; }

  char c;
  bool isEnd = false;
  bool hasChildren = false;

 private:
  friend class DictionaryTrie;
  static std::uint32_t letterBit(char letter) { return std::uint32_t{1} << (letter - 'a'); }

  // Whether the children stand in one block from firstChild_ on, in letter order.
  bool packed_ = false;
  // The letters of the children, one bit each: most walks of the board scan end at a letter
  // that is not there, and this answers that without walking the chain.
  std::uint32_t letters_ = 0;
  // Offsets to the chain heads and to the next sibling; 0 is none (a node never links to itself).
  std::int32_t cn_[kBuckets] = {};
  std::int32_t next_ = 0;
  std::int32_t firstChild_ = 0;
};
