#pragma once
// Judges words by WordNet's own marks (the database files of Debian's wordnet-base, in the format
// of wndb(5WN)). WordNet files some senses under a usage domain: a sense whose synset points
// (";u", to the noun synset of the domain) at "ethnic slur", "disparagement"/"derogation" or
// "obscenity"/"vulgarism" is an insult or a vulgarity in that sense. A pointer between two words
// of synsets (its source word number not 0) marks only its source word.
//
// WordNet also says which senses name a kind of person: a noun synset under "person" (the first
// sense of the word in index.noun, person.n.01) through hyponym and instance-hyponym pointers
// ("~", "~i"; the synsets whose hypernym or instance-hypernym chain reaches it), and an adjective
// or adverb sense derived from such a noun (a "+" derivation or "\" pertainym pointer from it to
// one: moronic from moron, fatty from fatso).
//
// A word of the word list is judged by every sense of every base form WordNet finds for it, in
// every part of speech, as WordNet's morphology finds them (morphy(7WN)): the word itself when
// the index holds it, the base forms its exception list gives, and what the rules of detachment
// give (nouns also through a final "ful"), each kept when the index holds it.
//
// The files are read at construction, a synset when a word needs it; a file that is missing or
// that does not hold what its format promises stops the build with its name.
#include <array>
#include <cstdint>
#include <filesystem>
#include <set>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class WordNetJudge {
 public:
  enum class Verdict {
    Absent,      // WordNet holds no base form of the word
    Unmarked,    // no sense marked
    SomeSense,   // a marked sense and a harmless one
    EverySense,  // every sense marked
  };
  struct Reading {
    Verdict marks;
    bool person;  // some sense is a kind of person or derived from one
  };

  // The usage domains that mark an insult or a vulgarity, by the words of their synsets.
  static constexpr std::string_view kOffensiveDomains[] = {"ethnic_slur", "disparagement", "derogation", "obscenity",
                                                          "vulgarism"};

  explicit WordNetJudge(const std::filesystem::path& dir);

  // Every sense of the word read once: its marks and whether one names a kind of person.
  Reading read(const std::string& word) const;

  // Every single word of 4 to 8 letters a-z that some marked sense holds (the members the
  // domains list), as its synset spells it in lower case.
  std::set<std::string> markedWords() const;

 private:
  static constexpr int kPartsOfSpeech = 4;  // noun, verb, adjective, adverb
  struct Part {
    std::string data;                                                   // data.<pos>, whole
    std::unordered_map<std::string, std::vector<std::uint32_t>> index;  // single word -> synset offsets
    std::unordered_map<std::string, std::vector<std::string>> exceptions;
  };
  struct Synset {
    std::vector<std::string> words;  // lower case, without an adjective's marker
    struct Pointer {
      std::string symbol;
      std::uint32_t target;
      char pos;
      int sourceWord;  // the words the pointer joins, counted from 1; 0 and 0: the synsets
      int targetWord;
    };
    std::vector<Pointer> pointers;
  };

  Synset synsetAt(int part, std::uint32_t offset) const;
  std::set<std::string> baseForms(int part, const std::string& word) const;
  bool isMarked(const Synset& synset, const std::string& lemma) const;
  bool namesPerson(int part, std::uint32_t offset, const Synset& synset, const std::string& lemma) const;
  static bool joins(const Synset::Pointer& pointer, const Synset& synset, const std::string& lemma);

  std::array<Part, kPartsOfSpeech> parts_;
  std::set<std::uint32_t> domains_;                 // offsets in data.noun
  std::unordered_set<std::uint32_t> persons_;       // offsets in data.noun of person and its hyponyms
};
