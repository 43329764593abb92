#include "economy/gigawattManager.h"

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <thread>

#include "NSBundle.h"
#include "NSKeyedArchiver.h"
#include "NSKeyedUnarchiver.h"
#include "NSLog.h"
#include "NSNotificationCenter.h"
#include "NSUserDefaults.h"
#include "UIAlertView.h"
#include "UIApplication.h"
#include "UIViewController.h"
#include "UIWindow.h"
#include "economy/AccountRecordKeys.h"
#include "economy/CreditLedger.h"
#include "economy/EconomyHost.h"
#include "economy/EconomyPanels.h"
#include "economy/EconomySound.h"
#include "economy/powerPlantView.h"
#include "economy/EconomyValues.h"
#include "economy/storeManager.h"
#include "model/LCObject.h"
#include "model/LCQuery.h"
#include "model/PreferenceSet.h"
#include "model/ResourceManager.h"
#include "model/foundListData.h"
#include "common/UIDeviceHardware.h"
#include "common/Localization.h"

namespace {
// The lock is made first so that it outlives the manager at the end of the process.
std::mutex gInstanceLock;
// Told when the manager has been set up.
std::condition_variable gInstanceSetUp;
Ref<gigawattManager> gInstance;
// The thread setting the manager up, while it does.
std::thread::id gInstanceMaker;

constexpr const char* kWattsChanged = "wattsChanged";
constexpr const char* kDefaultGigawatts = "gigawatts";
constexpr const char* kDefaultWelded = "vuro_of_day";
constexpr const char* kDefaultTweeted = "vuro_of_days_tweeted";
constexpr const char* kDefaultFound8 = "found8ltrWords";
constexpr const char* kDefaultPurchases = "powerPlantPurchases";
constexpr const char* kDefaultLastLevel = "lastLevelPlayed";
constexpr const char* kDefaultCredited = "creditedPurchases";

// What Gigawatt tiles in one word pay, by their number (4 or more pay the last).
constexpr int kTilePay[] = {2, 10, 20, 50};
constexpr int kToxicTilePay = 30;
constexpr int kUpgradeBonus = 2000;
// The power plant's slide over a game.
constexpr double kSlideSeconds = 0.5;
constexpr int kEaseOut = 2;

// Each slot's price in the tuning set; the bonus markers have none.
constexpr int PreferenceSet::*kSlotPrices[gigawattManager::kNumSlots] = {
    &PreferenceSet::gigawattCostUpgradeEOLBonus,      &PreferenceSet::gigawattCostUpgradeEOLBonus,
    &PreferenceSet::gigawattCostUpgradeTiles1,        &PreferenceSet::gigawattCostUpgradeTiles2,
    &PreferenceSet::gigawattCostUpgrade8letterWord1,  &PreferenceSet::gigawattCostUpgrade8letterWord2,
    nullptr,                                          nullptr,
    &PreferenceSet::gigawattCostUpgradePUDiscount,    &PreferenceSet::gigawattCostUpgradeGWScoreBonus1,
    &PreferenceSet::gigawattCostUpgradeGWScoreBonus2};

// The two-player power-ups' prices by id (0-4); the skip (5) earns instead.
constexpr int PreferenceSet::*kPowerupPrices[] = {
    &PreferenceSet::gigawattcost_swappower, &PreferenceSet::gigawattcost_specialpower,
    &PreferenceSet::gigawattcost_wrenchpower, &PreferenceSet::gigawattcost_minepower,
    &PreferenceSet::gigawattcost_toxicpower};

Ref<LCQuery> recordQuery() {
  auto query = LCQuery::queryWithClassName(recordkeys::kClass);
  query->whereKey_equalTo(recordkeys::kDevice, Value(UIDeviceHardware::uniqueDeviceIdentifierUUID()));
  return query;
}

Ref<LCObject> firstRecord(const Array& objects) {
  return objects.empty() ? nullptr : objects.front().objectAs<LCObject>();
}

// Marks bought in `into` every slot past the record's that `from` holds as bought: the later
// slots live in the preferences alone, so a copy's older view of them is merged, never written
// over what another copy bought.
template <class Slots>
void takeLaterSlots(const Data& from, Slots& into) {
  for (std::size_t i = AccountRecordSaves::kRecordSlots; i < from.size() && i < into.size(); ++i)
    if (from[i] != 0) into[i] = 1;
}
}  // namespace

