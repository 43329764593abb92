// Placards of the word tube and their stored form.
#include <cmath>
#include <limits>

#include "BoardFixture.h"
#include "NSKeyedArchiver.h"
#include "NSKeyedUnarchiver.h"
#include "board/wordFoundView.h"

namespace {

using Placard = Ref<wordFoundView>;

// Archives the placard, reads the root back as a TubeEntry and builds a fresh placard from it with
// initWithEntry. The result is null when the root is no TubeEntry, so callers check it before use.
Placard roundTrip(const wordFoundView& view) {
  // shared_from_this needs a placard already owned by a shared_ptr; one on the stack would throw
  // std::bad_weak_ptr here. The const is cast away only to hand the pointer to Value.
  const Data archive = NSKeyedArchiver::archivedDataWithRootObject(Value(std::const_pointer_cast<wordFoundView>(
      std::static_pointer_cast<const wordFoundView>(view.shared_from_this()))));
  // The stored placard comes back as the game's entry, from which the tube makes it again.
  const auto entry = NSKeyedUnarchiver::unarchiveObjectWithData(archive).objectAs<TubeEntry>();
  return entry ? wordFoundView::initWithEntry(*entry) : nullptr;
}

class WordFoundViewTest : public BoardTest {};

TEST_F(WordFoundViewTest, FourKindsSurviveTheArchive) {
  // A level separator shares type 0 with a word placard, so only hasWord tells the two apart after
  // reading.
  const struct {
    const char* name;
    Placard placard;
    int type;
    bool hasWord;
  } cases[] = {
      {"word", wordFoundView::initWithWord_andScore_mineStrike("stones", 120, true), 0, true},
      {"level separator", wordFoundView::initWithWord_andScore(nullptr, -3), 0, false},
      {"dead space", wordFoundView::initWithDeadSpace(), 1, true},
      {"header", wordFoundView::initWithPlayerName("ALICE"), 3, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const Placard back = roundTrip(*c.placard);
    ASSERT_TRUE(back);
    EXPECT_EQ(back->placardType, c.type);
    EXPECT_EQ(back->hasWord(), c.hasWord);
    EXPECT_EQ(back->word(), c.placard->word());
    EXPECT_EQ(back->wordScore, c.placard->wordScore);
    EXPECT_EQ(back->minedWord, c.placard->minedWord);
    EXPECT_EQ(back->firstPlayerWord, c.placard->firstPlayerWord);
    EXPECT_EQ(back->frame(), c.placard->frame());
  }
}

TEST_F(WordFoundViewTest, WordPlacardShowsTheWordAndTheScore) {
  const Placard p = wordFoundView::initWithWord_andScore("stones", 12);
  EXPECT_EQ(p->wordLabel->text(), "  STONES ");
  EXPECT_EQ(p->scoreLabel->text(), "12  ");
  // The score stands right after the word; the placard is as wide as both texts together.
  EXPECT_GT(p->scoreLabel->frame().origin.x, 0);
  EXPECT_GT(p->frame().size.width, p->scoreLabel->frame().origin.x);
  EXPECT_TRUE(p->spacerImg);
  p->setLead();
  EXPECT_FALSE(p->spacerImg);
  // The fraction is not shown: 12.5 gives "12  ".
  EXPECT_EQ(wordFoundView::initWithWord_andScore("ab", 12.5f)->scoreLabel->text(), "12  ");
  EXPECT_EQ(wordFoundView::initWithDeadSpace()->spacerImg, nullptr);
}

// Match data comes from the other player's device: the reader keeps within what it was given.
TEST_F(WordFoundViewTest, DamagedStoredWordsReadSafely) {
  struct Case {
    const char* name;
    std::string bytes;
    bool hasWord;
    std::string word;
  };
  // The strings holding a zero byte are built with an explicit length; from the bare literal,
  // "\0abc" would end up empty and "ab\0cd" would lose its tail.
  const Case cases[] = {
      {"no zero byte", "stones", true, "stones"},
      {"empty", "", false, ""},
      {"zero first", std::string("\0abc", 4), false, ""},
      {"stops at the first zero", std::string("ab\0cd", 5), true, "ab"},
      {"capped at 64 bytes", std::string(300, 'x'), true, std::string(64, 'x')},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Data archive;
    NSKeyedArchiver archiver;
    // The archive is written key by key instead of from a placard, so that wordStr can hold bytes
    // in any shape, with or without a closing zero.
    archiver.initForWritingWithMutableData(archive);
    archiver.encodeFloat_forKey(7, "wordScore");
    archiver.encodeInt32_forKey(0, "placardType");
    archiver.encodeBool_forKey(false, "firstPlayerWord");
    archiver.encodeBool_forKey(false, "minedWord");
    archiver.encodeBytes_length_forKey(c.bytes.data(), c.bytes.size(), "wordStr");
    ASSERT_TRUE(archiver.finishEncoding());
    NSKeyedUnarchiver reader;
    ASSERT_TRUE(reader.initForReadingWithData(archive));
    // This goes through the placard's own initWithCoder, not through the TubeEntry that roundTrip
    // uses.
    auto placard = std::make_shared<wordFoundView>();
    ASSERT_TRUE(placard->initWithCoder(reader));
    EXPECT_EQ(placard->hasWord(), c.hasWord);
    EXPECT_EQ(placard->word(), c.word);
  }
}

TEST_F(WordFoundViewTest, TubeKeepsTheNewestHundred) {
  makeScreen();
  // Adds word0 to word100, one more than the tube keeps, so word0 must drop out of both lists.
  for (int i = 0; i < 101; ++i) {
    const std::string word = "word" + std::to_string(i);
    screen->addTubeEntry(wordFoundView::initWithWord_andScore(word.c_str(), 1));
  }
  EXPECT_EQ(screen->gsm->foundList.size(), 100u);
  EXPECT_EQ(screen->tubePlacards.size(), 100u);
  // The two lists run in opposite directions: foundList has the newest word in front, tubePlacards
  // the oldest. Both therefore name word1 as the oldest survivor, one at its back and the other at
  // its front.
  EXPECT_EQ(screen->gsm->foundList.front()->word(), "word100");
  EXPECT_EQ(screen->gsm->foundList.back()->word(), "word1");
  EXPECT_EQ(screen->tubePlacards.front()->word(), "word1");
}

TEST_F(WordFoundViewTest, SeparatorLevelIsClampedFromAnyScore) {
  // Beyond the ordinary -3, these scores have no int value, and converting one straight to int is
  // undefined behaviour in C++. Each must still give a wordless placard with its spacer picture.
  for (float score : {-3.0f, -1e30f, -std::numeric_limits<float>::infinity(), std::nanf("")}) {
    const Placard p = wordFoundView::initWithWord_andScore(nullptr, score);
    EXPECT_FALSE(p->hasWord());
    EXPECT_TRUE(p->spacerImg);
  }
}

}  // namespace
