// The generator of the bundle's word lists, run on a small word list, a small WordNet database
// in WordNet's own file format, three small steering lists and a small published list of
// offensive words, all made by the test: which words it refuses (WordNet's usage marks on every
// sense whatever a list says, the offensive list's stems and their forms, the published list's
// entries and forms that WordNet does not know), which it keeps playable but never offers as a
// word of the day (a marked sense beside a harmless one, the never-offered list, a published
// entry WordNet gives a harmless sense, a sense that is a kind of person or derived from one),
// which the harmless list clears, and which capitalised words it keeps as proper nouns (none that
// is a word of another English spelling). What a family game would not print is kept back too: a
// sense of a kind of the kinds file (under a root, filed under its topic, defined with a gloss
// word, entailing a verb of it, named by a list of the kind in any form), a gloss that calls a
// word a term of abuse, a form of a published entry by WordNet's morphology; and a word a source
// marks plays only for an everyday sense.
#include <gtest/gtest.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "../ScopedEnvironment.h"
#include "../ScratchFolder.h"

extern char** environ;

namespace {
namespace fs = std::filesystem;

void write(const fs::path& path, const std::string& text) {
  fs::create_directories(path.parent_path());
  std::ofstream out(path, std::ios::binary);
  out << text;
}

std::string read(const fs::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  return text.str();
}

std::set<std::string> lines(const fs::path& path) {
  std::set<std::string> out;
  std::istringstream in(read(path));
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (!line.empty()) out.insert(line);
  }
  return out;
}

// A synset of the fixture database. A pointer names its target by its place in the fixture's
// list; `source` and `target` are the word numbers of a pointer between two words (0 and 0: the
// synsets).
struct Pointer {
  const char* symbol;
  int to;
  int source = 0;
  int target = 0;
};
struct Synset {
  char pos;  // n, v, a, s (an adjective satellite) or r
  std::vector<std::string> words;
  std::vector<Pointer> pointers;
  std::string gloss = "a sense of the fixture";
};

// Writes the synsets as WordNet's index.*, data.* and *.exc files (wndb(5WN)): every data file
// starts with licence lines of two spaces, a synset's offset is its byte offset in its file.
// Returns each synset's offset.
std::vector<long> writeWordNet(const fs::path& dir, const std::vector<Synset>& synsets, const std::map<std::string, std::string>& exceptions) {
  const std::string header = "  1 This fixture is in WordNet's format.\n  2 \n";
  const auto fileOf = [](char pos) -> std::string {
    return pos == 'n' ? "noun" : pos == 'v' ? "verb" : pos == 'a' || pos == 's' ? "adj" : "adv";
  };
  const auto lineOf = [&](const Synset& s, const std::vector<long>& offsets, long own) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%08ld 03 %c %02zx", own, s.pos, s.words.size());
    std::string line = buffer;
    for (const std::string& w : s.words) line += " " + w + " 0";
    std::snprintf(buffer, sizeof buffer, " %03zu", s.pointers.size());
    line += buffer;
    for (const Pointer& p : s.pointers) {
      std::snprintf(buffer, sizeof buffer, " %s %08ld %c %02x%02x", p.symbol, offsets[p.to], synsets[p.to].pos, p.source,
                    p.target);
      line += buffer;
    }
    return line + " | " + s.gloss + "  \n";
  };
  // Offsets first (a line's length does not depend on the offsets it holds), then the lines.
  std::vector<long> offsets(synsets.size());
  std::map<std::string, long> sizes;
  for (std::size_t i = 0; i < synsets.size(); ++i) {
    long& size = sizes.try_emplace(fileOf(synsets[i].pos), static_cast<long>(header.size())).first->second;
    offsets[i] = size;
    size += static_cast<long>(lineOf(synsets[i], std::vector<long>(synsets.size()), 0).size());
  }
  std::map<std::string, std::string> data;
  std::map<std::string, std::map<std::string, std::vector<long>>> index;
  for (const char* part : {"noun", "verb", "adj", "adv"}) data[part] = header;
  for (std::size_t i = 0; i < synsets.size(); ++i) {
    const std::string part = fileOf(synsets[i].pos);
    data[part] += lineOf(synsets[i], offsets, offsets[i]);
    // The index spells a lemma in lower case (Mick is filed under mick).
    for (std::string w : synsets[i].words) {
      for (char& c : w) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      index[part][w].push_back(offsets[i]);
    }
  }
  for (const char* part : {"noun", "verb", "adj", "adv"}) {
    write(dir / ("data." + std::string(part)), data[part]);
    std::string text = header;
    for (const auto& [lemma, senses] : index[part]) {
      const char pos = std::string(part) == "adv" ? 'r' : part[0];
      text += lemma + " " + pos + " " + std::to_string(senses.size()) + " 0 " +
              std::to_string(senses.size()) + " 0";
      for (const long o : senses) {
        char buffer[16];
        std::snprintf(buffer, sizeof buffer, " %08ld", o);
        text += buffer;
      }
      text += " \n";
    }
    write(dir / ("index." + std::string(part)), text);
    write(dir / (std::string(part) + ".exc"), exceptions.contains(part) ? exceptions.at(part) : "");
  }
  return offsets;
}

