#include "SKPaymentQueue.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <mutex>
#include <set>

#include "BackgroundWriter.h"
#include "Clock.h"
#include "DamagedFile.h"
#include "FolderLock.h"
#include "NSFileManager.h"
#include "NSLog.h"
#include "NSPathUtilities.h"
#include "NSRunLoop.h"
#include "NSStringFormat.h"
#include "NSUUID.h"
#include "PropertyListFile.h"
#include "StoreKitSandbox.h"
#include "UIAlertView.h"

namespace {
std::mutex gQueueLock;
Ref<SKPaymentQueue> gQueue;

constexpr const char* kFolder = "~/Library/StoreKit";
constexpr const char* kFile = "transactions.plist";

// Answers one payment's question: index 0 is "Cancel", 1 "Buy".
class PaymentQuestion : public UIAlertViewDelegate {
 public:
  PaymentQuestion(std::weak_ptr<SKPaymentQueue> queue, std::string transaction)
      : queue_(std::move(queue)), transaction_(std::move(transaction)) {}
  void alertView_clickedButtonAtIndex(UIAlertView*, int buttonIndex) override {
    if (const auto queue = queue_.lock()) queue->answerPayment(transaction_, buttonIndex == 1);
  }

 private:
  std::weak_ptr<SKPaymentQueue> queue_;
  std::string transaction_;
};

Ref<NSError> cancelledError(const char* reason) {
  return NSError::errorWithDomain_code_userInfo(
      "SKErrorDomain", 2, {{Value("NSLocalizedFailureReason"), Value(reason)},
                           {Value("NSLocalizedRecoverySuggestion"), Value("Nothing was charged.")}});
}

Value transactionRecord(const SKPaymentTransaction& t) {
  Dictionary d{{Value("id"), Value(t.transactionIdentifier())},
               {Value("product"), Value(t.payment() ? t.payment()->productIdentifier() : std::string())},
               {Value("state"), Value(t.transactionState())}};
  if (const auto& original = t.originalTransaction()) {
    d[Value("originalId")] = Value(original->transactionIdentifier());
    d[Value("originalProduct")] = Value(original->payment() ? original->payment()->productIdentifier() : std::string());
  }
  return Value(std::move(d));
}
}  // namespace

Ref<SKPaymentQueue> SKPaymentQueue::defaultQueue() {
  std::lock_guard lock(gQueueLock);
  if (!gQueue) {
    gQueue = std::make_shared<SKPaymentQueue>();
    gQueue->load();
  }
  return gQueue;
}

void SKPaymentQueue::resetDefaultQueue() {
  Ref<SKPaymentQueue> ending;
  {
    std::lock_guard lock(gQueueLock);
    ending = std::move(gQueue);
  }
  // The next queue reads what this one handed over.
  if (ending) BackgroundWriter::waitFor(ending->writerKey());
}

bool SKPaymentQueue::canMakePayments() {
  const auto outcome = StoreKitSandbox::outcome();
  return outcome != StoreKitSandbox::Outcome::PaymentsDisabled && outcome != StoreKitSandbox::Outcome::Absent;
}

SKPaymentQueue::SKPaymentQueue() = default;
SKPaymentQueue::~SKPaymentQueue() = default;

std::string SKPaymentQueue::storePath() { return expandTildeInContainer(std::string(kFolder) + "/" + kFile); }

std::string SKPaymentQueue::writerKey() const {
  return storePath() + '\n' + std::to_string(reinterpret_cast<std::uintptr_t>(this));
}

void SKPaymentQueue::addTransactionObserver(const std::shared_ptr<SKPaymentTransactionObserver>& observer) {
  if (!observer) return;
  observers_.push_back(observer);
  std::vector<Ref<SKPaymentTransaction>> decided;
  for (const auto& t : transactions_)
    if (t->transactionState() != SKPaymentTransactionStatePurchasing) decided.push_back(t);
  if (!decided.empty()) deliver(std::move(decided), std::weak_ptr<SKPaymentTransactionObserver>(observer));
}

void SKPaymentQueue::removeTransactionObserver(const SKPaymentTransactionObserver* observer) {
  std::erase_if(observers_, [observer](const auto& weak) {
    const auto o = weak.lock();
    return !o || o.get() == observer;
  });
}

