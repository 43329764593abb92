#pragma once
// The payment queue of the desktop's store (StoreKitSandbox.h says how payments end).
//
// Every transaction the queue knows and has not been told to finish is kept in the container's
// property list ~/Library/StoreKit/transactions.plist (written atomically at every change, the
// finishes of one batch together, each write merged with the file as it is then), beside a
// ledger of the finished ones. At the next start
// those unfinished transactions are handed again to each observer that is added; a payment
// whose question was never answered comes back failed. Observers hear of transactions on the main run loop, never inside the
// call that changed them.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "NSObject.h"
#include "NSRunLoop.h"
#include "SKPayment.h"
#include "SKPaymentTransaction.h"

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
  // file is written at once, or, for the transactions an observer finishes while it is handed
  // them, once for the whole batch when it returns. A failed write of the file is tried again
  // every kSaveRetrySeconds until one succeeds.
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
  // Writes the file, merged with the one on disk (another copy of the game may share it): the
  // finished transactions of both, and this queue's unfinished ones with those of the file that
  // neither finished. False (logged) when it could not.
  bool save();
  void retrySave();
  // Writes the finishes made so far, trying again until they are on disk.
  void saveFinishes();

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
