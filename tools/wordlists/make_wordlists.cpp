// Writes the word lists of the bundle from the word lists of Debian's scowl package, which
// keeps words, abbreviations, contractions and names apart and grades each by how common it is
// (size 10 the most common, 95 the rarest):
//   WordReference.txt       the playable words: the "words" category of the English and American
//                           spellings up to size 70 (ordinary and less common words a word-game
//                           player accepts, no abbreviations, less the refused words below),
//                           lower-case a-z, 4 to 8 letters (the board is 8 wide and no level
//                           accepts words under 4), one a line, LF ends; with them a word the
//                           harmless list names that a list of another spelling holds (dicky)
//   ProperNounReference.txt the capitalised categories (names, and words such as days and peoples)
//                           of the same sizes and length, lower-cased, that are no word of any
//                           English spelling (the British, Canadian and Australian lists and the
//                           variants included: Grey, Armour and Tyre are names, grey, armour and
//                           tyre words) and not refused
//   WordsOfTheDay.txt       the common playable words (up to size 35) of 5-8 letters that may be
//                           put forward, in a fixed shuffled order, each ended by CR LF as the
//                           word-of-the-day reader splits
//   RefusedWords.txt        the words the look-up refuses without asking the player to suggest
//                           them, one a line, LF ends: the refused words, and every word a
//                           source marks, in any form, that the word list does not hold
//   RefusedParts.txt        the parts of the compounds the look-up refuses so (CompoundParts:
//                           fuck and wit, dumb and ass), each followed by the words of the
//                           common lists of any spelling that hold it yet are words of their
//                           own, marked '!' (tit !titbit), one part a line, LF ends
//   ThreeLetterWords.txt    the playable lists' words of three letters, the other half of a
//                           compound the look-up reads (wit, wad), one a line, LF ends
// Which words are refused, and which are playable but never put forward, is judged word by word
// from WordNet (WordNetJudge, with the roots of resources/wordlists/wordnet-roots.txt), the three
// lists of resources/wordlists, read by a person, and a published list of offensive words
// (resources/wordlists/ldnoobw/en.txt). WordNet reads a word it does not hold by the words it is
// a form of (StemList::stemsOf: sissier of sissy). A word the published list names "in any form"
// is an entry or a word WordNet's morphology joins to one (WordNetJudge::inflections: fingering
// and finger, rape and raped).
//   1. a word whose every WordNet sense is an insult or a vulgarity is refused, whatever a list
//      says; so is a word WordNet marks in some sense, or the published list names in any form,
//      that has no everyday sense (one neither marked nor under a root): slang for a sex act, a
//      disparaging term its gloss names;
//   2. else a word named in one of the three lists takes that list's verdict: offensive-words.txt
//      refused, never-offered-words.txt playable but never put forward, harmless-words.txt
//      playable and offered (a word that only looks like the form of a stem of the others);
//      else a form of a stem of those lists (StemList) takes the verdict of the list of its
//      longest stem (cockier comes from cocky, not from cock), the strictest of stems as long;
//   3. else a word the published list names, or a form of one of its entries, is refused when
//      WordNet does not hold it (pikeys, trannies, cumming), and never put forward when it does
//      (snatch; a form by suffix only counts where WordNet lacks the word: butter is no form of
//      butt, but sexes, a form by WordNet's morphology, is sex's);
//   4. a word left playable is put forward only when no source marks it (WordNet files none of
//      its senses as an insult or a vulgarity, the published list does not name it in any form),
//      none of its senses names a kind of person or is derived from one (WordNet's person, with
//      its hyponyms), none is of a kind of the kinds file (WordNetJudge: its roots, topics, gloss
//      words) and no published list of a kind names it in any form: words of the day name no
//      insult, trade or kin, and nothing a family game would not print.
// Usage: make_wordlists SCOWL_DIR WORDNET_DIR OFFENSIVE_WORDS NEVER_OFFERED_WORDS HARMLESS_WORDS
//                       PUBLISHED_OFFENSIVE_WORDS WORDNET_ROOTS OUTPUT_DIR
// It prints how many words each list holds and how many words of the day each root and each kind
// takes (the common words that every other rule would put forward), and stops when fewer than
// 10,000 words of the day are left.
// The output is the same bytes on every run for the same inputs.
#include <algorithm>
#include <charconv>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <map>
#include <optional>
#include <set>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "CompoundParts.h"
#include "StemList.h"
#include "WordNetJudge.h"

