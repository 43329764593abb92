#include "WordNetJudge.h"

#include <algorithm>
#include <charconv>
#include <fstream>
#include <iterator>
#include <optional>
#include <sstream>
#include <stdexcept>
#include <tuple>

#include "WordNetDetachment.h"

namespace {

constexpr const char* kPartNames[] = {"noun", "verb", "adj", "adv"};
constexpr int kNoun = 0;
constexpr int kVerb = 1;
constexpr int kAdjective = 2;
constexpr int kAdverb = 3;

// The rules of detachment of each part of speech, in the order of kPartNames.
struct RuleSet {
  const WordNetDetachment* begin;
  const WordNetDetachment* end;
};
constexpr RuleSet kRules[] = {
    {std::begin(kWordNetNounRules), std::end(kWordNetNounRules)},
    {std::begin(kWordNetVerbRules), std::end(kWordNetVerbRules)},
    {std::begin(kWordNetAdjectiveRules), std::end(kWordNetAdjectiveRules)},
    {nullptr, nullptr},
};

std::string readWhole(const std::filesystem::path& path) {
  std::ifstream in(path, std::ios::binary);
  std::error_code error;
  const std::uintmax_t size = std::filesystem::file_size(path, error);
  if (!in || error) throw std::runtime_error("cannot read " + path.string() + " (is the wordnet-base package installed?)");
  std::string text(size, '\0');
  if (!in.read(text.data(), static_cast<std::streamsize>(size))) throw std::runtime_error("cannot read " + path.string());
  return text;
}

std::vector<std::string_view> fieldsOf(std::string_view line) {
  std::vector<std::string_view> fields;
  std::size_t at = 0;
  while (at < line.size()) {
    const std::size_t end = std::min(line.find(' ', at), line.size());
    if (end > at) fields.push_back(line.substr(at, end - at));
    at = end + 1;
  }
  return fields;
}

// Calls `each` with every line that is not part of the licence at the head of a file (those
// start with two spaces).
template <class Each>
void forEachEntry(std::string_view text, Each&& each) {
  std::size_t at = 0;
  while (at < text.size()) {
    const std::size_t end = std::min(text.find('\n', at), text.size());
    const std::string_view line = text.substr(at, end - at);
    if (!line.empty() && !line.starts_with("  ")) each(line);
    at = end + 1;
  }
}

template <class Number>
bool parseNumber(std::string_view field, Number& out, int base = 10) {
  const auto [end, error] = std::from_chars(field.data(), field.data() + field.size(), out, base);
  return error == std::errc() && end == field.data() + field.size();
}

// A word as the index spells it: lower case, an adjective's syntactic marker ("(p)") left off.
std::string indexSpelling(std::string_view word) {
  if (const std::size_t marker = word.find('('); marker != std::string_view::npos) word = word.substr(0, marker);
  std::string lower(word);
  for (char& c : lower)
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
  return lower;
}

// The part of speech of a pointer's target: an adjective satellite ('s') is in data.adj.
int partOf(char pos) {
  switch (pos) {
    case 'n': return 0;
    case 'v': return 1;
    case 'a':
    case 's': return 2;
    case 'r': return 3;
  }
  throw std::runtime_error(std::string("a pointer to an unknown part of speech: ") + pos);
}

bool isWord(std::string_view w) {
  return !w.empty() && std::all_of(w.begin(), w.end(), [](char c) { return c >= 'a' && c <= 'z'; });
}

bool isGameWord(std::string_view w) { return w.size() >= 4 && w.size() <= 8 && isWord(w); }

// Calls `each` with every run of letters of the text, in lower case, and `between` with every
// other character, after the word it ends.
template <class Each, class Between>
void forEachWordOf(std::string_view text, Each&& each, Between&& between) {
  std::string word;
  const auto flush = [&] {
    if (!word.empty()) each(word);
    word.clear();
  };
  for (const char c : text) {
    if (c >= 'a' && c <= 'z') {
      word += c;
    } else if (c >= 'A' && c <= 'Z') {
      word += static_cast<char>(c - 'A' + 'a');
    } else {
      flush();
      between(c);
    }
  }
  flush();
}

// The words a gloss uses to call a synset's words a term of abuse, and the words for a term.
constexpr std::string_view kGlossMarks[] = {"disparaging", "offensive", "obscene", "vulgar"};
constexpr std::string_view kTermWords[] = {"term", "terms", "name", "names", "slang", "expression", "expressions",
                                           "word", "words"};

template <std::size_t N>
bool isOneOf(std::string_view word, const std::string_view (&table)[N]) {
  return std::find(std::begin(table), std::end(table), word) != std::end(table);
}

// Whether the definition (the gloss before its examples) calls the synset's words a term of
// abuse: a mark in a parenthesised note or "ethnic slur" anywhere; a mark, maybe joined by "and"
// or "or" to another word, before a term and "for"; or "term" and, later in its clause,
// "considered" or "regarded" and a mark.
bool glossMarks(std::string_view gloss) {
  const std::string_view definition = gloss.substr(0, gloss.find('"'));
  struct Token {
    std::string word;
    bool inNote;
    int clause;
  };
  std::vector<Token> tokens;
  int depth = 0, clause = 0;
  forEachWordOf(
      definition, [&](const std::string& word) { tokens.push_back({word, depth > 0, clause}); },
      [&](char c) {
        if (c == '(') ++depth;
        if (c == ')' && depth > 0) --depth;
        if (c == ';') ++clause;
      });
  // Both arms a view: a std::string arm would make the conditional a temporary copy, and the
  // view returned would outlive it.
  const auto at = [&](std::size_t i) -> std::string_view {
    return i < tokens.size() ? std::string_view(tokens[i].word) : std::string_view();
  };
  for (std::size_t i = 0; i < tokens.size(); ++i) {
    const bool mark = isOneOf(tokens[i].word, kGlossMarks);
    if (mark && tokens[i].inNote) return true;
    if (tokens[i].word == "ethnic" && at(i + 1) == "slur") return true;
    if (mark) {
      const std::size_t term = (at(i + 1) == "and" || at(i + 1) == "or") ? i + 3 : i + 1;
      if (isOneOf(at(term), kTermWords) && at(term + 1) == "for") return true;
    }
    if (tokens[i].word == "term")
      for (std::size_t j = i + 1; j + 1 < tokens.size() && tokens[j].clause == tokens[i].clause; ++j) {
        const std::size_t markAt = at(j + 1) == "as" ? j + 2 : j + 1;
        if ((tokens[j].word == "considered" || tokens[j].word == "regarded") && isOneOf(at(markAt), kGlossMarks)) return true;
      }
  }
  return false;
}

bool isDomainName(std::string_view w) { return isOneOf(w, WordNetJudge::kOffensiveDomains); }

}  // namespace