Ref<gigawattManager> gigawattManager::instance() {
  std::unique_lock lock(gInstanceLock);
  // Setting up tells what the account record holds (wattsChanged), and a screen that hears it
  // asks for the manager again on the same thread: it gets the manager being set up, as the
  // lock held over the set-up would have it wait for itself. Another thread waits for the end.
  gInstanceSetUp.wait(lock, [] {
    return gInstanceMaker == std::thread::id() || gInstanceMaker == std::this_thread::get_id();
  });
  if (gInstance) return gInstance;
  const Ref<gigawattManager> made = gInstance = std::make_shared<gigawattManager>();
  gInstanceMaker = std::this_thread::get_id();
  lock.unlock();
  made->init();
  lock.lock();
  gInstanceMaker = std::thread::id();
  gInstanceSetUp.notify_all();
  return made;
}

Ref<gigawattManager> gigawattManager::existingInstance() {
  std::lock_guard lock(gInstanceLock);
  // At the end of the process the holder itself destroys the manager, its count already 0; the
  // power plant it holds asks for it as it goes, and a copy handed out then would destroy the
  // manager a second time.
  return gInstance.use_count() > 0 ? gInstance : nullptr;
}

void gigawattManager::end() {
  Ref<gigawattManager> ending;
  {
    std::lock_guard lock(gInstanceLock);
    ending = std::move(gInstance);
  }
  // Released outside the lock: the screens it holds ask for the manager as they go.
}

void gigawattManager::init() {
  numWatts_ =
      EconomyValues::balance(NSUserDefaults::standardUserDefaults()->objectForKey(kDefaultGigawatts)).value_or(0);
  migrateFromUDIDtoUUIDWithPostMigration([this] { fetchServerData(); });
}

gigawattManager::gigawattManager() = default;
gigawattManager::~gigawattManager() = default;

const PreferenceSet& gigawattManager::tuning() {
  if (g_ResManager) return g_ResManager->tuning;
  static const PreferenceSet normal = PreferenceSet::builtIn(4);
  return normal;
}

// --- Balance ---------------------------------------------------------------------------------

void gigawattManager::setNumWatts(int n) { setNumWatts(n, {}); }

void gigawattManager::setNumWatts(int n, RecordWritten whenRecordWritten) {
  const int old = numWatts_;
  if (n > old) EconomySound::play("EARN_GW.caf");
  if (!isDisabled_) {
    numWatts_ = n;
    // The start takes the balance from the record, so the file written first decides which side
    // a kill between the two writes falls on. An earning goes to the record first (kept with the
    // move the preferences do not yet hold: played again, it pays again); a spend goes after the
    // preferences, which hold its goods (a refill's swaps, the wrench, a slot): never paid for
    // and lost.
    if (n < old) saveDataOnDisk();
    saveRecord(n < old, std::move(whenRecordWritten));
    if (n >= old) saveDataOnDisk();
  }
  notifyObserversForKey("numWatts", old, numWatts_);
  if (!isDisabled_)
    NSNotificationCenter::defaultCenter().postNotificationName_object(kWattsChanged, Value(shared_from_this()));
}

void gigawattManager::addWatts(int amount) {
  // What play earns stops at the most a stored balance holds: past it the next start would take
  // the balance as written by hand and start over from the preferences' or 2,000. (Only a balance
  // set within the run stands above it; its sums clamp to 32 bits.)
  int sum = EconomyValues::clampedSum(numWatts_, amount);
  if (numWatts_ <= EconomyValues::kMaximumBalance && sum > EconomyValues::kMaximumBalance)
    sum = EconomyValues::kMaximumBalance;
  setNumWatts(sum);
}