namespace {

// The trie loader reserves room for this many words; the list must stay under it.
constexpr std::size_t kWordLimit = 62000;

// The words of the day must last: at one a day, 10,000 words are 27 years before the list
// repeats. A root that takes too much stops the build. A test that makes the lists from a few
// words of its own sets VORLIX_WORDS_OF_THE_DAY_MINIMUM to the least it expects.
constexpr std::size_t kWordsOfTheDayMinimum = 10000;

std::size_t wordsOfTheDayMinimum() {
  const char* set = std::getenv("VORLIX_WORDS_OF_THE_DAY_MINIMUM");
  if (!set || !*set) return kWordsOfTheDayMinimum;
  std::size_t minimum = 0;
  const std::string_view text(set);
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), minimum);
  if (error != std::errc() || end != text.data() + text.size())
    throw std::runtime_error("VORLIX_WORDS_OF_THE_DAY_MINIMUM is no number: " + std::string(text));
  return minimum;
}

// Words the game's achievements ask the player to weld; the list must know them.
const char* const kAchievementWords[] = {"vorlix", "brooklyn", "chelsea", "xyzzy"};

// Forms scowl files in its "words" category (sizes 50 and 70) although they are no words a
// word-game player accepts: the names of the hyperbolic functions and internet slang. Its other
// categories (abbreviations, contractions, hacker's words) do not list them, so they are named
// here and kept out of every list.
constexpr std::string_view kNoWords[] = {"coth", "csch", "sech", "sinh", "tanh", "mkay", "pwned", "pwning", "pwns"};

bool isNoWord(const std::string& word) {
  return std::find(std::begin(kNoWords), std::end(kNoWords), word) != std::end(kNoWords);
}

// The spellings taken: the common English one and the American one (no British-only forms).
constexpr const char* kSpellings[] = {"english", "american"};
// The sizes of scowl's lists, from the most common words to the rarest taken.
constexpr int kSizes[] = {10, 20, 35, 40, 50, 55, 60, 70};
// The words of the day come from the common sizes only.
constexpr int kCommonSize = 35;

enum class Kind { Playable, ProperNoun };
struct Category {
  const char* name;
  Kind kind;
};
constexpr Category kCategories[] = {
    {"words", Kind::Playable},
    {"proper-names", Kind::ProperNoun},
    {"upper", Kind::ProperNoun},
};

bool allLower(const std::string& s, std::size_t from) {
  for (std::size_t i = from; i < s.size(); ++i)
    if (s[i] < 'a' || s[i] > 'z') return false;
  return true;
}

bool isPlayable(const std::string& s) { return s.size() >= 4 && s.size() <= 8 && allLower(s, 0); }

bool isProperNoun(const std::string& s) {
  return s.size() >= 4 && s.size() <= 8 && s[0] >= 'A' && s[0] <= 'Z' && allLower(s, 1);
}

std::vector<std::string> readLines(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path);
  std::vector<std::string> lines;
  std::string line;
  while (std::getline(in, line)) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    lines.push_back(line);
  }
  return lines;
}

// A small fixed generator, so the order of the words of the day does not depend on the
// standard library's distributions.
std::uint64_t splitmix64(std::uint64_t& state) {
  std::uint64_t z = (state += 0x9E3779B97F4A7C15ull);
  z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
  z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
  return z ^ (z >> 31);
}

void writeFile(const std::filesystem::path& path, const std::vector<std::string>& words, const char* end) {
  const std::filesystem::path tmp = path.string() + ".tmp";
  {
    std::ofstream out(tmp, std::ios::binary | std::ios::trunc);
    if (!out) throw std::runtime_error("cannot write " + tmp.string());
    for (const std::string& w : words) out << w << end;
    if (!out.flush()) throw std::runtime_error("cannot write " + tmp.string());
  }
  std::filesystem::rename(tmp, path);
}

struct Lists {
  std::set<std::string> words;
  std::set<std::string> common;
  std::set<std::string> names;
  std::set<std::string> anySpelling;  // the words of every spelling's "words" lists, same sizes
  std::set<std::string> anySize;      // and of every size, the rarest included
  std::set<std::string> threeLetters;  // the playable lists' words of three letters
};