std::vector<WordNetJudge::Root> WordNetJudge::readRoots(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw std::runtime_error("cannot read " + path);
  const std::filesystem::path folder = std::filesystem::path(path).parent_path();
  std::vector<Root> roots;
  std::string kind;
  int number = 0;
  for (std::string line; std::getline(in, line);) {
    ++number;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty() || line.front() == '#') continue;
    const auto fault = [&](const char* what) {
      return std::runtime_error(path + ":" + std::to_string(number) + ": " + what + ": " + line);
    };
    std::istringstream fields(line);
    std::string head;
    fields >> head;
    Root root;
    if (head == "kind") {
      std::string reason;
      fields >> kind;
      std::getline(fields >> std::ws, reason);
      if (kind.empty() || reason.empty()) throw fault("not a kind (name, reason)");
      continue;
    }
    if (head == "gloss") {
      root.source = Root::Source::Gloss;
      fields >> root.parts >> root.word;
      if (root.parts.empty() || root.parts.find_first_not_of("nvar") != std::string::npos || !isWord(root.word))
        throw fault("not a gloss word (parts of speech of n, v, a, r; a word of a-z; reason)");
    } else if (head == "list") {
      root.source = Root::Source::List;
      fields >> root.word;
      root.path = (folder / root.word).string();
    } else {
      std::string offset;
      fields >> offset >> root.word;
      if ((head != "n" && head != "v" && head != "a" && head != "s") || offset.size() != 8 ||
          !parseNumber(offset, root.offset))
        throw fault("not a root (pos, offset, word, reason)");
      root.pos = head.front();
    }
    std::getline(fields >> std::ws, root.reason);
    if (root.word.empty() || root.reason.empty()) throw fault("not a root (pos, offset, word, reason)");
    if (kind.empty()) throw fault("a root before the first kind");
    root.kind = kind;
    roots.push_back(std::move(root));
  }
  if (roots.empty()) throw std::runtime_error(path + " names no root");
  return roots;
}