void gigawattManager::saveDataOnDisk() {
  auto& d = *NSUserDefaults::standardUserDefaults();
  d.setInteger_forKey(numWatts_, kDefaultGigawatts);
  d.setObject_forKey(EconomyValues::arrayOf(wordsOfTheDayWelded_), kDefaultWelded);
  d.setObject_forKey(EconomyValues::arrayOf(wordsOfTheDayTweeted_), kDefaultTweeted);
  d.setObject_forKey(EconomyValues::arrayOf(creditedPurchases_), kDefaultCredited);
  d.synchronizeBehind();
}

bool gigawattManager::creditPurchase(const std::string& transactionIdentifier, int gigawatts,
                                     RecordWritten whenRecordWritten) {
  return creditPurchases({{transactionIdentifier, gigawatts}}, std::move(whenRecordWritten)) == 1;
}

int gigawattManager::creditPurchases(const std::vector<std::pair<std::string, int>>& purchases,
                                     RecordWritten whenRecordWritten) {
  std::int64_t gigawatts = 0;
  int paid = 0;
  std::vector<std::string> waiting;
  for (const auto& [identifier, amount] : purchases) {
    if (!identifier.empty()) {
      if (std::find(creditedPurchases_.begin(), creditedPurchases_.end(), identifier) != creditedPurchases_.end())
        continue;
      // Paid past the most a stored balance holds, the next start would take the balance as
      // written by hand, and the purchase would go with it. It stays owed instead, unlisted: its
      // payment unfinished (handed over again at the next start) or its ledger entry unpaid,
      // credited at a start once the balance has room. The store sells no pack that does not
      // fit; this is one paid while play or another copy raised the balance.
      if (amount > 0 && numWatts_ + gigawatts + amount > EconomyValues::kMaximumBalance) {
        NSLog("The purchase %@ of %d Gigawatts would carry the balance of %d past %d: it is credited once it fits",
              identifier, amount, numWatts_, EconomyValues::kMaximumBalance);
        waiting.push_back(identifier);
        continue;
      }
      creditedPurchases_.push_back(identifier);
      creditsSinceSave_.emplace_back(identifier, amount);
    }
    gigawatts += amount;
    ++paid;
  }
  // A purchase left owed is not on the disk: its payment stays unfinished.
  if (!waiting.empty() && whenRecordWritten)
    whenRecordWritten = [told = std::move(whenRecordWritten)](bool) { told(false); };
  if (paid == 0 && !whenRecordWritten) return 0;
  // In the ledger before the record: a purchase the ledger holds and the record lacks is
  // credited at the next start or merge, whoever wrote the record last. Its entries are handed
  // to the writer before the record's save, so they reach the disk first; with them go the
  // credits not yet handed to a record's save, and those of this call credited already (an
  // earlier run's entry may have failed: the ledger writes only what it lacks).
  std::vector<CreditLedger::Credit> entries = creditsSinceSave_;
  for (const auto& purchase : purchases)
    if (!purchase.first.empty() &&
        std::find(waiting.begin(), waiting.end(), purchase.first) == waiting.end() &&
        std::none_of(entries.begin(), entries.end(), [&](const auto& entry) { return entry.first == purchase.first; }))
      entries.push_back(purchase);
  RecordWritten bothWritten;
  if (!entries.empty()) {
    // Set on the writer's thread before the record's save that reads it.
    const auto inLedger = std::make_shared<std::atomic<bool>>(false);
    CreditLedger::addBehind(std::move(entries), ledgerProfile_.name,
                            [inLedger](bool written) { inLedger->store(written); });
    // A credit whose ledger entry failed leaves the payment unfinished, as a failed record does.
    if (whenRecordWritten)
      bothWritten = [inLedger, told = std::move(whenRecordWritten)](bool recordWritten) {
        told(recordWritten && inLedger->load());
      };
  } else {
    bothWritten = std::move(whenRecordWritten);
  }
  if (paid > 0) {
    const bool wasDisabled = isDisabled_;
    isDisabled_ = false;
    setNumWatts(EconomyValues::clampedSum(numWatts_, gigawatts), std::move(bothWritten));
    isDisabled_ = wasDisabled;
  } else {
    // Credited by an earlier run or save: told by a save of the record, which lists it.
    saveRecord(false, std::move(bothWritten));
  }
  return paid;
}