// The generator run on the inputs in `dir`; its exit status, its standard error in `errors`.
int runMaker(const fs::path& dir, std::string& errors) {
  std::vector<std::string> arguments = {VORLIX_MAKE_WORDLISTS,           (dir / "scowl").string(),
                                        (dir / "wordnet").string(),      (dir / "offensive.txt").string(),
                                        (dir / "never-offered.txt").string(), (dir / "harmless.txt").string(),
                                        (dir / "published.txt").string(),     (dir / "roots.txt").string(),
                                        (dir / "bundle").string()};
  std::vector<char*> argv;
  for (std::string& a : arguments) argv.push_back(a.data());
  argv.push_back(nullptr);
  const std::string errorFile = (dir / "errors.txt").string();
  posix_spawn_file_actions_t actions;
  ::posix_spawn_file_actions_init(&actions);
  ::posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
  ::posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, errorFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
  pid_t child = 0;
  const int failed = ::posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
  ::posix_spawn_file_actions_destroy(&actions);
  if (failed) return -1;
  int status = 0;
  if (::waitpid(child, &status, 0) != child || !WIFEXITED(status)) return -1;
  errors = read(errorFile);
  return WEXITSTATUS(status);
}

class WordListMakerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir_ = testsupport::makeScratchFolder("vorlix word lists");
    // Sizes 10 (common: words of the day) and 70 (playable only) of the lists taken; 80 is
    // rarer than any list takes; a British list spells grey; a variants' list holds dicky.
    write(dir_ / "scowl/english-words.10",
          "shovel\nspade\npaddy\nscrewing\nqueen\ncockier\ncocky\nmonger\nmorons\nmicks\nwhores\nwhoring\n"
          "whorish\nwhoreish\nwhoredom\nwhitey\nwhiteys\nlouse\nlice\nbloke\nblokes\npervert\nperverts\nbacon\n"
          "moronic\npaternal\nidiocy\ncrackers\nbutter\nbuttery\nraghead\nperverty\nscrewy\nmating\nmated\nblowjob\n"
          "pommy\nstinker\ntitty\nsexes\npussy\nblork\nsnerk\nbrash\nvagina\nvaginal\nhymen\nbeheaded\naxing\n"
          "headless\nfeckless\nwit\nbombing\nsloshed\ndiarrhea\nstrain\nhuffing\nstoned\nstoning\nsheer\n");
    write(dir_ / "scowl/english-words.70", "mick\nmoron\nwhore\n");
    write(dir_ / "scowl/english-words.80", "mongs\n");
    write(dir_ / "scowl/english-proper-names.50", "Paris\nGrey\nWhitey\n");
    write(dir_ / "scowl/british-words.10", "grey\ncolour\nbuttwit\n");
    write(dir_ / "scowl/variant_1-words.50", "dicky\n");
    enum : int { kSlur, kDisparagement, kObscenity, kColloquialism };
    enum : int { kPerson = 15, kDeviant, kPervert, kPhilosopher = 19, kBaconTheMan, kMoron = 22, kFather = 24, kButter = 26 };
    enum : int { kSexualActivity = 30, kMating, kBlowjob };
    enum : int { kGenitalia = 45, kVagina, kHymen = 48, kBehead = 50, kAxe };
    enum : int { kTerrorism = 53, kBombing, kDrunk, kSloshed };
    const std::vector<long> offsets = writeWordNet(dir_ / "wordnet",
                 {
                     {'n', {"ethnic_slur"}, {}},
                     {'n', {"disparagement", "derogation"}, {}},
                     {'n', {"obscenity", "vulgarism"}, {}},
                     {'n', {"colloquialism"}, {}},
                     // a word whose only sense is a slur
                     {'n', {"whitey"}, {{";u", kDisparagement}}},
                     // a slur and a harmless sense
                     {'n', {"paddy"}, {{";u", kSlur}}},
                     {'n', {"paddy"}, {}},
                     // marked between words: spade alone, not shovel
                     {'n', {"shovel", "spade"}, {{";u", kSlur, 2, 0}}},
                     // a verb with a vulgar sense beside a harmless one
                     {'v', {"screw"}, {}},
                     {'v', {"screw"}, {{";u", kObscenity}}},
                     // reached only through the exception list (lice, louse)
                     {'n', {"louse"}, {{";u", kObscenity}}},
                     // a slur in every sense, filed with a capital: refused though never-offered
                     // names it; a marked sense, which the harmless list cannot clear
                     {'n', {"Mick"}, {{";u", kSlur}}},
                     {'n', {"queen"}, {{";u", kDisparagement}}},
                     {'n', {"queen"}, {}},
                     // another domain marks no insult
                     {'n', {"bloke"}, {{";u", kColloquialism}}},
                     // person and kinds of person: a hyponym of a hyponym, beside a harmless verb
                     {'n', {"person", "individual"}, {{"~", kDeviant}, {"~", kPhilosopher}, {"~", kMoron}, {"~", kFather}}},
                     {'n', {"deviant"}, {{"@", kPerson}, {"~", kPervert}}},
                     {'n', {"pervert"}, {{"@", kDeviant}}},
                     {'v', {"pervert"}, {}},
                     // an instance of a kind of person beside a harmless sense
                     {'n', {"philosopher"}, {{"@", kPerson}, {"~i", kBaconTheMan}}},
                     {'n', {"Bacon"}, {{"@i", kPhilosopher}}},
                     {'n', {"bacon"}, {}},
                     // derived from a kind of person: an adjective by derivation, another by
                     // pertainym; a noun derived from one names no person
                     {'n', {"moron"}, {{"@", kPerson}}},
                     {'a', {"moronic"}, {{"+", kMoron, 1, 1}}},
                     {'n', {"father"}, {{"@", kPerson}}},
                     {'a', {"paternal"}, {{"\\", kFather, 1, 1}}},
                     // a word the published list names that WordNet gives a harmless sense; one
                     // that only looks like the form of an entry (butt), and an adjective derived
                     // from a thing
                     {'n', {"butter"}, {}},
                     {'a', {"crackers"}, {}},
                     {'a', {"buttery"}, {{"+", kButter, 1, 1}}},
                     {'n', {"idiocy"}, {{"+", kMoron, 1, 1}}},
                     // a root, a sense under it, a slang word whose only sense is under it, and a
                     // verb derived from a sense under it
                     {'n', {"sexual_activity"}, {{"~", kMating}, {"~", kBlowjob}}},
                     {'n', {"mating"}, {{"@", kSexualActivity}}},
                     {'n', {"blowjob"}, {{"@", kSexualActivity}}},
                     {'v', {"mate"}, {{"+", kMating, 1, 1}}},
                     // a gloss that calls its word a term of abuse, and one that only uses a mark
                     {'n', {"pommy"}, {}, "a disparaging term for a British person"},
                     {'n', {"stinker"}, {}, "anything that gives off an offensive odor"},
                     {'n', {"blork"}, {}, "(offensive slang) a made-up word for a fixture"},
                     {'n', {"snerk"}, {}, "a term for a fixture that is now considered offensive; \"a snerk\""},
                     {'a', {"brash"}, {}, "offensively bold; \"an offensive term for\""},
                     // words the published list names in another form, each with everyday senses
                     {'n', {"titty"}, {}},
                     {'n', {"sex"}, {}},
                     {'v', {"sex"}, {}},
                     {'n', {"beaner"}, {}},
                     // a published entry with an everyday sense and one a gloss marks
                     {'n', {"pussy"}, {}},
                     {'n', {"pussy"}, {}, "obscene terms for female genitals"},
                     // a root whose part, and the part's part, are rooted through their wholes: a
                     // published entry that is such a part plays, the adjective of a part is never
                     // put forward (a pertainym), one of another word is
                     {'n', {"genitalia"}, {{"%p", kVagina}}},
                     {'n', {"vagina"}, {{"#p", kGenitalia}, {"%p", kHymen}}},
                     {'a', {"vaginal"}, {{"\\", kVagina, 1, 1}}},
                     {'n', {"hymen"}, {{"#p", kVagina}}},
                     {'a', {"feckless"}, {}},
                     // a verb root, a verb under it, and an adjective derived from a verb of it
                     {'v', {"decapitate", "behead"}, {{"~", kAxe}}},
                     {'v', {"axe"}, {{"@", kBehead}}},
                     {'a', {"headless"}, {{"+", kBehead, 1, 2}}},
                     // a synset filed under a root as its topic
                     {'n', {"terrorism"}, {{"-c", kBombing}}},
                     {'n', {"bombing"}, {{";c", kTerrorism}}},
                     // an adjective root and its satellite
                     {'a', {"drunk"}, {{"&", kSloshed}}},
                     {'s', {"sloshed"}, {{"&", kDrunk}}},
                     // a gloss word, a noun whose definition names it in another form, and a verb
                     // whose definition names it where the gloss word reads no verb
                     {'n', {"bowel"}, {}},
                     {'n', {"diarrhea"}, {}, "frequent and watery bowel movements; \"a symptom\""},
                     {'v', {"strain"}, {}, "move the bowels with effort"},
                     // a verb that entails a verb of a root
                     {'v', {"huff"}, {{"*", kBehead}}},
                     // the base of a word a published list of a kind names in another form, and a
                     // word the list names with too little weight
                     {'v', {"stone"}, {}},
                     {'a', {"sheer"}, {}},
                 },
                 {{"noun", "lice louse\n"}});
    const auto offset = [&](int synset) {
      char text[16];
      std::snprintf(text, sizeof text, "%08ld", offsets[synset]);
      return std::string(text);
    };
    write(dir_ / "roots.txt", "# roots\nkind sex acts and organs\nn " + offset(kSexualActivity) +
                                  " sexual_activity acts of sex\nn " + offset(kGenitalia) +
                                  " genitalia the genitals and their parts\nkind violence killing\nv " + offset(kBehead) +
                                  " decapitate cutting off the head\nn " + offset(kTerrorism) +
                                  " terrorism violence to intimidate\nkind drugs drink and drugs\na " + offset(kDrunk) +
                                  " drunk drunk and its satellites\nlist kinds/drugs.txt the words of drugs\n"
                                  "kind gut the gut's end\ngloss n bowel a condition glossed with the bowels\n");
    satelliteAsAdjective_ = "kind drugs drink\na " + offset(kSloshed) + " sloshed a satellite named as an adjective\n";
    // A published list of a kind, weighted phrases of a web filter: one word with enough weight
    // names a word; one with too little, a phrase and a combination name none.
    write(dir_ / "kinds/drugs.txt",
          "#listcategory: \"Drugs\"\n< stoned ><25>\n< sheer ><10>\n< crack pipe ><25>\n<strain>,<huff><50>\n");
    write(dir_ / "offensive.txt", "# slurs\nwhore\nmong !monger\n");
    write(dir_ / "never-offered.txt", "moron\nmick\ncock\n");
    write(dir_ / "harmless.txt", "cocky\ndicky\n");
    // The published list as it is: phrases and entries of other characters are no words.
    write(dir_ / "published.txt",
          "2 girls 1 cup\npikey\nraghead\ncrackers\nbutt\nscrewy\nB00bs\nblowjob\ntitties\nsex\nbeaners\npussy\nvagina\n"
          "ball sack\n");
  }
  void TearDown() override { fs::remove_all(dir_); }

  fs::path dir_;
  std::string satelliteAsAdjective_;  // a roots file naming a satellite's synset as an adjective
  // The fixture's few words of the day, not the game's ten thousand.
  ScopedEnvironment fewWordsOfTheDay_{"VORLIX_WORDS_OF_THE_DAY_MINIMUM", "5"};
};