WordNetJudge::WordNetJudge(const std::filesystem::path& dir, const std::vector<Root>& roots) {
  for (int p = 0; p < kPartsOfSpeech; ++p) {
    Part& part = parts_[p];
    const std::string name = kPartNames[p];
    part.data = readWhole(dir / ("data." + name));
    const std::string index = readWhole(dir / ("index." + name));
    forEachEntry(index, [&](std::string_view line) {
      const std::vector<std::string_view> f = fieldsOf(line);
      std::size_t synsets = 0, pointers = 0;
      const auto fault = [&] { return std::runtime_error("index." + name + ": not an index entry: " + std::string(line)); };
      if (f.size() < 4 || !parseNumber(f[2], synsets) || !parseNumber(f[3], pointers)) throw fault();
      if (f.size() != 4 + pointers + 2 + synsets) throw fault();
      // Only single words are judged: a collocation's entry is kept for the domains' names alone.
      if (!isWord(f[0]) && !isDomainName(f[0])) return;
      std::vector<std::uint32_t>& offsets = part.index[std::string(f[0])];
      for (std::size_t i = f.size() - synsets; i < f.size(); ++i) {
        std::uint32_t offset = 0;
        if (!parseNumber(f[i], offset)) throw fault();
        offsets.push_back(offset);
      }
    });
    const std::string exceptions = readWhole(dir / (name + ".exc"));
    forEachEntry(exceptions, [&](std::string_view line) {
      const std::vector<std::string_view> f = fieldsOf(line);
      if (f.size() < 2) throw std::runtime_error(name + ".exc: no base form: " + std::string(line));
      std::vector<std::string>& bases = part.exceptions[std::string(f[0])];
      for (std::size_t i = 1; i < f.size(); ++i) {
        bases.emplace_back(f[i]);
        part.formsOfBase[std::string(f[i])].emplace_back(f[0]);
      }
    });
    // The synsets a gloss marks; only a line holding a mark's stem is read whole.
    forEachEntry(part.data, [&](std::string_view line) {
      const std::size_t bar = line.find(" | ");
      if (bar == std::string_view::npos) return;
      // A mark's letters after its first, so a capital is found too.
      const std::string_view gloss = line.substr(bar);
      if (std::none_of(std::begin(kGlossMarks), std::end(kGlossMarks),
                       [&](std::string_view mark) { return gloss.find(mark.substr(1)) != std::string_view::npos; }) &&
          gloss.find("lur") == std::string_view::npos)
        return;
      const std::uint32_t offset = static_cast<std::uint32_t>(line.data() - part.data.data());
      if (synsetAt(p, offset).glossMarked) part.glossMarked.push_back(offset);
    });
  }
  for (std::string_view domain : kOffensiveDomains) {
    const auto found = parts_[kNoun].index.find(std::string(domain));
    if (found == parts_[kNoun].index.end()) throw std::runtime_error("index.noun holds no " + std::string(domain));
    domains_.insert(found->second.begin(), found->second.end());
  }
  // Person and every synset below it, walked down the hyponym pointers.
  const auto person = parts_[kNoun].index.find("person");
  if (person == parts_[kNoun].index.end()) throw std::runtime_error("index.noun holds no person");
  std::vector<std::uint32_t> pending = {person->second.front()};
  persons_.insert(pending.front());
  while (!pending.empty()) {
    const std::uint32_t offset = pending.back();
    pending.pop_back();
    for (const Synset::Pointer& pointer : synsetAt(kNoun, offset).pointers)
      if ((pointer.symbol == "~" || pointer.symbol == "~i") && pointer.pos == 'n' && persons_.insert(pointer.target).second)
        pending.push_back(pointer.target);
  }
  for (std::size_t r = 0; r < roots.size(); ++r)
    if (roots[r].source == Root::Source::Synset) addSynsetRoot(r, roots[r]);
  addTopicMembers();
  addGlossRoots(roots);
}

