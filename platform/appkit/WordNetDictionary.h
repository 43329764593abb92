#pragma once
// The definitions the look-up pop-up shows, read from the WordNet database that Debian's
// wordnet-base installs (/usr/share/wordnet, or the folder VORLIX_WORDNET_DIR names). A word is
// looked up case-folded, first as written, then through WordNet's exception lists and its
// base-form rules ("welded" → "weld", "boxes" → "box"). Without the data, nothing is found.
#include <string>
#include <vector>

class WordNetDictionary {
 public:
  struct Sense {
    std::string partOfSpeech;  // "noun", "verb", "adjective", "adverb"
    std::string gloss;         // the definition, with its examples
  };
  struct Entry {
    std::string lemma;  // the base form found, blanks for underscores
    std::vector<Sense> senses;
  };

  static const WordNetDictionary& shared();
  // Reads the folder again (tests point VORLIX_WORDNET_DIR elsewhere).
  static void reload();
  explicit WordNetDictionary(std::string folder);

  // The entry of the first base form that has one; an empty entry when none does. At most
  // `maxSenses` senses per part of speech.
  Entry lookUp(const std::string& word, std::size_t maxSenses = 3) const;
  bool hasData() const { return !folder_.empty(); }

 private:
  struct Part;
  std::vector<std::string> baseForms(const std::string& word, const Part& part) const;
  std::vector<long> offsets(const Part& part, const std::string& lemma) const;

  std::string folder_;
};
