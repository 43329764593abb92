#pragma once
// A list of words read by a person that steers the word lists (resources/wordlists): one stem a
// line, in lower case, optionally followed by the words of the word list that look like its forms
// but are other words, each marked '!' ("mong !monger !mongers"). Empty lines and lines starting
// with '#' are comments. A mistake in the list stops the build, as a word it fails to catch would
// be played or offered.
//
// The list takes a stem and its forms in the word list: the stem followed by one of kSuffixes,
// spelt by the English rules a suffix follows (below), less the forms named as other words.
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

class StemList {
 public:
  // The endings of a stem's inflections and of the adjectives and nouns made from it that carry
  // its sense: plurals and verb forms (whores, whored, whoring), comparisons (sluttier), the
  // doer (wanker), -ish, -y and -dom (whorish, slutty, whoredom).
  static constexpr std::string_view kSuffixes[] = {"s",   "es", "ed",  "ing",  "er", "ers",
                                                   "est", "y",  "ier", "iest", "ish", "dom"};

  // Reads the list at the path; throws std::runtime_error naming the line at fault.
  static StemList read(const std::string& path);

  // A published list of one entry a line, read as stems: the entries that are one lower-case
  // word, the phrases and the entries of other characters left out (they can be no word of the
  // word list). Throws when the file cannot be read or gives no stem.
  static StemList readPublished(const std::string& path);

  const std::set<std::string>& stems() const { return stems_; }

  // A published list's phrases of lower-case words, each written as one word ("ball sack":
  // ballsack), as a compound spells them.
  const std::set<std::string>& joinedPhrases() const { return joinedPhrases_; }

  // The spellings of the stem with the suffix: the two joined ("es" only after s, x, z, ch, sh
  // or o: dagoes, pisses); before a suffix starting with a vowel or y, a final silent e dropped
  // (whore, whorish) and a final consonant after a single vowel doubled (slut, sluttish); a
  // final y after a consonant turned into i before a suffix not starting with i (darky,
  // darkies).
  static std::vector<std::string> spellings(const std::string& stem, std::string_view suffix);

  // The words of which `word` is a form by these suffixes and spellings (sissier: sissy;
  // gypped: gyp, gype): the words `spellings` turns into it.
  static std::vector<std::string> stemsOf(const std::string& word);

  // The words of `words` that are a stem's forms and not named as other words, each with the
  // length of the longest stem it is a form of (cockier is a form of cock and of cocky: the
  // longer stem is the word it comes from). The stems themselves are not among them.
  std::map<std::string, std::size_t> formsIn(const std::set<std::string>& words) const;

  // Every spelling of every stem with every suffix, less the words named as other words and the
  // stems: the forms the look-up must refuse although no word list holds them (pikeys, trannies).
  std::set<std::string> forms() const;

 private:
  std::set<std::string> stems_;
  std::set<std::string> otherWords_;  // named '!' under a stem: no stem's form
  std::set<std::string> joinedPhrases_;
};