// --- Earning ---------------------------------------------------------------------------------

int gigawattManager::tilePay(int count) {
  return count < 1 ? 0 : kTilePay[std::min<int>(count, std::size(kTilePay)) - 1];
}

int gigawattManager::usedGigawattTiles(int count) {
  if (count < 1) return 0;
  const int amount = tilePay(count) * upgradeGWTile();
  addWatts(amount);
  return amount;
}

int gigawattManager::usedToxicTiles(int count) {
  const int amount = EconomyValues::clampedSum(0, std::int64_t{kToxicTilePay} * count);
  addWatts(amount);
  return amount;
}

int gigawattManager::formed8letterWord(const Ref<foundListData>& word) {
  if (!word) return 0;
  if (!isDisabled_) {
    auto& paidWords = paid8ltrWords();
    for (const auto& paid : paidWords)
      if (paid && paid->asString() == word->asString() && paid->wordScore == word->wordScore) return 0;
    paidWords.push_back(word);
    // Written with the pay's save just below, after the record: a kill between the two leaves the
    // word unpaid in the list, never paid in the list and missing from the balance.
    saveFound8ltrWords();
  }
  const int amount = EconomyValues::clampedSum(0, std::int64_t{tuning().gigawattPay8letterWord} * upgrade8ltr());
  addWatts(amount);
  return amount;
}

std::vector<Ref<foundListData>>& gigawattManager::paid8ltrWords() const {
  if (found8ltrWords_) return *found8ltrWords_;
  auto& words = found8ltrWords_.emplace();
  if (const auto archive = NSUserDefaults::standardUserDefaults()->dataForKey(kDefaultFound8)) {
    std::string why;
    const Value list = NSKeyedUnarchiver::unarchiveObjectWithData(*archive, &why);
    if (!list.isArray() && !why.empty()) NSLog("The paid 8-letter words could not be read (%@)", why);
    for (const Value& entry : list.array())
      if (auto word = entry.objectAs<foundListData>()) words.push_back(word);
  }
  return words;
}

void gigawattManager::saveFound8ltrWords() {
  Array list;
  for (const auto& word : paid8ltrWords()) list.emplace_back(word);
  NSUserDefaults::standardUserDefaults()->setObject_forKey(
      Value(NSKeyedArchiver::archivedDataWithRootObject(Value(std::move(list)))), kDefaultFound8);
}

bool gigawattManager::followingOnTwitter() {
  if (isSet(kSlotTwitterBonus)) return true;
  powerPlantPurchases_[kSlotTwitterBonus] = 1;
  saveState();
  addWatts(tuning().gigawattPayFollowTwitter);
  return false;
}

void gigawattManager::likeFacebook() {
  if (isSet(kSlotFacebookBonus)) return;
  powerPlantPurchases_[kSlotFacebookBonus] = 1;
  saveState();
  addWatts(tuning().gigawattPayLikeFacebook);
}

void gigawattManager::upgradeWatts() {
  if (!g_ResManager || !g_ResManager->needsWattsUpgrade) return;
  numWatts_ = EconomyValues::clampedSum(numWatts_, kUpgradeBonus);
  g_ResManager->needsWattsUpgrade = false;
}

// --- Flags and lists -------------------------------------------------------------------------

void gigawattManager::addWeldedWordOfTheDay(const std::string& word) {
  wordsOfTheDayWelded_.push_back(word);
  saveDataOnDisk();
}

void gigawattManager::addTweetedWeldedWordOfTheDay(const std::string& word) {
  wordsOfTheDayTweeted_.push_back(word);
  saveDataOnDisk();
}

// --- Power-plant purchases -------------------------------------------------------------------

int gigawattManager::slotPrice(int slot) const { return tuning().*kSlotPrices[slot]; }