// The size of a "words" list of any spelling ("british_z-words.35", "variant_1-words.70"); 0
// for another file.
int sizeOfWordsList(const std::filesystem::path& path) {
  constexpr std::string_view kWords = "-words.";
  const std::string name = path.filename().string();
  const std::size_t dash = name.find(kWords);
  if (dash == std::string::npos) return 0;
  const std::string size = name.substr(dash + kWords.size());
  return std::all_of(size.begin(), size.end(), [](char c) { return c >= '0' && c <= '9'; }) && !size.empty() && size.size() < 4
             ? std::stoi(size)
             : 0;
}

// Reads every list of scowl's directory that the tables above take; not every category has a
// list of every size, but the playable words must come from somewhere.
Lists readScowl(const std::filesystem::path& dir) {
  Lists lists;
  int wordFiles = 0;
  for (const Category& category : kCategories)
    for (const char* spelling : kSpellings)
      for (int size : kSizes) {
        const std::filesystem::path path = dir / (std::string(spelling) + "-" + category.name + "." + std::to_string(size));
        if (!std::filesystem::exists(path)) continue;
        if (category.kind == Kind::Playable) ++wordFiles;
        for (const std::string& line : readLines(path.string())) {
          if (category.kind == Kind::Playable && isPlayable(line) && !isNoWord(line)) {
            lists.words.insert(line);
            if (size <= kCommonSize) lists.common.insert(line);
          } else if (category.kind == Kind::Playable && line.size() == CompoundParts::kShortest && allLower(line, 0)) {
            lists.threeLetters.insert(line);
          } else if (category.kind == Kind::ProperNoun && isProperNoun(line)) {
            std::string lower = line;
            lower[0] = static_cast<char>(lower[0] - 'A' + 'a');
            lists.names.insert(lower);
          }
        }
      }
  if (wordFiles == 0) throw std::runtime_error("no word list in " + dir.string() + " (is the scowl package installed?)");
  const int rarestTaken = kSizes[std::size(kSizes) - 1];
  for (const auto& entry : std::filesystem::directory_iterator(dir))
    if (const int size = sizeOfWordsList(entry.path()); size > 0)
      for (const std::string& line : readLines(entry.path().string()))
        if (isPlayable(line)) {
          lists.anySize.insert(line);
          if (size <= rarestTaken) lists.anySpelling.insert(line);
        }
  return lists;
}

// The least weight of an entry of a kind's list that names a word. The filter adds up the weights
// of what a page holds (2 to 90 a phrase); under 15 are words that only count beside others
// (youngest, sheer, banned, bikini), which name no kind on their own.
constexpr int kLeastWeight = 15;

// The words a published list of a kind names: a weighted phrase list of a web filter, a line
// "< phrase ><weight>" (the spaces are word boundaries), "<a>,<b><weight>" for phrases seen
// together, '#' comments. Only a single phrase of one word of a-z weighing kLeastWeight or more
// names a word; phrases, combinations and words of other scripts name none.
std::set<std::string> readKindList(const std::string& path) {
  std::set<std::string> words;
  for (const std::string& line : readLines(path)) {
    if (line.empty() || line.front() != '<') continue;
    const std::size_t close = line.find('>');
    if (close == std::string::npos || line.compare(close, 2, "><") != 0) continue;
    const std::size_t weightEnd = line.find('>', close + 2);
    if (weightEnd == std::string::npos) continue;
    const std::string_view weight = std::string_view(line).substr(close + 2, weightEnd - close - 2);
    int value = 0;
    const auto [end, error] = std::from_chars(weight.data(), weight.data() + weight.size(), value);
    if (error != std::errc() || end != weight.data() + weight.size() || value < kLeastWeight) continue;
    std::string phrase = line.substr(1, close - 1);
    const std::size_t first = phrase.find_first_not_of(' ');
    if (first == std::string::npos) continue;
    phrase = phrase.substr(first, phrase.find_last_not_of(' ') - first + 1);
    if (allLower(phrase, 0)) words.insert(phrase);
  }
  if (words.empty()) throw std::runtime_error(path + " names no word");
  return words;
}

