#include "economy/AccountRecordSaves.h"

#include <algorithm>
#include <cstdint>
#include <mutex>

#include "BackgroundWriter.h"
#include "DamagedFile.h"
#include "NSRunLoop.h"
#include "Value.h"
#include "economy/AccountRecordKeys.h"
#include "economy/CreditLedger.h"
#include "economy/EconomyValues.h"
#include "model/LCObject.h"
#include "model/LCQuery.h"

static_assert(std::size(recordkeys::kSlotKeys) == AccountRecordSaves::kRecordSlots);

// What this copy changed and has not yet seen on the disk, and what it was told of the record's
// merges. A save handed over later replaces one still waiting in the writer, so the changes are
// kept here, not in the save: each save takes those handed over up to its own, and one that
// fails puts them back for the next.
struct AccountRecordSaves::Carried {
  struct Change {
    std::uint64_t handedAs = 0;
    int change = 0;
    std::vector<std::pair<std::string, int>> newCredits;
  };
  // Held only while a change is added or taken, never across a write.
  std::mutex changesMutex;
  std::vector<Change> changes;
  std::uint64_t handed = 0;
  // The writer's and the saves made now, one at a time.
  std::mutex writeMutex;
  // The sum of the `more` this copy was told or is about to be.
  int told = 0;
  // The purchases this copy credited into saves that reached the disk, with their Gigawatts: one
  // the record no longer lists was taken out by a copy writing over it from a stale view. The
  // ledger holds them too (CreditLedger); these stand in for an entry it could not write.
  std::vector<std::pair<std::string, int>> written;
  // Who waits to hear whether the changes handed over as the number reached the disk; guarded by
  // changesMutex. A save that replaced the one they were handed with tells them.
  std::vector<std::pair<std::uint64_t, std::function<void(bool)>>> waiting;
};

AccountRecordSaves::AccountRecordSaves() : carried_(std::make_shared<Carried>()) {}

int AccountRecordSaves::mergedBalance(std::optional<int> recordBalance,
                                      const std::optional<std::vector<std::string>>& recordCredited, int holdingBalance,
                                      int change, const std::vector<std::pair<std::string, int>>& newCredits,
                                      const std::vector<std::pair<std::string, int>>& owed,
                                      std::vector<std::string>* unpaid) {
  if (!recordBalance) return holdingBalance;
  // A record that lists no credits cannot tell which purchases its balance was paid: none is
  // paid again on its account, and this copy's own change goes in as it is.
  if (!recordCredited) return EconomyValues::clampedSum(*recordBalance, change);
  const auto listed = [&](const std::string& identifier) {
    return std::find(recordCredited->begin(), recordCredited->end(), identifier) != recordCredited->end();
  };
  const auto isNew = [&](const std::string& identifier) {
    return std::any_of(newCredits.begin(), newCredits.end(), [&](const auto& credit) { return credit.first == identifier; });
  };
  std::int64_t paidAlready = 0;
  for (const auto& [identifier, gigawatts] : newCredits)
    if (listed(identifier)) paidAlready += gigawatts;
  // A new credit the record lacks comes with this copy's change.
  std::int64_t balance = std::int64_t{*recordBalance} + change - paidAlready;
  for (const auto& [identifier, gigawatts] : owed) {
    if (listed(identifier) || isNew(identifier)) continue;
    if (balance + gigawatts > EconomyValues::kMaximumBalance) {
      if (unpaid) unpaid->push_back(identifier);
      continue;
    }
    balance += gigawatts;
  }
  return EconomyValues::clampedSum(balance, 0);
}

std::uint64_t AccountRecordSaves::handOver(Carried& carried, const Holding& holding) {
  const std::lock_guard lock(carried.changesMutex);
  carried.changes.push_back({++carried.handed, holding.change, holding.newCredits});
  return carried.handed;
}

std::optional<AccountRecordSaves::Lacked> AccountRecordSaves::write(Carried& carried, const Holding& holding, std::uint64_t handedAs) {
  const std::optional<Lacked> lacked = writeRecord(carried, holding, handedAs);
  std::vector<std::function<void(bool)>> told;
  {
    const std::lock_guard changes(carried.changesMutex);
    const auto later = std::partition(carried.waiting.begin(), carried.waiting.end(),
                                      [&](const auto& waiter) { return waiter.first <= handedAs; });
    for (auto it = carried.waiting.begin(); it != later; ++it) told.push_back(std::move(it->second));
    carried.waiting.erase(carried.waiting.begin(), later);
  }
  for (auto& tell : told) tell(lacked.has_value());
  return lacked;
}

