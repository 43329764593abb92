#pragma once
// The account record's saves (LCObject, vorlix.dat), written behind the game: for what play earns
// and spends, and for the credit of a payment, whose caller is told when it is on the disk. The save reads the
// record as the disk holds it just then and merges what this copy of the game changed into it,
// so a record another copy wrote since (a purchase it credited, Gigawatts it earned) is never
// written over from a stale copy:
//   - credited purchases: the record's, this copy's and the ledger's, each identifier once;
//   - the balance: the record's plus what this copy earned and spent since its last save of the
//     record, less the Gigawatts of the purchases it credited since then that the record had
//     credited already (the same payment credited by two copies pays once), plus those of the
//     purchases in the ledger of credits (CreditLedger: any copy of this release's) or credited
//     by this copy into an earlier save that the record does not list: a copy that wrote its
//     stale view over the record took them out, balance and all;
//   - a record that lists no credits (the list missing or of another kind) cannot tell which
//     purchases its balance was paid: its balance plus this copy's change, every purchase the
//     ledger and this copy know counted as credited, none paid again on its account;
//   - power-plant slots 0-7: bought when either the record or this copy bought them.
// When no other copy wrote, that is this copy's balance. When one did, the copy is told (on the
// main loop) what it lacked.
// A save handed over while an older one waits replaces it (BackgroundWriter), the changes of both
// going with the newer. A save that fails carries its change to the next; a record asking the device to leave it alone
// ("updateDeviceGW") is not written, and the change is dropped: the next start takes the record.
#include <algorithm>
#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class AccountRecordSaves {
 public:
  static constexpr int kRecordSlots = 8;
  // What this copy holds, handed to a save.
  struct Holding {
    int balance = 0;
    // Earned and spent since the last hand-over.
    int change = 0;
    // The purchases credited since the last hand-over: identifier and Gigawatts paid.
    std::vector<std::pair<std::string, int>> newCredits;
    std::vector<std::string> credited;
    // What this copy had learnt of the record's merges when it handed this over (the sum of
    // the `more` it was told).
    int learnt = 0;
    std::array<bool, kRecordSlots> slots{};
    std::vector<std::string> welded, tweeted;
    std::string version, device;
    // Whether the start judged the ledger's entries of its earlier versions: a record made
    // with this holding is marked so (its "ledgerScrambled" and "ledgerChecked").
    bool ledgerJudged = false;
  };
  // What the record held that this copy lacked: Gigawatts to add, and purchases credited.
  struct Lacked {
    int more = 0;
    std::vector<std::string> credited;
    // Slots the record holds bought that this copy did not.
    std::array<bool, kRecordSlots> slots{};
    bool any() const {
      return more != 0 || !credited.empty() || std::find(slots.begin(), slots.end(), true) != slots.end();
    }
  };

  AccountRecordSaves();

  // Hands the save to the BackgroundWriter, written after the waiting saves of the keys it
  // follows (BackgroundWriter::write); `told` runs on the main loop when the record held what
  // this copy lacked. `written`, when given, runs on the writer's thread with whether the record was
  // written with this holding's changes: by this save, or by the newer one that replaced it while
  // it waited; no when the write failed or the record asks the device to leave it alone (the
  // changes then go with a later save, which may never come before the run ends).
  void saveBehind(Holding holding, std::function<void(const Lacked&)> told, std::vector<std::string> follows = {},
                  std::function<void(bool)> written = {});
  // Waits for the saves behind (before the record is deleted or read afresh).
  static void waitForSaves();

  // The merge rule, by itself: the record's balance (none when missing or unreadable) and
  // credited list (none when it lists no credits: unknown), and what this copy hands over.
  // `owed` are the purchases credited into earlier saves (the ledger's, this copy's own); one
  // that would carry the balance past the most a stored balance holds is not paid, and is
  // named in `unpaid` (it stays owed, paid by a later save once it fits).
  static int mergedBalance(std::optional<int> recordBalance, const std::optional<std::vector<std::string>>& recordCredited,
                           int holdingBalance, int change, const std::vector<std::pair<std::string, int>>& newCredits,
                           const std::vector<std::pair<std::string, int>>& owed = {},
                           std::vector<std::string>* unpaid = nullptr);

 private:
  struct Carried;
  // Keeps the holding's change; the number it is handed over as.
  static std::uint64_t handOver(Carried& carried, const Holding& holding);
  // Writes the record with the changes handed over up to `handedAs`; none when it was not written.
  // Tells those waiting for those changes how it went.
  static std::optional<Lacked> write(Carried& carried, const Holding& holding, std::uint64_t handedAs);
  static std::optional<Lacked> writeRecord(Carried& carried, const Holding& holding, std::uint64_t handedAs);
  std::shared_ptr<Carried> carried_;
};