// What the build's report calls a root of the kinds file.
const char* rootLabel(const WordNetJudge::Root& root) {
  switch (root.source) {
    case WordNetJudge::Root::Source::Gloss: return "gloss word";
    case WordNetJudge::Root::Source::List: return "list";
    case WordNetJudge::Root::Source::Synset: break;
  }
  return "root";
}

// What the game may do with a word, from the most lenient to the strictest.
enum class Verdict { Offered, NeverOffered, Refused };

struct SteeringLists {
  StemList offensive;
  StemList neverOffered;
  StemList harmless;
};

struct ListVerdict {
  const StemList* list;
  Verdict verdict;
};

// The three lists' verdict on a word they name or on a form of their stems; `forms` holds each
// list's forms among the words judged, with the length of their stems.
std::optional<Verdict> listVerdict(const std::string& word, const std::vector<ListVerdict>& lists,
                                   const std::map<const StemList*, std::map<std::string, std::size_t>>& forms) {
  for (const ListVerdict& l : lists)
    if (l.list->stems().contains(word)) return l.verdict;
  // The form of the longest stem, the strictest of stems as long.
  std::size_t longest = 0;
  Verdict verdict = Verdict::Offered;
  for (const ListVerdict& l : lists) {
    const auto form = forms.at(l.list).find(word);
    if (form == forms.at(l.list).end() || form->second < longest) continue;
    verdict = form->second > longest ? l.verdict : std::max(verdict, l.verdict);
    longest = form->second;
  }
  if (longest > 0) return verdict;
  return std::nullopt;
}

// What judges a word: the three lists with their forms among the words judged, the published
// list with every form of its entries, and WordNet.
struct Sources {
  std::vector<ListVerdict> lists;
  std::map<const StemList*, std::map<std::string, std::size_t>> forms;
  const StemList* published;
  std::set<std::string> publishedForms;     // every form of the published list's entries by suffix
  std::set<std::string> publishedFamilies;  // the entries and every word WordNet joins to one
  const WordNetJudge* wordnet;
  std::map<std::string, std::set<std::size_t>> kindLists;  // a word in any form -> the roots of the lists naming it
};

// A word's verdict, whether a source marks it (the look-up then offers no suggestion of it), and
// the roots that alone keep it from being put forward.
struct Judgement {
  Verdict verdict;
  bool marked;
  std::set<std::size_t> rootsAlone;
};

// WordNet's reading of a word; of one it does not hold, the reading of the words it is a form
// of (sissier of sissy, bummest of bum) that it holds: a sense of any of them a person or marked,
// every sense of all of them marked.
WordNetJudge::Reading readWithStems(const std::string& word, const WordNetJudge::Reading& own, const WordNetJudge& wordnet) {
  using Marks = WordNetJudge::Verdict;
  if (own.marks != Marks::Absent) return own;
  WordNetJudge::Reading reading = own;
  bool everySense = true, someSense = false;
  for (const std::string& stem : StemList::stemsOf(word)) {
    const WordNetJudge::Reading of = wordnet.read(stem);
    if (of.marks == Marks::Absent) continue;
    reading.marks = Marks::Unmarked;
    reading.person = reading.person || of.person;
    reading.everyday = reading.everyday || of.everyday;
    reading.roots.insert(of.roots.begin(), of.roots.end());
    everySense = everySense && of.marks == Marks::EverySense;
    someSense = someSense || of.marks != Marks::Unmarked;
  }
  if (reading.marks != Marks::Absent && someSense) reading.marks = everySense ? Marks::EverySense : Marks::SomeSense;
  return reading;
}

