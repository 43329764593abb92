// The store manager and its store front: what a delivery credits, the rows, and whole flows of
// opening, buying, cancelling and failing with the status popup checked in the order the
// screen decides it (loading, failure, purchasing).
#include "EconomyFixture.h"
#include <filesystem>

#include "PropertyListFile.h"
#include "SKProduct.h"
#include "StoreKitSandbox.h"
#include "UIActivityIndicatorView.h"
#include "UILabel.h"
#include "common/PlayerNotice.h"
#include "economy/EconomyValues.h"
#include "economy/powerPlantView.h"
#include "economy/storeFrontViewController.h"

namespace {
// Points of the full-window store (panel at 338, 25) in window coordinates.
constexpr CGPoint kBuyRow1 = {338 + 217 + 288 + 49, 25 + 120 + 16 + 18};
// Comes to (412, 244) in the window: the panel's origin, then the offset inside the panel. If the
// panel moves, both its numbers change here and in the OKAY clicks further down.
constexpr CGPoint kTabUpgrade = {338 + 40 + 34, 25 + 185 + 34};

// The helpers ask store() for its front at each call and keep no pointer, so they still reach the
// current screen after a test has ended the store manager and started another.
class StoreTest : public EconomyFixture {
 protected:
  static Ref<storeFrontViewController> front() { return store()->storeFront(); }
  // The price matters to the row and alert texts alone; tests that look at credits leave it at 1.
  static Ref<SKProduct> product(const char* id, const char* description, double price = 1) {
    return std::make_shared<SKProduct>(id, description, price);
  }
  // Calls the products callback directly, with no request and an empty second list, so a test
  // picks the exact products and need not wait for the sandbox's answer.
  static void giveProducts(std::vector<Ref<SKProduct>> products) {
    store()->productsRequest_didReceiveResponse(nullptr, SKProductsResponse{std::move(products), {}});
  }
  // The popup's status, or "" while it is hidden.
  static std::string status() {
    // One front is held for both reads, so the hidden flag and the text come from the same screen.
    const auto f = front();
    return f->loadingView->isHidden() ? "" : f->statusLabel->text();
  }
  static bool spinning() { return front()->activityView->isAnimating(); }
  static bool storeOnScreen() { return front()->view()->superview() != nullptr; }
  // The 0.01 step is shorter than the sandbox's product delay, so the screen is still waiting for
  // its products when this returns; tests rely on that to see LOADING...
  void openStore() {
    watts()->showStore();
    loop().advanceBy(0.01);
  }
  // The answer, then the screen's two hand-overs to the main loop (rows, then status).
  void answerProducts() {
    loop().advanceBy(StoreKitSandbox::kProductAnswerDelay);
    loop().advanceBy(0.01);
    loop().advanceBy(0.01);
  }
  // Gives "" when no alert is up, so a missing alert shows as a failed comparison and not as a
  // null dereference.
  static std::string frontAlertTitle() {
    const auto alert = UIAlertView::frontmostAlert();
    return alert ? alert->title() : "";
  }
};

// The number is read as far as its digits go: leading spaces are skipped, "1,500_x" stops at the
// comma and gives 1, no digits give 0, and a number too large for an int is held at 2147483647.
TEST_F(StoreTest, DeliveryCreditsTheLeadingNumberOfTheDescription) {
  const std::pair<const char*, int> cases[] = {
      {"1500_x", 1500}, {"  250_x", 250}, {"abc_x", 0}, {"1,500_x", 1}, {"99999999999_", 2147483647}};
  for (const auto& [description, credit] : cases) {
    // Products of earlier fetches are kept by the manager, and the cases share one identifier, so
    // each case needs a new manager or an earlier description could be the one credited.
    storeManager::end();
    giveProducts({product("2_Gigawatts_Mac", description)});
    // The balance is set before the counter is zeroed, so a post caused by this line is not
    // counted as the delivery's.
    watts()->setNumWatts(100);
    wattsPosts = 0;
    EXPECT_TRUE(store()->provideContent_forReceipt("2_Gigawatts_Mac", {}));
    // The first case gives 100 + 1500 = 1600. The last would overflow an int, which is why the
    // expected value goes through clampedSum too.
    EXPECT_EQ(watts()->numWatts(), EconomyValues::clampedSum(100, credit)) << description;
    EXPECT_EQ(wattsPosts, 1) << "credited through addWatts, also when it is 0";
  }
  // Reads the balance the last case left, so the overflowing case has to stay last in the table.
  EXPECT_EQ(watts()->numWatts(), 2147483647) << "the balance is clamped";
}

TEST_F(StoreTest, TransactionLeftFromTheLastRunIsCreditedBeforeTheProductsArrive) {
  watts()->setNumWatts(0);
  const auto queue = SKPaymentQueue::defaultQueue();
  // Both are in the queue before this test first calls store(), as a payment left over from an
  // earlier run would be.
  queue->deliverTransaction("2_Gigawatts_Mac", SKPaymentTransactionStatePurchased);
  queue->deliverTransaction("9_Nothing", SKPaymentTransactionStatePurchased);
  store();
  settle();
  // With no products there is no description to read, so the 1500 below must come from what the
  // store itself knows of the identifier.
  EXPECT_TRUE(store()->purchasableObjects().empty());
  EXPECT_EQ(watts()->numWatts(), 1500);
  ASSERT_EQ(queue->transactions().size(), 1u) << "the unknown one stays unfinished";
  EXPECT_EQ(queue->transactions()[0]->payment()->productIdentifier(), "9_Nothing");
}

TEST_F(StoreTest, OneTransactionIsCreditedOnceHoweverOftenItComes) {
  watts()->setNumWatts(0);
  // The queue's file names one bought transaction 5000 times.
  const Value entry(Dictionary{{Value("id"), Value("T-1")}, {Value("product"), Value("2_Gigawatts_Mac")},
                               {Value("state"), Value(1)}});
  std::filesystem::create_directories(std::filesystem::path(SKPaymentQueue::storePath()).parent_path());
  // All 5000 entries carry the identifier "T-1". Credited one by one they would give 7,500,000;
  // the expected balance is a single 1500.
  PropertyListFile::writeToFile_atomically(Value(Dictionary{{Value("pending"), Value(Array(5000, entry))}}),
                                           SKPaymentQueue::storePath(), true);
  // Must follow the write: the next defaultQueue() is a new queue that takes its transactions from
  // the file.
  SKPaymentQueue::resetDefaultQueue();
  store();
  settle();
  EXPECT_EQ(watts()->numWatts(), 1500);
  EXPECT_TRUE(SKPaymentQueue::defaultQueue()->transactions().empty());

  // Handed over once more (a finish that never reached the disk): finished, not paid again.
  int completions = 0;
  // "none" is no product, so nothing is bought; the call is made to leave its completion block in
  // place for the deliveries below.
  store()->buyProduct_onComplete_onCancelled("none", [&](const std::string&) { ++completions; }, nullptr);
  dismissAlerts();
  // A repeated identifier still returns true although nothing is added: the result says the
  // transaction is dealt with, not that it was paid now.
  EXPECT_TRUE(store()->provideContent_forReceipt("2_Gigawatts_Mac", {}, "T-1"));
  EXPECT_EQ(watts()->numWatts(), 1500);
  EXPECT_EQ(completions, 0);
  EXPECT_TRUE(store()->provideContent_forReceipt("2_Gigawatts_Mac", {}, "T-2"));
  EXPECT_EQ(watts()->numWatts(), 3000);
  settle();
  // Counted after the loop has run, so a late completion for the repeated "T-1" would show here as
  // 2.
  EXPECT_EQ(completions, 1);
}

TEST_F(StoreTest, PurchasesBeyondWhatTheQueueTakesAreKeptAndThePlayerIsToldWhere) {
  // 150 bought transactions left unfinished: the first 100 are credited, the file that names
  // all 150 is kept, and the player's alert names the copy.
  PlayerNotice::forgetForTesting();
  watts()->setNumWatts(0);
  Array pending;
  // The identifiers differ, so the shortfall checked below comes from the queue's limit and not
  // from the check for repeated transactions.
  for (int i = 0; i < 150; ++i)
    pending.push_back(Value(Dictionary{{Value("id"), Value("T-" + std::to_string(i))},
                                       {Value("product"), Value("1_Gigawatts_Mac")},
                                       {Value("state"), Value(1)}}));
  std::filesystem::create_directories(std::filesystem::path(SKPaymentQueue::storePath()).parent_path());
  PropertyListFile::writeToFile_atomically(Value(Dictionary{{Value("pending"), Value(pending)}}),
                                           SKPaymentQueue::storePath(), true);
  SKPaymentQueue::resetDefaultQueue();
  store();
  loop().advanceBy(0.01);
  // 100 transactions taken, at 150 Gigawatts a pack, make 15,000. All 150 transactions would have
  // made 22,500.
  EXPECT_EQ(watts()->numWatts(), 100 * 150);
  const std::string aside = SKPaymentQueue::storePath() + ".damaged";
  // Compares the whole array, so the copy must hold the credited entries as well as the 50 left
  // out, in their order.
  EXPECT_EQ(PropertyListFile::dictionaryWithContentsOfFile(aside)["pending"], Value(pending));
  const auto alert = UIAlertView::frontmostAlert();
  ASSERT_NE(alert, nullptr);
  EXPECT_NE(alert->message().find(aside), std::string::npos) << alert->message();
}

TEST_F(StoreTest, TheHiddenPurchasingPopupSaysPurchasing) {
  openStore();
  std::vector<std::string> texts;
  // Gathers the text of every direct label child, so the comparison also fails if a second label
  // turns up. This is a different view from the loadingView that status() reads, which shows
  // PURCHASING... itself during a purchase.
  for (const auto& child : front()->purchasingView->subviews())
    if (const auto text = std::dynamic_pointer_cast<UILabel>(child)) texts.push_back(text->text());
  EXPECT_EQ(texts, std::vector<std::string>{"PURCHASING..."});
  EXPECT_TRUE(front()->purchasingView->isHidden());
}

TEST_F(StoreTest, RowsByIdentifierWithQuantitiesAndDollarPrices) {
  // Prices are formatted by locale, so it is fixed before the rows are filled; otherwise "$0.99"
  // would depend on the machine.
  setenv("LC_ALL", "en_US.UTF-8", 1);
  store();
  // Called for its effect: the view is built before the products arrive, so there are rows to
  // fill.
  front()->view();
  // Given out of order, with two that have no row. The number that starts the identifier picks the
  // row: "1_" goes to index 0 and "2_" to index 1, while "6_" and "x_" are not shown.
  giveProducts({product("6_Gigawatts_Mac", "600_G", 6), product("x_Gigawatts_Mac", "700_G", 7),
                product("1_Gigawatts_Mac", "150_G", 0.99), product("2_Gigawatts_Mac", "1500_G", 10)});
  loop().advanceBy(0.01);
  unsetenv("LC_ALL");
  const auto f = front();
  EXPECT_FALSE(f->itemViews[0]->isHidden());
  EXPECT_FALSE(f->itemViews[1]->isHidden());
  for (int row : {2, 3, 4}) EXPECT_TRUE(f->itemViews[row]->isHidden()) << row + 1;
  EXPECT_EQ(f->itemPrices[0]->text(), "$0.99");
  EXPECT_EQ(f->itemPrices[1]->text(), "$10.00");
  EXPECT_EQ(f->itemQuantities[0]->text(), "150");
  EXPECT_EQ(f->itemQuantities[1]->text(), "1,500");
}

TEST_F(StoreTest, BuyConfirmCancelAndTwoFetches) {
  watts()->setNumWatts(0);
  openStore();
  EXPECT_EQ(status(), "LOADING...");
  EXPECT_TRUE(spinning());
  EXPECT_TRUE(storeOnScreen());
  answerProducts();
  EXPECT_EQ(status(), "");
  EXPECT_FALSE(spinning());
  EXPECT_FALSE(front()->itemViews[1]->isHidden());

  click(kBuyRow2);
  EXPECT_EQ(status(), "PURCHASING...");
  EXPECT_TRUE(spinning());
  // An ASSERT, because the next line uses the front alert without a null check.
  ASSERT_EQ(frontAlertTitle(), "Buy 1500 Gigawatts for $9.99? (Sandbox: nothing is charged.)");
  // Button 1 confirms the purchase and button 0, used further down, cancels it.
  UIAlertView::frontmostAlert()->dismissWithClickedButtonIndex(1);
  settle();
  EXPECT_EQ(watts()->numWatts(), 1500);
  EXPECT_FALSE(storeOnScreen()) << "a completed purchase closes the store";
  EXPECT_TRUE(SKPaymentQueue::defaultQueue()->transactions().empty());

  // A second fetch: every product is kept twice, still one credit a purchase.
  openStore();
  answerProducts();
  // Five products from each of two fetches: the second answer is added to the first and does not
  // replace it.
  EXPECT_EQ(store()->purchasableObjects().size(), 10u);
  click(kBuyRow1);
  UIAlertView::frontmostAlert()->dismissWithClickedButtonIndex(0);
  loop().advanceBy(0.01);
  EXPECT_EQ(status(), "") << "cancelled: back to the rows";
  EXPECT_EQ(UIAlertView::frontmostAlert(), nullptr) << "a cancel shows no alert";
  EXPECT_TRUE(storeOnScreen());
  click(kBuyRow2);
  UIAlertView::frontmostAlert()->dismissWithClickedButtonIndex(1);
  settle();
  // 1500 from the first purchase and 1500 from this one. The cancelled one adds nothing, and the
  // doubled product list does not double the credit.
  EXPECT_EQ(watts()->numWatts(), 3000);
}

TEST_F(StoreTest, OfflineShowsTheFailureAndIsLeftByATab) {
  // Set before the store opens, so that the products request itself is what fails.
  StoreKitSandbox::setOutcome(StoreKitSandbox::Outcome::Offline);
  openStore();
  answerProducts();
  EXPECT_EQ(status(), "THE STORE COULDN'T BE REACHED. TRY AGAIN LATER.");
  EXPECT_FALSE(spinning());
  for (const auto& row : front()->itemViews) EXPECT_TRUE(row->isHidden());
  // The popup takes clicks on the rows and OKAY; the tab column still works.
  click({338 + 508 + 60, 25 + 675 + 20});
  // The same point closes the store in the OKAY test below, where no popup lies over it.
  EXPECT_TRUE(storeOnScreen());
  click(kTabUpgrade);
  EXPECT_FALSE(storeOnScreen());
  const auto plant = watts()->ppView();
  ASSERT_NE(plant, nullptr) << "the power plant opens on the tab";
  EXPECT_EQ(plant->view()->superview(), Ref<UIView>(window_));
  EXPECT_FALSE(plant->viewUpgrade->isHidden());
  EXPECT_TRUE(plant->viewEarn->isHidden());
}

TEST_F(StoreTest, OkayClosesWithItsTwoSounds) {
  openStore();
  answerProducts();
  // Cleared after the store has opened, so the log holds just the sounds of the OKAY click.
  EconomySound::log().clear();
  click({338 + 508 + 60, 25 + 675 + 20});
  EXPECT_FALSE(storeOnScreen());
  EXPECT_EQ(EconomySound::log(), (std::vector<EconomySound::Played>{{"nextButton.caf", 1.0f}, {"nextButton.caf", 0.6f}}));
}

TEST_F(StoreTest, PaymentsDisabledStopsBeforeQueuingAndIgnoresMorePresses) {
  openStore();
  answerProducts();
  // Set after the products have arrived, so the rows load as usual and the purchase is the step
  // that is refused.
  StoreKitSandbox::setOutcome(StoreKitSandbox::Outcome::PaymentsDisabled);
  click(kBuyRow2);
  EXPECT_EQ(frontAlertTitle(), "In-App Purchasing disabled");
  dismissAlerts();
  // Dismissing the alert does not bring the rows back: no payment was queued, so no transaction
  // will come to end the purchasing state. Opening the store again, at the end of this test, does.
  EXPECT_EQ(status(), "PURCHASING...");
  EXPECT_TRUE(spinning());
  EXPECT_TRUE(SKPaymentQueue::defaultQueue()->transactions().empty());
  front()->doBuy_15000();
  // The second press still records its product, though no purchase starts for it.
  EXPECT_EQ(front()->productID(), "4_Gigawatts_Mac");
  EXPECT_EQ(UIAlertView::frontmostAlert(), nullptr) << "one purchase at a time";
  openStore();
  answerProducts();
  EXPECT_EQ(status(), "");
}

// A pack that would carry the balance past the most a stored balance holds (1,000,000,000) is
// not sold, and the screen says so: paid, the next start would take the balance as written by
// hand and the purchase would go with it. One that fits is asked for as always.
TEST_F(StoreTest, APackPastTheBalancesLimitIsNotSoldAndTheScreenSaysSo) {
  // From 999,999,000 the 1,500 pack would reach 1,000,000,500, past the limit, while the 150 pack
  // reaches 999,999,150 and fits.
  const struct {
    const char* product;
    const char* pack;
    bool sold;
  } rows[] = {{"2_Gigawatts_Mac", "1,500", false}, {"1_Gigawatts_Mac", "150", true}};
  for (const auto& row : rows) {
    SCOPED_TRACE(row.pack);
    watts()->setNumWatts(999'999'000);
    openStore();
    answerProducts();
    front()->buyProduct(row.product);
    const auto alert = UIAlertView::frontmostAlert();
    ASSERT_TRUE(alert);
    if (row.sold) {
      EXPECT_EQ(alert->title(), "Buy 150 Gigawatts for $0.99? (Sandbox: nothing is charged.)");
      alert->dismissWithClickedButtonIndex(1);
      settle();
      EXPECT_EQ(watts()->numWatts(), 999'999'150);
      continue;
    }
    EXPECT_EQ(alert->message(),
              "Your Gigawatts are at their limit of 1,000,000,000: spend some before you buy more. Nothing was charged.");
    dismissAlerts();
    EXPECT_EQ(status(), "") << "back to the rows";
    EXPECT_TRUE(SKPaymentQueue::defaultQueue()->transactions().empty()) << "no payment";
    // Starts the economy again, so the balance compared next is the stored one and not the one in
    // memory.
    restart();
    EXPECT_EQ(watts()->numWatts(), 999'999'000) << "the balance as it was";
    // A completed purchase closes the store by itself; a refused one leaves it open, so it is
    // closed here before the next row opens it.
    store()->quitStore(false);
    loop().advanceBy(0.01);
  }
}

TEST_F(StoreTest, UnknownProductNoConsumablesAndAbsentStore) {
  openStore();
  answerProducts();
  front()->buyProduct("9_Gigawatts_Mac");
  EXPECT_EQ(frontAlertTitle(), "Unable to connect with iTunes");
  dismissAlerts();
  EXPECT_TRUE(SKPaymentQueue::defaultQueue()->transactions().empty());

  StoreKitSandbox::setOutcome(StoreKitSandbox::Outcome::Absent);
  const auto before = front();
  // Called without openStore()'s loop step: the alert is expected at once, in place of the screen.
  watts()->showStore();
  const auto alert = UIAlertView::frontmostAlert();
  ASSERT_NE(alert, nullptr);
  EXPECT_EQ(alert->message(), NSBundle::mainBundle()->localizedStringForKey_value_table("alert_OSUpgrade_10_7", "", ""));
  // Compares the pointers: the front from before must still be the one in use, not replaced by a
  // new one.
  EXPECT_EQ(front(), before) << "the store does not open";
}

TEST_F(StoreTest, RestoredTransactionCreditsItsOriginalAndRunsTheLatestBlock) {
  watts()->setNumWatts(0);
  openStore();
  answerProducts();
  std::vector<std::string> completed;
  // This block stays in place after its own purchase, so the two deliveries below, which were not
  // asked for here, report to it as well.
  store()->buyProduct_onComplete_onCancelled("1_Gigawatts_Mac", [&](const std::string& id) { completed.push_back(id); }, {});
  UIAlertView::frontmostAlert()->dismissWithClickedButtonIndex(1);
  loop().advanceBy(0.01);
  EXPECT_EQ(watts()->numWatts(), 150);
  const auto queue = SKPaymentQueue::defaultQueue();
  const auto original = queue->deliverTransaction("2_Gigawatts_Mac", SKPaymentTransactionStatePurchased);
  loop().advanceBy(0.01);
  // The restored transaction names the 15-digit-free "5_" product but carries a "2_" original.
  queue->deliverTransaction("5_Gigawatts_Mac", SKPaymentTransactionStateRestored, original);
  settle();
  // 150 for the purchase, 1500 for the original and 1500 again for the restore, which is paid by
  // the original's product and not by its own "5_Gigawatts_Mac".
  EXPECT_EQ(watts()->numWatts(), 150 + 1500 + 1500);
  EXPECT_EQ(completed, (std::vector<std::string>{"1_Gigawatts_Mac", "2_Gigawatts_Mac", "2_Gigawatts_Mac"}));
  EXPECT_TRUE(queue->transactions().empty());
}
}  // namespace

namespace {
TEST_F(StoreTest, NoConsumablesAsksForNothing) {
  const auto bundle = container_.path() / "bundle";
  std::filesystem::create_directories(bundle);
  // The file exists but holds an unrelated key, which makes this the case of a configuration
  // without consumables, as opposed to no configuration at all.
  PropertyListFile::writeToFile_atomically(Value(Dictionary{{Value("Other"), Value(1)}}),
                                           (bundle / "storeKitConfigs.plist").string(), true);
  NSBundle::setMainBundlePath(bundle.string());
  EXPECT_TRUE(storeManager::storeKitItems().isDictionary());
  store();
  answerProducts();
  // With nothing to ask for, the products count as available although the list stays empty, so the
  // store does not wait for an answer.
  EXPECT_TRUE(store()->isProductsAvailable());
  EXPECT_TRUE(store()->purchasableObjects().empty());
  std::filesystem::remove(bundle / "storeKitConfigs.plist");
  // A missing file gives null where the unrelated key gave a dictionary. The file is read again at
  // this call, as the removal shows at once.
  EXPECT_TRUE(storeManager::storeKitItems().isNull());
}
}  // namespace