// The root and every synset below it, in its own part of speech; an adjective root also takes
// its satellites.
void WordNetJudge::addSynsetRoot(std::size_t number, const Root& root) {
  const int part = partOf(root.pos);
  const std::string where = std::string("data.") + kPartNames[part] + " at " + std::to_string(root.offset);
  // An offset that starts no synset is a root of another WordNet, as one that holds another word.
  Synset synset;
  try {
    synset = synsetAt(part, root.offset);
  } catch (const std::runtime_error&) {
  }
  if (synset.words.empty() || synset.words.front() != indexSpelling(root.word) || synset.type != root.pos)
    throw std::runtime_error("the root " + root.word + " is not the synset of " + where);
  // Each synset with whether it was reached through a part; one reached both ways counts as a
  // kind of the root.
  std::vector<std::pair<std::uint32_t, bool>> below = {{root.offset, false}};
  while (!below.empty()) {
    const auto [offset, throughPart] = below.back();
    below.pop_back();
    // A synset under two roots counts for the first the file names.
    const auto [at, added] = parts_[part].rooted.try_emplace(offset, Rooted{number, throughPart});
    if (!added) {
      if (throughPart || !at->second.throughPart) continue;
      at->second.throughPart = false;
    }
    // Its kinds and instances, and its parts (a part meronym: the vagina of the female genitals,
    // the rectum of the large intestine, the noose of the hangman's rope), each with all below it;
    // an adjective's satellites (similar to it: "&"), which have none below them.
    for (const Synset::Pointer& pointer : synsetAt(part, offset).pointers)
      if (((pointer.symbol == "~" || pointer.symbol == "~i" || pointer.symbol == "%p") && partOf(pointer.pos) == part) ||
          (root.pos == 'a' && offset == root.offset && pointer.symbol == "&"))
        below.emplace_back(pointer.target, throughPart || pointer.symbol == "%p");
  }
}

// A synset filed under a rooted synset as its topic (a "-c" pointer from the topic: bombing under
// terrorism) is of the topic's kind; its own kinds are not taken, nor the members of a part's topic.
void WordNetJudge::addTopicMembers() {
  std::vector<std::tuple<int, std::uint32_t, Rooted>> members;
  for (int part = 0; part < kPartsOfSpeech; ++part)
    for (const auto& [offset, rooted] : parts_[part].rooted) {
      if (rooted.throughPart) continue;
      for (const Synset::Pointer& pointer : synsetAt(part, offset).pointers)
        if (pointer.symbol == "-c") members.emplace_back(partOf(pointer.pos), pointer.target, rooted);
    }
  for (const auto& [part, offset, rooted] : members) parts_[part].rooted.try_emplace(offset, rooted);
}

// A synset of a part of speech a gloss word reads whose definition names that word in any form
// (bowels of bowel) is of its kind, unless a root already holds it.
void WordNetJudge::addGlossRoots(const std::vector<Root>& roots) {
  std::unordered_map<std::string, std::size_t> forms;  // every form of a gloss word -> its root
  for (std::size_t r = 0; r < roots.size(); ++r)
    if (roots[r].source == Root::Source::Gloss)
      for (const std::string& form : inflections(roots[r].word)) forms.try_emplace(form, r);
  if (forms.empty()) return;
  std::vector<bool> found(roots.size());
  for (int part = 0; part < kPartsOfSpeech; ++part) {
    const char letter = "nvar"[part];
    forEachEntry(parts_[part].data, [&](std::string_view line) {
      const std::size_t bar = line.find(" | ");
      if (bar == std::string_view::npos) return;
      std::string_view definition = line.substr(bar + 3);
      definition = definition.substr(0, definition.find('"'));
      // The first gloss word the definition names takes the synset; each named is found.
      std::optional<std::size_t> root;
      forEachWordOf(
          definition,
          [&](const std::string& word) {
            const auto form = forms.find(word);
            if (form == forms.end() || roots[form->second].parts.find(letter) == std::string::npos) return;
            found[form->second] = true;
            if (!root) root = form->second;
          },
          [](char) {});
      if (!root) return;
      const std::uint32_t offset = static_cast<std::uint32_t>(line.data() - parts_[part].data.data());
      parts_[part].rooted.try_emplace(offset, Rooted{*root, false});
    });
  }
  for (std::size_t r = 0; r < roots.size(); ++r)
    if (roots[r].source == Root::Source::Gloss && !found[r])
      throw std::runtime_error("the gloss word " + roots[r].word + " is in no definition of its parts of speech");
}

