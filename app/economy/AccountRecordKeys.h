#pragma once
// The keys of the account record (LCObject), read at start by the Gigawatt manager and written
// by AccountRecordSaves.
namespace recordkeys {
inline constexpr const char* kClass = "vorlixGameData";
inline constexpr const char* kDevice = "playerDevice";
inline constexpr const char* kGigawatts = "gigawatts";
inline constexpr const char* kWelded = "vuro_of_day";
inline constexpr const char* kTweeted = "vuro_of_days_tweeted";
inline constexpr const char* kCurrentVersion = "currentVersion";
inline constexpr const char* kFirstVersion = "firstInstallVersion";
inline constexpr const char* kStartLevel = "startFromLevel";
inline constexpr const char* kUpdateGW = "updateDeviceGW";
inline constexpr const char* kUpdateSFL = "updateDeviceSFL";
inline constexpr const char* kCredited = "creditedPurchases";
// Set once the ledger of credits holds no plain entries of its first version: a later one was
// written by hand (CreditLedger::takeEarlierEntries). A record this release makes is set so.
inline constexpr const char* kLedgerScrambled = "ledgerScrambled";
// Set once it holds no entries of its second version (scrambled, without profile and check):
// a later one was written by a release of that version, or by hand.
inline constexpr const char* kLedgerChecked = "ledgerChecked";
// Purchase slots 0-7 in the record, in slot order; 8-10 live only in the user defaults.
inline constexpr const char* kSlotKeys[] = {"PP_upgrade_EOL1",     "PP_upgrade_EOL2",   "PP_upgrade_GWtile_1",
                                            "PP_upgrade_GWtile_2", "PP_upgrade_8ltr_1", "PP_upgrade_8ltr_2",
                                            "PP_bonus_twitter",    "PP_bonus_facebook"};
}  // namespace recordkeys
