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
  std::size_t nodeCount() const { return nodes_.size(); }

 private:
  using Index = std::int32_t;
  Index childOrNew(Index parent, char letter);
  void buildFromSorted(const std::vector<std::string_view>& words);

  std::vector<TNode> nodes_;
};
