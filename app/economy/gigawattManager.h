#pragma once
// The one owner of the player's Gigawatts: the balance, every earning and expense, the eleven
// power-plant purchase slots, the 8-letter words already paid and the words of the day welded
// and tweeted. Every change of the balance is saved at once (user defaults and the player's
// account record, LCObject.h) and announced twice: key-value observation of "numWatts" and the
// notification "wattsChanged" with the manager as object.
//
// Start-up (the first instance()): the user defaults are read, then the account record
// overrides the balance (with the purchases credited into it) and slots 0-7 (see
// fetchServerData); a record without a readable balance (or with one no play reaches,
// EconomyValues::balance) keeps the defaults' one. Then the purchases in the ledger of credits
// (CreditLedger; the entries of its earlier versions judged first) that the record does not
// list are credited once: the previous release of the game rewrites the record whole and may
// have taken them out.
// Main thread only, like all game state. The saves of the record and of the ledger are written
// by the background writer, in the order they are handed to it, from what the main thread
// gave each save when it was handed over.
#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <optional>
#include <utility>
#include <vector>

#include "KeyValueObserving.h"
#include "NSObject.h"
#include "Value.h"
#include "economy/AccountRecordSaves.h"
#include "economy/CreditLedger.h"

class foundListData;
class powerPlantView;
class PreferenceSet;

class gigawattManager : public NSObject, public NSKeyValueObservable {
 public:
  // Purchase slots: pairs of upgrade steps, the two bonus markers and the discount.
  enum Slot {
    kSlotEOL1 = 0,
    kSlotEOL2 = 1,
    kSlotGWTile1 = 2,
    kSlotGWTile2 = 3,
    kSlot8ltr1 = 4,
    kSlot8ltr2 = 5,
    kSlotTwitterBonus = 6,
    kSlotFacebookBonus = 7,
    kSlotPUDiscount = 8,
    kSlotGWScoreBonus1 = 9,
    kSlotGWScoreBonus2 = 10,
    kNumSlots = 11
  };

  // The one manager, made (and loaded) on first use.
  static Ref<gigawattManager> instance();
  // Lets the manager go; the next instance() loads a fresh one (tests, and a new container).
  static void end();
  // The manager if one is made; never makes one (for screens torn down at the end of a run).
  static Ref<gigawattManager> existingInstance();

  // Made by instance(), which then runs init: the start-up load needs the finished object.
  gigawattManager();
  ~gigawattManager() override;
  void init();
  std::string className() const override { return "gigawattManager"; }

  // --- Balance ---------------------------------------------------------------------------
  int numWatts() const { return numWatts_; }
  // Plays "EARN_GW.caf" on a rise (even while disabled); unless disabled, stores the balance,
  // hands the record and the defaults to be written behind the game, and posts "wattsChanged".
  // Observers of "numWatts" hear every call.
  void setNumWatts(int n);
  // The balance plus the signed amount; a sum beyond the 32-bit range is clamped.
  void addWatts(int amount);
  // While set, the balance does not change (the opponent's replayed move pays nothing).
  void disableUse(bool disabled) { isDisabled_ = disabled; }
  bool isDisabled() const { return isDisabled_; }
  // Writes the balance, the credited purchases and the two word-of-the-day lists to the user
  // defaults, behind the game.
  void saveDataOnDisk();
  // Told on the writer's thread whether a credit reached the disk: the ledger's entries and the
  // save of the account record, by which the next start judges what was paid
  // (AccountRecordSaves::saveBehind).
  using RecordWritten = std::function<void(bool written)>;
  // Pays a bought pack once per transaction: a transaction already credited (the store hands an
  // unfinished one over again at every start) answers no and pays nothing. The identifier is
  // stored with the balance, in the same writes of the defaults and of the account record, so a
  // run cut off after the credit still knows it at the next start. Paid even while disabled: a
  // replayed move pays nothing, a purchase is not a move. The saves are written behind the game
  // (on a slow disk each takes seconds): first the ledger of credits (CreditLedger), then the
  // record, then the preferences. `whenRecordWritten` is told whether the ledger holds the
  // purchases and the record's save that holds the credit reached the disk, also for a
  // transaction credited already (its ledger entry is written then if an earlier write failed):
  // the store finishes the payment only once both have. An empty identifier pays without being
  // listed.
  bool creditPurchase(const std::string& transactionIdentifier, int gigawatts, RecordWritten whenRecordWritten = {});
  // creditPurchase for several at once, in one save; answers how many were paid.
  int creditPurchases(const std::vector<std::pair<std::string, int>>& purchases,
                      RecordWritten whenRecordWritten = {});
  // Whether the list that judges what the balance was paid was read at start: the record's
  // (the preferences' when the record holds no readable balance or there is none). A record
  // with a balance and no list, or a profile saved before there was one, cannot tell which
  // finished payments it was paid for: every purchase known counts as credited into it.
  bool knowsCreditedPurchases() const { return creditsListed_; }
  const std::vector<std::string>& creditedPurchases() const { return creditedPurchases_; }
  // Lists the purchases as credited without paying them (saved behind the game): for those a
  // balance that cannot say what it was paid is taken to hold.
  void countAsCredited(const std::vector<std::string>& identifiers);