bool SKPaymentQueue::addPayment(const Ref<SKPayment>& payment) {
  if (!payment) {
    NSLog("The payment queue refuses a payment that names no product");
    return false;
  }
  if (!canMakePayments()) {
    NSLog("Payments are not allowed; %@ is not queued", payment->productIdentifier());
    return false;
  }
  const auto transaction = newTransaction(payment->productIdentifier(), SKPaymentTransactionStatePurchasing);
  deliver({transaction});
  switch (StoreKitSandbox::outcome()) {
    case StoreKitSandbox::Outcome::Approve:
    case StoreKitSandbox::Outcome::Decline: {
      const bool buy = StoreKitSandbox::outcome() == StoreKitSandbox::Outcome::Approve;
      const std::weak_ptr<SKPaymentQueue> weak = std::static_pointer_cast<SKPaymentQueue>(shared_from_this());
      const std::string id = transaction->transactionIdentifier();
      NSRunLoop::performOnMainThread([weak, id, buy] {
        if (const auto queue = weak.lock()) queue->answerPayment(id, buy);
      });
      break;
    }
    default:
      ask(transaction);
  }
  return true;
}

void SKPaymentQueue::ask(const Ref<SKPaymentTransaction>& transaction) {
  const auto catalog = StoreKitSandbox::catalog();
  const auto product = catalog.find(transaction->payment()->productIdentifier());
  if (product == catalog.end()) {
    transaction->setError(cancelledError("The product is not in the store."));
    setState(transaction, SKPaymentTransactionStateFailed);
    return;
  }
  const std::string message = NSString::stringWithFormat("Buy %@ for $%.2f? (Sandbox: nothing is charged.)",
                                                         product->second.name(), product->second.price);
  auto question = std::make_shared<PaymentQuestion>(std::static_pointer_cast<SKPaymentQueue>(shared_from_this()),
                                                    transaction->transactionIdentifier());
  questions_[transaction->transactionIdentifier()] = question;
  const auto alert = UIAlertView::create(message, "", question, "Cancel", {"Buy"});
  alert->setReturnCancels(true);
  alert->show();
}

void SKPaymentQueue::answerPayment(const std::string& transactionIdentifier, bool buy) {
  questions_.erase(transactionIdentifier);
  const auto found = std::find_if(transactions_.begin(), transactions_.end(), [&](const auto& t) {
    return t->transactionIdentifier() == transactionIdentifier;
  });
  if (found == transactions_.end() || (*found)->transactionState() != SKPaymentTransactionStatePurchasing) return;
  if (!buy) (*found)->setError(cancelledError("The payment was cancelled."));
  setState(*found, buy ? SKPaymentTransactionStatePurchased : SKPaymentTransactionStateFailed);
}

void SKPaymentQueue::finishTransaction(const Ref<SKPaymentTransaction>& transaction) {
  if (!transaction) return;
  const auto found = std::find(transactions_.begin(), transactions_.end(), transaction);
  if (found == transactions_.end()) return;
  if (transaction->transactionState() != SKPaymentTransactionStateFailed) StoreKitSandbox::failPointBeforeFinish();
  ledger_.push_back({transaction->transactionIdentifier(),
                     transaction->payment() ? transaction->payment()->productIdentifier() : std::string(),
                     transaction->transactionState()});
  transactions_.erase(found);
  // The finishes an observer makes while it is handed a batch are written once, when it
  // returns (see deliver); any other is written now.
  if (delivering_) {
    finishedInBatch_ = true;
    return;
  }
  save();
}

void SKPaymentQueue::retrySave() {
  // Until the finish is on disk the next start hands the transaction over again: keep trying.
  if (saveRetry_) return;
  const std::weak_ptr<SKPaymentQueue> weak = std::static_pointer_cast<SKPaymentQueue>(shared_from_this());
  saveRetry_ = NSRunLoop::mainRunLoop().scheduleAt(Clock::current().now() + kSaveRetrySeconds, [weak] {
    const auto queue = weak.lock();
    if (!queue) return;
    queue->saveRetry_ = {};
    queue->save();
  });
}

Ref<SKPaymentTransaction> SKPaymentQueue::deliverTransaction(const std::string& productIdentifier, int state,
                                                             const Ref<SKPaymentTransaction>& original) {
  const auto transaction = newTransaction(productIdentifier, SKPaymentTransactionStatePurchasing);
  transaction->setOriginalTransaction(original);
  setState(transaction, state);
  return transaction;
}

Ref<SKPaymentTransaction> SKPaymentQueue::newTransaction(const std::string& productIdentifier, int state) {
  auto transaction = std::make_shared<SKPaymentTransaction>(NSUUID::UUID().UUIDString(),
                                                            std::make_shared<SKPayment>(productIdentifier), state);
  // Asked, not yet answered: written once it has an outcome (setState).
  transactions_.push_back(transaction);
  return transaction;
}

