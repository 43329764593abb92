// The desktop store: its catalog, the delayed product answers, the payment question, the
// scripted outcomes, and the queue kept in the container across runs.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <algorithm>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <map>
#include <vector>
#include <unistd.h>

#include "../foundation/RawPropertyLists.h"
#include "../model/TempContainer.h"
#include "BackgroundWriter.h"
#include "Clock.h"
#include "NSBundle.h"
#include "NSData.h"
#include "NSPropertyListSerialization.h"
#include "NSRunLoop.h"
#include "PropertyListFile.h"
#include "SKPaymentQueue.h"
#include "SKProductsRequest.h"
#include "StoreKitSandbox.h"
#include "UIAlertView.h"
#include "UIWindow.h"

namespace {
// Stands in for the game on both sides of the store: it takes product answers and transaction
// updates and keeps them for the test to compare. It finishes no transaction, so those it is told
// of stay in the queue until a test finishes them.
class Recorder : public SKProductsRequestDelegate, public SKPaymentTransactionObserver {
 public:
  void productsRequest_didReceiveResponse(SKProductsRequest*, const SKProductsResponse& r) override { responses.push_back(r); }
  void request_didFailWithError(SKProductsRequest*, const Ref<NSError>&) override { ++failures; }
  void paymentQueue_updatedTransactions(SKPaymentQueue*, const std::vector<Ref<SKPaymentTransaction>>& ts) override {
    // Product and state are copied at the moment of the notice. The transaction object may change
    // state later, so reading it afterwards would lose the purchasing step.
    for (const auto& t : ts) seen.emplace_back(t->payment()->productIdentifier(), t->transactionState());
    // Only the latest batch is kept, while seen grows over all batches until a test clears it.
    last = ts;
  }
  std::vector<SKProductsResponse> responses;
  int failures = 0;
  // States are StoreKit's numbers: 0 purchasing, 1 purchased, 2 failed, 3 restored.
  std::vector<std::pair<std::string, int>> seen;
  std::vector<Ref<SKPaymentTransaction>> last;
};

class StoreKitSandboxTest : public ::testing::Test {
 protected:
  // container_ is a member and so is constructed before this body runs: the queue is reset with
  // the test's own folder already in place. The window is made key so that alerts and key presses
  // have somewhere to go.
  StoreKitSandboxTest() {
    NSBundle::setMainBundlePath(VORLIX_BUNDLE_DIR);
    clock_ = std::make_shared<ManualClock>(1000);
    Clock::install(clock_);
    window_ = UIWindow::create(CGRectMake(0, 0, 1440, 910));
    window_->makeKeyAndVisible();
    SKPaymentQueue::resetDefaultQueue();
  }
  ~StoreKitSandboxTest() override {
    while (auto alert = UIAlertView::frontmostAlert()) alert->dismissWithClickedButtonIndex(0);
    // The queue goes while container_ still exists, since members are destroyed after this body.
    // Open questions were answered with button 0, Cancel, just before, so none is left for the
    // next test.
    SKPaymentQueue::resetDefaultQueue();
    loop().cancelAll();
    Clock::install(nullptr);
    NSBundle::setMainBundlePath("");
  }
  static NSRunLoop& loop() { return NSRunLoop::mainRunLoop(); }
  // A new run of the program on the same container: the queue is read again.
  std::shared_ptr<Recorder> restartWithObserver() {
    // Queue and defaults are both dropped, so what the new run knows comes from the files. A queue
    // pointer taken before this call belongs to the old run and must be fetched again.
    SKPaymentQueue::resetDefaultQueue();
    NSUserDefaults::resetStandardUserDefaults();
    auto r = std::make_shared<Recorder>();
    SKPaymentQueue::defaultQueue()->addTransactionObserver(r);
    return r;
  }
  static Ref<SKPayment> payment(const char* id) { return std::make_shared<SKPayment>(id); }

