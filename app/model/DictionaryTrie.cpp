#include "model/DictionaryTrie.h"

#include <algorithm>

#include "model/WordListText.h"

namespace {

bool allWordLetters(std::string_view word) {
  for (char c : word)
    if (!TNode::isWordLetter(c)) return false;
  return true;
}

}  // namespace

DictionaryTrie::DictionaryTrie() { nodes_.emplace_back('\0'); }

DictionaryTrie::Index DictionaryTrie::childOrNew(Index parent, char letter) {
  // Walk the bucket's chain by index: making a node may move the array.
  Index at = parent;
  std::int32_t* link = &nodes_[at].cn_[TNode::bucketOf(letter)];
  while (*link) {
    at += *link;
    if (nodes_[at].c == letter) return at;
    link = &nodes_[at].next_;
  }
  // New letters go to the end of their chain: the chain order is the order first seen.
  const Index made = static_cast<Index>(nodes_.size());
  *link = made - at;
  TNode& p = nodes_[parent];
  p.hasChildren = true;
  p.letters_ |= TNode::letterBit(letter);
  p.packed_ = false;  // the new child stands outside the parent's block
  nodes_.emplace_back(letter);
  return made;
}

bool DictionaryTrie::addWord(std::string_view word) {
  if (word.empty() || !allWordLetters(word)) return false;
  Index node = 0;
  for (char letter : word) node = childOrNew(node, letter);
  nodes_[node].isEnd = true;
  return true;
}

int DictionaryTrie::addWordsFromText(std::string_view text, std::size_t* leftOut) {
  std::vector<std::string_view> words;
  words.reserve(std::min<std::size_t>(text.size() / 8, kMaximumWords));
  std::size_t beyond = 0;
  WordListText::forEachWord(text, [&](std::string_view word) {
    if (!allWordLetters(word)) return;
    if (words.size() < kMaximumWords)
      words.push_back(word);
    else
      ++beyond;
  });
  if (leftOut) *leftOut = beyond;
  const bool strictlySorted = std::adjacent_find(words.begin(), words.end(), std::greater_equal<>()) == words.end();
  if (nodes_.size() == 1 && strictlySorted) {
    buildFromSorted(words);
  } else {
    for (std::string_view word : words) addWord(word);
  }
  return static_cast<int>(words.size());
}

// The bundle's list is sorted, which lets the trie be made level by level: the words below a
// node are one run of the list, and its children are the runs of equal next letters, met in
// letter order. Each node's children are made side by side, so the top of the trie, which
// every walk of the board scan reads, lies in a few cache lines and a child is found by
// counting. The chains are linked as adding the words one by one would link them (for a
// sorted list, in letter order), so the trie is the same.
void DictionaryTrie::buildFromSorted(const std::vector<std::string_view>& words) {
  struct Run {
    std::uint32_t first, last;  // words [first, last) lie below the node
  };
  std::size_t letters = 0;
  for (std::string_view w : words) letters += w.size();
  nodes_.reserve(1 + letters);
  std::vector<Run> runs;  // runs[i]: the words below node i; nodes are made in visiting order
  runs.reserve(1 + letters);
  runs.push_back({0, static_cast<std::uint32_t>(words.size())});

  for (std::size_t i = 0, depth = 0, levelEnd = 1; i < runs.size(); ++i) {
    if (i == levelEnd) {
      ++depth;
      levelEnd = runs.size();
    }
    std::uint32_t w = runs[i].first;
    const std::uint32_t end = runs[i].last;
    if (w < end && words[w].size() == depth) ++w;  // the node's own word sorts first
    if (w == end) continue;

    const Index parent = static_cast<Index>(i);
    Index tail[TNode::kBuckets] = {-1, -1, -1, -1};
    nodes_[parent].firstChild_ = static_cast<Index>(nodes_.size()) - parent;
    nodes_[parent].packed_ = true;
    nodes_[parent].hasChildren = true;
    while (w < end) {
      const char letter = words[w][depth];
      std::uint32_t next = w + 1;
      while (next < end && words[next][depth] == letter) ++next;

      const Index made = static_cast<Index>(nodes_.size());
      TNode& child = nodes_.emplace_back(letter);
      child.isEnd = words[w].size() == depth + 1;
      runs.push_back({w, next});
      TNode& p = nodes_[parent];
      p.letters_ |= TNode::letterBit(letter);
      const int b = TNode::bucketOf(letter);
      if (tail[b] < 0)
        p.cn_[b] = made - parent;
      else
        nodes_[tail[b]].next_ = made - tail[b];
      tail[b] = made;
      w = next;
    }
  }
}
