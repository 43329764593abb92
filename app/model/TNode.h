#pragma once
// One node of the dictionary trie: a letter, whether a word ends here, and its children.
// Only the letters 'a' to 'z' have a place: anything else is refused before it can index one.
//
// Nodes live side by side in their trie's one array (DictionaryTrie) and link to each other by
// offsets counted in nodes from themselves. The children of a node always stand in one block,
// in letter order, and a bit set names their letters: a child is found by counting the lower
// letters, and most walks of the board scan, which end at a letter that is not there, end on
// one test. Twelve bytes a node keep the trie small enough that the levels every scan reads
// stay in cache.
//
// The children also form four chains, one per bucket (c - 'a') mod 4, each in the order its
// letters were first added: `chainHead` and `nextInChain` walk them. Only the trie adds nodes;
// everyone else walks them.
#include <cstdint>
#include <string_view>

class TNode {
 public:
  static constexpr int kBuckets = 4;

  static bool isWordLetter(char c) { return c >= 'a' && c <= 'z'; }
  static int bucketOf(char c) { return (c - 'a') % kBuckets; }
  // The bit of a letter in a node's letter set; 0 for anything that is not a word letter.
  static std::uint32_t letterBit(char c) { return isWordLetter(c) ? std::uint32_t{1} << (c - 'a') : 0; }

  explicit TNode(char letter) : c(letter) {}

  // The child for letter c, or null when there is none or c is not a word letter.
  const TNode* getChild(char letter) const { return childOfBit(letterBit(letter)); }
  // The same for a letter given by its bit (letterBit); 0 finds nothing.
  const TNode* childOfBit(std::uint32_t bit) const {
    if (!(letters_ & bit)) return nullptr;
    return this + firstChild_ + bitCount(letters_ & (bit - 1));
  }

  // Whether the whole of s is a word below this node; a prefix or a part of s does not count.
  bool searchText(std::string_view s) const;

  // The first child of a bucket's chain, or null when no child has a letter of that bucket.
  const TNode* chainHead(int bucket) const;
  // The next child of this node's parent in the same chain, or null at the chain's end.
  const TNode* nextInChain() const { return next_ ? this + next_ : nullptr; }

  char c;
  bool isEnd = false;
  bool hasChildren = false;

 private:
  friend class DictionaryTrie;

  // The set bits of v, counted in a few instructions on any processor: the generic count may
  // be a library call, and the scan counts once a step.
  static int bitCount(std::uint32_t v) {
    v = v - ((v >> 1) & 0x55555555u);
    v = (v & 0x33333333u) + ((v >> 2) & 0x33333333u);
    return static_cast<int>((((v + (v >> 4)) & 0x0F0F0F0Fu) * 0x01010101u) >> 24);
  }
  int childCount() const { return bitCount(letters_); }
  const TNode* firstChild() const { return this + firstChild_; }

  // Offset to the next sibling in this node's chain, within the parent's block; 0 is none.
  std::int8_t next_ = 0;
  // The letters of the children, one bit each.
  std::uint32_t letters_ = 0;
  // Offset to the block of children; meaningless while letters_ is 0.
  std::int32_t firstChild_ = 0;
};
