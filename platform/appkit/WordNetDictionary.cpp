#include "WordNetDictionary.h"

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <mutex>

#include "FileContents.h"

#include "WordNetDetachment.h"

namespace {
struct PartInfo {
  const char* file;  // "noun" → index.noun, data.noun, noun.exc
  const char* name;
  const WordNetDetachment* rules;
  std::size_t ruleCount;
};
constexpr PartInfo kParts[] = {
    {"noun", "noun", kWordNetNounRules, std::size(kWordNetNounRules)},
    {"verb", "verb", kWordNetVerbRules, std::size(kWordNetVerbRules)},
    {"adj", "adjective", kWordNetAdjectiveRules, std::size(kWordNetAdjectiveRules)},
    {"adv", "adverb", nullptr, 0},
};

// WordNet's largest index is about 5 MB; a file far past it is no index of WordNet's.
constexpr std::size_t kMaximumIndexSize = 64u * 1024 * 1024;

// The longest line of a data file that a look-up reads (a synset with its every word, pointer
// and gloss: the longest in the installed database is under 13 KB); a longer one is read only
// that far.
constexpr std::size_t kLongestDataLine = 64 * 1024;

// A whole index or exception list; empty when it is missing or refused.
std::string readFile(const std::string& path) {
  const FileContents file = FileContents::read(path, kMaximumIndexSize);
  return std::string(file.data().begin(), file.data().end());
}

// The line of a sorted WordNet file that starts with `key` and a blank; "" when none. License
// lines start with blanks and sort first, so they never match a word.
std::string findLine(const std::string& file, const std::string& key) {
  std::size_t low = 0, high = file.size();
  while (low < high) {
    std::size_t mid = (low + high) / 2;
    std::size_t start = file.rfind('\n', mid);
    start = start == std::string::npos ? 0 : start + 1;
    std::size_t end = file.find('\n', start);
    if (end == std::string::npos) end = file.size();
    const std::string_view line(file.data() + start, end - start);
    const std::string_view word = line.substr(0, line.find(' '));
    if (word == key) return std::string(line);
    if (word < key) low = end + 1;
    else high = start;
  }
  return "";
}

std::string folderInUse() {
  const char* dir = std::getenv("VORLIX_WORDNET_DIR");
  std::string folder = dir ? dir : "/usr/share/wordnet";
  std::error_code failure;
  return std::filesystem::is_regular_file(folder + "/index.noun", failure) ? folder : "";
}

std::mutex& lock() {
  static std::mutex m;
  return m;
}
std::unique_ptr<WordNetDictionary>& sharedSlot() {
  static std::unique_ptr<WordNetDictionary> slot;
  return slot;
}

// The files of one folder, read once each.
const std::string& cachedFile(const std::string& path) {
  static std::map<std::string, std::string> files;
  std::lock_guard<std::mutex> guard(lock());
  auto it = files.find(path);
  if (it == files.end()) it = files.emplace(path, readFile(path)).first;
  return it->second;
}
}  // namespace

struct WordNetDictionary::Part {
  const PartInfo& info;
};

const WordNetDictionary& WordNetDictionary::shared() {
  if (!sharedSlot()) sharedSlot() = std::make_unique<WordNetDictionary>(folderInUse());
  return *sharedSlot();
}

void WordNetDictionary::reload() { sharedSlot().reset(); }

WordNetDictionary::WordNetDictionary(std::string folder) : folder_(std::move(folder)) {}

std::vector<std::string> WordNetDictionary::baseForms(const std::string& word, const Part& part) const {
  std::vector<std::string> forms = {word};
  // An irregular form names its bases on its line of the exception list.
  std::istringstream exception(findLine(cachedFile(folder_ + "/" + part.info.file + ".exc"), word));
  std::string field;
  exception >> field;
  while (exception >> field) forms.push_back(field);
  for (std::size_t i = 0; i < part.info.ruleCount; ++i) {
    const std::string ending(part.info.rules[i].ending);
    if (word.size() > ending.size() && word.compare(word.size() - ending.size(), ending.size(), ending) == 0)
      forms.push_back(word.substr(0, word.size() - ending.size()) + std::string(part.info.rules[i].replacement));
  }
  return forms;
}

std::vector<long> WordNetDictionary::offsets(const Part& part, const std::string& lemma) const {
  // lemma pos synset_cnt p_cnt [ptr_symbol...] sense_cnt tagsense_cnt synset_offset...
  std::istringstream line(findLine(cachedFile(folder_ + "/index." + part.info.file), lemma));
  std::string field, pos;
  int synsets = 0, pointers = 0;
  if (!(line >> field >> pos >> synsets >> pointers)) return {};
  for (int i = 0; i < pointers; ++i) line >> field;
  line >> field >> field;
  std::vector<long> out;
  for (long offset; synsets-- > 0 && line >> offset;) out.push_back(offset);
  return out;
}

WordNetDictionary::Entry WordNetDictionary::lookUp(const std::string& word, std::size_t maxSenses) const {
  Entry entry;
  if (folder_.empty() || word.empty()) return entry;
  std::string key;
  for (unsigned char c : word) key += c == ' ' ? '_' : static_cast<char>(std::tolower(c));
  for (const PartInfo& info : kParts) {
    const Part part{info};
    for (const std::string& form : baseForms(key, part)) {
      const std::vector<long> found = offsets(part, form);
      if (found.empty()) continue;
      if (entry.lemma.empty()) {
        entry.lemma = form;
        std::replace(entry.lemma.begin(), entry.lemma.end(), '_', ' ');
      }
      // The data files are large: only the lines asked for are read, where the index points,
      // each a slice of the file no longer than a line of it can be.
      const std::string dataPath = folder_ + "/data." + info.file;
      for (std::size_t i = 0; i < found.size() && i < maxSenses; ++i) {
        if (found[i] < 0) continue;
        const FileContents slice = FileContents::readSlice(dataPath, static_cast<std::uint64_t>(found[i]), kLongestDataLine);
        if (!slice.ok()) break;
        std::string line(slice.data().begin(), slice.data().end());
        if (const std::size_t end = line.find('\n'); end != std::string::npos) line.resize(end);
        const std::size_t bar = line.find(" | ");
        if (bar == std::string::npos) continue;
        std::string gloss = line.substr(bar + 3);
        while (!gloss.empty() && gloss.back() == ' ') gloss.pop_back();
        entry.senses.push_back({info.name, gloss});
      }
      break;
    }
  }
  return entry;
}