WordNetJudge::Synset WordNetJudge::synsetAt(int part, std::uint32_t offset) const {
  const std::string& data = parts_[part].data;
  const std::string file = std::string("data.") + kPartNames[part];
  const auto fault = [&](const char* what) {
    return std::runtime_error(file + ": " + what + " at byte " + std::to_string(offset));
  };
  if (offset >= data.size()) throw fault("no synset");
  const std::size_t end = std::min(data.find('\n', offset), data.size());
  std::string_view line = std::string_view(data).substr(offset, end - offset);
  const std::size_t bar = line.find(" | ");
  const std::string_view gloss = bar == std::string_view::npos ? std::string_view() : line.substr(bar + 3);
  line = line.substr(0, bar);
  const std::vector<std::string_view> f = fieldsOf(line);
  std::uint32_t own = 0;
  std::size_t words = 0;
  if (f.size() < 4 || !parseNumber(f[0], own) || own != offset || !parseNumber(f[3], words, 16)) throw fault("no synset");
  Synset synset;
  synset.glossMarked = glossMarks(gloss);
  synset.type = f[2].size() == 1 ? f[2].front() : 0;
  std::size_t at = 4;
  for (std::size_t i = 0; i < words; ++i, at += 2) {
    if (at + 1 >= f.size()) throw fault("a synset cut short");
    synset.words.push_back(indexSpelling(f[at]));
  }
  std::size_t pointers = 0;
  if (at >= f.size() || !parseNumber(f[at], pointers)) throw fault("a synset without its pointer count");
  ++at;
  for (std::size_t i = 0; i < pointers; ++i, at += 4) {
    Synset::Pointer pointer;
    unsigned sourceTarget = 0;
    if (at + 3 >= f.size() || !parseNumber(f[at + 1], pointer.target) || f[at + 2].size() != 1 ||
        f[at + 3].size() != 4 || !parseNumber(f[at + 3], sourceTarget, 16))
      throw fault("a pointer cut short");
    pointer.symbol = std::string(f[at]);
    pointer.pos = f[at + 2].front();
    pointer.sourceWord = static_cast<int>(sourceTarget >> 8);
    pointer.targetWord = static_cast<int>(sourceTarget & 0xff);
    synset.pointers.push_back(std::move(pointer));
  }
  return synset;
}

std::set<std::string> WordNetJudge::baseForms(int part, const std::string& word) const {
  const Part& p = parts_[part];
  std::set<std::string> bases;
  const auto keep = [&](const std::string& base) {
    if (p.index.contains(base)) bases.insert(base);
  };
  keep(word);
  if (const auto listed = p.exceptions.find(word); listed != p.exceptions.end())
    for (const std::string& base : listed->second) keep(base);
  for (const WordNetDetachment* rule = kRules[part].begin; rule != kRules[part].end; ++rule)
    if (word.size() > rule->ending.size() && word.ends_with(rule->ending))
      keep(word.substr(0, word.size() - rule->ending.size()) + std::string(rule->replacement));
  // A noun ending in "ful" is a measure of its head noun (boxesful, boxful).
  constexpr std::string_view kFul = "ful";
  if (part == kNoun && word.size() > kFul.size() && word.ends_with(kFul))
    for (const std::string& head : baseForms(kNoun, word.substr(0, word.size() - kFul.size())))
      keep(head + std::string(kFul));
  return bases;
}

// Whether the pointer leaves from the lemma: a pointer between synsets does, one between words
// only from its source word.
bool WordNetJudge::joins(const Synset::Pointer& pointer, const Synset& synset, const std::string& lemma) {
  if (pointer.sourceWord == 0) return true;
  const std::size_t source = static_cast<std::size_t>(pointer.sourceWord) - 1;
  return source < synset.words.size() && synset.words[source] == lemma;
}

bool WordNetJudge::isMarked(const Synset& synset, const std::string& lemma) const {
  return synset.glossMarked || std::any_of(synset.pointers.begin(), synset.pointers.end(), [&](const Synset::Pointer& pointer) {
    return pointer.symbol == ";u" && pointer.pos == 'n' && domains_.contains(pointer.target) && joins(pointer, synset, lemma);
  });
}

bool WordNetJudge::namesPerson(int part, std::uint32_t offset, const Synset& synset, const std::string& lemma) const {
  if (part == kNoun) return persons_.contains(offset);
  if (part != kAdjective && part != kAdverb) return false;
  return std::any_of(synset.pointers.begin(), synset.pointers.end(), [&](const Synset::Pointer& pointer) {
    return (pointer.symbol == "+" || pointer.symbol == "\\") && pointer.pos == 'n' && persons_.contains(pointer.target) &&
           joins(pointer, synset, lemma);
  });
}

