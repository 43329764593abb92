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
// The kinds (resources/wordlists/wordnet-roots.txt) are classes of senses a family game does not
// put forward (violent crime and death, drink and drugs, sex, the gut's end), each defined by
// roots, gloss words and published lists. A synset is rooted (a member of a root's kind):
//   - under a root through hyponym and instance-hyponym pointers and part meronyms (the vagina of
//     the female genitals); an adjective root takes its satellites (drunk takes sloshed);
//   - filed under a rooted synset as its topic (";c": bombing under terrorism);
//   - when its definition (the gloss before its examples) names a gloss word of a kind, in any
//     form, and it is of a part of speech that gloss word reads (diarrhea: "watery bowel
//     movements"; impotent: "unable to copulate").
// A sense is rooted when its synset is, or for a verb, adjective or adverb when its word points by
// derivation or pertainym at a rooted noun or verb (raped from rape, suicidal from suicide,
// vaginal from vagina), or for a verb when it entails a rooted verb (huff, "inhale recreational
// drugs", entails doing drugs). A sense reached only through a part still counts as everyday for
// a word a source marks: vagina and rectum play, never put forward. The published lists of a kind
// are read by make_wordlists, not here.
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
    enum class Source {
      Synset,  // a synset and all below it
      Gloss,   // a word that puts the synsets whose definitions name it in the kind
      List,    // a published list whose words are of the kind
    };
    Source source = Source::Synset;
    char pos = 0;  // a synset's: n, v, a (an adjective with its satellites) or s (a satellite)
    std::uint32_t offset = 0;
    std::string word;  // a synset's first word as the data file spells it, a gloss word, a list's name
    std::string path;  // a list's path
    std::string parts;  // a gloss word's: the parts of speech (n, v, a, r) whose definitions it reads
    std::string kind;
    std::string reason;
  };

  // Reads the kinds at the path: a line "kind name why" starts a kind, and each root after it is
  // of that kind, one a line: "n 00844254 sexual_activity why" (a synset), "gloss na bowel why"
  // (a gloss word and the parts it reads), "list phraselists/violence.txt why" (a list, its path
  // from the file's folder). Comments after '#'. Throws std::runtime_error naming the line at
  // fault.
  static std::vector<Root> readRoots(const std::string& path);

  // The usage domains that mark an insult or a vulgarity, by the words of their synsets.
  static constexpr std::string_view kOffensiveDomains[] = {"ethnic_slur", "disparagement", "derogation", "obscenity",
                                                          "vulgarism"};

  // Throws when a root's synset is not at its offset, does not hold its word or is not of its
  // part of speech (a satellite named as an adjective), and when a gloss word is in no definition.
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
    char type = 0;  // n, v, a, s (an adjective satellite) or r
  };

  Synset synsetAt(int part, std::uint32_t offset) const;
  std::set<std::string> baseForms(int part, const std::string& word) const;
  bool isMarked(const Synset& synset, const std::string& lemma) const;
  bool namesPerson(int part, std::uint32_t offset, const Synset& synset, const std::string& lemma) const;
  bool addRootedSenses(int part, const Synset& synset, const std::string& lemma, std::uint32_t offset,
                       std::set<std::size_t>& roots) const;
  std::set<std::string> formsOf(int part, const std::string& base) const;
  static bool joins(const Synset::Pointer& pointer, const Synset& synset, const std::string& lemma);
  void addSynsetRoot(std::size_t number, const Root& root);
  void addTopicMembers();
  void addGlossRoots(const std::vector<Root>& roots);

  std::array<Part, kPartsOfSpeech> parts_;
  std::set<std::uint32_t> domains_;                 // offsets in data.noun
  std::unordered_set<std::uint32_t> persons_;       // offsets in data.noun of person and its hyponyms
};
