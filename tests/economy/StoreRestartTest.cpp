// Runs of the game one after another on one container, each in a process of its own: a purchase
// made by clicks survives a restart and is not delivered again; a purchase cut off by the
// fail-point right after it was stored is credited once at the next start, before the products
// arrive, and never again; one cut off after its credit, before it was finished, is finished at
// the next start without paying again.
#include <sys/wait.h>
#include <unistd.h>

#include <functional>

#include "EconomyFixture.h"
#include "PropertyListFile.h"
#include "StoreKitSandbox.h"
#include "UIButton.h"

namespace {
class StoreRestartTest : public EconomyFixture {
 protected:
  // One run of the game in a child process; answers its exit status (0: the run's own checks
  // held; any other number names the check that failed).
  int run(const std::function<int()>& body) {
    NSUserDefaults::standardUserDefaults()->synchronize();
    const pid_t child = fork();
    if (child == 0) {
      NSUserDefaults::resetStandardUserDefaults();
      const int status = body();
      NSUserDefaults::standardUserDefaults()->synchronize();
      std::_Exit(status);
    }
    int status = -1;
    waitpid(child, &status, 0);
    NSUserDefaults::resetStandardUserDefaults();
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }
  // Clicks the button with that title in the view's tree.
  bool clickButton(const Ref<UIView>& view, const std::string& title) {
    if (!view) return false;
    const auto button = std::dynamic_pointer_cast<UIButton>(view);
    if (button && button->titleForState(UIControlStateNormal) == title) {
      const CGRect r = button->convertRect_toView(button->bounds(), window_.get());
      click(CGPointMake(r.origin.x + r.size.width / 2, r.origin.y + r.size.height / 2));
      return true;
    }
    for (const auto& child : view->subviews())
      if (clickButton(child, title)) return true;
    return false;
  }
  void clickAlertButton(const std::string& title) { clickButton(UIAlertView::frontmostAlert(), title); }
  // Starts the game's economy, opens the store once its products are in and buys row 2.
  void openStoreAndBuyRow2() {
    watts();
    store();
    watts()->showStore();
    loop().advanceBy(StoreKitSandbox::kProductAnswerDelay + 0.1);
    loop().advanceBy(0.01);
    click(kBuyRow2);
  }
  static Value queueFile() { return PropertyListFile::dictionaryWithContentsOfFile(SKPaymentQueue::storePath()); }
  static int storedBalance() { return static_cast<int>(defaults().integerForKey("gigawatts")); }
};

TEST_F(StoreRestartTest, PurchasesSurviveRestartsAndAreCreditedOnce) {
  // First run: buy 1500 by clicks, then quit.
  EXPECT_EQ(run([&] {
              openStoreAndBuyRow2();
              clickAlertButton("Buy");
              settle();
              return watts()->numWatts() == 3500 ? 0 : 1;
            }),
            0);
  EXPECT_EQ(storedBalance(), 3500);
  EXPECT_EQ(record()->objectForKey("gigawatts").intValue(), 3500);
  EXPECT_EQ(queueFile()["pending"].count(), 0u);
  EXPECT_EQ(queueFile()["finished"].count(), 1u);

  // Second run: nothing is delivered again.
  EXPECT_EQ(run([&] {
              store();
              loop().advanceBy(0.1);
              return watts()->numWatts() == 3500 ? 0 : 2;
            }),
            0);

  // Third run: approved at once, cut off by the fail-point as soon as the purchase is stored.
  StoreKitSandbox::setOutcome(StoreKitSandbox::Outcome::Approve);
  EXPECT_EQ(run([&] {
              setenv(StoreKitSandbox::kFailPointVariable, "1", 1);
              openStoreAndBuyRow2();
              settle();
              return 3;  // not reached
            }),
            StoreKitSandbox::kFailPointExitStatus);
  EXPECT_EQ(storedBalance(), 3500) << "not credited before the cut";
  ASSERT_EQ(queueFile()["pending"].count(), 1u);
  EXPECT_EQ(queueFile()["pending"].objectAtIndex(0)["state"].intValue(), 1);

  // Fourth run: delivered before the products arrive, credited from the table, finished.
  EXPECT_EQ(run([&] {
              store();
              settle();
              if (!store()->purchasableObjects().empty()) return 4;
              return watts()->numWatts() == 5000 ? 0 : 5;
            }),
            0);
  EXPECT_EQ(storedBalance(), 5000);
  EXPECT_EQ(queueFile()["pending"].count(), 0u);

  // Fifth run: nothing more.
  EXPECT_EQ(run([&] {
              store();
              loop().advanceBy(StoreKitSandbox::kProductAnswerDelay + 0.1);
              return watts()->numWatts() == 5000 ? 0 : 6;
            }),
            0);
}

TEST_F(StoreRestartTest, APurchaseCutAfterItsCreditIsFinishedAtTheNextStartAndCountedOnce) {
  StoreKitSandbox::setOutcome(StoreKitSandbox::Outcome::Approve);
  EXPECT_EQ(run([&] {
              setenv(StoreKitSandbox::kFinishFailPointVariable, "1", 1);
              openStoreAndBuyRow2();
              settle();
              return 1;  // not reached
            }),
            StoreKitSandbox::kFailPointExitStatus);
  EXPECT_EQ(storedBalance(), 3500) << "credited before the cut";
  EXPECT_EQ(record()->objectForKey("gigawatts").intValue(), 3500);
  ASSERT_EQ(queueFile()["pending"].count(), 1u) << "not finished";

  // The next start hands the purchase over again: finished, not paid again.
  EXPECT_EQ(run([&] {
              store();
              settle();
              loop().advanceBy(StoreKitSandbox::kProductAnswerDelay + 0.1);
              return watts()->numWatts() == 3500 ? 0 : 2;
            }),
            0);
  EXPECT_EQ(storedBalance(), 3500);
  EXPECT_EQ(record()->objectForKey("gigawatts").intValue(), 3500);
  EXPECT_EQ(queueFile()["pending"].count(), 0u);
  EXPECT_EQ(queueFile()["finished"].count(), 1u);
}
}  // namespace
