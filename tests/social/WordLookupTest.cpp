/*
 * Sends real mouse, wheel and key events into a window and checks the definition pop-up and the
 * posts that follow from it. A click on a placard goes through the installed look-up to the
 * manager, which remembers the word and its score and has the host view show the entry. The
 * posting tests then call the manager, which relies on that remembered word, so the click must
 * come first. Real entries need WordNet's files; tests that depend on them skip or shorten
 * themselves without it.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "../Legibility.h"
#include "../ReviewPicture.h"
#include "../dialogs/DialogTestFixture.h"
#include "DefinitionPopup.h"
#include "UIAlertView.h"
#include "UIKitView.h"
#include "UIRenderer.h"
#include "UIViewController.h"
#include "WordNetDictionary.h"
#include "board/wordFoundView.h"
#include "economy/EconomyHost.h"
#include "economy/gigawattManager.h"
#include "economy/wordOfTheDayManager.h"
#include "gamecenter/GameCenterManager.h"
#include "model/gameManager.h"
#include "social/SocialPlacardLookup.h"
#include "social/twitManager.h"
#include "social/wordLookupManager.h"

namespace {
// Settled once when the program starts. It looks at the standard folder only, whatever
// VORLIX_WORDNET_DIR says later.
const bool kHaveWordNet = std::filesystem::exists("/usr/share/wordnet/index.noun");
constexpr unsigned short kEscapeKey = 53;
}  // namespace

// Provides a 1024 x 768 host view for the look-up, placards at a known place and a record of the
// tweets offered to the player. The managers under test are reset around each test because they
// are shared by the whole process.
class WordLookup : public dialogtest::DialogTest {
 protected:
  void SetUp() override {
    DialogTest::SetUp();
    g_ResManager->tuning = PreferenceSet::builtIn(4);
    gigawattManager::end();
    EconomyHost::install(nullptr);
    host = std::make_shared<UIKitView>(1024, 768);
    wordLookupManager::resetInstanceForTesting();
    wordLookupManager::setHostView(host);
    // The placards' clicks reach the look-up as start-up wires them.
    SocialPlacardLookup::install();
    twitManager::resetInstanceForTesting();
    manager->setRequestRecorder([this](const dialogManager::Request& r) {
      // Screen 8 is the tweet question; its text is recorded when the request is accepted, before
      // any answer.
      if (r.screen == 8 && r.accepted) tweets.push_back(r.params["msgText"].string());
    });
  }
  void TearDown() override {
    // The pop-up and the alerts go first, while the host and its window still exist.
    if (auto popup = DefinitionPopup::current()) popup->dismiss();
    while (auto alert = UIAlertView::frontmostAlert()) alert->dismissWithClickedButtonIndex(0);
    PlacardLookup::install(nullptr);
    wordLookupManager::setHostView(nullptr);
    wordLookupManager::resetInstanceForTesting();
    twitManager::resetInstanceForTesting();
    gigawattManager::end();
    unsetenv("VORLIX_WORDNET_DIR");
    // The shared dictionary keeps what it loaded, so unsetting the variable is not enough: the
    // reload brings back the usual folder for the next test.
    WordNetDictionary::reload();
    host.reset();
    DialogTest::TearDown();
  }
  // A placard of the word tube whose middle lies at (100, 200) in the host's window.
  Ref<wordFoundView> placard(const char* word, float score) {
    // The size follows from the word, so the origin is worked out from the middle: a placard of 80
    // x 30 would start at (60, 185).
    auto p = wordFoundView::initWithWord_andScore(word, score);
    const CGSize size = p->frame().size;
    p->setFrame(CGRectMake(100 - size.width / 2, 200 - size.height / 2, size.width, size.height));
    host->window()->addSubview(p);
    return p;
  }
  void click(CGPoint at) {
    host->window()->sendMouseDown(at, 1);
    host->window()->sendMouseUp(at);
  }

  Ref<UIKitView> host;
  std::vector<std::string> tweets;
};

TEST_F(WordLookup, AClickOnAPlacardShowsTheEntryAtThePointer) {
  if (!kHaveWordNet) GTEST_SKIP() << "wordnet-base is not installed";
  auto p = placard("WELD", 12.9f);
  click({100, 200});
  auto popup = DefinitionPopup::current();
  ASSERT_TRUE(popup);
  // The host got (100, 568) in its bottom-up space and showed the panel back at (100, 200).
  EXPECT_EQ(popup->panel()->frame().origin.x, 100);
  EXPECT_EQ(popup->panel()->frame().origin.y, 200);
  EXPECT_NE(popup->text().find("join together by heating"), std::string::npos) << popup->text();
  auto lookup = wordLookupManager::instance();
  EXPECT_EQ(lookup->dictStr(), "WELD");
  // The fraction is dropped, not rounded: 12.9 counts as 12.
  EXPECT_EQ(lookup->wordScore(), 12);
  ASSERT_TRUE(UIRenderer::renderToPNG(*host->window(), 1024, 768, reviewPicture("lookup-popup.png")));
  // A click anywhere closes it; so does Escape.
  click({900, 700});
  EXPECT_FALSE(DefinitionPopup::current());
  // The placard is still in the window, so the same click opens the entry again for the Escape
  // check.
  click({100, 200});
  ASSERT_TRUE(DefinitionPopup::current());
  host->window()->sendKey(kEscapeKey, false);
  EXPECT_FALSE(DefinitionPopup::current());
}

TEST_F(WordLookup, FindsBaseFormsAndSaysSoWhenThereIsNoneOrNoWordNet) {
  if (kHaveWordNet) {
    const auto& wordnet = WordNetDictionary::shared();
    struct Case {
      const char* word;
      const char* lemma;
    };
    // Covers capitals, regular endings and an irregular plural. An unknown word gives an empty
    // lemma and no senses, and the two must agree.
    for (const Case& c : {Case{"WELD", "weld"}, Case{"welded", "weld"}, Case{"Boxes", "box"}, Case{"geese", "goose"},
                          Case{"qzxv", ""}}) {
      const auto entry = wordnet.lookUp(c.word);
      EXPECT_EQ(entry.lemma, c.lemma) << c.word;
      EXPECT_EQ(entry.senses.empty(), std::string(c.lemma).empty()) << c.word;
    }
    DefinitionPopup::showInWindow(host->window(), "qzxv", {10, 10});
    EXPECT_EQ(DefinitionPopup::current()->text(), "No definition found.");
  }
  // The temporary folder stands in for a missing installation. This half needs no WordNet and so
  // runs everywhere, but the change only counts after the reload.
  setenv("VORLIX_WORDNET_DIR", ::testing::TempDir().c_str(), 1);
  WordNetDictionary::reload();
  // The height is counted from the bottom: 10 means 758 in the window, 24 points from the right
  // edge and 10 from the lower one.
  host->showDefinitionForAttributedString_atPoint("WELD", {1000, 10});
  auto popup = DefinitionPopup::current();
  ASSERT_TRUE(popup);
  EXPECT_EQ(popup->text(), "Definitions are not installed. Install the package wordnet-base to see them.")
      << "without WordNet's files the look-up says why there is no definition";
  // Kept inside the window near its bottom-right corner.
  EXPECT_LE(CGRectGetMaxX(popup->panel()->frame()), 1024);
  EXPECT_LE(CGRectGetMaxY(popup->panel()->frame()), 768);
}

// On the game's picture (the root screen, 1440 x 810 shown at half size below a black band, as
// the shell letterboxes it) the pop-up joins the picture and its plate stays inside it, even at a
// click near the picture's bottom right; a long entry scrolls within the plate, by the wheel.
TEST_F(WordLookup, TheEntryStaysInsideThePictureAndALongOneScrolls) {
  if (!kHaveWordNet) GTEST_SKIP() << "wordnet-base is not installed";
  const auto window = host->window();
  auto screen = UIViewController::create();
  screen->setView(UIView::create(CGRectMake(0, 0, 1440, 810)));
  screen->view()->setTransform(CGAffineTransformMakeScale(0.5, 0.5));
  // At half size the picture is 720 x 405. With its middle at (360, 302.5) it covers x 0 to 720
  // and y 100 to 505 of the window.
  screen->view()->setCenter(CGPointMake(360, 100 + 810 / 4.0));
  window->setRootViewController(screen);
  // Near the picture's bottom right, in the host's bottom-up points: window (700, 480).
  host->showDefinitionForAttributedString_atPoint("right", {700, 768 - 480});
  const auto popup = DefinitionPopup::current();
  ASSERT_TRUE(popup);
  EXPECT_EQ(popup->superview(), screen->view()) << "on the picture";
  // Measured in the picture's own units, not the window's, which is why the limits are 1440 and
  // 810 less a margin of 12.
  const CGRect plate = popup->panel()->frame();
  EXPECT_GE(plate.origin.x, 12);
  EXPECT_GE(plate.origin.y, 12);
  EXPECT_LE(CGRectGetMaxX(plate), 1440 - 12);
  EXPECT_LE(CGRectGetMaxY(plate), 810 - 12);
  EXPECT_LE(plate.size.height, 480);
  const auto& area = popup->entryArea();
  EXPECT_GT(area->contentSize().height, area->bounds().size.height) << "the long entry of 'right' (four parts of speech) is scrolled to";
  EXPECT_TRUE(legibility::liesInside(*area, *popup->panel()));
  // Converted to window points, where wheel events are placed; the picture's scale and offset are
  // taken in on the way.
  const CGPoint middle = area->convertPoint_toView(CGPointMake(area->bounds().size.width / 2, 20), nullptr);
  window->sendScrollWheel(middle, 0, 3);
  EXPECT_GT(area->contentOffset().y, 0) << "the wheel scrolled the entry";
  ASSERT_TRUE(UIRenderer::renderToPNG(*window, 1024, 768, reviewPicture("lookup-long-entry.png")));
  window->sendKey(kEscapeKey, false);
  EXPECT_FALSE(DefinitionPopup::current());
  window->setRootViewController(nullptr);
}

TEST_F(WordLookup, AnOpenDialogStopsTheLookUpExceptTheGameOverScreens) {
  auto p = placard("WELD", 10);
  ASSERT_TRUE(request(5, false));
  click({100, 200});
  EXPECT_FALSE(DefinitionPopup::current());
  // Closing is animated. Without finishing the animations the old dialog could still be in the way
  // of the next request.
  manager->closeCurrent();
  UIViewAnimator::shared().finishAll();
  // Screen 33 stays open during the click, yet the look-up works; under screen 5 the same click
  // did nothing.
  ASSERT_TRUE(request(33, false));
  click({100, 200});
  EXPECT_TRUE(DefinitionPopup::current());
}

TEST_F(WordLookup, TheRivalsWordCanBeLookedUpButNotShared) {
  g_ResManager->preferencesSelected = 3;
  auto p = placard("ZINC", 8);
  // Marks the word as belonging to whichever player is not playing now, so the result does not
  // depend on whose turn it is.
  p->firstPlayerWord = !gameManager::instance()->isFirstPlayerPlaying();
  click({100, 200});
  EXPECT_TRUE(DefinitionPopup::current());
  auto lookup = wordLookupManager::instance();
  EXPECT_FALSE(lookup->isAuthor());
  // Facebook is tried first and Twitter second. The alerts are read from the front, so the Twitter
  // message heads the expected list.
  for (auto action : {&wordLookupManager::doPostWordFacebook, &wordLookupManager::doPostWordTwitter}) ((*lookup).*action)();
  std::vector<std::string> alerts;
  while (auto alert = UIAlertView::frontmostAlert()) {
    alerts.push_back(alert->message());
    alert->dismissWithClickedButtonIndex(0);
  }
  EXPECT_EQ(alerts, (std::vector<std::string>{"That word was welded by your rival, so it can't be tweeted.",
                                               "That word was welded by your rival, so it can't be posted."}));
  EXPECT_TRUE(tweets.empty());
}

TEST_F(WordLookup, TheWordOfTheDayPaysBeforeTheTweetIsConfirmed) {
  g_ResManager->setHasInternetAccess(true);
  // With a single word in the list the day's word is the same on any date.
  g_ResManager->wordOfTheDayWords = std::vector<std::string>{"ingot"};
  const std::string today = wordOfTheDayManager::instance()->todaysWord();
  ASSERT_EQ(today, "ingot");
  auto p = placard(today.c_str(), 14.5f);
  click({100, 200});
  auto gw = gigawattManager::instance();
  // Read after the click, so the 25 below can only come from the posting call.
  const int before = gw->numWatts();
  auto lookup = wordLookupManager::instance();
  lookup->doPostWordTwitter();
  // Screen 8 is never answered here: asking is enough to earn the pay and to mark the word as
  // tweeted.
  EXPECT_EQ(gw->numWatts(), before + 25);
  EXPECT_TRUE(wordOfTheDayManager::instance()->hasTweetedVUROFor(today));
  // The word now counts as used, so this call pays nothing and offers the ordinary text, with 14.5
  // points shown as 14.
  lookup->doPostWordTwitter();
  EXPECT_EQ(gw->numWatts(), before + 25);
  std::string upper = today;
  // The cast to unsigned char is needed because toupper is undefined for negative values other
  // than EOF.
  for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  const std::string q = "Do you wish to post the following Tweet?\n\n";
  EXPECT_EQ(tweets, (std::vector<std::string>{
                        q + "I welded " + upper + ", the #VORLIX word of the day! Look it up: " + today,
                        q + "I welded " + today + " for 14 points in #VORLIX! What does " + today + " mean?"}));
}
