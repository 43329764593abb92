#pragma once
// The dictionary the board's word search walks: a trie of every word of the word list, built
// once at start-up and kept for the whole run. The root is what the game calls dictTrie.
#include <cstdint>
#include <string_view>
#include <vector>

#include "model/TNode.h"

class DictionaryTrie {
 public:
  DictionaryTrie();

  // Adds one word. Refuses (false, nothing added) an empty word or one with a character
  // outside 'a' to 'z'. Adding a word twice changes nothing; adding a prefix of a stored word
  // marks the prefix's last node as a word end.
  bool addWord(std::string_view word);

  // A word list holds at most this many words; the trie is made for that size.
  static constexpr int kMaximumWords = 62000;

  // Adds the words of a word-list text (any CR/LF line ends), the first kMaximumWords of them:
  // the rest are left out and counted in `leftOut` when given. Words with a character outside
  // 'a' to 'z' are skipped, since no board can spell them. Returns the number of words taken.
  int addWordsFromText(std::string_view text, std::size_t* leftOut = nullptr);

  // The root; valid until the next word is added.
  const TNode* root() const { return nodes_.data(); }
  bool searchText(std::string_view s) const { return root()->searchText(s); }
  // The nodes that spell some word, the root included.
  std::size_t nodeCount() const { return nodes_.size() - unused_; }
  // The memory the nodes take.
  std::size_t bytes() const { return nodes_.capacity() * sizeof(TNode); }

  // Calls found(start, length) for every word of at least `minimum` letters that a line spells
  // from left to right: start by start, and from each start shortest first. A character that
  // is not a letter, such as the space of an empty cell, ends every word that would cross it.
  // This is the board's scan, one walk down the trie from each start.
  template <class Found>
  void forEachWordInLine(std::string_view line, int minimum, Found&& found) const;

 private:
  using Index = std::int32_t;
  // A word of a list, and the place in the list where it was first seen.
  struct ListWord {
    std::string_view word;
    std::uint32_t firstSeen;
  };
  // A child being linked into its chain, and its rank there: chains run in rising rank.
  struct ChainLink {
    Index node;
    std::uint32_t rank;
  };

  Index childOrNew(Index parent, char letter);
  void buildFromList(std::vector<ListWord> words);
  void linkChains(ChainLink* children, int count);

  std::vector<TNode> nodes_;
  // Nodes of blocks that a new letter made move; they stay in the array, unreachable.
  std::size_t unused_ = 0;
};

template <class Found>
void DictionaryTrie::forEachWordInLine(std::string_view line, int minimum, Found&& found) const {
  const int size = static_cast<int>(line.size());
  const int shortest = minimum > 1 ? minimum : 1;  // a word has a letter at least
  const TNode* const top = root();
  for (int start = 0; size - start >= shortest; ++start) {
    const TNode* node = top;
    for (int at = start; at < size; ++at) {
      node = node->getChild(line[at]);
      if (!node) break;
      const int length = at - start + 1;
      if (node->isEnd && length >= shortest) found(start, length);
      if (!node->hasChildren) break;
    }
  }
}
