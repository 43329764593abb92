#pragma once
// Judges words by WordNet's own marks (the database files of Debian's wordnet-base, in the format
// of wndb(5WN)). WordNet files some senses under a usage domain: a sense whose synset points
// (";u", to the noun synset of the domain) at "ethnic slur", "disparagement"/"derogation" or
// "obscenity"/"vulgarism" is an insult or a vulgarity in that sense. A pointer between two words
// of synsets (its source word number not 0) marks only its source word. A gloss marks its whole
// synset when it calls its words a term of abuse: a parenthesised note holding a mark ("(ethnic
// slur)", "(offensive British slang)"), a mark before a term and "for" ("a disparaging term for
// a British person", "vulgar slang for anus", "offensive and insulting term for"), or a term said
// to be "considered offensive". A gloss that only uses the word ("an offensive odor", "a military
// offensive", "offensively bold") marks nothing.
//
// The roots (resources/wordlists/wordnet-roots.txt) are synsets whose senses a family game does
// not put forward: a noun or verb synset under one through hyponym and instance-hyponym pointers
// and part meronyms (the vagina of the female genitals) is rooted, and so is a verb, adjective or
// adverb sense whose word points by derivation or pertainym at a rooted noun or verb (raped from
// rape, suicidal from suicide, vaginal from vagina). A sense reached only through a part still
// counts as everyday for a word a source marks: vagina and rectum play, never put forward.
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
    bool person = false;     // some sense is a kind of person or derived from one
    bool everyday = false;   // some sense is neither marked nor a kind of a root (a part of one may be)
    std::set<std::size_t> roots;  // the roots (their numbers in the list given) some sense lies under
  };
  struct Root {
    char pos;  // 'n' or 'v'
    std::uint32_t offset;
    std::string word;  // the first word of its synset, as the data file spells it
    std::string reason;
  };

  // Reads the roots at the path: one a line, "n 00844254 sexual_activity why", comments after
  // '#'; throws std::runtime_error naming the line at fault.
  static std::vector<Root> readRoots(const std::string& path);

  // The usage domains that mark an insult or a vulgarity, by the words of their synsets.
  static constexpr std::string_view kOffensiveDomains[] = {"ethnic_slur", "disparagement", "derogation", "obscenity",
                                                          "vulgarism"};

  // Throws when a root's synset is not at its offset or does not hold its word.
  WordNetJudge(const std::filesystem::path& dir, const std::vector<Root>& roots);

  // Every sense of the word read once: its marks, whether one names a kind of person, whether one
  // is everyday, and the roots its senses lie under.
  Reading read(const std::string& word) const;

  // Every single word of 4 to 8 letters a-z that some marked sense holds (the members the
  // domains list, the words of a synset its gloss marks), as its synset spells it in lower case.
  std::set<std::string> markedWords() const;

  // The word with every word WordNet's morphology joins to it, both ways: its base forms in
  // every part of speech and every form of each (the exception lists and the rules of detachment
  // read backwards: rape, rapes, raped, raping; fingering, finger, fingers). A word WordNet lacks is alone.
  std::set<std::string> inflections(const std::string& word) const;

 private:
  static constexpr int kPartsOfSpeech = 4;  // noun, verb, adjective, adverb
  struct Rooted {
    std::size_t root;  // its number in the list given
    bool throughPart;  // reached only through a part meronym
  };
  struct Part {
    std::string data;                                                   // data.<pos>, whole
    std::unordered_map<std::string, std::vector<std::uint32_t>> index;  // single word -> synset offsets
    std::unordered_map<std::string, std::vector<std::string>> exceptions;
    std::unordered_map<std::string, std::vector<std::string>> formsOfBase;  // the exceptions backwards
    std::vector<std::uint32_t> glossMarked;  // the synsets whose gloss marks them
    std::unordered_map<std::uint32_t, Rooted> rooted;  // synset -> its root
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
    bool glossMarked = false;
  };

  Synset synsetAt(int part, std::uint32_t offset) const;
  std::set<std::string> baseForms(int part, const std::string& word) const;
  bool isMarked(const Synset& synset, const std::string& lemma) const;
  bool namesPerson(int part, std::uint32_t offset, const Synset& synset, const std::string& lemma) const;
  bool addRootedSenses(int part, const Synset& synset, const std::string& lemma, std::uint32_t offset,
                       std::set<std::size_t>& roots) const;
  std::set<std::string> formsOf(int part, const std::string& base) const;
  static bool joins(const Synset::Pointer& pointer, const Synset& synset, const std::string& lemma);

  std::array<Part, kPartsOfSpeech> parts_;
  std::set<std::uint32_t> domains_;                 // offsets in data.noun
  std::unordered_set<std::uint32_t> persons_;       // offsets in data.noun of person and its hyponyms
};
