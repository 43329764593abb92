// Writes the three word lists of the bundle from Debian's word lists:
//   WordReference.txt       the playable words: lower-case a-z, 4 to 8 letters (the board is 8
//                           wide and no level accepts words under 4), one a line, LF ends
//   ProperNounReference.txt capitalised entries of the same length, lower-cased, that are not
//                           playable words already (the look-up only asks it after the trie)
//   WordsOfTheDay.txt       common 5-8 letter playable words in a fixed shuffled order, each
//                           ended by CR LF as the word-of-the-day reader splits them
// Usage: make_wordlists LARGE_LIST COMMON_LIST OUTPUT_DIR
// The output is the same bytes on every run for the same input lists.
#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <set>
#include <string>
#include <vector>

namespace {

// The trie loader reserves room for this many words; the list must stay under it.
constexpr std::size_t kWordLimit = 62000;

// Words the game's achievements ask the player to weld; the list must know them.
const char* const kAchievementWords[] = {"vorlix", "brooklyn", "chelsea", "xyzzy"};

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

}  // namespace

int main(int argc, char** argv) {
  if (argc != 4) {
    std::cerr << "usage: make_wordlists LARGE_LIST COMMON_LIST OUTPUT_DIR\n";
    return 2;
  }
  try {
    std::set<std::string> words;
    std::set<std::string> names;
    for (const std::string& line : readLines(argv[1])) {
      if (isPlayable(line)) {
        words.insert(line);
      } else if (isProperNoun(line)) {
        std::string lower = line;
        lower[0] = static_cast<char>(lower[0] - 'A' + 'a');
        names.insert(lower);
      }
    }
    for (const char* w : kAchievementWords) words.insert(w);
    std::erase_if(names, [&](const std::string& n) { return words.contains(n); });
    if (words.size() > kWordLimit) {
      std::cerr << "make_wordlists: " << words.size() << " words, over the limit of " << kWordLimit << "\n";
      return 1;
    }

    std::vector<std::string> daily;
    for (const std::string& line : readLines(argv[2]))
      if (line.size() >= 5 && words.contains(line)) daily.push_back(line);
    std::sort(daily.begin(), daily.end());
    daily.erase(std::unique(daily.begin(), daily.end()), daily.end());
    // Fisher-Yates with a fixed seed: a different word every day, never alphabetical runs.
    std::uint64_t state = 0x564F524C4958ull;
    for (std::size_t i = daily.size(); i > 1; --i)
      std::swap(daily[i - 1], daily[splitmix64(state) % i]);

    const std::filesystem::path dir = argv[3];
    std::filesystem::create_directories(dir);
    writeFile(dir / "WordReference.txt", {words.begin(), words.end()}, "\n");
    writeFile(dir / "ProperNounReference.txt", {names.begin(), names.end()}, "\n");
    writeFile(dir / "WordsOfTheDay.txt", daily, "\r\n");
  } catch (const std::exception& e) {
    std::cerr << "make_wordlists: " << e.what() << "\n";
    return 1;
  }
  return 0;
}