  // --- Earning (each answers the amount paid) ---------------------------------------------
  // tilePay(count) times upgradeGWTile.
  int usedGigawattTiles(int count);
  // What Gigawatt tiles used in one word pay before the upgrade: 2, 10, 20, 50 for 1, 2, 3, 4
  // or more; 0 below 1. The power plant shows the same figures.
  static int tilePay(int count);
  // 30 a toxic tile; 0 still saves and announces.
  int usedToxicTiles(int count);
  // The 8-letter pay times upgrade8ltr, once per word text and score.
  int formed8letterWord(const Ref<foundListData>& word);
  // Pays the follow bonus once; answers whether it had already been earned.
  bool followingOnTwitter();
  // Pays the like bonus once.
  void likeFacebook();
  // The one-time 2000 after an update from 1.0: straight into the balance, nothing saved.
  void upgradeWatts();

  // --- Flags and lists ---------------------------------------------------------------------
  bool usedGigawattTileThisTurn() const { return usedGigawattTileThisTurn_; }
  void setUsedGigawattTileThisTurn(bool used) { usedGigawattTileThisTurn_ = used; }
  const std::vector<std::string>& wordsOfTheDayWelded() const { return wordsOfTheDayWelded_; }
  void setWordsOfTheDayWelded(std::vector<std::string> words) { wordsOfTheDayWelded_ = std::move(words); }
  const std::vector<std::string>& wordsOfTheDayTweeted() const { return wordsOfTheDayTweeted_; }
  void setWordsOfTheDayTweeted(std::vector<std::string> words) { wordsOfTheDayTweeted_ = std::move(words); }
  // Append and save; callers ask first whether the word is already listed.
  void addWeldedWordOfTheDay(const std::string& word);
  void addTweetedWeldedWordOfTheDay(const std::string& word);
  const std::vector<Ref<foundListData>>& found8ltrWords() const { return paid8ltrWords(); }
  void updateGameData() {}

  // --- Power-plant purchases ---------------------------------------------------------------
  // 1 nothing bought, 2 one step of the pair, 4 both.
  int upgradeEOL() const { return pairMultiplier(kSlotEOL1, kSlotEOL2); }
  int upgradeGWTile() const { return pairMultiplier(kSlotGWTile1, kSlotGWTile2); }
  int upgrade8ltr() const { return pairMultiplier(kSlot8ltr1, kSlot8ltr2); }
  int upgradeGWScoreBonus() const { return pairMultiplier(kSlotGWScoreBonus1, kSlotGWScoreBonus2); }
  int upgradePUDiscount() const { return isSet(kSlotPUDiscount) ? 1 : 0; }
  bool hasTwitterBonus() const { return isSet(kSlotTwitterBonus); }
  bool isSet(int slot) const { return slot >= 0 && slot < kNumSlots && powerPlantPurchases_[slot] != 0; }
  const std::array<std::uint8_t, kNumSlots>& powerPlantPurchases() const { return powerPlantPurchases_; }

  // Buys an upgrade slot with Gigawatts: yes when bought. A slot out of range, already bought or
  // a bonus marker answers no silently; a short balance shows "alert_noGW_PP" and answers no.
  bool powerPlantPurchase(int slot);
  // The 11 slot bytes under "powerPlantPurchases", written behind the game.
  void saveState();
  // Copies the stored bytes (at most 11) over the slots.
  void loadState();
  void resetState() { powerPlantPurchases_.fill(0); }
  // The two-player power-up's price (ids 0-4), halved by the discount; 0 for any other id.
  int getPowerupPrice(int powerup) const;

  // --- Account record ----------------------------------------------------------------------
  bool isMigrated() const { return true; }
  bool migrateFromUDIDtoUUIDWithPostMigration(const std::function<void()>& postMigration);
  // The start-up load: user defaults, then the record's values where it wins.
  void fetchServerData();
  // Hands the balance, slots 0-7 and the two lists to be written into the record (made when
  // missing) behind the game, merged with what the record holds then (AccountRecordSaves),
  // unless the record asks the device to leave it alone ("updateDeviceGW").
  void saveDataOnServer();
  void updateServerIfNecessary() { saveDataOnServer(); }
  // Deletes this device's record; memory and defaults keep their values.
  void deleteAllServerData();