bool gigawattManager::powerPlantPurchase(int slot) {
  if (slot < 0 || slot >= kNumSlots || isSet(slot)) return false;
  if (!kSlotPrices[slot]) return false;
  const int price = slotPrice(slot);
  if (price <= numWatts_) {
    powerPlantPurchases_[slot] = 1;
    saveState();
    addWatts(-price);
    saveDataOnServer();
    return true;
  }
  const std::string message = tableText("alert_noGW_PP");
  UIAlertView::create("", message, nullptr, "OK", {})->show();
  return false;
}

void gigawattManager::saveState() {
  // A slot kept only here that another copy bought stays bought: this copy's view may be older
  // than the file's. Taken in if these preferences hold it already, merged if the file holds it
  // when written. Slots 0-7 merge in the record's save.
  loadBoughtSlots();
  const Ref<NSUserDefaults> defaults = NSUserDefaults::standardUserDefaults();
  defaults->mergeKeyWith(kDefaultPurchases, [](const Value& theirs, const Value& ours) {
    // What the file holds of another kind bought nothing.
    Data kept = ours.data();
    takeLaterSlots(theirs.data(), kept);
    return Value(std::move(kept));
  });
  defaults->setObject_forKey(Value(Data(powerPlantPurchases_.begin(), powerPlantPurchases_.end())), kDefaultPurchases);
  defaults->synchronizeBehind();
}

void gigawattManager::setSlotsFromData(const Data& bytes) {
  for (std::size_t i = 0; i < bytes.size() && i < powerPlantPurchases_.size(); ++i)
    powerPlantPurchases_[i] = bytes[i];
}

void gigawattManager::loadBoughtSlots() {
  if (const auto bytes = NSUserDefaults::standardUserDefaults()->dataForKey(kDefaultPurchases))
    takeLaterSlots(*bytes, powerPlantPurchases_);
}

void gigawattManager::loadState() {
  if (const auto bytes = NSUserDefaults::standardUserDefaults()->dataForKey(kDefaultPurchases))
    setSlotsFromData(*bytes);
}

int gigawattManager::getPowerupPrice(int powerup) const {
  if (powerup < 0 || powerup >= static_cast<int>(std::size(kPowerupPrices))) return 0;
  const int price = tuning().*kPowerupPrices[powerup];
  return upgradePUDiscount() == 1 ? static_cast<int>(price * 0.5) : price;
}

// --- Account record --------------------------------------------------------------------------

bool gigawattManager::migrateFromUDIDtoUUIDWithPostMigration(const std::function<void()>& postMigration) {
  if (postMigration) postMigration();
  return true;
}

void gigawattManager::fetchServerData() {
  // The record is read as the saves handed over before leave it.
  AccountRecordSaves::waitForSaves();
  loadState();

  found8ltrWords_.reset();

  numWatts_ = EconomyValues::balance(NSUserDefaults::standardUserDefaults()->objectForKey(kDefaultGigawatts))
                  .value_or(tuning().startingWatts);

  const auto welded = EconomyValues::stringList(NSUserDefaults::standardUserDefaults()->objectForKey(kDefaultWelded));
  wordsOfTheDayWelded_ = welded.value_or(std::vector<std::string>{});
  const auto tweeted = EconomyValues::stringList(NSUserDefaults::standardUserDefaults()->objectForKey(kDefaultTweeted));
  wordsOfTheDayTweeted_ = tweeted.value_or(std::vector<std::string>{});
  const auto defaultsCredited =
      EconomyValues::stringList(NSUserDefaults::standardUserDefaults()->objectForKey(kDefaultCredited));
  creditedPurchases_ = defaultsCredited.value_or(std::vector<std::string>{});
  creditsListed_ = defaultsCredited.has_value();
  // What a record made by this copy starts from; the record's own balance when it has one.
  savedBalance_ = numWatts_;
  creditsSinceSave_.clear();
  ledgerProfile_ = {UIDeviceHardware::uniqueDeviceIdentifierUUID(), {}};
  ledgerJudged_ = false;

  if (!isMigrated()) return;
  const bool hadWelded = welded.has_value();
  const bool hadTweeted = tweeted.has_value();
  // The local store answers at once; a store that answered later would find the manager gone.
  const std::weak_ptr<NSObject> weak = weak_from_this();
  recordQuery()->findObjectsInBackgroundWithBlock([this, weak, hadWelded, hadTweeted](const Array& objects,
                                                                                      const Value& error) {
    if (weak.expired() || !error.isNull()) return;
    const Ref<LCObject> record = firstRecord(objects);
    if (!record) {
      // No record tells whether the ledger's earlier entries were taken: they are, as where the
      // record is left as a release that wrote them left it. The record is made from the
      // preferences, which judge the ledger as the record would, and marked as it is made.
      ledgerJudged_ = CreditLedger::takeEarlierEntries(ledgerProfile_, [](auto, const std::string&) { return true; });
      if (!creditsListed_) countLedgerAsCredited();
      saveDataOnServer();
      creditLedgerTheRecordLacks();
      return;
    }
    takeRecord(Value(record), hadWelded, hadTweeted);
  });
}

