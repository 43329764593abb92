#pragma once
// The desktop's store: no money moves. Its catalog is the bundle's "storeKitConfigs.plist":
// under "Consumables", per product identifier a dictionary with "description" (text), "title"
// (what a player reads, such as "150 Gigawatts") and "price" (dollars). How a payment ends is chosen by one setting, the user default
// "StoreKitSandboxOutcome":
//
//   "ask" (or absent)     each payment asks the player in an alert: "Buy" or "Cancel"
//   "approve"             each payment is bought at once
//   "decline"             each payment fails as if cancelled
//   "offline"             product requests fail
//   "paymentsDisabled"    the queue refuses payments (canMakePayments is NO)
//   "absent"              the store framework is missing
//
// Fail-points for tests, each ending the process (exit status kFailPointExitStatus) when its
// environment variable is set to 1:
//   VORLIX_STOREKIT_EXIT_AFTER_STORE    right after a write of the queue's file that holds a
//                                       bought, unfinished payment, before its credit, written
//                                       after it (the ledger's entry, then the record), can
//                                       reach the disk;
//   VORLIX_STOREKIT_EXIT_BEFORE_FINISH  when a bought or restored payment is being finished
//                                       (so after its observer credited it), before the finish
//                                       is stored.
#include <map>
#include <string>

class StoreKitSandbox {
 public:
  StoreKitSandbox() = delete;

  enum class Outcome { Ask, Approve, Decline, Offline, PaymentsDisabled, Absent };
  static constexpr const char* kOutcomeKey = "StoreKitSandboxOutcome";
  static constexpr const char* kFailPointVariable = "VORLIX_STOREKIT_EXIT_AFTER_STORE";
  static constexpr const char* kFinishFailPointVariable = "VORLIX_STOREKIT_EXIT_BEFORE_FINISH";
  static constexpr int kFailPointExitStatus = 86;
  // Seconds before a product request answers, as a real store takes a moment.
  static constexpr double kProductAnswerDelay = 1.0;

  static Outcome outcome();
  static void setOutcome(Outcome outcome);

  struct Product {
    std::string description;
    std::string title;
    double price = 0;
    // What the player is asked to buy: the title, or the description where there is none.
    const std::string& name() const { return title.empty() ? description : title; }
  };
  // Read from the bundle at every call; empty when the file or its "Consumables" is missing.
  // An entry that is a plain text is its description, price 0.
  static std::map<std::string, Product> catalog();

  // End the process when their fail-point is set.
  static void failPointAfterStore();
  static void failPointBeforeFinish();
};