  // --- Screens -----------------------------------------------------------------------------
  // The power plant on tab 1, 2 (upgrade), 3 (shop) or 4; over a game it slides in when
  // animated, otherwise it covers the window at once.
  void showPowerPlant() { showPowerPlantWithTag(1); }
  void showPowerPlantWithTag(int tab) { showPowerPlantWithTag_animate(tab, true); }
  void showPowerPlantWithTag_animate(int tab, bool animate);
  // The end of the power plant's slide: its landing sound, and the game is busy.
  void stoppedOpen();
  const Ref<powerPlantView>& ppView() const { return ppView_; }

  // The in-app store. The block is kept (storedBlock), never run: the menu redraws its balance
  // on "wattsChanged".
  void showStore() { showStore(nullptr); }
  void showStore(std::function<void()> block);
  const std::function<void()>& storedBlock() const { return storedBlock_; }
  void setStoredBlock(std::function<void()> block) { storedBlock_ = std::move(block); }

  // The store front's delegate call; nothing sends it.
  void productPurchased(const std::string&) {}

  // The tuning set the economy reads: the settings object's, or the normal game's built-in set
  // before there is one.
  static const PreferenceSet& tuning();

 private:
  int pairMultiplier(int first, int second) const {
    return (isSet(first) ? 2 : 1) * (isSet(second) ? 2 : 1);
  }
  int slotPrice(int slot) const;
  void saveFound8ltrWords();
  void setNumWatts(int n, RecordWritten whenRecordWritten);
  // `afterPreferences`: a spend, whose goods the preferences handed over before it hold; the
  // record is written after their newest state, however late it is handed over.
  void saveRecord(bool afterPreferences = false, RecordWritten whenWritten = {});
  // What this copy hands to the record's save; it counts as saved from then on.
  AccountRecordSaves::Holding holding();
  // What the record held that this copy lacked (another copy saved it).
  void take(const AccountRecordSaves::Lacked& lacked);
  // The paid 8-letter words, read from the user defaults when first asked for after a load. A
  // long-played profile holds thousands, and a start that reads them all at once took most of
  // its time doing so (StartUpBench); only a formed 8-letter word needs them. The rule that
  // keeps this true: "found8ltrWords" is written by this manager alone (saveFound8ltrWords),
  // so the defaults hold what the list would.
  std::vector<Ref<foundListData>>& paid8ltrWords() const;
  void setSlotsFromData(const Data& bytes);
  // Marks bought the slots kept only in the preferences (8-10) that they hold bought.
  void loadBoughtSlots();
  // The record's values that win over the defaults.
  void takeRecord(const Value& record, bool defaultsHadWelded, bool defaultsHadTweeted);
  // Appends to the credited list the identifiers it lacks.
  void listCredited(const std::vector<std::string>& identifiers);
  // The ledger's purchases listed as credited, unpaid (a judge that cannot say what it was paid).
  void countLedgerAsCredited();
  // The ledger's purchases the judging list lacks, credited once (CreditLedger).
  void creditLedgerTheRecordLacks();

  int numWatts_ = 0;
  std::array<std::uint8_t, kNumSlots> powerPlantPurchases_ = {};
  mutable std::optional<std::vector<Ref<foundListData>>> found8ltrWords_;
  std::vector<std::string> wordsOfTheDayWelded_;
  std::vector<std::string> wordsOfTheDayTweeted_;
  // The store transactions already paid, oldest first.
  std::vector<std::string> creditedPurchases_;
  bool usedGigawattTileThisTurn_ = false;
  // The balance as last handed to the record's save (or read from the record): what this copy
  // earned and spent since is the difference.
  int savedBalance_ = 0;
  // The purchases credited since the last hand-over, with the Gigawatts each paid.
  std::vector<std::pair<std::string, int>> creditsSinceSave_;
  bool creditsListed_ = false;
  // The sum of what the record's saves told this copy it lacked.
  int learntFromRecord_ = 0;
  AccountRecordSaves recordSaves_;
  // The names the ledger's entries of this profile carry, as the start read them.
  CreditLedger::Profile ledgerProfile_;
  // Whether the start judged the ledger's entries of its earlier versions.
  bool ledgerJudged_ = false;
  bool isDisabled_ = false;

  Ref<powerPlantView> ppView_;
  unsigned openSoundRef_ = 0;
  std::function<void()> storedBlock_;
};