void SKPaymentQueue::setState(const Ref<SKPaymentTransaction>& transaction, int state) {
  transaction->setTransactionState(state);
  save();
  deliver({transaction});
}

void SKPaymentQueue::deliver(std::vector<Ref<SKPaymentTransaction>> transactions,
                             std::optional<std::weak_ptr<SKPaymentTransactionObserver>> only) {
  const std::weak_ptr<SKPaymentQueue> weak = std::static_pointer_cast<SKPaymentQueue>(shared_from_this());
  // The observers of this moment: one added before the call runs is handed the transaction by
  // addTransactionObserver, and must not hear of it twice.
  std::vector<std::weak_ptr<SKPaymentTransactionObserver>> targets;
  if (only)
    targets.push_back(*only);
  else
    targets = observers_;
  // A transaction whose state changes before the call runs is told of again for its new state,
  // and one finished meanwhile is done: telling either now would report it twice.
  std::vector<int> states;
  for (const auto& t : transactions) states.push_back(t->transactionState());
  NSRunLoop::performOnMainThread([weak, transactions = std::move(transactions), states = std::move(states),
                                  targets = std::move(targets)] {
    const auto queue = weak.lock();
    if (!queue) return;
    for (const auto& target : targets) {
      const auto observer = target.lock();
      if (!observer) continue;
      std::vector<Ref<SKPaymentTransaction>> current;
      for (std::size_t i = 0; i < transactions.size(); ++i)
        if (transactions[i]->transactionState() == states[i] && queue->isUnfinished(transactions[i]))
          current.push_back(transactions[i]);
      if (current.empty()) continue;
      queue->delivering_ = true;
      observer->paymentQueue_updatedTransactions(queue.get(), current);
      queue->delivering_ = false;
      if (queue->finishedInBatch_) {
        queue->finishedInBatch_ = false;
        queue->save();
      }
    }
  });
}

bool SKPaymentQueue::isUnfinished(const Ref<SKPaymentTransaction>& transaction) const {
  return std::find(transactions_.begin(), transactions_.end(), transaction) != transactions_.end();
}

void SKPaymentQueue::load() {
  std::string why;
  const std::optional<Value> read = PropertyListFile::propertyListWithContentsOfFile(storePath(), &why);
  // A missing file is an empty queue; one that cannot be read at all is kept aside whole, so
  // that it is read (and refused) once, not at every start.
  if (!read) {
    if (!why.empty()) keepFileAside(why);
    return;
  }
  if (!read->isDictionary()) {
    keepFileAside("its root is not a dictionary");
    return;
  }
  const Value& stored = *read;
  // Each transaction is handed over once, however often the file names it, and never once it
  // is finished.
  std::set<std::string> seen;
  for (const Value& entry : stored["finished"].array())
    if (entry["id"].isString()) {
      ledger_.push_back({entry["id"].string(), entry["product"].string(), entry["state"].intValue()});
      seen.insert(entry["id"].string());
    }
  std::size_t damaged = 0;
  bool changed = false;
  std::size_t refused = 0;
  const Value& pendingList = stored["pending"];
  if (!pendingList.isNull() && !pendingList.isArray()) ++damaged;
  for (const Value& entry : pendingList.array()) {
    if (transactions_.size() == kMaximumPending) {
      ++refused;
      continue;
    }
    const Value& stateValue = entry["state"];
    const std::int64_t wideState = stateValue.isInteger() ? stateValue.integerValue() : -1;
    if (!entry["id"].isString() || !entry["product"].isString() || wideState < SKPaymentTransactionStatePurchasing ||
        wideState > SKPaymentTransactionStateRestored) {
      ++damaged;
      continue;
    }
    if (!seen.insert(entry["id"].string()).second) {
      changed = true;
      continue;
    }
    const int state = static_cast<int>(wideState);
    auto t = std::make_shared<SKPaymentTransaction>(entry["id"].string(),
                                                    std::make_shared<SKPayment>(entry["product"].string()), state);
    if (entry["originalId"].isString())
      t->setOriginalTransaction(std::make_shared<SKPaymentTransaction>(
          entry["originalId"].string(), std::make_shared<SKPayment>(entry["originalProduct"].string()),
          SKPaymentTransactionStatePurchased));
    // The question of the last run was never answered: the payment did not go through.
    if (state == SKPaymentTransactionStatePurchasing) {
      t->setTransactionState(SKPaymentTransactionStateFailed);
      t->setError(cancelledError("The payment was not confirmed."));
      changed = true;
    }
    transactions_.push_back(t);
  }
  std::string leftOut;
  if (refused > 0)
    leftOut = NSString::stringWithFormat("it names more unfinished transactions than the game ever leaves (%d): "
                                         "the %d after them are refused",
                                         static_cast<int>(kMaximumPending), static_cast<int>(refused));
  if (damaged > 0)
    leftOut += std::string(leftOut.empty() ? "" : "; ") + std::to_string(damaged) + " damaged entries are left out";
  // What the queue leaves out may be paid for: the file as it was is kept before the queue
  // writes its own, and when it cannot be kept the file is not rewritten now.
  if (!leftOut.empty()) {
    mergesWithDisk_ = false;
    if (keepFileAside(leftOut, true).empty()) return;
    changed = true;
  }
  if (changed) save();
}

