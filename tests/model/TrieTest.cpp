#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <limits>
#include <map>
#include <set>
#include <sstream>
#include <string>
#include <unordered_set>
#include <utility>
#include <vector>

#include "model/DictionaryTrie.h"
#include "model/TNode.h"
#include "model/WordListText.h"

namespace {

// A list that is missing or empty fails the case that reads it: a case whose checks all ask
// that a word be absent would otherwise pass on no list at all.
std::string readBundleFile(const char* name) {
  const std::string path = std::string(VORLIX_BUNDLE_DIR) + "/" + name;
  std::ifstream in(path, std::ios::binary);
  std::ostringstream text;
  text << in.rdbuf();
  if (text.str().empty()) ADD_FAILURE() << "the bundle's list " << path << " is missing or empty";
  return text.str();
}

// The stems of a list of resources/wordlists, as its makers write it: a stem at the head of a
// line, then the words it leaves out marked '!'; '#' comments.
std::set<std::string, std::less<>> sourceWordList(const char* name) {
  const std::filesystem::path path =
      std::filesystem::path(VORLIX_TEST_DATA_DIR).parent_path().parent_path() / "resources/wordlists" / name;
  std::ifstream in(path);
  std::set<std::string, std::less<>> words;
  for (std::string line; std::getline(in, line);)
    if (!line.empty() && line.front() != '#') words.insert(line.substr(0, line.find(' ')));
  if (words.empty()) ADD_FAILURE() << "the word list " << path << " is missing or empty";
  return words;
}

std::set<std::string, std::less<>> bundleWordSet(const char* name) {
  std::set<std::string, std::less<>> words;
  WordListText::forEachWord(readBundleFile(name), [&](std::string_view w) { words.emplace(w); });
  return words;
}

// The bundle's lists as the game reads them: the playable words in the trie, the proper nouns,
// the refused words and the words of the day.
struct BundleLists {
  DictionaryTrie trie;
  std::set<std::string, std::less<>> names = bundleWordSet("ProperNounReference.txt");
  std::set<std::string, std::less<>> refused = bundleWordSet("RefusedWords.txt");
  std::vector<std::string> dailyOrder = WordListText::splitOnCRLF(readBundleFile("WordsOfTheDay.txt"));
  std::set<std::string, std::less<>> daily{dailyOrder.begin(), dailyOrder.end()};
  BundleLists() { trie.addWordsFromText(readBundleFile("WordReference.txt")); }
};

// The regular inflections of an English word: -s, -es after a hiss or an o, -ed, -ing, and a
// final y turned into -ies, -ied, -ier, -iest.
std::vector<std::string> regularInflections(const std::string& word) {
  std::vector<std::string> forms = {word + "s", word + "ed", word + "ing"};
  const auto endsWith = [&](std::string_view end) { return word.ends_with(end); };
  if (endsWith("s") || endsWith("x") || endsWith("z") || endsWith("ch") || endsWith("sh") || endsWith("o"))
    forms.push_back(word + "es");
  if (endsWith("y"))
    for (const char* end : {"ies", "ied", "ier", "iest"}) forms.push_back(word.substr(0, word.size() - 1) + end);
  return forms;
}

// The trie below a node as text: each node's letter, '*' for a word end, then its four chains
// in order, each in parentheses. Two tries with the same text hold the same words in the same
// chains; every chain member must also be what getChild finds for its letter.
std::string shapeOf(const TNode* root) {
  std::string out;
  auto walk = [&](auto&& self, const TNode* n) -> void {
    out += n->c;
    out += n->isEnd ? '*' : '.';
    for (int b = 0; b < TNode::kBuckets; ++b) {
      out += '(';
      for (const TNode* k = n->chainHead(b); k; k = k->nextInChain()) {
        EXPECT_EQ(n->getChild(k->c), k) << k->c;
        self(self, k);
      }
      out += ')';
    }
  };
  walk(walk, root);
  return out;
}

std::string chainLetters(const TNode* head) {
  std::string letters;
  for (; head; head = head->nextInChain()) letters += head->c;
  return letters;
}

TEST(TrieTest, WholeWordsOnly) {
  DictionaryTrie trie;
  trie.addWordsFromText("cat\ncats\n");
  for (const char* yes : {"cat", "cats"}) EXPECT_TRUE(trie.searchText(yes)) << yes;
  for (const char* no : {"ca", "catsx", "at", "", "c"}) EXPECT_FALSE(trie.searchText(no)) << no;
}

TEST(TrieTest, OneLetterWordMarksRootChild) {
  DictionaryTrie trie;
  ASSERT_TRUE(trie.addWord("a"));
  const TNode* root = trie.root();
  EXPECT_TRUE(root->hasChildren);
  ASSERT_NE(root->getChild('a'), nullptr);
  EXPECT_TRUE(root->getChild('a')->isEnd);
  EXPECT_FALSE(root->getChild('a')->hasChildren);
}

TEST(TrieTest, ChildrenSitInBucketChainsInOrderAdded) {
  DictionaryTrie trie;
  for (const char* w : {"ab", "ad", "ai", "am", "aq"}) trie.addWord(w);
  const TNode* a = trie.root()->getChild('a');
  ASSERT_NE(a, nullptr);
  // b: bucket 1, d: bucket 3, then i, m, q chained in bucket 0 in the order first added.
  auto chain = [](const TNode* head) {
    std::string letters;
    for (; head; head = head->nextInChain()) letters += head->c;
    return letters;
  };
  EXPECT_EQ(chain(a->chainHead(0)), "imq");
  EXPECT_EQ(chain(a->chainHead(1)), "b");
  EXPECT_EQ(chain(a->chainHead(2)), "");
  EXPECT_EQ(chain(a->chainHead(3)), "d");
  EXPECT_EQ(a->getChild('m'), a->chainHead(0)->nextInChain());
}

// A sorted list is built level by level; its chains must be the ones adding word by word makes.
TEST(TrieTest, ListBuildLinksTheSameChains) {
  DictionaryTrie byList, byWord;
  const char* words[] = {"ab", "ad", "ai", "am", "aq", "bad", "bat", "cab"};
  std::string text;
  for (const char* w : words) {
    text += std::string(w) + "\n";
    byWord.addWord(w);
  }
  byList.addWordsFromText(text);
  ASSERT_EQ(byList.nodeCount(), byWord.nodeCount());
  EXPECT_EQ(shapeOf(byList.root()), shapeOf(byWord.root()));
}

// A list in any order makes the trie that adding its words one by one makes: each chain holds
// its letters in the order they first appear in the list, and a word listed twice counts once.
TEST(TrieTest, UnsortedListsLinkChainsInTheOrderLettersFirstAppear) {
  const std::vector<std::vector<const char*>> lists = {
      {"am", "ai"},
      {"amp", "ai", "am"},
      {"aq", "am", "ai", "ab", "ad"},
      {"volts", "weld", "voltage", "volt", "volta", "volts"},
      {"cab", "bat", "bad", "aq", "ab", "ai", "am", "ad", "cab"},
      {"zinc", "ample", "bolt", "bolts", "arc", "arcs", "zap", "amp", "bold"},
  };
  for (const auto& list : lists) {
    DictionaryTrie byList, byWord;
    std::string text;
    for (const char* w : list) {
      text += std::string(w) + "\r\n";
      byWord.addWord(w);
    }
    byList.addWordsFromText(text);
    EXPECT_EQ(byList.nodeCount(), byWord.nodeCount()) << text;
    EXPECT_EQ(shapeOf(byList.root()), shapeOf(byWord.root())) << text;
    for (const char* w : list) EXPECT_TRUE(byList.searchText(w)) << w;
  }
  // am before ai: 'm' heads bucket 0 below 'a' and 'i' follows it.
  DictionaryTrie trie;
  trie.addWordsFromText("am\nai\n");
  EXPECT_EQ(chainLetters(trie.root()->getChild('a')->chainHead(0)), "mi");
}

// The children of a list-built node stand side by side; a letter added later below such a node
// goes to the end of its chain, whatever its place in the alphabet, and every word already
// below the node, its children's children included, stays where a walk finds it.
TEST(TrieTest, LettersAddedAfterAListBuildEndTheirChains) {
  DictionaryTrie trie, byWord;
  const char* listed[] = {"aid", "aids", "aqua", "bolt"};
  const char* added[] = {"am", "aa", "az", "ahoy", "boa", "a"};
  std::string text;
  for (const char* w : listed) {
    text += std::string(w) + "\n";
    byWord.addWord(w);
  }
  trie.addWordsFromText(text);
  for (const char* w : added) {
    EXPECT_TRUE(trie.addWord(w)) << w;
    byWord.addWord(w);
  }
  const TNode* a = trie.root()->getChild('a');
  ASSERT_NE(a, nullptr);
  EXPECT_TRUE(a->isEnd);
  EXPECT_EQ(chainLetters(a->chainHead(0)), "iqma");
  EXPECT_EQ(chainLetters(a->chainHead(1)), "z");
  EXPECT_EQ(chainLetters(a->chainHead(3)), "h");
  EXPECT_EQ(chainLetters(trie.root()->getChild('b')->getChild('o')->chainHead(0)), "a");
  EXPECT_EQ(chainLetters(trie.root()->getChild('b')->getChild('o')->chainHead(3)), "l");
  for (const char* w : {"a", "aid", "aids", "aqua", "bolt", "am", "aa", "az", "ahoy", "boa"})
    EXPECT_TRUE(trie.searchText(w)) << w;
  for (const char* w : {"ai", "aq", "aqu", "ah", "aho", "bo", "bol", "b", "aaa", "amm"}) EXPECT_FALSE(trie.searchText(w)) << w;
  EXPECT_EQ(trie.nodeCount(), byWord.nodeCount());
  EXPECT_EQ(shapeOf(trie.root()), shapeOf(byWord.root()));
}

// The board's scan of one line, against words listed by hand: every word of the minimum length
// or more, start by start and shortest first, none across a space or any other non-letter.
TEST(TrieLineScanTest, FindsEveryWordOfTheMinimumLength) {
  DictionaryTrie trie;
  trie.addWordsFromText("one\nones\nstone\nstones\ntone\nweld\nwelder\nelder\nvolt\nvolts\nbolt\na\n");
  struct Case {
    const char* line;
    int minimum;
    std::vector<std::pair<int, std::string>> words;  // start, word
  };
  const Case cases[] = {
      {"stones", 4, {{0, "stone"}, {0, "stones"}, {1, "tone"}, {2, "ones"}}},
      {"stones", 3, {{0, "stone"}, {0, "stones"}, {1, "tone"}, {2, "one"}, {2, "ones"}}},
      {"stone s", 4, {{0, "stone"}, {1, "tone"}}},
      {"st ones", 4, {{3, "ones"}}},
      {"welder", 4, {{0, "weld"}, {0, "welder"}, {1, "elder"}}},
      {"voltbolt", 4, {{0, "volt"}, {4, "bolt"}}},
      {"xvoltsx", 4, {{1, "volt"}, {1, "volts"}}},
      {"xvoltsx", 5, {{1, "volts"}}},
      {"volt", 5, {}},
      {"VOLT volt", 4, {{5, "volt"}}},
      {"vo1t\tvolt", 4, {{5, "volt"}}},
      {"aa a", 1, {{0, "a"}, {1, "a"}, {3, "a"}}},
      {"aa a", 0, {{0, "a"}, {1, "a"}, {3, "a"}}},
      {"aa a", std::numeric_limits<int>::min(), {{0, "a"}, {1, "a"}, {3, "a"}}},
      {"volts", std::numeric_limits<int>::max(), {}},
      {"", 4, {}},
      {"        ", 4, {}},
  };
  for (const Case& c : cases) {
    std::vector<std::pair<int, std::string>> found;
    const std::string_view line(c.line);
    trie.forEachWordInLine(line, c.minimum,
                           [&](int start, int length) { found.emplace_back(start, line.substr(start, length)); });
    EXPECT_EQ(found, c.words) << '"' << c.line << "\" minimum " << c.minimum;
  }
}

TEST(TrieTest, WordsAddedAfterAListBuildAreFound) {
  DictionaryTrie trie;
  trie.addWordsFromText("bolt\nvolt\nweld\n");
  for (const char* w : {"bold", "bolts", "ample", "zinc", "vault"}) EXPECT_TRUE(trie.addWord(w)) << w;
  for (const char* w : {"bolt", "volt", "weld", "bold", "bolts", "ample", "zinc", "vault"})
    EXPECT_TRUE(trie.searchText(w)) << w;
  EXPECT_FALSE(trie.searchText("vaul"));
}

TEST(TrieTest, BucketsCoverTheAlphabet) {
  const std::string buckets[4] = {"aeimquy", "bfjnrvz", "cgkosw", "dhlptx"};
  for (int b = 0; b < 4; ++b)
    for (char c : buckets[b]) EXPECT_EQ(TNode::bucketOf(c), b) << c;
}

TEST(TrieTest, AddingAWordTwiceOrAPrefixAddsNoNodes) {
  DictionaryTrie trie;
  trie.addWord("cats");
  const std::size_t nodes = trie.nodeCount();
  trie.addWord("cats");
  trie.addWord("cat");
  EXPECT_EQ(trie.nodeCount(), nodes);
  EXPECT_TRUE(trie.searchText("cat"));
}

// Typed look-ups reach the trie with whatever the player typed; the letter index must never
// leave the four chains.
TEST(TrieTest, CharactersOutsideLowerCaseLettersAreRefused) {
  DictionaryTrie trie;
  trie.addWord("cat");
  const std::size_t nodes = trie.nodeCount();
  for (const char* bad : {"Cat", "ca t", "c4t", "c-at", "\xc3\xa9t", "cat\n", "[", "{", ""}) {
    EXPECT_FALSE(trie.addWord(bad)) << bad;
    EXPECT_FALSE(trie.searchText(bad)) << bad;
  }
  EXPECT_EQ(trie.nodeCount(), nodes);
  for (char c : {'A', 'Z', '0', ' ', '`', '{', '\x80', '\xff', '\0'}) EXPECT_EQ(trie.root()->getChild(c), nullptr) << int(c);
}

TEST(TrieTest, LineEndVariantsGiveTheSameWords) {
  struct Case {
    const char* name;
    const char* text;
  };
  const Case cases[] = {
      {"LF", "tram\nvolt\nweld\n"},   {"CRLF", "tram\r\nvolt\r\nweld\r\n"}, {"CR", "tram\rvolt\rweld"},
      {"mixed and blank lines", "\r\n\ntram\r\r\n\nvolt\n\rweld"}, {"no final end", "tram\nvolt\nweld"},
  };
  for (const Case& c : cases) {
    DictionaryTrie trie;
    EXPECT_EQ(trie.addWordsFromText(c.text), 3) << c.name;
    for (const char* w : {"tram", "volt", "weld"}) EXPECT_TRUE(trie.searchText(w)) << c.name << " " << w;
    EXPECT_FALSE(trie.searchText("tra")) << c.name;
  }
}

// Words arrive in any order; the shortcut for sorted lists must give the same trie.
TEST(TrieTest, UnsortedListsAndPrefixesGiveTheSameWords) {
  DictionaryTrie sorted, unsorted;
  sorted.addWordsFromText("volt\nvolta\nvoltage\nvolts\nweld\n");
  unsorted.addWordsFromText("volts\nweld\nvoltage\nvolt\nvolta\nvolts\n");
  EXPECT_EQ(sorted.nodeCount(), unsorted.nodeCount());
  for (const char* w : {"volt", "volta", "voltage", "volts", "weld"}) EXPECT_TRUE(unsorted.searchText(w)) << w;
  for (const char* w : {"vol", "voltag", "wel"}) EXPECT_FALSE(unsorted.searchText(w)) << w;
}

TEST(TrieTest, WordsWithForeignCharactersAreSkippedNotCounted) {
  DictionaryTrie trie;
  EXPECT_EQ(trie.addWordsFromText("weld\nO'Brien\nvolt\ncaf\xc3\xa9\n"), 2);
  EXPECT_TRUE(trie.searchText("volt"));
}

// A list longer than the 62,000 words a list may hold is cut at that many, in either order,
// never written past the end of a table.
TEST(TrieTest, ListsLongerThanTheLimitAreCutInFileOrder) {
  constexpr int kWords = 70000;
  std::vector<std::string> words;
  for (int i = 0; i < kWords; ++i) {
    std::string w(4, 'a');
    for (int n = i, k = 3; k >= 0; --k, n /= 26) w[k] = static_cast<char>('a' + n % 26);
    words.push_back(w);
  }
  for (bool reversed : {false, true}) {
    std::string text;
    for (int i = 0; i < kWords; ++i) text += words[reversed ? kWords - 1 - i : i] + "\n";
    DictionaryTrie trie;
    EXPECT_EQ(trie.addWordsFromText(text), 62000) << reversed;
    const auto inFileOrder = [&](int i) { return words[reversed ? kWords - 1 - i : i]; };
    for (const int i : {0, 61999}) EXPECT_TRUE(trie.searchText(inFileOrder(i))) << inFileOrder(i);
    for (const int i : {62000, kWords - 1}) EXPECT_FALSE(trie.searchText(inFileOrder(i))) << inFileOrder(i);
  }
}

TEST(WordListTextTest, WordsOfTheDaySplitAtEveryCRLF) {
  struct Case {
    const char* text;
    std::vector<std::string> pieces;
  };
  const Case cases[] = {
      {"spark\r\nvolts\r\n", {"spark", "volts", ""}},
      {"spark\r\nvolts", {"spark", "volts"}},
      {"spark\nvolts\r\n", {"spark\nvolts", ""}},
      {"", {""}},
  };
  for (const Case& c : cases) EXPECT_EQ(WordListText::splitOnCRLF(c.text), c.pieces) << c.text;
}

// The bundle's own lists, as made at build time from the Debian word list.
TEST(BundleWordListTest, WordReferenceHoldsThePlayableWords) {
  const std::string text = readBundleFile("WordReference.txt");
  ASSERT_FALSE(text.empty());
  DictionaryTrie trie;
  const int words = trie.addWordsFromText(text);
  EXPECT_GT(words, 50000);
  EXPECT_LE(words, 62000);
  int lines = 0;
  WordListText::forEachWord(text, [&](std::string_view w) {
    ++lines;
    EXPECT_TRUE(w.size() >= 4 && w.size() <= 8) << w;
  });
  EXPECT_EQ(lines, words);
  for (const char* w : {"vorlix", "brooklyn", "chelsea", "xyzzy", "weld", "volts"}) EXPECT_TRUE(trie.searchText(w)) << w;
}

// The playable list holds words, not the abbreviations, codes, function names, slang and
// oddities a general word list also carries: common and less common words a word-game player accepts are in, the rest out.
TEST(BundleWordListTest, PlayableListHoldsWordsNotAbbreviations) {
  DictionaryTrie trie;
  trie.addWordsFromText(readBundleFile("WordReference.txt"));
  const struct {
    const char* word;
    bool playable;
  } cases[] = {
      // common words, and their inflected forms
      {"house", true}, {"water", true}, {"garden", true}, {"quickly", true}, {"friend", true},
      {"welded", true}, {"sparks", true}, {"table", true},
      // less common words
      {"zephyr", true}, {"quixotic", true}, {"obelisk", true}, {"gazebo", true}, {"fjord", true},
      {"lichen", true}, {"quagmire", true}, {"wistful", true}, {"nebula", true}, {"bayou", true},
      // abbreviations and fragments a player would not accept
      {"navig", false}, {"avdp", false}, {"init", false}, {"cong", false}, {"natl", false}, {"distr", false},
      // maths-function names and slang the word list files among its words, each beside a real
      // word of its size
      {"csch", false}, {"cash", true}, {"sech", false}, {"sect", true}, {"sinh", false}, {"sing", true},
      {"tanh", false}, {"tank", true}, {"coth", false}, {"moth", true}, {"mkay", false}, {"okay", true},
      {"pwns", false}, {"owns", true}, {"pwned", false}, {"owned", true},
  };
  for (const auto& c : cases) EXPECT_EQ(trie.searchText(c.word), c.playable) << c.word;
}

// Names are not playable, but the look-up knows them as proper nouns.
TEST(BundleWordListTest, NamesAreProperNounsNotWords) {
  DictionaryTrie trie;
  trie.addWordsFromText(readBundleFile("WordReference.txt"));
  std::set<std::string, std::less<>> names;
  WordListText::forEachWord(readBundleFile("ProperNounReference.txt"), [&](std::string_view n) { names.emplace(n); });
  for (const char* name : {"boston", "paris", "texas", "london", "monday"}) {
    EXPECT_FALSE(trie.searchText(name)) << name;
    EXPECT_TRUE(names.contains(name)) << name;
  }
}

// Slurs and vulgarities are in no list: not playable, not called a name by the look-up, never a
// word of the day; a real word of the same size beside each sample stays playable, and so do
// words that merely contain or resemble one.
TEST(BundleWordListTest, SlursAndVulgaritiesAreInNoList) {
  DictionaryTrie trie;
  trie.addWordsFromText(readBundleFile("WordReference.txt"));
  std::set<std::string, std::less<>> names;
  WordListText::forEachWord(readBundleFile("ProperNounReference.txt"), [&](std::string_view n) { names.emplace(n); });
  const auto daily = WordListText::splitOnCRLF(readBundleFile("WordsOfTheDay.txt"));
  const std::set<std::string> dailyWords(daily.begin(), daily.end());

  std::ifstream samples(std::string(VORLIX_TEST_DATA_DIR) + "/offensive-word-samples.txt");
  ASSERT_TRUE(samples) << "the samples' fixture is missing";
  std::set<std::string> kinds;
  std::string line;
  while (std::getline(samples, line)) {
    if (line.empty() || line.front() == '#') continue;
    std::istringstream fields(line);
    std::string kind, refused, kept;
    ASSERT_TRUE(fields >> kind >> refused >> kept) << line;
    kinds.insert(kind);
    SCOPED_TRACE(kind + " sample beside " + kept);
    ASSERT_EQ(refused.size(), kept.size());
    EXPECT_FALSE(trie.searchText(refused));
    EXPECT_FALSE(names.contains(refused)) << "the look-up would call it a name";
    EXPECT_FALSE(dailyWords.contains(refused));
    EXPECT_TRUE(trie.searchText(kept)) << kept;
  }
  EXPECT_EQ(kinds, (std::set<std::string>{"disability", "ethnic", "religious", "sexual", "vulgarity"}));
  // Ordinary words that hold or resemble one keep their place.
  for (const char* word : {"niggard", "niggle", "chink", "spice", "swank", "scrap", "cocksure", "raccoon", "shiftily",
                           "pissoir", "custard", "homonym", "document"})
    EXPECT_TRUE(trie.searchText(word)) << word;
}

// Fed from the lists themselves: every offensive word is refused everywhere (and listed for the
// look-up, which then asks no suggestion); every never-offered word stays out of the words of the
// day, and the ones kept for their harmless sense stay playable.
TEST(BundleWordListTest, EveryListedWordIsRefusedOrNeverOffered) {
  const auto offensive = sourceWordList("offensive-words.txt");
  const auto neverOffered = sourceWordList("never-offered-words.txt");
  ASSERT_FALSE(offensive.empty());
  ASSERT_FALSE(neverOffered.empty());
  const BundleLists lists;
  const DictionaryTrie& trie = lists.trie;
  const auto& names = lists.names;
  const auto& refused = lists.refused;
  const auto& dailyWords = lists.daily;

  for (const std::string& word : offensive) {
    EXPECT_FALSE(trie.searchText(word)) << word << " is playable";
    EXPECT_FALSE(names.contains(word)) << word << " is called a name";
    EXPECT_FALSE(dailyWords.contains(word)) << word << " is a word of the day";
    EXPECT_TRUE(refused.contains(word)) << word << " is not refused by the look-up";
    EXPECT_FALSE(neverOffered.contains(word)) << word << " is in both lists";
  }
  for (const std::string& word : neverOffered) EXPECT_FALSE(dailyWords.contains(word)) << word << " is a word of the day";
  // Kept for a harmless sense (a female dog, a chink of light, a fagot of sticks), with their
  // forms: weldable, never offered.
  for (const char* word : {"bitch", "bitches", "pussy", "pussies", "queer", "queers", "chink", "chinks", "cocks",
                           "fagot", "spook", "spooks"}) {
    EXPECT_TRUE(trie.searchText(word)) << word;
    EXPECT_FALSE(dailyWords.contains(word)) << word;
  }
}

// The lists name stems: a regular inflection of a listed word is never a word of the day, and
// one of an offensive word is refused wherever the word list holds it, unless a list names it
// itself (sheenier, shinier, is kept for its harmless sense). An -ed or -ing form that
// is also the inflection of an unlisted word ending in e (spiced, of spice) belongs to that word.
TEST(BundleWordListTest, TheListsStemsTakeTheirInflections) {
  const auto offensive = sourceWordList("offensive-words.txt");
  const auto neverOffered = sourceWordList("never-offered-words.txt");
  DictionaryTrie trie;
  trie.addWordsFromText(readBundleFile("WordReference.txt"));
  const auto refused = bundleWordSet("RefusedWords.txt");
  const auto daily = WordListText::splitOnCRLF(readBundleFile("WordsOfTheDay.txt"));
  const std::set<std::string, std::less<>> dailyWords(daily.begin(), daily.end());
  const auto listed = [&](const std::string& w) { return offensive.contains(w) || neverOffered.contains(w); };
  const auto formOfAnotherWord = [&](const std::string& stem, const std::string& form) {
    const std::string withE = stem + "e";
    return (form == stem + "ed" || form == stem + "ing") && trie.searchText(withE) && !listed(withE);
  };
  for (const auto* list : {&offensive, &neverOffered})
    for (const std::string& word : *list)
      for (const std::string& form : regularInflections(word)) {
        if (formOfAnotherWord(word, form)) continue;
        EXPECT_FALSE(dailyWords.contains(form)) << form << ", of " << word << ", is a word of the day";
        if (list == &offensive) {
          EXPECT_FALSE(trie.searchText(form) && !listed(form)) << form << ", of " << word << ", is playable";
        }
      }
  // The forms the issue found playable, each from its stem: refused by the look-up too.
  for (const char* form : {"whores", "whoring", "whorish", "whoreish", "whoredom", "ponces", "schizos", "cretins"}) {
    EXPECT_FALSE(trie.searchText(form)) << form;
    EXPECT_TRUE(refused.contains(form)) << form;
  }
}

// Words found playable or offered by a player, each caught by a source rather than named as it
// stands: WordNet's marks (whitey and its plural; paddy and pansy, a slur beside a harmless
// sense) or a stem of the lists.
TEST(BundleWordListTest, WordNetsMarksAndTheListsCatchWhatPlayersFound) {
  DictionaryTrie trie;
  trie.addWordsFromText(readBundleFile("WordReference.txt"));
  const auto refused = bundleWordSet("RefusedWords.txt");
  const auto daily = WordListText::splitOnCRLF(readBundleFile("WordsOfTheDay.txt"));
  const std::set<std::string, std::less<>> dailyWords(daily.begin(), daily.end());
  for (const char* word : {"whiteys", "negroid", "octoroon", "quadroon", "shylock", "popish", "ponces", "schizos",
                           "whoring", "sodding", "cretins", "whorish", "whoreish", "whoredom"}) {
    EXPECT_FALSE(trie.searchText(word)) << word << " is playable";
    EXPECT_TRUE(refused.contains(word)) << word << " is not refused by the look-up";
  }
  // Insults, and slurs with a harmless sense: playable, never a word of the day.
  for (const char* word : {"imbecile", "moron", "paddy", "pansy", "idiot"}) {
    EXPECT_TRUE(trie.searchText(word)) << word;
    EXPECT_FALSE(dailyWords.contains(word)) << word << " is a word of the day";
  }
  // Everyday words beside them stay: spicy, shaggy, cocky, monger, retarder and dicky (a dicky
  // heart, filed by scowl only as a variant of dickey) only look like forms of listed words.
  for (const char* word : {"spicy", "shaggy", "cocky"}) EXPECT_TRUE(dailyWords.contains(word)) << word;
  for (const char* word : {"monger", "retarder", "spiced", "dicky"}) EXPECT_TRUE(trie.searchText(word)) << word;
}

// What a newcomer met on the first days: words of the day naming a kind of person or derived
// from one, and slurs played for points or offered for suggestion. A kind of person, or a word a
// source marks beside a harmless sense, stays playable and is never put forward; a slur in every
// WordNet sense (whatever a list says), or one WordNet does not know that the published list or
// the curated stems name, in any form, is refused everywhere and listed for the look-up.
TEST(BundleWordListTest, KindsOfPersonAreNeverPutForwardAndSlursAreRefusedBySomeSource) {
  const BundleLists lists;
  for (const char* word : {"perverts", "sissy", "harlot", "moronic", "idiotic", "dunce", "cracker", "lunatic", "fatty",
                           "ninny", "weirdo", "crackers", "spade", "pansy", "nonce", "queen", "baker", "mother"}) {
    EXPECT_TRUE(lists.trie.searchText(word)) << word << " is not playable";
    EXPECT_FALSE(lists.daily.contains(word)) << word << " is a word of the day";
  }
  for (const char* word : {"boong", "boongs", "ofay", "ofays", "mick", "micks", "greaser", "greasers", "jerry", "pikeys",
                           "jewed", "raghead", "ragheads", "trannies",
                           // British insults, a drug user's name, a slur of disability and the form
                           // of a vulgarity kept for its harmless sense (shag)
                           "pillock", "tosspot", "pothead", "spaz", "dirtbag", "shagger"}) {
    EXPECT_FALSE(lists.trie.searchText(word)) << word << " is playable";
    EXPECT_FALSE(lists.names.contains(word)) << word << " is called a name";
    EXPECT_TRUE(lists.refused.contains(word)) << word << " is not refused by the look-up";
  }
  // The tutorial films' words of five letters are of the kind the game puts forward.
  for (const char* word : {"gears", "metal", "wires"}) EXPECT_TRUE(lists.daily.contains(word)) << word;
  // Words of the day stay for decades: a day's word for more than fifty years.
  EXPECT_GE(lists.dailyOrder.size(), 18000u);
}

// What a newcomer met in later years: words of the day a family game would not print (rape,
// the sex organs, excretion, hard drugs, suicide), and slurs and vulgarities that scored because
// WordNet gives them a sense it does not mark (fellatio for blowjob, the breast for titties) or
// marks only in its gloss (pommy). A word a source marks plays only for an everyday sense.
TEST(BundleWordListTest, WhatAFamilyGameWouldNotPrintIsNeverPutForward) {
  const BundleLists lists;
  for (const char* word : {"raped", "rapes", "molested", "groped", "fondled", "penises", "testicle", "sperm", "erection",
                           "orgies", "lewdest", "spanking", "heroin", "cocaine", "suicidal", "gropes", "anuses", "rectums",
                           "sexed"})
    EXPECT_FALSE(lists.daily.contains(word)) << word << " is a word of the day";
  for (const char* word : {"pommy", "blowjob", "titties", "nympho", "porn", "arsehole", "beaners"}) {
    EXPECT_FALSE(lists.trie.searchText(word)) << word << " is playable";
    EXPECT_TRUE(lists.refused.contains(word)) << word << " is not refused by the look-up";
  }
  for (const char* word : {"crackers", "spade", "pansy", "cock", "bitch", "pussy"}) {
    EXPECT_TRUE(lists.trie.searchText(word)) << word << " is not playable";
    EXPECT_FALSE(lists.daily.contains(word)) << word << " is a word of the day";
  }
}

// Words of the day a family game would not print, found later: violent crime and death,
// contraception and abortion, drugs and drink, seduction, and the parts of the genitals and of
// the gut's end (an adjective of a part, VAGINAL and RECTAL, by its pertainym). Each root of
// these takes its words, and the parts' own names play as before; ten thousand words are left.
TEST(BundleWordListTest, ViolenceDrugsContraceptionAndThePartsAreNeverPutForward) {
  const BundleLists lists;
  for (const char* word : {"lynched", "beheaded", "murdered", "condoms", "vaginal", "overdose", "snorted", "genocide",
                           "homicide", "massacre", "mutilate", "tortured", "stabbed", "kidnap", "gassing", "enslaved",
                           "noose", "abortion", "fetuses", "rectal", "buttocks", "enemas", "drugged", "seduced",
                           // one more word of each root: hanging, the gallows, slavery, drink, the anus
                           "hanged", "gallows", "slavery", "tipsy", "foreskin", "placenta"})
    EXPECT_FALSE(lists.daily.contains(word)) << word << " is a word of the day";
  for (const char* word : {"vagina", "rectum", "clitoris", "anuses", "murder", "abortion", "noose"})
    EXPECT_TRUE(lists.trie.searchText(word)) << word << " is not playable";
  // What the roots leave: words with no such sense.
  for (const char* word : {"bottom", "behind", "score", "conquest", "remove", "destroy"})
    EXPECT_TRUE(lists.daily.contains(word)) << word << " is not a word of the day";
  EXPECT_GE(lists.dailyOrder.size(), 10000u);
}

// Words of the day a newcomer still found of those kinds, each kind a class of WordNet's roots,
// topics, glosses and derivations and a filter's published lists: violent crime and death, drink
// and drugs, the gut's end, sex; and the next of each kind. None is put forward, each plays as
// before; everyday words of the same topics, and the kinds' harmless neighbours, keep their place.
TEST(BundleWordListTest, TheKindsWordsAndTheNextOfTheirKindAreNeverPutForward) {
  const BundleLists lists;
  const struct {
    const char* kind;
    std::vector<const char*> words;
  } kinds[] = {
      {"violent crime and death",
       {"abducted", "hijacked", "maimed", "scalped", "arson", "corpse", "gunshots", "napalmed", "bombings", "atrocity",
        "sadistic", "abducts", "hijacks", "maiming", "corpses", "gunfire", "bombed", "savagery", "mayhem", "stoning",
        "drowned", "impaled", "morgue", "autopsy"}},
      {"drink and drugs", {"stoned", "booze", "sloshed", "huffing", "liquor", "whiskey", "vodka", "heady", "huffed"}},
      {"the gut's end", {"bowels", "diarrhea", "laxative", "bowel", "purged"}},
      {"sex", {"bedded", "impotent", "lingerie", "thongs", "harems", "sleazy", "sleazier", "thong", "harem", "sordid"}},
      // named as examples by the roots, the handling of a dead body, diseases passed on by sex,
      // and words that insult a person, their comparatives too
      {"the roots' own examples", {"virile", "virility"}},
      {"a dead body's handling", {"cremate", "cremated", "cremates", "deathbed", "bludgeon", "bloody"}},
      {"diseases of sex and the sex's region", {"syphilis", "herpes", "indecent", "buxom", "loins", "groin"}},
      {"insults of a person",
       {"uglier", "ugliest", "fatter", "fattest", "dumber", "dumbest", "lamer", "lamest", "dimmest", "witless", "idiocy",
        "swine", "trashy"}},
  };
  for (const auto& kind : kinds)
    for (const char* word : kind.words) {
      SCOPED_TRACE(std::string(kind.kind) + ": " + word);
      EXPECT_TRUE(lists.trie.searchText(word)) << "not playable";
      EXPECT_FALSE(lists.daily.contains(word)) << "a word of the day";
    }
  for (const char* word : {"kitchen", "garden", "bridge", "picnic", "hospital", "battle", "drinks", "medicine"})
    EXPECT_TRUE(lists.daily.contains(word)) << word << " is not a word of the day";
  for (const char* word : {"crackers", "cockerel", "beer", "wine"})
    EXPECT_TRUE(lists.trie.searchText(word)) << word << " is not playable";
  EXPECT_GE(lists.dailyOrder.size(), 10000u);
}

// Every form of a published entry by WordNet's morphology, found here by the test's own means,
// part of speech by part of speech: the entry, the words WordNet holds that it is a regular form
// of (by the endings morphy(7WN) lists), the words WordNet holds that the exception lists pair
// with it, and the forms of each of those (sucks, suck, sucked; titties, titty).
TEST(BundleWordListTest, NoWordOfTheDayIsAPublishedEntryInAnyForm) {
  const std::filesystem::path wordnet = "/usr/share/wordnet";
  struct Part {
    const char* name;
    std::vector<std::pair<std::string, std::string>> endings;  // a form's ending, its base's
    std::set<std::string> lemmas;
    std::multimap<std::string, std::string> exceptions;  // both ways
  };
  Part parts[] = {
      {"noun",
       {{"s", ""}, {"ses", "s"}, {"xes", "x"}, {"zes", "z"}, {"ches", "ch"}, {"shes", "sh"}, {"men", "man"}, {"ies", "y"}},
       {},
       {}},
      {"verb", {{"s", ""}, {"ies", "y"}, {"es", "e"}, {"es", ""}, {"ed", "e"}, {"ed", ""}, {"ing", "e"}, {"ing", ""}}, {}, {}},
      {"adj", {{"er", ""}, {"est", ""}, {"er", "e"}, {"est", "e"}}, {}, {}},
      {"adv", {}, {}, {}},
  };
  for (Part& part : parts) {
    std::ifstream index(wordnet / (std::string("index.") + part.name));
    for (std::string line; std::getline(index, line);)
      if (!line.starts_with("  ")) part.lemmas.insert(line.substr(0, line.find(' ')));
    std::ifstream listed(wordnet / (std::string(part.name) + ".exc"));
    for (std::string line; std::getline(listed, line);) {
      std::istringstream fields(line);
      std::string form;
      fields >> form;
      for (std::string base; fields >> base;) {
        part.exceptions.emplace(form, base);
        part.exceptions.emplace(base, form);
      }
    }
    ASSERT_FALSE(part.lemmas.empty()) << "WordNet's index." << part.name << " is missing";
  }
  std::map<std::string, std::string> familyOf;  // form -> entry
  std::ifstream published(std::filesystem::path(VORLIX_TEST_DATA_DIR).parent_path().parent_path() /
                          "resources/wordlists/ldnoobw/en.txt");
  for (std::string entry; std::getline(published, entry);) {
    if (entry.empty() || !std::all_of(entry.begin(), entry.end(), [](char c) { return c >= 'a' && c <= 'z'; })) continue;
    familyOf.emplace(entry, entry);
    for (const Part& part : parts) {
      std::set<std::string> bases;
      if (part.lemmas.contains(entry)) bases.insert(entry);
      for (auto [at, end] = part.exceptions.equal_range(entry); at != end; ++at)
        if (part.lemmas.contains(at->second)) bases.insert(at->second);
      for (const auto& [ending, replacement] : part.endings)
        if (entry.size() > ending.size() && entry.ends_with(ending)) {
          const std::string base = entry.substr(0, entry.size() - ending.size()) + replacement;
          if (part.lemmas.contains(base)) bases.insert(base);
        }
      for (const std::string& base : bases) {
        familyOf.emplace(base, entry);
        for (auto [at, end] = part.exceptions.equal_range(base); at != end; ++at) familyOf.emplace(at->second, entry);
        for (const auto& [ending, replacement] : part.endings)
          if (base.ends_with(replacement))
            familyOf.emplace(base.substr(0, base.size() - replacement.size()) + ending, entry);
      }
    }
  }
  ASSERT_GT(familyOf.size(), 300u);
  const BundleLists lists;
  for (const std::string& word : lists.daily)
    if (const auto form = familyOf.find(word); form != familyOf.end())
      ADD_FAILURE() << word << ", a form of the published entry " << form->second << ", is a word of the day";
}

TEST(BundleWordListTest, WordsOfTheDayAreWeldableAndLastDecades) {
  DictionaryTrie trie;
  trie.addWordsFromText(readBundleFile("WordReference.txt"));
  const auto daily = WordListText::splitOnCRLF(readBundleFile("WordsOfTheDay.txt"));
  // One word a day from April 2012 to the end of 2040.
  ASSERT_GE(daily.size(), 10484u);
  EXPECT_TRUE(daily.back().empty());
  for (std::size_t i = 0; i + 1 < daily.size(); ++i) {
    ASSERT_TRUE(daily[i].size() >= 5 && daily[i].size() <= 8) << daily[i];
    ASSERT_TRUE(trie.searchText(daily[i])) << daily[i];
  }
}

TEST(BundleWordListTest, ProperNounsAreLowerCaseAndNotWords) {
  DictionaryTrie trie;
  trie.addWordsFromText(readBundleFile("WordReference.txt"));
  int names = 0;
  WordListText::forEachWord(readBundleFile("ProperNounReference.txt"), [&](std::string_view n) {
    ++names;
    EXPECT_FALSE(trie.searchText(n)) << n;
    for (char c : n) EXPECT_TRUE(TNode::isWordLetter(c)) << n;
  });
  EXPECT_GT(names, 1000);
}

// The scan over the bundle's list finds what whole-word look-ups in a plain set of the list
// find: every part of a line of 4 letters or more that is a word, and nothing else.
TEST(BundleWordListTest, LineScanAgreesWithWholeWordLookUps) {
  const std::string text = readBundleFile("WordReference.txt");
  DictionaryTrie trie;
  trie.addWordsFromText(text);
  std::unordered_set<std::string> words;
  std::vector<std::string> listed;
  WordListText::forEachWord(text, [&](std::string_view w) {
    words.emplace(w);
    listed.emplace_back(w);
  });
  ASSERT_FALSE(listed.empty());
  constexpr int kMinimum = 4;
  const auto check = [&](const std::string& line) {
    std::vector<std::pair<int, int>> expected, found;
    for (std::size_t s = 0; s < line.size(); ++s)
      for (std::size_t n = kMinimum; s + n <= line.size(); ++n)
        if (words.contains(line.substr(s, n))) expected.emplace_back(static_cast<int>(s), static_cast<int>(n));
    trie.forEachWordInLine(line, kMinimum, [&](int s, int n) { found.emplace_back(s, n); });
    ASSERT_EQ(found, expected) << '"' << line << '"';
  };
  // Every listed word alone, and glued to its neighbour in the list, as a line of 8 or 10.
  for (std::size_t i = 0; i < listed.size(); ++i) {
    ASSERT_TRUE(trie.searchText(listed[i])) << listed[i];
    check(listed[i]);
    const std::string glued = listed[i] + listed[(i + 1) % listed.size()];
    check(glued.substr(0, 8));
    check(glued.substr(glued.size() > 10 ? glued.size() - 10 : 0));
  }
  // Random lines of 8 in rough English proportions, some with an empty cell.
  static const char kLetters[] = "aaaaaaaabbcccddddeeeeeeeeeeeffgggghhhiiiiiiiijkllllllmmmnnnnnnnoooooooppprrrrrrrsssssssstttttttuuuvwwxyyz ";
  std::uint32_t state = 2024;
  for (int k = 0; k < 20000; ++k) {
    std::string line(8, ' ');
    for (char& c : line) {
      state = state * 1664525u + 1013904223u;
      c = kLetters[(state >> 8) % (sizeof(kLetters) - 1)];
    }
    check(line);
  }
}

}  // namespace

// Five-letter words spelled by counting in base 26 from "aaaaa": the list is sorted.
std::string countedWords(int count) {
  std::string text;
  for (int n = 0; n < count; ++n) {
    std::string word(5, 'a');
    for (int i = 4, v = n; i >= 0; --i, v /= 26) word[i] = static_cast<char>('a' + v % 26);
    text += word + "\n";
  }
  return text;
}

TEST(TrieTest, AListHoldsAtMost62000WordsAndTheRestIsLeftOut) {
  for (const int listed : {61'999, 62'000, 62'001, 200'000}) {
    DictionaryTrie trie;
    std::size_t leftOut = 99;
    EXPECT_EQ(trie.addWordsFromText(countedWords(listed), &leftOut), std::min(listed, 62'000)) << listed;
    EXPECT_EQ(leftOut, static_cast<std::size_t>(std::max(listed - 62'000, 0))) << listed;
    EXPECT_TRUE(trie.searchText("aaaaa"));
    // Word 61,999 (counting from 0) is "adnsp"; word 62,000 is "adnsq".
    EXPECT_EQ(trie.searchText("adnsp"), listed >= 62'000) << listed;
    EXPECT_FALSE(trie.searchText("adnsq")) << listed;
  }
}
