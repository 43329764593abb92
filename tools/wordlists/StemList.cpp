/*
 * Reads lists of stems and works out the words formed from them. Both readers fill the sets that
 * `formsIn` and `forms` later expand through `spellings`, which holds the spelling rules;
 * `stemsOf` goes the other way, guessing stems and keeping those that `spellings` turns back into
 * the word. A rule changed in `spellings` therefore reaches both directions, but a new kind of
 * spelling also needs its guess in `stemsOf`.
 */
#include "StemList.h"

#include <algorithm>
#include <fstream>
#include <sstream>
#include <stdexcept>

namespace {

bool isLowerWord(std::string_view s) {
  if (s.empty()) return false;
  for (char c : s)
    if (c < 'a' || c > 'z') return false;
  return true;
}

bool isVowel(char c) { return c == 'a' || c == 'e' || c == 'i' || c == 'o' || c == 'u'; }

// y counts with the vowels at the head of a suffix: slut, slutty; whore, whory.
bool startsWithVowelSound(std::string_view suffix) { return isVowel(suffix.front()) || suffix.front() == 'y'; }

// The plural and third person take -es after a hiss or an o (dagoes, pisses), -s elsewhere.
bool takesEs(std::string_view stem) {
  for (std::string_view end : {"s", "x", "z", "ch", "sh", "o"})
    if (stem.ends_with(end)) return true;
  return false;
}

}  // namespace

StemList StemList::read(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path);
  StemList list;
  int number = 0;
  for (std::string line; std::getline(in, line);) {
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line.front() == '#') continue;
    const auto fault = [&](const std::string& what) {
      return std::runtime_error(path + ":" + std::to_string(number) + ": " + what + ": " + line);
    };
    std::istringstream fields(line);
    std::string stem;
    fields >> stem;
    // A line of blanks alone is not skipped as empty: it leaves the stem empty and fails here.
    if (!isLowerWord(stem)) throw fault("not a lower-case stem");
    if (!list.stems_.insert(stem).second) throw fault("named twice");
    for (std::string other; fields >> other;) {
      if (other.size() < 2 || other.front() != '!' || !isLowerWord(std::string_view(other).substr(1)))
        throw fault("after the stem, only words marked '!'");
      // One set serves the whole list, so a word marked under one stem is withheld from the forms
      // of all stems.
      list.otherWords_.insert(other.substr(1));
    }
  }
  if (list.stems_.empty()) throw std::runtime_error(path + " names no word");
  // Checked after the last line, since a stem may come later in the file than the mark that names
  // it.
  for (const std::string& other : list.otherWords_)
    if (list.stems_.contains(other)) throw std::runtime_error(path + ": " + other + " is both a stem and another word");
  return list;
}

StemList StemList::readPublished(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path);
  StemList list;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    // Unlike `read`, this takes repeated entries silently and skips what it cannot use.
    if (isLowerWord(line)) {
      list.stems_.insert(line);
      continue;
    }
    // A phrase: lower-case words between single spaces or hyphens.
    std::string joined;
    bool phrase = line.find_first_of(" -") != std::string::npos;
    // A separator at either end or next to another one rejects the line; the loop then stops, and
    // the partly built `joined` goes unused.
    for (std::size_t at = 0; at < line.size() && phrase; ++at) {
      const bool separator = line[at] == ' ' || line[at] == '-';
      if (separator && (at == 0 || at + 1 == line.size() || line[at + 1] == ' ' || line[at + 1] == '-')) phrase = false;
      else if (!separator) joined += line[at];
    }
    if (phrase && isLowerWord(joined)) list.joinedPhrases_.insert(joined);
  }
  if (list.stems_.empty()) throw std::runtime_error(path + " names no word");
  return list;
}

// Returns candidates, not proven English: "bake" with "ing" gives both "bakeing" and "baking". The
// suffix must not be empty, as its first letter is read.
std::vector<std::string> StemList::spellings(const std::string& stem, std::string_view suffix) {
  std::vector<std::string> out;
  if (suffix != "es" || takesEs(stem)) out.push_back(stem + std::string(suffix));
  const std::size_t n = stem.size();
  if (n < 2) return out;
  const char last = stem[n - 1];
  const char beforeLast = stem[n - 2];
  if (startsWithVowelSound(suffix)) {
    if (last == 'e') out.push_back(stem.substr(0, n - 1) + std::string(suffix));
    // y between consonants sounds as a vowel (gyp, gypped).
    const bool vowelBefore = isVowel(beforeLast) || (beforeLast == 'y' && n >= 3 && !isVowel(stem[n - 3]));
    // A two-letter stem has nothing before its vowel and counts as single: "up" gives "upped".
    // "rain" has two vowels, so its n is not doubled.
    const bool singleVowelBefore = vowelBefore && (n < 3 || !isVowel(stem[n - 3]));
    if (!isVowel(last) && last != 'w' && last != 'x' && last != 'y' && singleVowelBefore)
      out.push_back(stem + last + std::string(suffix));
  }
  // "party" with "es" gives "parties"; suffixes in i are left out, or "ing" would give "partiing".
  if (last == 'y' && !isVowel(beforeLast) && suffix.front() != 'i')
    out.push_back(stem.substr(0, n - 1) + "i" + std::string(suffix));
  return out;
}

// The results need not be real words: "running" gives "runn", "runne" and "run", so a caller has
// to look them up.
std::vector<std::string> StemList::stemsOf(const std::string& word) {
  std::vector<std::string> stems;
  for (std::string_view suffix : kSuffixes) {
    // At least two letters must remain before the suffix, which also makes the reads of the base's
    // last letters below valid.
    if (word.size() < suffix.size() + 2 || !word.ends_with(suffix)) continue;
    const std::string base = word.substr(0, word.size() - suffix.size());
    // Undo what spelling did: the base itself, a silent e dropped, a consonant doubled, y
    // turned into i; `spellings` confirms each.
    std::vector<std::string> candidates = {base, base + "e"};
    if (base.size() >= 3 && base.back() == base[base.size() - 2]) candidates.push_back(base.substr(0, base.size() - 1));
    if (base.back() == 'i') candidates.push_back(base.substr(0, base.size() - 1) + "y");
    for (const std::string& stem : candidates) {
      const std::vector<std::string> forms = spellings(stem, suffix);
      // Two suffixes can lead to one stem: "parties" reaches "partie" through both "s" and "es",
      // and it is kept once.
      if (std::find(forms.begin(), forms.end(), word) != forms.end() &&
          std::find(stems.begin(), stems.end(), stem) == stems.end())
        stems.push_back(stem);
    }
  }
  return stems;
}

std::map<std::string, std::size_t> StemList::formsIn(const std::set<std::string>& words) const {
  std::map<std::string, std::size_t> forms;
  for (const std::string& stem : stems_)
    for (std::string_view suffix : kSuffixes)
      for (const std::string& form : spellings(stem, suffix))
        if (words.contains(form) && !otherWords_.contains(form) && !stems_.contains(form)) {
          // A new entry starts at 0, so the first stem always sets it. "partier" comes from "part"
          // with "ier" and "party" with "er", and ends at 5.
          std::size_t& longest = forms[form];
          longest = std::max(longest, stem.size());
        }
  return forms;
}

std::set<std::string> StemList::forms() const {
  std::set<std::string> out;
  // Misspelt candidates such as "partyed" stay in the result, as no word list filters them here.
  for (const std::string& stem : stems_)
    for (std::string_view suffix : kSuffixes)
      for (std::string& form : spellings(stem, suffix))
        if (!otherWords_.contains(form) && !stems_.contains(form)) out.insert(std::move(form));
  return out;
}