void gigawattManager::takeRecord(const Value& recordValue, bool defaultsHadWelded, bool defaultsHadTweeted) {
  const auto record = recordValue.objectAs<LCObject>();
  if (const auto list = EconomyValues::stringList(record->objectForKey(recordkeys::kWelded)); list && !defaultsHadWelded) {
    wordsOfTheDayWelded_ = *list;
    saveDataOnDisk();
  }
  if (const auto list = EconomyValues::stringList(record->objectForKey(recordkeys::kTweeted)); list && !defaultsHadTweeted) {
    wordsOfTheDayTweeted_ = *list;
    saveDataOnDisk();
  }
  const bool updateSFL = record->objectForKey(recordkeys::kUpdateSFL).boolValue();
  // The entries of the ledger's earlier versions (plain, then scrambled without profile and
  // check) are taken at the first start that finds them, which the record then says; after it,
  // only those of the purchases the record lists (a release writing them ran between), which
  // it paid already. Any other was written by hand, or damaged into another purchase. A record
  // that lists no credits pays none of them.
  if (const Value device = record->objectForKey(recordkeys::kDevice); device.isString())
    ledgerProfile_.recordName = device.string();
  const bool ledgerScrambled = record->objectForKey(recordkeys::kLedgerScrambled).boolValue();
  const bool ledgerChecked = record->objectForKey(recordkeys::kLedgerChecked).boolValue();
  const auto recordCredited = EconomyValues::stringList(record->objectForKey(recordkeys::kCredited));
  ledgerJudged_ = CreditLedger::takeEarlierEntries(
      ledgerProfile_, [&](CreditLedger::Earlier version, const std::string& identifier) {
        return !(version == CreditLedger::Earlier::Plain ? ledgerScrambled : ledgerChecked) || !recordCredited ||
               std::find(recordCredited->begin(), recordCredited->end(), identifier) != recordCredited->end();
      });
  if (ledgerJudged_) {
    record->setObject_forKey(Value(true), recordkeys::kLedgerScrambled);
    record->setObject_forKey(Value(true), recordkeys::kLedgerChecked);
  }
  // The balance and the purchases credited into it come from one place, so that a purchase is
  // neither paid twice nor lost. A record whose balance is missing or unreadable is damaged:
  // the balance of the defaults stays, and the record is mended with it. The preferences' list,
  // read before, stays as the witness of what was paid where the record cannot say.
  if (const auto balance = EconomyValues::balance(record->objectForKey(recordkeys::kGigawatts))) {
    numWatts_ = *balance;
    savedBalance_ = *balance;
    if (const auto credited = EconomyValues::stringList(record->objectForKey(recordkeys::kCredited))) {
      creditedPurchases_ = *credited;
      creditsListed_ = true;
    } else {
      // A balance without a list is no record of "nothing credited": it cannot tell which
      // purchases it was paid. The preferences' and the ledger's count as credited into it, none
      // is paid again, and the record is mended with them so that the next start judges alike.
      NSLog("The account record lists no credited purchases: those the preferences and the ledger name count as "
            "paid into its balance of %d",
            *balance);
      creditsListed_ = false;
      countLedgerAsCredited();
      record->setObject_forKey(EconomyValues::arrayOf(creditedPurchases_), recordkeys::kCredited);
    }
  } else {
    NSLog("The account record holds no readable balance; the balance of %d in the preferences is kept", numWatts_);
    savedBalance_ = numWatts_;
    if (!creditsListed_) countLedgerAsCredited();
    record->setObject_forKey(Value(numWatts_), recordkeys::kGigawatts);
    record->setObject_forKey(EconomyValues::arrayOf(creditedPurchases_), recordkeys::kCredited);
  }
  upgradeWatts();
  saveDataOnDisk();
  NSNotificationCenter::defaultCenter().postNotificationName_object(kWattsChanged, Value(shared_from_this()));

  for (int slot = 0; slot < static_cast<int>(std::size(recordkeys::kSlotKeys)); ++slot)
    powerPlantPurchases_[slot] = record->objectForKey(recordkeys::kSlotKeys[slot]).boolValue() ? 1 : 0;
  saveState();

  if (updateSFL) {
    NSUserDefaults::standardUserDefaults()->setInteger_forKey(
        EconomyValues::number(record->objectForKey(recordkeys::kStartLevel)).value_or(0), kDefaultLastLevel);
    // At start, not in play, and before the record's flag is cleared just below (that save is
    // made at once): a kill between the two must not lose the level the record asked for.
    NSUserDefaults::standardUserDefaults()->synchronize();
    record->setObject_forKey(Value(false), recordkeys::kUpdateSFL);
  }
  record->setObject_forKey(Value(false), recordkeys::kUpdateGW);
  record->saveInBackgroundWithBlock(nullptr);
  // After the record read at start is written back: the credits merge into the record as it is.
  creditLedgerTheRecordLacks();
}