TEST_F(WordListMakerTest, WordsAreJudgedByWordNetsMarksAndTheListsStemsAndForms) {
  std::string errors;
  ASSERT_EQ(runMaker(dir_, errors), 0) << errors;
  const auto playable = lines(dir_ / "bundle/WordReference.txt");
  const auto daily = lines(dir_ / "bundle/WordsOfTheDay.txt");
  const auto refused = lines(dir_ / "bundle/RefusedWords.txt");
  const auto names = lines(dir_ / "bundle/ProperNounReference.txt");
  enum class Verdict { Refused, NeverOffered, Offered, PlayableNotCommon };
  const struct {
    const char* word;
    Verdict verdict;
  } cases[] = {
      // WordNet: every sense marked, through a plural, through the exception list, a word marked
      // between words of its synset
      {"whitey", Verdict::Refused}, {"whiteys", Verdict::Refused}, {"louse", Verdict::Refused},
      {"lice", Verdict::Refused}, {"spade", Verdict::Refused},
      // WordNet: a marked sense beside a harmless one, also through a verb's -ing
      {"paddy", Verdict::NeverOffered}, {"screwing", Verdict::NeverOffered},
      // WordNet: unmarked, or marked by another domain, or the other word of a marked one's synset
      {"shovel", Verdict::Offered}, {"bloke", Verdict::Offered}, {"blokes", Verdict::Offered},
      // the offensive list's stem and its forms; a word named as no form of it
      {"whore", Verdict::Refused}, {"whores", Verdict::Refused}, {"whoring", Verdict::Refused},
      {"whorish", Verdict::Refused}, {"whoreish", Verdict::Refused}, {"whoredom", Verdict::Refused},
      {"monger", Verdict::Offered},
      // the never-offered list; it cannot keep a slur WordNet files in every sense, with a
      // capital (Mick), nor its plural
      {"moron", Verdict::PlayableNotCommon}, {"morons", Verdict::NeverOffered},
      {"mick", Verdict::Refused}, {"micks", Verdict::Refused},
      // the harmless list clears a look-alike form (cocky, not cock's), not WordNet's mark; a form
      // of two stems follows the longer
      {"queen", Verdict::NeverOffered}, {"cocky", Verdict::Offered}, {"cockier", Verdict::Offered},
      // a look-alike the harmless list names that scowl files only as a variant spelling plays
      {"dicky", Verdict::PlayableNotCommon},
      // a kind of person: a hyponym's hyponym and its plural (the verb is harmless), an instance
      // beside a harmless sense; derived from one: an adjective by derivation and by pertainym
      {"pervert", Verdict::NeverOffered}, {"perverts", Verdict::NeverOffered}, {"bacon", Verdict::NeverOffered},
      {"moronic", Verdict::NeverOffered}, {"paternal", Verdict::NeverOffered},
      // a form WordNet does not hold is read as the word it is a form of
      {"perverty", Verdict::NeverOffered},
      // derived from a thing, or a noun derived from a kind of person: no person
      {"buttery", Verdict::Offered}, {"idiocy", Verdict::Offered},
      // the published list: an entry WordNet does not hold is refused; one WordNet gives a
      // harmless sense is never put forward; a word that only looks like a form of an entry
      // (butt, butter) and that WordNet holds is no form of it
      {"raghead", Verdict::Refused}, {"crackers", Verdict::NeverOffered}, {"butter", Verdict::Offered},
      // an entry WordNet does not hold is refused though WordNet knows the word it comes from
      {"screwy", Verdict::Refused},
      // a root: a sense under it, and a verb derived from one
      {"mating", Verdict::NeverOffered}, {"mated", Verdict::NeverOffered},
      // a gloss that calls the word a term of abuse refuses its only sense; one that uses a mark
      // as a plain word marks nothing
      {"pommy", Verdict::Refused}, {"stinker", Verdict::Offered},
      // the other shapes: a mark in a parenthesised note, a term said to be considered offensive;
      // a mark in an example or as an adverb marks nothing
      {"blork", Verdict::Refused}, {"snerk", Verdict::Refused}, {"brash", Verdict::Offered},
      // an inflection of a published entry, from the form to its base and from the base to its
      // forms
      {"titty", Verdict::NeverOffered}, {"sexes", Verdict::NeverOffered},
      // a published entry plays for an everyday sense only
      {"pussy", Verdict::NeverOffered}, {"blowjob", Verdict::Refused},
      // a part of a root and its own part, and an adjective of a part by pertainym; a part's name
      // is a plain word, so a published entry that is one plays
      {"vagina", Verdict::NeverOffered}, {"hymen", Verdict::NeverOffered}, {"vaginal", Verdict::NeverOffered},
      {"feckless", Verdict::Offered},
      // a verb root, a verb under it, an adjective derived from a verb of it
      {"beheaded", Verdict::NeverOffered}, {"axing", Verdict::NeverOffered}, {"headless", Verdict::NeverOffered},
      // a kind's topic member, an adjective root's satellite, a definition naming a gloss word (in
      // a part of speech it reads), a verb entailing a rooted verb
      {"bombing", Verdict::NeverOffered}, {"sloshed", Verdict::NeverOffered}, {"diarrhea", Verdict::NeverOffered},
      {"strain", Verdict::Offered}, {"huffing", Verdict::NeverOffered},
      // a kind's published list: its word and another form of it; a word of too little weight
      {"stoned", Verdict::NeverOffered}, {"stoning", Verdict::NeverOffered}, {"sheer", Verdict::Offered},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.word);
    EXPECT_EQ(playable.contains(c.word), c.verdict != Verdict::Refused);
    EXPECT_EQ(refused.contains(c.word), c.verdict == Verdict::Refused);
    EXPECT_EQ(daily.contains(c.word), c.verdict == Verdict::Offered);
  }
  // A form the word list does not hold, from a rarer list or from none, is refused by the
  // look-up too; the published list's phrases and entries of other characters are no words.
  // A form of a marked word that no list holds gets no offer either, though WordNet gives the
  // word it comes from an everyday sense.
  for (const char* form : {"mongs", "pikeys", "ragheads", "blowjobs", "beaners", "pussies", "pommies"}) {
    EXPECT_TRUE(refused.contains(form)) << form;
    EXPECT_FALSE(playable.contains(form)) << form;
  }
  for (const std::string& w : refused)
    EXPECT_TRUE(std::all_of(w.begin(), w.end(), [](char c) { return c >= 'a' && c <= 'z'; })) << w;
  // The parts of the compounds the look-up refuses: refused words, the published entries and
  // phrases written as one word, the offensive stems, not the words WordNet joins to an entry
  // (sexes); a word of another spelling holding one is a word of its own. The look-up reads the
  // words of three letters as the other half of a compound.
  const auto parts = lines(dir_ / "bundle/RefusedParts.txt");
  for (const char* part : {"whore", "whores", "raghead", "butt !buttwit", "ballsack", "mong", "sex"})
    EXPECT_TRUE(parts.contains(part)) << part;
  EXPECT_FALSE(parts.contains("sexes"));
  EXPECT_FALSE(parts.contains("2girls1cup"));
  EXPECT_EQ(lines(dir_ / "bundle/ThreeLetterWords.txt"), (std::set<std::string>{"wit"}));
  // A name stays a proper noun; a word of another spelling or a refused word is none.
  EXPECT_EQ(names, (std::set<std::string>{"paris"}));
  EXPECT_FALSE(playable.contains("grey"));
}

