#include "model/DictionaryTrie.h"

#include <algorithm>
#include <utility>

#include "model/WordListText.h"

namespace {

static_assert(sizeof(TNode) == 12, "the scan's speed and the trie's size rest on a small node");

constexpr int kTrieLetters = 26;

bool allWordLetters(std::string_view word) {
  for (char c : word)
    if (!TNode::isWordLetter(c)) return false;
  return true;
}

std::size_t commonPrefix(std::string_view a, std::string_view b) {
  std::size_t n = 0;
  while (n < a.size() && n < b.size() && a[n] == b[n]) ++n;
  return n;
}

}  // namespace

DictionaryTrie::DictionaryTrie() { nodes_.emplace_back('\0'); }

// Links each bucket's children in rising rank. A node has a few children, mostly in rank order
// already: an insertion sort puts them in order at next to no cost.
void DictionaryTrie::linkChains(ChainLink* children, int count) {
  for (int i = 1; i < count; ++i)
    for (int j = i; j > 0 && children[j].rank < children[j - 1].rank; --j) std::swap(children[j], children[j - 1]);
  Index tail[TNode::kBuckets] = {-1, -1, -1, -1};
  for (int i = 0; i < count; ++i) {
    const Index at = children[i].node;
    nodes_[at].next_ = 0;
    const int b = TNode::bucketOf(nodes_[at].c);
    if (tail[b] >= 0) nodes_[tail[b]].next_ = static_cast<std::int8_t>(at - tail[b]);
    tail[b] = at;
  }
}

// A new letter below a node that has children cannot join their block in place: the block
// moves to the end of the array with the letter in its place, and the old block is left unused.
// Words added one by one after the list (look-ups and tests) are few, so little is left.
DictionaryTrie::Index DictionaryTrie::childOrNew(Index parent, char letter) {
  const std::uint32_t bit = TNode::letterBit(letter);
  const TNode& p = nodes_[parent];
  const Index oldBlock = parent + p.firstChild_;
  const int place = TNode::bitCount(p.letters_ & (bit - 1));
  if (p.letters_ & bit) return oldBlock + place;

  // Each child keeps its place in its chain; the new letter ends its chain.
  const int count = p.childCount();
  ChainLink children[kTrieLetters];
  for (int b = 0; b < TNode::kBuckets; ++b) {
    std::uint32_t rank = 0;
    for (const TNode* k = p.chainHead(b); k; k = k->nextInChain()) {
      const int j = static_cast<int>(k - p.firstChild());
      children[j] = {j < place ? j : j + 1, rank++};
    }
  }
  children[count] = {place, kTrieLetters};

  const Index block = static_cast<Index>(nodes_.size());
  nodes_.resize(nodes_.size() + count + 1, TNode(letter));
  for (int j = 0; j < count; ++j) {
    const Index from = oldBlock + j, to = block + children[j].node;
    nodes_[to] = nodes_[from];
    nodes_[to].firstChild_ += from - to;  // its own children stay where they are
  }
  for (int j = 0; j <= count; ++j) children[j].node += block;
  TNode& moved = nodes_[parent];
  moved.letters_ |= bit;
  moved.hasChildren = true;
  moved.firstChild_ = block - parent;
  unused_ += count;
  linkChains(children, count + 1);
  return block + place;
}

bool DictionaryTrie::addWord(std::string_view word) {
  if (word.empty() || !allWordLetters(word)) return false;
  Index node = 0;
  for (char letter : word) node = childOrNew(node, letter);
  nodes_[node].isEnd = true;
  return true;
}

int DictionaryTrie::addWordsFromText(std::string_view text, std::size_t* leftOut) {
  std::vector<ListWord> words;
  words.reserve(std::min<std::size_t>(text.size() / 8, kMaximumWords));
  std::size_t beyond = 0;
  WordListText::forEachWord(text, [&](std::string_view word) {
    if (!allWordLetters(word)) return;
    if (words.size() < kMaximumWords)
      words.push_back({word, static_cast<std::uint32_t>(words.size())});
    else
      ++beyond;
  });
  if (leftOut) *leftOut = beyond;
  const int taken = static_cast<int>(words.size());
  if (nodes_.size() == 1) {
    buildFromList(std::move(words));
  } else {
    for (const ListWord& w : words) addWord(w.word);
  }
  return taken;
}

// A sorted list lets the trie be made level by level: the words below a node are one run of
// the list, and its children are the runs of equal next letters, met in letter order, made side
// by side as their block. A list in any other order is sorted first, each word keeping the
// place where it was first seen, and each chain is linked in the order its letters first appear
// in the list: the trie is the one adding the words one by one would make, without a block
// ever moving.
void DictionaryTrie::buildFromList(std::vector<ListWord> words) {
  const auto notBefore = [](const ListWord& a, const ListWord& b) { return a.word >= b.word; };
  if (std::adjacent_find(words.begin(), words.end(), notBefore) != words.end()) {
    std::stable_sort(words.begin(), words.end(), [](const ListWord& a, const ListWord& b) { return a.word < b.word; });
    words.erase(std::unique(words.begin(), words.end(),
                            [](const ListWord& a, const ListWord& b) { return a.word == b.word; }),
                words.end());
  }

  // Each word adds a node for every letter after the part it shares with the word before.
  std::size_t nodes = 1;
  for (std::size_t i = 0; i < words.size(); ++i)
    nodes += words[i].word.size() - (i ? commonPrefix(words[i - 1].word, words[i].word) : 0);
  nodes_.reserve(nodes);

  struct Run {
    std::uint32_t first, last;  // words [first, last) lie below the node
  };
  std::vector<Run> runs;  // runs[i]: the words below node i; nodes are made in visiting order
  runs.reserve(nodes);
  runs.push_back({0, static_cast<std::uint32_t>(words.size())});

  for (std::size_t i = 0, depth = 0, levelEnd = 1; i < runs.size(); ++i) {
    if (i == levelEnd) {
      ++depth;
      levelEnd = runs.size();
    }
    std::uint32_t w = runs[i].first;
    const std::uint32_t end = runs[i].last;
    if (w < end && words[w].word.size() == depth) ++w;  // the node's own word sorts first
    if (w == end) continue;

    const Index parent = static_cast<Index>(i);
    nodes_[parent].firstChild_ = static_cast<Index>(nodes_.size()) - parent;
    nodes_[parent].hasChildren = true;
    ChainLink children[kTrieLetters];
    int count = 0;
    while (w < end) {
      const char letter = words[w].word[depth];
      std::uint32_t firstSeen = words[w].firstSeen;
      std::uint32_t next = w + 1;
      for (; next < end && words[next].word[depth] == letter; ++next)
        firstSeen = std::min(firstSeen, words[next].firstSeen);

      const Index made = static_cast<Index>(nodes_.size());
      nodes_.emplace_back(letter).isEnd = words[w].word.size() == depth + 1;
      nodes_[parent].letters_ |= TNode::letterBit(letter);
      runs.push_back({w, next});
      children[count++] = {made, firstSeen};
      w = next;
    }
    linkChains(children, count);
  }
}