void gigawattManager::countLedgerAsCredited() {
  std::vector<std::string> identifiers;
  for (const auto& credit : CreditLedger::credits(ledgerProfile_)) identifiers.push_back(credit.first);
  listCredited(identifiers);
}

void gigawattManager::listCredited(const std::vector<std::string>& identifiers) {
  for (const std::string& identifier : identifiers)
    if (!identifier.empty() &&
        std::find(creditedPurchases_.begin(), creditedPurchases_.end(), identifier) == creditedPurchases_.end())
      creditedPurchases_.push_back(identifier);
}

void gigawattManager::countAsCredited(const std::vector<std::string>& identifiers) {
  const std::size_t listed = creditedPurchases_.size();
  listCredited(identifiers);
  if (creditedPurchases_.size() == listed) return;
  saveDataOnDisk();
  saveDataOnServer();
}

void gigawattManager::creditLedgerTheRecordLacks() {
  if (!creditsListed_) return;
  std::vector<std::pair<std::string, int>> lacking;
  for (const auto& credit : CreditLedger::credits(ledgerProfile_))
    if (std::find(creditedPurchases_.begin(), creditedPurchases_.end(), credit.first) == creditedPurchases_.end()) {
      NSLog("The purchase %@ is in the ledger but the account record does not list it: it is credited again",
            credit.first);
      lacking.push_back(credit);
    }
  if (!lacking.empty()) creditPurchases(lacking);
}

void gigawattManager::saveDataOnServer() { saveRecord(); }

AccountRecordSaves::Holding gigawattManager::holding() {
  AccountRecordSaves::Holding h;
  h.balance = numWatts_;
  h.change = EconomyValues::clampedSum(numWatts_, -std::int64_t{savedBalance_});
  savedBalance_ = numWatts_;
  h.newCredits = std::exchange(creditsSinceSave_, {});
  h.credited = creditedPurchases_;
  h.learnt = learntFromRecord_;
  for (int slot = 0; slot < AccountRecordSaves::kRecordSlots; ++slot) h.slots[slot] = isSet(slot);
  h.welded = wordsOfTheDayWelded_;
  h.tweeted = wordsOfTheDayTweeted_;
  h.version = NSBundle::mainBundle()->objectForInfoDictionaryKey("CFBundleVersion").stringValue();
  h.device = UIDeviceHardware::uniqueDeviceIdentifierUUID();
  h.ledgerJudged = ledgerJudged_;
  return h;
}

