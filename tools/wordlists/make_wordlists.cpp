// Writes the three word lists of the bundle from the word lists of Debian's scowl package, which
// keeps words, abbreviations, contractions and names apart and grades each by how common it is
// (size 10 the most common, 95 the rarest):
//   WordReference.txt       the playable words: the "words" category of the English and American
//                           spellings up to size 70 (ordinary and less common words a word-game
//                           player accepts, no abbreviations, less the refused forms below), lower-case a-z, 4 to 8 letters (the
//                           board is 8 wide and no level accepts words under 4), one a line, LF ends
//   ProperNounReference.txt the capitalised categories (names, and words such as days and peoples)
//                           of the same sizes and length, lower-cased, that are not playable words
//                           already (the look-up only asks it after the trie)
//   WordsOfTheDay.txt       the common playable words (up to size 35) of 5-8 letters in a fixed
//                           shuffled order, each ended by CR LF as the word-of-the-day reader splits
//   RefusedWords.txt        the offensive words below, one a line, LF ends: the look-up refuses
//                           them without asking the player to suggest them
// Two lists of whole words (one a line, '#' comments) steer them: every list leaves out the
// offensive words (slurs and vulgarities, which scowl files among its ordinary words), and the
// words of the day, the words the game itself puts forward, also leave out the never-offered
// words (playable for a harmless sense, but a slur or a vulgarity in another).
// Usage: make_wordlists SCOWL_DIR OFFENSIVE_WORDS NEVER_OFFERED_WORDS OUTPUT_DIR
// The output is the same bytes on every run for the same input lists.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <set>
#include <string>
#include <string_view>
#include <vector>

namespace {

// The trie loader reserves room for this many words; the list must stay under it.
constexpr std::size_t kWordLimit = 62000;

// Words the game's achievements ask the player to weld; the list must know them.
const char* const kAchievementWords[] = {"vorlix", "brooklyn", "chelsea", "xyzzy"};

// Forms scowl files in its "words" category (sizes 50 and 70) although they are no words a
// word-game player accepts: the names of the hyperbolic functions and internet slang. Its other
// categories (abbreviations, contractions, hacker's words) do not list them, so they are named
// here and kept out of every list.
constexpr std::string_view kRefused[] = {"coth", "csch", "sech", "sinh", "tanh", "mkay", "pwned", "pwning", "pwns"};

bool isRefused(const std::string& word) {
  return std::find(std::begin(kRefused), std::end(kRefused), word) != std::end(kRefused);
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

// A list of words to keep out: one lower-case word a line; empty lines and lines starting with
// '#' are comments. Anything else is a mistake in the list, and a word it fails to keep out
// would be played or offered, so it stops the build.
std::set<std::string> readWordList(const std::string& path) {
  std::set<std::string> words;
  int number = 0;
  for (const std::string& line : readLines(path)) {
    ++number;
    if (line.empty() || line.front() == '#') continue;
    if (!allLower(line, 0)) throw std::runtime_error(path + ":" + std::to_string(number) + ": not one lower-case word: " + line);
    words.insert(line);
  }
  if (words.empty()) throw std::runtime_error(path + " names no word");
  return words;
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
};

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
          if (category.kind == Kind::Playable && isPlayable(line) && !isRefused(line)) {
            lists.words.insert(line);
            if (size <= kCommonSize) lists.common.insert(line);
          } else if (category.kind == Kind::ProperNoun && isProperNoun(line)) {
            std::string lower = line;
            lower[0] = static_cast<char>(lower[0] - 'A' + 'a');
            lists.names.insert(lower);
          }
        }
      }
  if (wordFiles == 0) throw std::runtime_error("no word list in " + dir.string() + " (is the scowl package installed?)");
  return lists;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc != 5) {
    std::cerr << "usage: make_wordlists SCOWL_DIR OFFENSIVE_WORDS NEVER_OFFERED_WORDS OUTPUT_DIR\n";
    return 2;
  }
  try {
    Lists lists = readScowl(argv[1]);
    const std::set<std::string> offensive = readWordList(argv[2]);
    const std::set<std::string> neverOffered = readWordList(argv[3]);
    // A word is either refused or kept for its harmless sense: in both lists, one of them is wrong.
    for (const std::string& w : neverOffered)
      if (offensive.contains(w)) throw std::runtime_error(w + " is both offensive and kept as playable");
    std::set<std::string>& words = lists.words;
    for (const char* w : kAchievementWords) words.insert(w);
    // Out of every list: the look-up may neither accept one nor call it a name.
    for (std::set<std::string>* list : {&words, &lists.common, &lists.names})
      std::erase_if(*list, [&](const std::string& w) { return offensive.contains(w); });
    std::erase_if(lists.names, [&](const std::string& n) { return words.contains(n); });
    if (words.size() > kWordLimit) {
      std::cerr << "make_wordlists: " << words.size() << " words, over the limit of " << kWordLimit << "\n";
      return 1;
    }

    std::vector<std::string> daily;
    for (const std::string& w : lists.common)
      if (w.size() >= 5 && !neverOffered.contains(w)) daily.push_back(w);
    // Fisher-Yates with a fixed seed: a different word every day, never alphabetical runs.
    std::uint64_t state = 0x564F524C4958ull;
    for (std::size_t i = daily.size(); i > 1; --i)
      std::swap(daily[i - 1], daily[splitmix64(state) % i]);

    const std::filesystem::path dir = argv[4];
    std::filesystem::create_directories(dir);
    writeFile(dir / "WordReference.txt", {words.begin(), words.end()}, "\n");
    writeFile(dir / "ProperNounReference.txt", {lists.names.begin(), lists.names.end()}, "\n");
    writeFile(dir / "WordsOfTheDay.txt", daily, "\r\n");
    writeFile(dir / "RefusedWords.txt", {offensive.begin(), offensive.end()}, "\n");
    std::cout << "make_wordlists: " << words.size() << " playable words (at most " << kWordLimit << "), "
              << lists.names.size() << " proper nouns, " << daily.size() << " words of the day\n";
  } catch (const std::exception& e) {
    std::cerr << "make_wordlists: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