// The rules at the head of this file, for one word.
Judgement judge(const std::string& word, const Sources& sources) {
  using Marks = WordNetJudge::Verdict;
  const WordNetJudge::Reading own = sources.wordnet->read(word);
  const WordNetJudge::Reading wordnet = readWithStems(word, own, *sources.wordnet);
  // The published list marks its entries in every form WordNet's morphology gives, and their
  // forms by suffix that WordNet does not hold itself (butter is no form of butt).
  const bool named = sources.publishedFamilies.contains(word);
  const bool form = own.marks == Marks::Absent && sources.publishedForms.contains(word);
  const bool markedByWordNet = wordnet.marks == Marks::SomeSense || wordnet.marks == Marks::EverySense;
  const std::optional<Verdict> listed = listVerdict(word, sources.lists, sources.forms);
  const bool marked = markedByWordNet || named || form || (listed && *listed != Verdict::Offered);
  if (wordnet.marks == Marks::EverySense) return {Verdict::Refused, true, {}};
  // A marked word WordNet holds plays only for an everyday sense.
  if ((markedByWordNet || named) && wordnet.marks != Marks::Absent && !wordnet.everyday)
    return {Verdict::Refused, true, {}};
  Verdict verdict = Verdict::Offered;
  if (listed) {
    verdict = *listed;
  } else if (named || form) {
    // Judged by the second source where WordNet lacks the word itself (cumming, though it knows cum).
    if (own.marks == Marks::Absent) return {Verdict::Refused, true, {}};
    verdict = Verdict::NeverOffered;
  }
  if (verdict == Verdict::Offered && (markedByWordNet || named || wordnet.person)) verdict = Verdict::NeverOffered;
  if (verdict != Verdict::Offered) return {verdict, marked, {}};
  std::set<std::size_t> roots = wordnet.roots;
  if (const auto listed = sources.kindLists.find(word); listed != sources.kindLists.end())
    roots.insert(listed->second.begin(), listed->second.end());
  if (!roots.empty()) return {Verdict::NeverOffered, marked, std::move(roots)};
  return {verdict, marked, {}};
}

// Whether a half of a compound is a word: of the word list, or of three letters (wit, wad).
bool isListedWord(std::string_view half, const Lists& lists) {
  const std::string word(half);
  return lists.words.contains(word) || lists.threeLetters.contains(word);
}

// The parts of the compounds the look-up never offers to suggest: every refused word, every word
// of scowl's lists of any size that a source marks and the word list does not hold (arse), the
// published list's entries (three letters too: ass, tit) and its phrases written as one word
// (ballsack), and the curated offensive stems. The words WordNet's morphology joins to an entry
// are none (boner gives bone, fingering finger), nor is a word WordNet marks beside an everyday
// sense that no list names (tool, bull, queen): their compounds are everyday words (trombone,
// toolbar, bullpen). A word of the common lists of any English spelling that holds a part, and
// that no source marks, is a word of its own (titbit, homolog).
CompoundParts compoundParts(const Sources& sources, const StemList& offensive, const std::set<std::string>& refused,
                            const std::set<std::string>& unsuggested, const Lists& lists) {
  std::set<std::string, std::less<>> parts;
  const auto add = [&](const std::set<std::string>& words) {
    for (const std::string& w : words)
      if (w.size() >= CompoundParts::kShortest && allLower(w, 0)) parts.insert(w);
  };
  for (const std::string& w : unsuggested)
    if (lists.anySize.contains(w) && w.size() >= CompoundParts::kShortest) parts.insert(w);
  add(refused);
  add(sources.published->stems());
  add(sources.published->joinedPhrases());
  add(offensive.stems());
  const CompoundParts caught(parts, {});
  std::set<std::string, std::less<>> ownWords;
  for (const std::string& w : lists.anySpelling)
    if (!lists.words.contains(w) && !lists.names.contains(w) && !parts.contains(w) &&
        !caught.partHeld(w, [&](std::string_view half) { return isListedWord(half, lists); }).empty())
      ownWords.insert(w);
  return CompoundParts(std::move(parts), std::move(ownWords));
}