std::string SKPaymentQueue::keepFileAside(const std::string& why, bool replacedNow) {
  damagedFileKeptAs_ = replacedNow ? DamagedFile::keepAside(storePath(), "The payment queue", why)
                                   : DamagedFile::moveAside(storePath(), "The payment queue", why);
  return damagedFileKeptAs_;
}

SKPaymentQueue::Snapshot SKPaymentQueue::snapshot() const {
  Snapshot s{expandTildeInContainer(kFolder), storePath(), {}, {}, {}, mergesWithDisk_, false};
  for (const auto& t : transactions_) s.known.insert(t->transactionIdentifier());
  for (const auto& e : ledger_) s.known.insert(e.transactionIdentifier);
  for (const auto& e : ledger_)
    s.finished.push_back(Value(Dictionary{{Value("id"), Value(e.transactionIdentifier)},
                                          {Value("product"), Value(e.productIdentifier)},
                                          {Value("state"), Value(e.state)}}));
  for (const auto& t : transactions_) {
    // The player has not answered: nothing is bought yet.
    if (t->transactionState() == SKPaymentTransactionStatePurchasing) continue;
    s.pending.push_back(transactionRecord(*t));
    s.holdsPurchase = s.holdsPurchase || t->transactionState() == SKPaymentTransactionStatePurchased;
  }
  return s;
}

void SKPaymentQueue::save() {
  const std::weak_ptr<SKPaymentQueue> weak = std::static_pointer_cast<SKPaymentQueue>(shared_from_this());
  BackgroundWriter::write(writerKey(), [weak, s = snapshot()] {
    const bool written = write(s);
    if (written && s.holdsPurchase) StoreKitSandbox::failPointAfterStore();
    NSRunLoop::performOnMainThread([weak, written] {
      if (const auto queue = weak.lock()) queue->saved(written);
    });
  });
}

void SKPaymentQueue::saved(bool written) {
  if (!written) {
    retrySave();
    return;
  }
  // A later save holds all this one did: whatever an earlier failure left is written now.
  if (saveRetry_) NSRunLoop::mainRunLoop().cancel(saveRetry_);
  saveRetry_ = {};
  mergesWithDisk_ = true;
}

bool SKPaymentQueue::write(const Snapshot& s) {
  NSFileManager::defaultManager()->createDirectoryAtPath_withIntermediateDirectories_attributes_error(s.folder, true,
                                                                                                     Value(), nullptr);
  // Another copy of the game may write the file between this read and this write: the lock keeps
  // it out until this write is done, and its own read then finds this one's entries.
  const FolderLock lock(s.folder);
  Array finished = s.finished;
  Array pending = s.pending;
  std::set<std::string> known = s.known;
  // Another copy of the game may have written the file since this queue read it: what it
  // finished and what it still has unfinished are kept beside this queue's own, so that neither
  // copy's payments drop out of the file. This queue's entries win for the transactions it knows.
  // A file the start refused is replaced, never merged back.
  const std::optional<Value> onDisk =
      s.mergesWithDisk ? PropertyListFile::propertyListWithContentsOfFile(s.path, nullptr) : std::nullopt;
  if (onDisk && onDisk->isDictionary()) {
    for (const Value& entry : (*onDisk)["finished"].array())
      if (entry["id"].isString() && known.insert(entry["id"].string()).second) finished.push_back(entry);
    // Another copy's unfinished ones that neither copy finished; the next start reads them as any.
    for (const Value& entry : (*onDisk)["pending"].array())
      if (entry["id"].isString() && entry["product"].isString() && !known.contains(entry["id"].string()))
        pending.push_back(entry);
  }
  const Value plist(Dictionary{{Value("pending"), Value(std::move(pending))}, {Value("finished"), Value(std::move(finished))}});
  if (!PropertyListFile::writeToFile_atomically(plist, s.path, true)) {
    NSLog("Could not store the payment queue in %@", s.path);
    return false;
  }
  return true;
}