  // Declared first, hence destroyed last, after the clock and the window.
  TempContainer container_;
  std::shared_ptr<ManualClock> clock_;
  Ref<UIWindow> window_;
};

TEST_F(StoreKitSandboxTest, CatalogIsTheFiveConsumablesWithDescriptionsAndPrices) {
  const auto catalog = StoreKitSandbox::catalog();
  const std::pair<const char*, const char*> rows[] = {{"1_Gigawatts_Mac", "150_Gigawatts"},
                                                      {"2_Gigawatts_Mac", "1500_Gigawatts"},
                                                      {"3_Gigawatts_Mac", "4500_Gigawatts"},
                                                      {"4_Gigawatts_Mac", "15000_Gigawatts"},
                                                      {"5_Gigawatts_Mac", "30000_Gigawatts"}};
  ASSERT_EQ(catalog.size(), std::size(rows));
  // The digit that starts an id is only its place in the catalog; the amount is in the
  // description, so "2_Gigawatts_Mac" goes with 1500.
  for (const auto& [id, description] : rows) {
    ASSERT_TRUE(catalog.count(id)) << id;
    EXPECT_EQ(catalog.at(id).description, description);
    EXPECT_GT(catalog.at(id).price, 0);
  }
}

TEST_F(StoreKitSandboxTest, ProductsAnswerAfterTheDelayOrFailOffline) {
  auto r = std::make_shared<Recorder>();
  auto request = SKProductsRequest::initWithProductIdentifiers({"2_Gigawatts_Mac", "9_Nothing"});
  request->setDelegate(r);
  request->start();
  // The caller lets go of the request at once; the answer must arrive all the same.
  request.reset();
  // Half the delay brings nothing; the full delay after it takes the clock to one and a half, past
  // the due time.
  loop().advanceBy(StoreKitSandbox::kProductAnswerDelay / 2);
  EXPECT_TRUE(r->responses.empty()) << "not at once";
  loop().advanceBy(StoreKitSandbox::kProductAnswerDelay);
  ASSERT_EQ(r->responses.size(), 1u);
  ASSERT_EQ(r->responses[0].products.size(), 1u);
  EXPECT_EQ(r->responses[0].products[0]->localizedDescription(), "1500_Gigawatts");
  // An id outside the catalog does not fail the request: it comes back in the invalid list beside
  // the product that was found.
  EXPECT_EQ(r->responses[0].invalidProductIdentifiers, std::vector<std::string>{"9_Nothing"});

  StoreKitSandbox::setOutcome(StoreKitSandbox::Outcome::Offline);
  request = SKProductsRequest::initWithProductIdentifiers({"2_Gigawatts_Mac"});
  request->setDelegate(r);
  request->start();
  loop().advanceBy(StoreKitSandbox::kProductAnswerDelay);
  // Offline calls the failure method alone, so the count of responses stays at the one from
  // before.
  EXPECT_EQ(r->failures, 1);
  EXPECT_EQ(r->responses.size(), 1u);
}

TEST_F(StoreKitSandboxTest, EachPaymentAsksBuyOrCancel) {
  auto r = restartWithObserver();
  const auto queue = SKPaymentQueue::defaultQueue();
  EXPECT_FALSE(queue->addPayment(nullptr)) << "a payment names a product";
  ASSERT_TRUE(queue->addPayment(payment("2_Gigawatts_Mac")));
  // Answered at once, before the purchasing notice went out: told once, as bought.
  UIAlertView::frontmostAlert()->dismissWithClickedButtonIndex(1);
  loop().advanceBy(0.1);
  // The notice reads the state as it is when the run loop turns. The purchase was already answered
  // by then, so state 0 is never reported.
  EXPECT_EQ(r->seen, (std::vector<std::pair<std::string, int>>{{"2_Gigawatts_Mac", 1}}));
  r->seen.clear();
  ASSERT_TRUE(queue->addPayment(payment("2_Gigawatts_Mac")));
  auto alert = UIAlertView::frontmostAlert();
  ASSERT_NE(alert, nullptr);
  EXPECT_EQ(alert->title(), "Buy 1500 Gigawatts for $9.99? (Sandbox: nothing is charged.)");
  EXPECT_EQ(alert->buttonTitleAtIndex(0), "Cancel");
  EXPECT_EQ(alert->buttonTitleAtIndex(1), "Buy");
  // This time the loop turns before the answer, so the purchasing notice goes out first and the
  // observer is told twice: 0, then 1.
  loop().advanceBy(0.1);
  alert->dismissWithClickedButtonIndex(1);
  loop().advanceBy(0.1);
  EXPECT_EQ(r->seen, (std::vector<std::pair<std::string, int>>{{"2_Gigawatts_Mac", 0}, {"2_Gigawatts_Mac", 1}}));

  r->seen.clear();
  ASSERT_TRUE(queue->addPayment(payment("1_Gigawatts_Mac")));
  UIAlertView::frontmostAlert()->dismissWithClickedButtonIndex(0);
  loop().advanceBy(0.1);
  // Only the last entry is compared, as a cancelled payment ends in state 2 whether or not
  // purchasing was reported before it.
  EXPECT_EQ(r->seen.back(), (std::pair<std::string, int>{"1_Gigawatts_Mac", 2}));
  // Two bought and one cancelled: a failed transaction stays in the queue until it is finished,
  // just like a purchase.
  EXPECT_EQ(queue->transactions().size(), 3u) << "all wait to be finished";

  // Return answers Cancel: only a click buys.
  r->seen.clear();
  ASSERT_TRUE(queue->addPayment(payment("1_Gigawatts_Mac")));
  ASSERT_NE(UIAlertView::frontmostAlert(), nullptr);
  window_->sendKey(36, false);
  // The key press is followed by a turn of the loop, which delivers the outcome before the checks.
  loop().advanceBy(0.1);
  EXPECT_EQ(UIAlertView::frontmostAlert(), nullptr);
  EXPECT_EQ(r->seen.back(), (std::pair<std::string, int>{"1_Gigawatts_Mac", 2})) << "Return bought";
}

TEST_F(StoreKitSandboxTest, ScriptedOutcomes) {
  auto r = restartWithObserver();
  const auto queue = SKPaymentQueue::defaultQueue();
  // The outcome counts at the moment of addPayment. Decline is in force by the time the loop runs,
  // yet the first payment is still approved.
  StoreKitSandbox::setOutcome(StoreKitSandbox::Outcome::Approve);
  queue->addPayment(payment("3_Gigawatts_Mac"));
  StoreKitSandbox::setOutcome(StoreKitSandbox::Outcome::Decline);
  queue->addPayment(payment("4_Gigawatts_Mac"));
  EXPECT_EQ(UIAlertView::frontmostAlert(), nullptr);
  loop().advanceBy(0.1);
  // Both purchasing notices come before either result, in the order the payments were added.
  EXPECT_EQ(r->seen, (std::vector<std::pair<std::string, int>>{
                         {"3_Gigawatts_Mac", 0}, {"4_Gigawatts_Mac", 0}, {"3_Gigawatts_Mac", 1}, {"4_Gigawatts_Mac", 2}}));

  // Two different ways to have no store: with payments disabled the product class still answers,
  // and with the store absent it does not.
  StoreKitSandbox::setOutcome(StoreKitSandbox::Outcome::PaymentsDisabled);
  EXPECT_FALSE(SKPaymentQueue::canMakePayments());
  EXPECT_FALSE(queue->addPayment(payment("3_Gigawatts_Mac")));
  EXPECT_TRUE(SKProduct::instancesRespondToInit());
  StoreKitSandbox::setOutcome(StoreKitSandbox::Outcome::Absent);
  EXPECT_FALSE(SKProduct::instancesRespondToInit());
}

TEST_F(StoreKitSandboxTest, UnfinishedTransactionsComeBackAtTheNextStart) {
  auto r = restartWithObserver();
  auto queue = SKPaymentQueue::defaultQueue();
  // Three transactions with different fates: this one stays unfinished, the next is finished in
  // this run, and the third is a restore that points back to this one.
  const auto bought = queue->deliverTransaction("2_Gigawatts_Mac", SKPaymentTransactionStatePurchased);
  const auto done = queue->deliverTransaction("1_Gigawatts_Mac", SKPaymentTransactionStatePurchased);
  queue->deliverTransaction("5_Gigawatts_Mac", SKPaymentTransactionStateRestored, bought);
  // Its question is never answered: nothing was bought, and the run leaves no trace of it.
  queue->addPayment(payment("3_Gigawatts_Mac"));
  loop().advanceBy(0.1);
  queue->finishTransaction(done);
  // The finished one moves to a list of its own, which is stored too and is counted again after
  // the restart.
  EXPECT_EQ(queue->finishedTransactions().size(), 1u);

  r = restartWithObserver();
  EXPECT_TRUE(r->seen.empty()) << "delivered on the run loop";
  loop().advanceBy(0.1);
  // The finished purchase and the unanswered payment are both missing; the other two return in the
  // order they were delivered.
  EXPECT_EQ(r->seen, (std::vector<std::pair<std::string, int>>{{"2_Gigawatts_Mac", 1}, {"5_Gigawatts_Mac", 3}}));
  ASSERT_EQ(r->last.size(), 2u);
  // The link from the restore to its original purchase must survive being written and read again.
  ASSERT_NE(r->last[1]->originalTransaction(), nullptr);
  EXPECT_EQ(r->last[1]->originalTransaction()->payment()->productIdentifier(), "2_Gigawatts_Mac");
  // Fetched anew, because the restart replaced the queue this variable pointed to.
  queue = SKPaymentQueue::defaultQueue();
  for (const auto& t : r->last) queue->finishTransaction(t);
  // One finished in the first run and two in this one: the finished list carries over.
  EXPECT_EQ(queue->finishedTransactions().size(), 3u);

  r = restartWithObserver();
  loop().advanceBy(0.1);
  EXPECT_TRUE(r->seen.empty());
}

// A missing file gives "(missing)" rather than an empty string, so a failed comparison shows which
// of the two it was.
std::string fileBytes(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return in ? std::string(std::istreambuf_iterator<char>(in), {}) : std::string("(missing)");
}

// Written as another program would, after the saves the game handed over.
void writeBytes(const std::string& path, const std::string& bytes) {
  // A save still waiting in the background would otherwise land after these bytes and replace
  // them.
  BackgroundWriter::drain();
  std::filesystem::create_directories(std::filesystem::path(path).parent_path());
  // The stream is a temporary, so it is closed, and the bytes written out, by the end of the
  // statement.
  std::ofstream(path, std::ios::binary) << bytes;
}

TEST_F(StoreKitSandboxTest, AQueueFileThatCannotBeReadWholeIsKeptAsideOnceAndTheQueueStartsEmpty) {
  // What it held may have been paid for: it is moved aside as it was, not overwritten, and a
  // start after that neither reads it nor moves anything again.
  const auto pendingTrues = [](std::uint64_t count) {
    std::string bytes = "<?xml version=\"1.0\"?><plist><dict><key>pending</key><array>";
    for (std::uint64_t i = 0; i < count; ++i) bytes += "<true/>";
    return bytes + "</array></dict></plist>";
  };
  // One entry more than the reader's limit, even before the array and dictionary around the
  // entries are counted.
  const std::string overBudget = pendingTrues(NSPropertyListSerialization::kMaxObjects + 1);
  const auto text = [](const Data& bytes) { return std::string(bytes.begin(), bytes.end()); };
  const std::pair<const char*, std::string> cases[] = {
      {"nested 199,000 deep in XML", text(RawPropertyLists::nestedXml(199'000))},
      {"nested 199,000 deep, binary", text(RawPropertyLists::nestedBinary(199'000))},
      {"not a property list", "these are not the bytes of a property list"},
      {"a list, not a dictionary", "<?xml version=\"1.0\"?><plist><array><string>T-1</string></array></plist>"},
      {"its pending entries not a list",
       "<?xml version=\"1.0\"?><plist><dict><key>pending</key><string>nonsense</string></dict></plist>"},
      {"more objects than a list may hold", overBudget},
  };
  const std::string path = SKPaymentQueue::storePath();
  // "Quickly" is measured against this machine as it runs now: no refusal may cost more than
  // twice a start that reads the largest list the reader takes whole (its entries are damaged,
  // so it is kept aside too), with two seconds as the floor. A loaded machine or a sanitized
  // build slows both alike.
  const double largestReadable = [&] {
    std::filesystem::remove_all(std::filesystem::path(path).parent_path());
    // The 3 leaves room for what surrounds the entries, so the whole list stays within the limit
    // and is read to its end.
    writeBytes(path, pendingTrues(NSPropertyListSerialization::kMaxObjects - 3));
    const auto before = std::chrono::steady_clock::now();
    restartWithObserver();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - before).count();
  }();
  // If the largest readable list takes 1.5 s, a refusal may take 3 s; if it takes 0.4 s, the floor
  // of 2 s applies.
  const double quickly = std::max(2.0, 2 * largestReadable);
  for (const auto& [what, bytes] : cases) {
    SCOPED_TRACE(what);
    // Drained before the folder is removed: a save from the case before could otherwise put the
    // file back. Each case must start with no ".damaged" copy, or the names checked below would be
    // off.
    BackgroundWriter::drain();
    std::filesystem::remove_all(std::filesystem::path(path).parent_path());
    std::shared_ptr<Recorder> r;
    // Refused quickly at every start, and the same bytes found again are kept once.
    for (int start = 0; start < 5; ++start) {
      // Written again on each round, because the start before moved the file away. From the second
      // round on, an identical copy is already there, and it must be recognised instead of being
      // stored as ".damaged-2".
      writeBytes(path, bytes);
      const auto before = std::chrono::steady_clock::now();
      r = restartWithObserver();
      EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - before).count(), quickly);
      loop().advanceBy(0.1);
      EXPECT_TRUE(r->seen.empty());
      EXPECT_TRUE(SKPaymentQueue::defaultQueue()->transactions().empty());
      EXPECT_EQ(SKPaymentQueue::defaultQueue()->damagedFileKeptAs(), path + ".damaged");
      // Compared byte for byte: the copy is the file as found, not a repaired one.
      EXPECT_EQ(fileBytes(path + ".damaged"), bytes);
      EXPECT_FALSE(std::filesystem::exists(path + ".damaged-2"));
    }
    // A payment of this run is stored beside the copy, not over it.
    SKPaymentQueue::defaultQueue()->deliverTransaction("2_Gigawatts_Mac", SKPaymentTransactionStatePurchased);
    // This start reads the file the game itself wrote, so the purchase comes back though the
    // damaged copy lies beside it.
    r = restartWithObserver();
    loop().advanceBy(0.1);
    EXPECT_EQ(r->seen, (std::vector<std::pair<std::string, int>>{{"2_Gigawatts_Mac", 1}}));
    // Empty because it speaks of the file read at this start; the copy from earlier starts is
    // still on disk but is not reported again.
    EXPECT_EQ(SKPaymentQueue::defaultQueue()->damagedFileKeptAs(), "");
    EXPECT_EQ(fileBytes(path + ".damaged"), bytes);
    EXPECT_FALSE(std::filesystem::exists(path + ".damaged-2"));
  }
}

TEST_F(StoreKitSandboxTest, AQueueFileOfAMillionEscapesIsReadInProportionToItsSize) {
  // A product name of a million escaped ampersands (5 MB): handed over whole in seconds at
  // most, where it once took three quarters of a minute.
  const std::string product(1'000'000, '&');
  writeBytes(SKPaymentQueue::storePath(),
             "<?xml version=\"1.0\"?><plist><dict><key>pending</key><array><dict><key>id</key><string>T-1</string>"
             "<key>product</key><string>" + RawPropertyLists::repeated("&amp;", product.size()) +
             "</string><key>state</key><integer>1</integer></dict></array></dict></plist>");
  const auto before = std::chrono::steady_clock::now();
  auto r = restartWithObserver();
  // Each "&amp;" is five bytes that become one. Decoding in time proportional to the size stays
  // far under this limit, while shifting the rest of the text at each escape would grow with the
  // square of the count.
  EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - before).count(), 10.0);
  loop().advanceBy(0.1);
  ASSERT_EQ(r->seen.size(), 1u);
  // The whole name is compared, so an escape lost or decoded twice would show.
  EXPECT_EQ(r->seen[0], std::make_pair(product, 1));
  EXPECT_EQ(SKPaymentQueue::defaultQueue()->damagedFileKeptAs(), "");
}

TEST_F(StoreKitSandboxTest, RepeatedAndDamagedEntriesAreHandedOverOnceOrNotAtAll) {
  // The state is passed as a Value, so that an entry can hold a string or a number outside the
  // known states.
  auto entry = [](const char* id, Value state) {
    return Value(Dictionary{{Value("id"), Value(id)}, {Value("product"), Value("2_Gigawatts_Mac")},
                            {Value("state"), std::move(state)}});
  };
  // The same id 5000 times is one transaction and must be handed over once.
  Array pending(5000, entry("T-1", Value(1)));
  // The first two states both have 1 in their low 32 bits (4294967297 is 2^32 + 1), so a reader
  // that narrowed before checking would take them for purchases. The text "1", 4 and -1 are no
  // accepted state either. T-done has a good state but is listed as finished, which must win over
  // its pending entry.
  const Value damaged[] = {entry("T-2", Value(std::int64_t{-9223372036854775807})),  // 1 in 32 bits
                           entry("T-3", Value(std::int64_t{4294967297})), entry("T-4", Value("1")),
                           entry("T-5", Value(4)), entry("T-6", Value(-1)), entry("T-done", Value(1))};
  pending.insert(pending.end(), std::begin(damaged), std::end(damaged));
  const Array finished{Value(Dictionary{{Value("id"), Value("T-done")}, {Value("product"), Value("2_Gigawatts_Mac")},
                                        {Value("state"), Value(1)}})};
  // No queue has saved anything in this container yet, so the folder may not exist.
  std::filesystem::create_directories(std::filesystem::path(SKPaymentQueue::storePath()).parent_path());
  PropertyListFile::writeToFile_atomically(
      Value(Dictionary{{Value("pending"), Value(pending)}, {Value("finished"), Value(finished)}}),
      SKPaymentQueue::storePath(), true);

  auto r = restartWithObserver();
  loop().advanceBy(0.1);
  // One entry out of 5006 gets through.
  ASSERT_EQ(r->seen, (std::vector<std::pair<std::string, int>>{{"2_Gigawatts_Mac", 1}}));
  EXPECT_EQ(r->last[0]->transactionIdentifier(), "T-1");
  EXPECT_EQ(SKPaymentQueue::defaultQueue()->damagedFileKeptAs(), SKPaymentQueue::storePath() + ".damaged")
      << "the file with its damaged entries is kept";
  // After this the id counts as finished, and the next start must hand over none of the 5000
  // copies.
  SKPaymentQueue::defaultQueue()->finishTransaction(r->last[0]);

  r = restartWithObserver();
  loop().advanceBy(0.1);
  EXPECT_TRUE(r->seen.empty()) << "finished once is finished for every copy";
}

// Writes a queue file of distinct bought transactions "T-0", "T-1" ..., after the saves the game
// handed over.
void writePendingPurchases(int count) {
  // The saves are let out first, or one of them could replace the file written here.
  BackgroundWriter::drain();
  Array pending;
  for (int i = 0; i < count; ++i)
    pending.push_back(Value(Dictionary{{Value("id"), Value("T-" + std::to_string(i))},
                                       {Value("product"), Value("2_Gigawatts_Mac")},
                                       {Value("state"), Value(1)}}));
  std::filesystem::create_directories(std::filesystem::path(SKPaymentQueue::storePath()).parent_path());
  PropertyListFile::writeToFile_atomically(Value(Dictionary{{Value("pending"), Value(std::move(pending))}}),
                                           SKPaymentQueue::storePath(), true);
}

// Reads the file itself and not the queue, so it shows what a new run would find. It does not wait
// for background saves: drain first when the newest state is wanted.
std::size_t pendingOnDisk() {
  return PropertyListFile::dictionaryWithContentsOfFile(SKPaymentQueue::storePath())["pending"].array().size();
}

// Finishes every transaction it is handed, noting how many the file still held as unfinished
// at each finish.
class Finisher : public SKPaymentTransactionObserver {
 public:
  void paymentQueue_updatedTransactions(SKPaymentQueue* queue, const std::vector<Ref<SKPaymentTransaction>>& ts) override {
    for (const auto& t : ts) {
      // Finishing from inside the notice changes the queue while the batch is being delivered,
      // which the queue must allow.
      queue->finishTransaction(t);
      pendingOnDiskAtEachFinish.push_back(pendingOnDisk());
    }
  }
  std::vector<std::size_t> pendingOnDiskAtEachFinish;
};

TEST_F(StoreKitSandboxTest, TheFinishesOfABatchAreWrittenOnceWhenTheObserverReturns) {
  writePendingPurchases(5);
  // Not restartWithObserver(), as that would attach a Recorder, and a Recorder finishes nothing.
  SKPaymentQueue::resetDefaultQueue();
  const auto finisher = std::make_shared<Finisher>();
  SKPaymentQueue::defaultQueue()->addTransactionObserver(finisher);
  loop().advanceBy(0.1);
  // Five readings of 5: at each finish the file still held all five. Writing at each finish would
  // show falling counts instead.
  EXPECT_EQ(finisher->pendingOnDiskAtEachFinish, std::vector<std::size_t>(5, 5)) << "no write inside the batch";
  // The single save is handed to the background writer when the observer returns, so the file is
  // right only after this.
  BackgroundWriter::drain();
  EXPECT_EQ(pendingOnDisk(), 0u);

  auto r = restartWithObserver();
  loop().advanceBy(0.1);
  EXPECT_TRUE(r->seen.empty()) << "the batch reached the disk";
  EXPECT_EQ(SKPaymentQueue::defaultQueue()->finishedTransactions().size(), 5u);
}

TEST_F(StoreKitSandboxTest, UnfinishedTransactionsBeyondTheBudgetAreRefusedAsTheFileIsRead) {
  writePendingPurchases(20000);
  auto r = restartWithObserver();
  loop().advanceBy(0.1);
  // 100 is the budget. The file's order decides which are taken: T-0 to T-99 stay and the 19,900
  // after them are refused.
  ASSERT_EQ(r->last.size(), 100u);
  EXPECT_EQ(r->last.front()->transactionIdentifier(), "T-0");
  EXPECT_EQ(r->last.back()->transactionIdentifier(), "T-99");
  BackgroundWriter::drain();
  // The start writes the shortened list back, so the next one need not refuse the same entries
  // again.
  EXPECT_EQ(pendingOnDisk(), 100u) << "the refused ones are out of the file";
  // The file as it was, all of them in it, is kept for the player.
  const std::string aside = SKPaymentQueue::storePath() + ".damaged";
  EXPECT_EQ(SKPaymentQueue::defaultQueue()->damagedFileKeptAs(), aside);
  const Value kept = PropertyListFile::dictionaryWithContentsOfFile(aside);
  // The copy holds the list as it was before the cut, up to its last entry.
  ASSERT_EQ(kept["pending"].array().size(), 20000u);
  EXPECT_EQ(kept["pending"].array().back()["id"], Value("T-19999"));

  // Within the budget the file is taken whole, and nothing is kept aside.
  std::filesystem::remove(aside);
  // Exactly the budget: 100 entries are still within it.
  writePendingPurchases(100);
  r = restartWithObserver();
  loop().advanceBy(0.1);
  EXPECT_EQ(r->last.size(), 100u);
  EXPECT_EQ(SKPaymentQueue::defaultQueue()->damagedFileKeptAs(), "");
  EXPECT_FALSE(std::filesystem::exists(aside));
}

TEST_F(StoreKitSandboxTest, AFinishThatCannotBeStoredIsTriedAgain) {
  auto r = restartWithObserver();
  auto queue = SKPaymentQueue::defaultQueue();
  const auto bought = queue->deliverTransaction("2_Gigawatts_Mac", SKPaymentTransactionStatePurchased);
  // The purchase is delivered before the disk starts to fail, so the save that fails is the one
  // for the finish.
  loop().advanceBy(0.1);
  // A disk that takes nothing while the finish is saved: the file stays as it was (the purchase
  // unfinished) until the save is tried again.
  BackgroundWriter::drain();
  NSData::failAtomicWritesAtStepForTesting(NSData::WriteStep::Write);
  queue->finishTransaction(bought);
  // Makes the save run while the failure is still set; without it the save could start after the
  // next line and succeed.
  BackgroundWriter::drain();
  NSData::failAtomicWritesAtStepForTesting(std::nullopt);
  // The retry hangs on the run loop and the manual clock, so no real time passes; the extra 0.1 s
  // takes the clock past the due time.
  loop().advanceBy(SKPaymentQueue::kSaveRetrySeconds + 0.1);

  r = restartWithObserver();
  loop().advanceBy(0.1);
  // Checked through a new run, since the queue in memory knew of the finish even while the disk
  // did not.
  EXPECT_TRUE(r->seen.empty()) << "the finish reached the disk";
  EXPECT_EQ(SKPaymentQueue::defaultQueue()->finishedTransactions().size(), 1u);
}

// Two copies of the game, each a process of its own, storing a purchase at one moment on a disk
// whose flushes take a while: each reads the file, merges and writes it, and without the lock on
// the folder both read it before either wrote, the second write dropping the first one's entry.
TEST_F(StoreKitSandboxTest, TwoCopiesStoringAtOnceKeepBothEntries) {
  const char* products[] = {"1_Gigawatts_Mac", "2_Gigawatts_Mac"};
  // The second round starts from a file that already holds entries, so each copy must keep the old
  // ones as well as the other's new one: after round n the file has n of each product.
  for (int round = 1; round <= 2; ++round) {
    SCOPED_TRACE(round);
    // The pipe is the starting signal: both children wait on it and go on together once the parent
    // writes.
    int go[2];
    ASSERT_EQ(::pipe(go), 0);
    std::vector<pid_t> copies;
    for (const char* product : products) {
      const pid_t child = fork();
      ASSERT_GE(child, 0);
      if (child == 0) {
        ::close(go[1]);
        // Slow flushes keep the first save going long enough for the second to overlap it.
        NSData::delaySyncsForTesting(1.0);
        // The child drops the queue it inherited from the parent and opens its own, as a separate
        // run would.
        SKPaymentQueue::resetDefaultQueue();
        const auto queue = SKPaymentQueue::defaultQueue();
        char started = 0;
        // Blocks until the parent writes, taking one of its two bytes. A read that ends without a
        // byte means the signal never came, and the child then reports 1.
        const bool released = ::read(go[0], &started, 1) == 1;
        queue->deliverTransaction(product, SKPaymentTransactionStatePurchased);
        BackgroundWriter::drain();
        // Ends without destructors or the test framework's own exit, so the child does not tear
        // down the fixture it shares with the parent.
        std::_Exit(released ? 0 : 1);
      }
      copies.push_back(child);
    }
    ::close(go[0]);
    // Both copies have read the file by now or read it as they wake: they store at once.
    ASSERT_EQ(::write(go[1], "gg", 2), 2);
    ::close(go[1]);
    for (const pid_t copy : copies) {
      int status = -1;
      // The file is read only after both children have ended, each having drained its saves first.
      ASSERT_EQ(waitpid(copy, &status, 0), copy);
      ASSERT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    }
    std::map<std::string, int> stored;
    const Value file = PropertyListFile::dictionaryWithContentsOfFile(SKPaymentQueue::storePath());
    // Counted by product, because the order of the two entries depends on which copy got the lock
    // first.
    for (const Value& entry : file["pending"].array()) ++stored[entry["product"].string()];
    EXPECT_EQ(stored, (std::map<std::string, int>{{products[0], round}, {products[1], round}}));
  }
}

TEST_F(StoreKitSandboxTest, FailPointEndsTheProcessOnceABuyIsStored) {
  StoreKitSandbox::setOutcome(StoreKitSandbox::Outcome::Approve);
  // restartWithObserver() in the child drops the defaults held in memory, so what is set by now is
  // written out first for the child to read back.
  NSUserDefaults::standardUserDefaults()->synchronize();
  const pid_t child = fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    // Set after the fork, so only the child ends at the fail-point and the parent can go on to
    // look at the result.
    setenv(StoreKitSandbox::kFailPointVariable, "1", 1);
    auto r = restartWithObserver();
    SKPaymentQueue::defaultQueue()->addPayment(payment("2_Gigawatts_Mac"));
    loop().advanceBy(0.1);
    // The fail-point comes once the purchase is stored, and storing happens in the background, so
    // the save is waited for.
    BackgroundWriter::drain();
    std::_Exit(0);  // not reached: the fail-point ends the run first
  }
  int status = 0;
  waitpid(child, &status, 0);
  ASSERT_TRUE(WIFEXITED(status));
  // The fail-point's own status tells its exit from the plain 0 the child would return if it ran
  // to its end.
  EXPECT_EQ(WEXITSTATUS(status), StoreKitSandbox::kFailPointExitStatus);
  auto r = restartWithObserver();
  loop().advanceBy(0.1);
  // The purchase was on disk before the child ended, so the next run hands it over as bought, once
  // and without the purchasing step.
  EXPECT_EQ(r->seen, (std::vector<std::pair<std::string, int>>{{"2_Gigawatts_Mac", 1}}));
}
}  // namespace