// The bundle's list of parts: each part, followed by the words of their own it would catch.
std::vector<std::string> partLines(const CompoundParts& compounds, const Lists& lists) {
  std::map<std::string, std::string, std::less<>> lines;
  for (const std::string& part : compounds.parts()) lines.emplace(part, part);
  const CompoundParts withoutOwnWords(compounds.parts(), {});
  for (const std::string& own : compounds.ownWords()) {
    const std::string_view part =
        withoutOwnWords.partHeld(own, [&](std::string_view half) { return isListedWord(half, lists); });
    lines.find(part)->second += " !" + own;
  }
  std::vector<std::string> out;
  for (auto& [part, line] : lines) out.push_back(std::move(line));
  return out;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 9) {
    std::cerr << "usage: make_wordlists SCOWL_DIR WORDNET_DIR OFFENSIVE_WORDS NEVER_OFFERED_WORDS HARMLESS_WORDS "
                 "PUBLISHED_OFFENSIVE_WORDS WORDNET_ROOTS OUTPUT_DIR\n";
    return 2;
  }
  try {
    Lists lists = readScowl(argv[1]);
    const std::vector<WordNetJudge::Root> roots = WordNetJudge::readRoots(argv[7]);
    const WordNetJudge wordnet(argv[2], roots);
    const SteeringLists steering{StemList::read(argv[3]), StemList::read(argv[4]), StemList::read(argv[5])};
    const StemList published = StemList::readPublished(argv[6]);
    const std::vector<ListVerdict> byList = {{&steering.offensive, Verdict::Refused},
                                             {&steering.neverOffered, Verdict::NeverOffered},
                                             {&steering.harmless, Verdict::Offered}};
    // A word has one verdict: named in two lists, one of them is wrong.
    for (std::size_t a = 0; a < byList.size(); ++a)
      for (std::size_t b = a + 1; b < byList.size(); ++b)
        for (const std::string& w : byList[a].list->stems())
          if (byList[b].list->stems().contains(w)) throw std::runtime_error(w + " is named in two lists");

    std::set<std::string>& words = lists.words;
    for (const char* w : kAchievementWords) words.insert(w);
    // A word the harmless list names was read by a person as a word of its own: where scowl files
    // it only among the variants of another spelling (dicky beside dickey: a dicky heart), it
    // plays all the same.
    for (const std::string& w : steering.harmless.stems())
      if (lists.anySpelling.contains(w)) words.insert(w);
    // Judged: every word a list would hold, every stem named, every form of the offensive stems
    // and of the published list's entries, and every word WordNet marks in every form, so the
    // look-up also refuses an offensive word that the word list does not hold (mongs, pikeys,
    // and the plural of a published entry WordNet holds).
    std::set<std::string> judged = words;
    judged.insert(lists.names.begin(), lists.names.end());
    for (const ListVerdict& l : byList) judged.insert(l.list->stems().begin(), l.list->stems().end());
    Sources sources{byList, {}, &published, published.forms(), {}, &wordnet, {}};
    const auto addFamily = [&](const std::string& word, std::set<std::string>& into) {
      for (const std::string& w : wordnet.inflections(word))
        if (isPlayable(w)) into.insert(w);
    };
    for (const std::string& entry : published.stems()) {
      sources.publishedFamilies.insert(entry);
      addFamily(entry, sources.publishedFamilies);
    }
    // The words of a kind's published lists, in every form WordNet's morphology gives.
    for (std::size_t r = 0; r < roots.size(); ++r) {
      if (roots[r].source != WordNetJudge::Root::Source::List) continue;
      for (const std::string& entry : readKindList(roots[r].path))
        for (const std::string& w : wordnet.inflections(entry)) sources.kindLists[w].insert(r);
    }
    judged.insert(sources.publishedFamilies.begin(), sources.publishedFamilies.end());
    for (const StemList* offensive : {&steering.offensive, &published}) {
      for (const std::string& w : offensive->stems())
        if (isPlayable(w)) judged.insert(w);
      for (const std::string& form : offensive->forms())
        if (isPlayable(form)) judged.insert(form);
    }
    for (const std::string& w : wordnet.markedWords()) addFamily(w, judged);
    // The forms of the never-offered stems too: one the word list does not hold (shagger, of
    // shag) is a marked word, which the look-up refuses without an offer to suggest it.
    for (const std::string& form : steering.neverOffered.forms())
      if (isPlayable(form)) judged.insert(form);
    for (const ListVerdict& l : byList) sources.forms[l.list] = l.list->formsIn(judged);

    std::set<std::string> refused, neverOffered, marked;
    std::map<std::string, std::set<std::size_t>> rootsAlone;
    for (const std::string& w : judged) {
      Judgement judgement = judge(w, sources);
      if (judgement.verdict == Verdict::Refused) refused.insert(w);
      if (judgement.verdict == Verdict::NeverOffered) neverOffered.insert(w);
      if (judgement.marked) marked.insert(w);
      if (!judgement.rootsAlone.empty()) rootsAlone.emplace(w, std::move(judgement.rootsAlone));
    }
    // The harmless list says a word is put forward: one that another source keeps back is named
    // there by mistake.
    for (const std::string& w : steering.harmless.stems())
      if (refused.contains(w) || neverOffered.contains(w))
        throw std::runtime_error(w + " is named in the harmless words, but another source keeps it back");
    // Out of every list: the look-up may neither accept one nor call it a name.
    for (std::set<std::string>* list : {&words, &lists.common, &lists.names})
      std::erase_if(*list, [&](const std::string& w) { return refused.contains(w); });
    std::erase_if(lists.names, [&](const std::string& n) { return words.contains(n) || lists.anySpelling.contains(n); });
    if (words.size() > kWordLimit) {
      std::cerr << "make_wordlists: " << words.size() << " words, over the limit of " << kWordLimit << "\n";
      return 1;
    }

    std::vector<std::string> daily;
    std::vector<int> takenByRoot(roots.size());
    std::map<std::string, int> takenByKind;
    for (const std::string& w : lists.common) {
      if (w.size() < 5) continue;
      if (!neverOffered.contains(w)) daily.push_back(w);
      if (const auto kept = rootsAlone.find(w); kept != rootsAlone.end()) {
        std::set<std::string> kinds;
        for (const std::size_t r : kept->second) {
          ++takenByRoot[r];
          kinds.insert(roots[r].kind);
        }
        for (const std::string& kind : kinds) ++takenByKind[kind];
      }
    }
    // The look-up offers no suggestion of a word a source marks, whether or not a list holds it.
    std::set<std::string> unsuggested = refused;
    for (const std::string& w : marked)
      if (!words.contains(w)) unsuggested.insert(w);
    const std::size_t minimum = wordsOfTheDayMinimum();
    if (daily.size() < minimum) {
      std::cerr << "make_wordlists: " << daily.size() << " words of the day, under the least of " << minimum
                << " (a root takes too many)\n";
      for (std::size_t r = 0; r < roots.size(); ++r)
        std::cerr << "make_wordlists: the " << rootLabel(roots[r]) << " " << roots[r].word << " takes " << takenByRoot[r]
                  << "\n";
      return 1;
    }
    const CompoundParts compounds = compoundParts(sources, steering.offensive, refused, unsuggested, lists);
    // Fisher-Yates with a fixed seed: a different word every day, never alphabetical runs.
    std::uint64_t state = 0x564F524C4958ull;
    for (std::size_t i = daily.size(); i > 1; --i)
      std::swap(daily[i - 1], daily[splitmix64(state) % i]);

    const std::filesystem::path dir = argv[8];
    std::filesystem::create_directories(dir);
    writeFile(dir / "WordReference.txt", {words.begin(), words.end()}, "\n");
    writeFile(dir / "ProperNounReference.txt", {lists.names.begin(), lists.names.end()}, "\n");
    writeFile(dir / "WordsOfTheDay.txt", daily, "\r\n");
    writeFile(dir / "RefusedWords.txt", {unsuggested.begin(), unsuggested.end()}, "\n");
    writeFile(dir / "RefusedParts.txt", partLines(compounds, lists), "\n");
    writeFile(dir / "ThreeLetterWords.txt", {lists.threeLetters.begin(), lists.threeLetters.end()}, "\n");
    std::cout << "make_wordlists: " << words.size() << " playable words (at most " << kWordLimit << "), "
              << lists.names.size() << " proper nouns, " << daily.size() << " words of the day (at least " << minimum
              << "), " << refused.size()
              << " refused (" << unsuggested.size() << " with the marked words no list holds), " << neverOffered.size()
              << " never put forward, " << compounds.parts().size() << " parts of refused compounds ("
              << compounds.ownWords().size() << " words of their own hold one)\n";
    for (std::size_t r = 0; r < roots.size(); ++r)
      std::cout << "make_wordlists: the " << rootLabel(roots[r]) << " " << roots[r].word << " (" << roots[r].kind
                << ") takes " << takenByRoot[r] << " words of the day\n";
    for (const auto& [kind, taken] : takenByKind)
      std::cout << "make_wordlists: the kind " << kind << " takes " << taken << " words of the day\n";
  } catch (const std::exception& e) {
    std::cerr << "make_wordlists: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
