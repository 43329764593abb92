#pragma once
// The payment queue of the desktop's store (StoreKitSandbox.h says how payments end).
//
// Every transaction the queue knows, has an outcome for and has not been told to finish is kept
// in the container's property list ~/Library/StoreKit/transactions.plist, beside a ledger of the
// finished ones. A payment whose question is open is not written: until the player answers,
// nothing is bought, and a run that ends meanwhile leaves no trace of it. At the next start
// those unfinished transactions are handed again to each observer that is added. Observers hear
// of transactions on the main run loop, never inside the call that changed them.
//
// The file is written behind the game (BackgroundWriter), the finishes of one batch together:
// on a slow disk a write takes seconds, and the window must go on drawing meanwhile. Each write
// reads the file again and merges with it under the lock on the file's folder (FolderLock), so
// that two copies of the game writing at once keep each other's entries. Its outcome comes back
// on the main run loop; a failed write is tried again every kSaveRetrySeconds until one
// succeeds. A bought payment is handed to the observers at once: the saves of its credit are
// handed to the same writer after the queue's, so they reach the disk after it.
#include <map>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "NSObject.h"
#include "NSRunLoop.h"
#include "SKPayment.h"
#include "SKPaymentTransaction.h"
#include "Value.h"

class SKPaymentQueue;
class UIAlertViewDelegate;

class SKPaymentTransactionObserver {
 public:
  virtual ~SKPaymentTransactionObserver() = default;
  virtual void paymentQueue_updatedTransactions(SKPaymentQueue* queue,
                                                const std::vector<Ref<SKPaymentTransaction>>& transactions) = 0;
  virtual void paymentQueue_restoreCompletedTransactionsFailedWithError(SKPaymentQueue*, const Ref<NSError>&) {}
  virtual void paymentQueueRestoreCompletedTransactionsFinished(SKPaymentQueue*) {}
};

class SKPaymentQueue : public NSObject {
 public:
  // The queue, made on first use from the container's file.
  static Ref<SKPaymentQueue> defaultQueue();
  // Lets the queue go: the next defaultQueue() reads the container again, as a new run would.
  static void resetDefaultQueue();
  static bool canMakePayments();

  SKPaymentQueue();
  ~SKPaymentQueue() override;
  std::string className() const override { return "SKPaymentQueue"; }

  // Not retained. The observer is handed every unfinished transaction that has an outcome.
  void addTransactionObserver(const std::shared_ptr<SKPaymentTransactionObserver>& observer);
  void removeTransactionObserver(const SKPaymentTransactionObserver* observer);
  // Queues a payment; refuses (false, logged) a null payment, and any while payments are off.
  bool addPayment(const Ref<SKPayment>& payment);
  // Moves the transaction from the unfinished list to the ledger; unknown ones are ignored. The
  // file's save is handed over at once, or, for the transactions an observer finishes while it is
  // handed them, once for the whole batch when it returns. Finish a bought payment only once its
  // credit is on the disk: a run that ends before the finish is written hands it over again.
  void finishTransaction(const Ref<SKPaymentTransaction>& transaction);

  // The unfinished transactions, oldest first.
  const std::vector<Ref<SKPaymentTransaction>>& transactions() const { return transactions_; }
  struct LedgerEntry {
    std::string transactionIdentifier;
    std::string productIdentifier;
    int state;
  };
  const std::vector<LedgerEntry>& finishedTransactions() const { return ledger_; }

  // A programmatic store for tests: a transaction in any state, stored and delivered like a
  // real one. A restored transaction (state 3) names the purchase it restores.
  Ref<SKPaymentTransaction> deliverTransaction(const std::string& productIdentifier, int state,
                                               const Ref<SKPaymentTransaction>& original = nullptr);

  // The player's answer to a payment's question (Buy / Cancel), by transaction.
  void answerPayment(const std::string& transactionIdentifier, bool buy);

  static std::string storePath();
  // What names this queue's saves in the BackgroundWriter: two queues on one file (two copies of
  // the game in one test) merge each other's writes as two processes do, never replace them.
  std::string writerKey() const;
  static constexpr double kSaveRetrySeconds = 5.0;
  // The unfinished transactions a file may hand over. The game finishes each one it is handed
  // (a purchase once credited, a failure once told), so only payments whose run ended before
  // that are left: a few. Those named after this many are refused as they are read, so that a
  // hostile file cannot make the start credit them one by one (each credit is a write of the
  // player's settings); the file that named them is kept aside (damagedFileKeptAs).
  static constexpr std::size_t kMaximumPending = 100;
  // Where the file was moved when the queue could not take it whole (unreadable, or with
  // entries refused or damaged) before it wrote its own; empty when it took the file whole.
  // Whatever was paid and left out is in that copy, so the player is told where it is.
  const std::string& damagedFileKeptAs() const { return damagedFileKeptAs_; }

 private:
  Ref<SKPaymentTransaction> newTransaction(const std::string& productIdentifier, int state);
  void setState(const Ref<SKPaymentTransaction>& transaction, int state);
  void ask(const Ref<SKPaymentTransaction>& transaction);
  // Tells every observer (or one) on the main loop.
  void deliver(std::vector<Ref<SKPaymentTransaction>> transactions,
               std::optional<std::weak_ptr<SKPaymentTransactionObserver>> only = std::nullopt);
  bool isUnfinished(const Ref<SKPaymentTransaction>& transaction) const;
  // Reads the file; an entry without an identifier, product or known state is damaged and left
  // out, and an identifier named again is the same transaction.
  void load();
  // Keeps the file's bytes aside (logged with why): taken away from its place when the queue
  // goes on without it, left there for save() to replace when `replacedNow`. The name the bytes
  // are kept under, empty when they could not be kept.
  std::string keepFileAside(const std::string& why, bool replacedNow = false);
  // What a save writes: this queue's entries as they are when it is handed over.
  struct Snapshot {
    std::string folder, path;
    Array pending, finished;
    // The identifiers this queue knows (unfinished, asked or finished): its entries win for them.
    std::set<std::string> known;
    bool mergesWithDisk = true;
    // Whether an unfinished bought payment is among the entries (the fail-point after a store).
    bool holdsPurchase = false;
  };
  Snapshot snapshot() const;
  // Hands the file's save to the writer; its outcome comes back to saved() on the main loop.
  void save();
  void saved(bool written);
  // On the writer's thread: the file, merged with the one on disk (another copy of the game may
  // share it): the finished transactions of both, and this queue's unfinished ones with those of
  // the file that neither finished, read and written under the folder's lock. False (logged)
  // when it could not be written.
  static bool write(const Snapshot& snapshot);
  void retrySave();

  std::vector<std::weak_ptr<SKPaymentTransactionObserver>> observers_;
  std::vector<Ref<SKPaymentTransaction>> transactions_;
  std::vector<LedgerEntry> ledger_;
  // The open questions' alert delegates, by transaction.
  std::map<std::string, std::shared_ptr<UIAlertViewDelegate>> questions_;
  NSRunLoop::Ticket saveRetry_;
  // Set while an observer is handed transactions, and when it finished one of them meanwhile.
  bool delivering_ = false;
  bool finishedInBatch_ = false;
  std::string damagedFileKeptAs_;
  // False from a start that refused the file's entries until this queue's own file replaced it.
  bool mergesWithDisk_ = true;
};