// A mistake in an input stops the build with the file at fault, and no list is written; so does
// a pool of words of the day smaller than asked.
TEST_F(WordListMakerTest, AFaultyInputStopsTheBuildNamingIt) {
  struct Case {
    const char* what;
    const char* file;
    const char* text;
    const char* named;
  };
  std::vector<Case> cases = {
      {"a stem in capitals", "offensive.txt", "Whore\n", "offensive.txt:1"},
      {"an exception not marked", "offensive.txt", "mong monger\n", "offensive.txt:1"},
      {"a word in two lists", "harmless.txt", "moron\n", "moron is named in two lists"},
      {"a harmless word WordNet marks", "harmless.txt", "cocky\npaddy\n", "paddy is named in the harmless words"},
      {"a harmless word naming a person", "harmless.txt", "pervert\n", "pervert is named in the harmless words"},
      {"a published list of no word", "published.txt", "2 girls 1 cup\n", "published.txt names no word"},
      {"an index pointing past its data", "wordnet/index.verb", "screw v 1 0 1 0 99999999 \n", "data.verb"},
      {"an index entry cut short", "wordnet/index.noun", "paddy n 2 0 2 0 00000001\n", "index.noun"},
      {"a root off its synset", "roots.txt", "kind sex acts\nn 00000002 sexual_activity acts of sex\n",
       "the root sexual_activity"},
      {"a root without its reason", "roots.txt", "kind sex acts\nn 00000002 sexual_activity\n", "roots.txt:2"},
      {"a root before its kind", "roots.txt", "n 00000002 sexual_activity acts of sex\n", "roots.txt:1"},
      {"a gloss word in no definition", "roots.txt", "kind gut the gut\ngloss n laxity a condition\n",
       "the gloss word laxity"},
      {"a kind's list of no word", "kinds/drugs.txt", "< sheer ><10>\n", "drugs.txt names no word"},
  };
  const std::string satelliteRoot = satelliteAsAdjective_;
  cases.push_back({"a satellite named as an adjective", "roots.txt", satelliteRoot.c_str(), "the root sloshed"});
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path file = dir_ / c.file;
    const std::string before = read(file);
    write(file, c.text);
    std::string errors;
    EXPECT_EQ(runMaker(dir_, errors), 1);
    EXPECT_NE(errors.find(c.named), std::string::npos) << errors;
    EXPECT_FALSE(fs::exists(dir_ / "bundle/WordReference.txt"));
    write(file, before);
  }
  // Too few words of the day left: the build stops naming how many each root takes.
  const ScopedEnvironment many("VORLIX_WORDS_OF_THE_DAY_MINIMUM", "1000");
  std::string errors;
  EXPECT_EQ(runMaker(dir_, errors), 1);
  EXPECT_NE(errors.find("under the least of 1000"), std::string::npos) << errors;
  EXPECT_NE(errors.find("the root genitalia takes"), std::string::npos) << errors;
  EXPECT_FALSE(fs::exists(dir_ / "bundle/WordsOfTheDay.txt"));
}

}  // namespace