// Adds the root of the sense: its synset's own, or for a verb, adjective or adverb the root of
// a noun or verb its word derives from (murderous from murder), or for a verb the root of a verb
// it entails. Returns whether one of them has
// the sense as a kind, not only through a part.
bool WordNetJudge::addRootedSenses(int part, const Synset& synset, const std::string& lemma, std::uint32_t offset,
                                   std::set<std::size_t>& roots) const {
  bool asKind = false;
  const auto add = [&](const Rooted& rooted) {
    roots.insert(rooted.root);
    asKind = asKind || !rooted.throughPart;
  };
  if (const auto own = parts_[part].rooted.find(offset); own != parts_[part].rooted.end()) add(own->second);
  if (part == kNoun) return asKind;
  for (const Synset::Pointer& pointer : synset.pointers) {
    // A verb that entails a rooted verb is of its kind (huff, "inhale recreational drugs", entails
    // doing drugs).
    if (part == kVerb && pointer.symbol == "*" && pointer.pos == 'v') {
      if (const auto entailed = parts_[kVerb].rooted.find(pointer.target); entailed != parts_[kVerb].rooted.end())
        add(entailed->second);
      continue;
    }
    if ((pointer.symbol != "+" && pointer.symbol != "\\") || (pointer.pos != 'n' && pointer.pos != 'v') ||
        !joins(pointer, synset, lemma))
      continue;
    const auto& rooted = parts_[partOf(pointer.pos)].rooted;
    if (const auto source = rooted.find(pointer.target); source != rooted.end()) add(source->second);
  }
  return asKind;
}

WordNetJudge::Reading WordNetJudge::read(const std::string& word) const {
  int senses = 0, marked = 0;
  Reading reading;
  for (int part = 0; part < kPartsOfSpeech; ++part)
    for (const std::string& base : baseForms(part, word))
      for (const std::uint32_t offset : parts_[part].index.at(base)) {
        const Synset synset = synsetAt(part, offset);
        ++senses;
        const bool markedSense = isMarked(synset, base);
        if (markedSense) ++marked;
        reading.person = reading.person || namesPerson(part, offset, synset, base);
        std::set<std::size_t> roots;
        // The name of a part (vagina, rectum) is a plain word: only a kind of a root takes the
        // sense from everyday use.
        const bool rootedAsKind = addRootedSenses(part, synset, base, offset, roots);
        reading.everyday = reading.everyday || (!markedSense && !rootedAsKind);
        reading.roots.insert(roots.begin(), roots.end());
      }
  reading.marks = senses == 0          ? Verdict::Absent
                  : marked == 0        ? Verdict::Unmarked
                  : marked == senses   ? Verdict::EverySense
                                       : Verdict::SomeSense;
  return reading;
}

std::set<std::string> WordNetJudge::formsOf(int part, const std::string& base) const {
  std::set<std::string> forms;
  if (const auto listed = parts_[part].formsOfBase.find(base); listed != parts_[part].formsOfBase.end())
    forms.insert(listed->second.begin(), listed->second.end());
  for (const WordNetDetachment* rule = kRules[part].begin; rule != kRules[part].end; ++rule)
    if (base.ends_with(rule->replacement) && base.size() > rule->replacement.size())
      forms.insert(base.substr(0, base.size() - rule->replacement.size()) + std::string(rule->ending));
  return forms;
}

std::set<std::string> WordNetJudge::inflections(const std::string& word) const {
  std::set<std::string> family = {word};
  for (int part = 0; part < kPartsOfSpeech; ++part)
    for (const std::string& base : baseForms(part, word)) {
      family.insert(base);
      const std::set<std::string> forms = formsOf(part, base);
      family.insert(forms.begin(), forms.end());
    }
  return family;
}

std::set<std::string> WordNetJudge::markedWords() const {
  std::set<std::string> words;
  for (int part = 0; part < kPartsOfSpeech; ++part)
    for (const std::uint32_t offset : parts_[part].glossMarked)
      for (const std::string& word : synsetAt(part, offset).words)
        if (isGameWord(word)) words.insert(word);
  for (const std::uint32_t domain : domains_)
    for (const Synset::Pointer& member : synsetAt(kNoun, domain).pointers) {
      if (member.symbol != "-u") continue;
      const Synset synset = synsetAt(partOf(member.pos), member.target);
      for (std::size_t i = 0; i < synset.words.size(); ++i)
        if ((member.targetWord == 0 || static_cast<std::size_t>(member.targetWord) == i + 1) && isGameWord(synset.words[i]))
          words.insert(synset.words[i]);
    }
  return words;
}