std::optional<AccountRecordSaves::Lacked> AccountRecordSaves::writeRecord(Carried& carried, const Holding& holding,
                                                                          std::uint64_t handedAs) {
  const std::lock_guard lock(carried.writeMutex);
  Carried::Change taken;
  {
    const std::lock_guard changes(carried.changesMutex);
    auto later = carried.changes.begin();
    for (; later != carried.changes.end() && later->handedAs <= handedAs; ++later) {
      taken.change = EconomyValues::clampedSum(taken.change, later->change);
      taken.newCredits.insert(taken.newCredits.end(), later->newCredits.begin(), later->newCredits.end());
    }
    carried.changes.erase(carried.changes.begin(), later);
  }
  // Not written: the changes go with the next save.
  const auto putBack = [&] {
    const std::lock_guard changes(carried.changesMutex);
    carried.changes.insert(carried.changes.begin(), std::move(taken));
  };
  const int change = taken.change;
  const std::vector<std::pair<std::string, int>>& newCredits = taken.newCredits;

  const std::string path = LCObject::pathForDataFile();
  std::string damage;
  Ref<LCObject> record = LCQuery::storedRecord(&damage);
  // Kept as it is, so that what it held is not written over; the start tells the player of one
  // it meets (a copy that damaged it while this one runs is no case the player can act on).
  if (!damage.empty()) DamagedFile::moveAside(path, "The account record", damage);
  if (record && record->objectForKey(recordkeys::kUpdateGW).boolValue()) {
    // Another device asked this one to leave the record alone: its next start takes the record.
    return std::nullopt;
  }
  if (!record) {
    record = LCObject::objectWithClassName(recordkeys::kClass);
    record->setObject_forKey(Value(holding.device), recordkeys::kDevice);
    record->setObject_forKey(Value(false), recordkeys::kUpdateGW);
    record->setObject_forKey(Value(1), recordkeys::kStartLevel);
    record->setObject_forKey(Value(false), recordkeys::kUpdateSFL);
    record->setObject_forKey(Value(holding.version), recordkeys::kFirstVersion);
    // Marked as it is made: an entry of an earlier version found after it was written since.
    if (holding.ledgerJudged) {
      record->setObject_forKey(Value(true), recordkeys::kLedgerScrambled);
      record->setObject_forKey(Value(true), recordkeys::kLedgerChecked);
    }
  }
  // None when the record lists no credits (the key missing, or of another kind): unknown,
  // never read as "nothing credited".
  const std::optional<std::vector<std::string>> recordCredited =
      EconomyValues::stringList(record->objectForKey(recordkeys::kCredited));
  // What was credited into a record before: the ledger's purchases, and this copy's own saves'
  // should the ledger have missed one.
  const Value recordDevice = record->objectForKey(recordkeys::kDevice);
  std::vector<std::pair<std::string, int>> owed = CreditLedger::credits(
      {holding.device, recordDevice.isString() ? recordDevice.string() : std::string()});
  for (const auto& credit : carried.written)
    if (std::none_of(owed.begin(), owed.end(), [&](const auto& known) { return known.first == credit.first; }))
      owed.push_back(credit);
  std::vector<std::string> unpaid;
  const int balance = mergedBalance(EconomyValues::balance(record->objectForKey(recordkeys::kGigawatts)),
                                    recordCredited, holding.balance, change, newCredits, owed, &unpaid);
  std::vector<std::string> credited = holding.credited;
  Lacked lacked;
  const auto listCredited = [&](const std::string& identifier) {
    if (std::find(credited.begin(), credited.end(), identifier) != credited.end()) return;
    credited.push_back(identifier);
    lacked.credited.push_back(identifier);
  };
  if (recordCredited)
    for (const std::string& identifier : *recordCredited) listCredited(identifier);
  // Listed from now on: paid into the balance just now when the record's list lacked it, taken
  // as paid when the record lists nothing.
  for (const auto& credit : owed)
    if (std::find(unpaid.begin(), unpaid.end(), credit.first) == unpaid.end()) listCredited(credit.first);
  // This copy holds holding.balance plus what it was told and had not yet learnt when it handed
  // this save over; the rest is new.
  lacked.more = EconomyValues::clampedSum(balance, -(std::int64_t{holding.balance} + carried.told - holding.learnt));

  // A slot is bought once by whichever copy bought it: this copy's stale view never unbuys it.
  for (int slot = 0; slot < kRecordSlots; ++slot) {
    const bool bought = record->objectForKey(recordkeys::kSlotKeys[slot]).boolValue();
    lacked.slots[slot] = bought && !holding.slots[slot];
    record->setObject_forKey(Value(bought || holding.slots[slot]), recordkeys::kSlotKeys[slot]);
  }
  record->setObject_forKey(Value(holding.version), recordkeys::kCurrentVersion);
  record->setObject_forKey(Value(balance), recordkeys::kGigawatts);
  record->setObject_forKey(EconomyValues::arrayOf(credited), recordkeys::kCredited);
  record->setObject_forKey(EconomyValues::arrayOf(holding.welded), recordkeys::kWelded);
  record->setObject_forKey(EconomyValues::arrayOf(holding.tweeted), recordkeys::kTweeted);
  if (!record->saveHere()) {
    // The file keeps its last version.
    putBack();
    return std::nullopt;
  }
  carried.told += lacked.more;
  carried.written.insert(carried.written.end(), newCredits.begin(), newCredits.end());
  return lacked;
}

void AccountRecordSaves::saveBehind(Holding holding, std::function<void(const Lacked&)> told,
                                    std::vector<std::string> follows, std::function<void(bool)> written) {
  const std::uint64_t handedAs = handOver(*carried_, holding);
  if (written) {
    const std::lock_guard changes(carried_->changesMutex);
    carried_->waiting.emplace_back(handedAs, std::move(written));
  }
  BackgroundWriter::write(
      LCObject::dataFilePath(),
      [carried = carried_, holding = std::move(holding), handedAs, told = std::move(told)] {
        const std::optional<Lacked> lacked = write(*carried, holding, handedAs);
        if (lacked && lacked->any()) NSRunLoop::performOnMainThread([told, lacked = *lacked] { told(lacked); });
      },
      std::move(follows));
}

void AccountRecordSaves::waitForSaves() { BackgroundWriter::waitFor(LCObject::dataFilePath()); }