void gigawattManager::saveRecord(bool afterPreferences, RecordWritten whenWritten) {
  if (!isMigrated()) return;
  const std::weak_ptr<NSObject> weak = weak_from_this();
  std::vector<std::string> follows;
  if (afterPreferences) follows.push_back(NSUserDefaults::standardUserDefaults()->writerKey());
  recordSaves_.saveBehind(
      holding(),
      [weak](const AccountRecordSaves::Lacked& lacked) {
        if (const auto self = std::static_pointer_cast<gigawattManager>(weak.lock())) self->take(lacked);
      },
      std::move(follows), std::move(whenWritten));
}

void gigawattManager::take(const AccountRecordSaves::Lacked& lacked) {
  NSLog("The account record held what another copy of the game saved: %d Gigawatts and %d purchases more",
        lacked.more, static_cast<int>(lacked.credited.size()));
  bool slotsBought = false;
  for (int slot = 0; slot < AccountRecordSaves::kRecordSlots; ++slot)
    if (lacked.slots[slot] && !isSet(slot)) {
      powerPlantPurchases_[slot] = 1;
      slotsBought = true;
    }
  if (slotsBought) saveState();
  learntFromRecord_ += lacked.more;
  // The record holds it already: this copy's own change since stays what it was.
  numWatts_ = EconomyValues::clampedSum(numWatts_, lacked.more);
  savedBalance_ = EconomyValues::clampedSum(savedBalance_, lacked.more);
  for (const std::string& identifier : lacked.credited)
    if (std::find(creditedPurchases_.begin(), creditedPurchases_.end(), identifier) == creditedPurchases_.end())
      creditedPurchases_.push_back(identifier);
  saveDataOnDisk();
  NSNotificationCenter::defaultCenter().postNotificationName_object(kWattsChanged, Value(shared_from_this()));
}

void gigawattManager::deleteAllServerData() {
  if (!isMigrated()) return;
  recordQuery()->findObjectsInBackgroundWithBlock([](const Array& objects, const Value& error) {
    if (!error.isNull()) return;
    for (const Value& found : objects)
      if (const auto record = found.objectAs<LCObject>()) record->deleteInBackground();
  });
}

// --- Screens ---------------------------------------------------------------------------------

void gigawattManager::showPowerPlantWithTag_animate(int tab, bool animate) {
  ppView_.reset();
  const Ref<UIView> host = EconomyPanels::windowHost();
  ppView_ = powerPlantView::create();
  EconomyHost& game = EconomyHost::current();
  if (game.hasGame()) {
    ppView_->setShowAsPanel(true);
    const Ref<UIView> screen = ppView_->view();
    const CGSize size = screen->frame().size;
    if (const auto panelView = game.panelView()) panelView->addSubview(screen);
    if (animate) {
      screen->setFrame(CGRectMake(0, -size.height, size.width, size.height));
      UIView::beginAnimations_context("", {});
      UIView::setAnimationCurve(kEaseOut);
      UIView::setAnimationDuration(kSlideSeconds);
      UIView::setAnimationDelegate(shared_from_this());
      UIView::setAnimationDidStopSelector(&gigawattManager::stoppedOpen);
      screen->setFrame(CGRectMake(0, 0, size.width, size.height));
      UIView::commitAnimations();
      openSoundRef_ = EconomySound::play("panelDown.caf");
    } else {
      screen->setFrame(CGRectMake(0, 0, size.width, size.height));
    }
  } else if (host) {
    host->addSubview(ppView_->view());
  }
  ppView_->showTab(tab);
}

void gigawattManager::stoppedOpen() {
  EconomySound::stop(openSoundRef_);
  EconomySound::play("panelDownLand.caf");
  EconomyHost::current().setGameBusy(true);
}

void gigawattManager::showStore(std::function<void()> block) {
  storedBlock_ = std::move(block);
  storeManager::instance()->showStore();
}
