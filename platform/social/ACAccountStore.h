#pragma once
// The system's account store, as this desktop has it: the accounts and the player's answer to
// "may the game use them" are read from a property list,
//   <dict><key>access</key><true/><key>twitter</key><array><string>vorlixfan</string></array></dict>
// at $VORLIX_ACCOUNTS_FILE, else $XDG_CONFIG_HOME/vorlix/Accounts.plist (~/.config when unset).
// No file, or no "access" of YES, refuses access. Once watched, a change of the file posts
// ACAccountStoreDidChangeNotification on the main loop. Completions also arrive on the main
// loop, never inside the call.
#include <functional>
#include <string>
#include <vector>

#include "NSError.h"

inline constexpr const char* ACAccountTypeIdentifierTwitter = "com.apple.twitter";
inline constexpr const char* ACAccountStoreDidChangeNotification = "ACAccountStoreDidChangeNotification";

class ACAccountType : public NSObject {
 public:
  explicit ACAccountType(std::string identifier) : identifier_(std::move(identifier)) {}
  const std::string& identifier() const { return identifier_; }
  std::string className() const override { return "ACAccountType"; }

 private:
  std::string identifier_;
};

class ACAccount : public NSObject {
 public:
  explicit ACAccount(std::string username) : username_(std::move(username)) {}
  const std::string& username() const { return username_; }
  std::string className() const override { return "ACAccount"; }

 private:
  std::string username_;
};

class ACAccountStore : public NSObject {
 public:
  using AccessCompletion = std::function<void(bool granted, const Ref<NSError>& error)>;

  static Ref<ACAccountStore> create();
  Ref<ACAccountType> accountTypeWithAccountTypeIdentifier(const std::string& identifier) const;
  void requestAccessToAccountsWithType_options_completion(const Ref<ACAccountType>& type, const Value& options,
                                                          AccessCompletion completion);
  // Empty until access was granted.
  std::vector<Ref<ACAccount>> accountsWithAccountType(const Ref<ACAccountType>& type) const;

  static std::string configPath();
  // Starts watching the file (every two seconds on the main loop); later calls do nothing.
  static void startWatching();
  // Compares the file with what was last seen and posts the notification when it changed.
  static void checkForChanges();

  std::string className() const override { return "ACAccountStore"; }

 private:
  bool granted_ = false;
};
