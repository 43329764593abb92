#pragma once
// The player signed in to Game Center in this profile.
//
// Identity. The first sign-in asks for an alias on our own panel (GKSignInViewController),
// makes a player ID, and keeps both in the file "GameCenter/Identity.plist" under the
// container's Application Support folder (not in the user defaults, which the menu's reset
// clears), with a second copy beside it, and in the store; later sign-ins are silent. The file
// is read once, at the first question about the identity (whether the panel is needed, the
// sign-in, keeping the identity all take that answer), and what it held is remembered until a
// sign-out; a file refused whole or in part keeps what can be read of it or of its copy (see
// GKIdentityFile), and where neither gives a player ID the panel says that the earlier identity
// is lost. A second identity is a second profile (its own XDG_DATA_HOME and XDG_CONFIG_HOME);
// profiles meet through a shared store. VORLIX_GC_ALIAS (tests) signs in under that alias
// without the panel. Offline, sign-in fails quietly with -1009 and shows no panel.
//
// Aliases are checked as GKAlias says, and by the store: the hook's refused fails the sign-in
// with error 17 and the reason. A kept one refused, by GKAlias or by the store (another player
// holds its look on a shared store), keeps the player ID and asks for a new alias with the
// reason (or takes the hook's); the silent sign-in then fails with kAliasWanted, and the caller
// shows the panel when the screen allows it by signing in again. A typed alias the store finds
// like another player's brings the panel back saying so. A typed alias the store could not take
// (unreachable, locked) is kept as the identity, so every later sign-in tries it; until one
// works, aliasAwaitingStore() names it and the panel shown again holds it.
//
// On success the authentication notification is posted, then the completion runs; both on the
// main run loop.
#include <cstdint>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "GKIdentityFile.h"
#include "GKPlayer.h"
#include "NSError.h"

inline constexpr char GKPlayerAuthenticationDidChangeNotificationName[] =
    "GKPlayerAuthenticationDidChangeNotificationName";

class GKLocalPlayer : public GKPlayer {
 public:
  // A silent sign-in whose kept alias was refused: the player ID stays, and signing in again
  // shows the panel asking for a new alias with the reason.
  static constexpr std::int64_t kAliasWanted = 6;
  // The userInfo key of a failed sign-in whose typed alias was kept for the store: the alias.
  static constexpr char kAliasKeptKey[] = "GKAliasKept";

  static Ref<GKLocalPlayer> localPlayer();

  std::string className() const override { return "GKLocalPlayer"; }

  bool isAuthenticated() const { return authenticated_; }
  // The friends' player IDs as last loaded; empty until loaded.
  const std::vector<std::string>& friends() const { return friends_; }

  using ErrorHandler = std::function<void(const Ref<NSError>&)>;
  void authenticateWithCompletionHandler(ErrorHandler handler);
  // The alias typed this run that the store has not taken yet (it could not be reached); empty
  // when none waits.
  const std::string& aliasAwaitingStore() const { return awaitingStore_; }
  // Shows the sign-in panel holding the alias that waits for the store, saying it is kept; Sign
  // In tries it (or the one typed instead) at once. Signs in as authenticateWithCompletionHandler
  // does when no alias waits.
  void confirmAliasAwaitingStore(ErrorHandler handler);
  void loadFriendsWithCompletionHandler(std::function<void(const std::vector<std::string>&, const Ref<NSError>&)> handler);

  // Signs the given identity in at once, without the store (an empty id signs out, and the next
  // sign-in reads the identity file again); for tests that play as a known player.
  void setAuthenticatedPlayer(const std::string& playerID, const std::string& alias);

  // Why nobody is signed in, as a completion tells it: the last sign-in's own failure (the
  // store's reason: a permission, a full disk, a lock) when it failed, else that nobody is.
  std::string signedOutReason() const;

  // The file that keeps this profile's identity.
  static std::string identityPath();
  // Whether signing in needs no panel: the profile keeps an identity, or the alias hook
  // VORLIX_GC_ALIAS names one.
  static bool signsInWithoutAsking();

 private:
  enum class AliasFrom { kept, hook, typed };
  struct Identity {
    std::string playerID;  // the kept one; empty when none is kept
    std::string alias;     // the kept alias, else the hook's; empty when neither may be used
    bool hookGiven = false;  // VORLIX_GC_ALIAS names the alias
    std::string refusal;     // why the hook's alias was refused
  };
  // What the sign-in panel says as it asks.
  struct Asking {
    std::string refused;  // why the alias before was refused
    std::string notice;   // what became of the earlier identity, or of the alias kept
    std::string alias;    // the alias the field starts with
  };
  // The kept identity; where it has no usable alias, the hook's alias with the kept id.
  static Identity knownIdentity();
  // What the identity file holds, read at the first call for this profile's file.
  const GKIdentityFile::Contents& keptIdentity();
  // Keeps the signed-in identity in the file, unless the file holds it already.
  void keepIdentity(const std::string& playerID, const std::string& alias);
  // Shows the sign-in panel and signs in under the alias typed.
  void askForAlias(const std::string& playerID, ErrorHandler handler, Asking asking);
  // What the panel says for a new alias asked under this player ID: why the last was refused,
  // and the lost identity when the file's player ID could not be read.
  Asking askingAfter(const std::string& refused);
  // `from`: a typed alias is asked again when the store finds it taken and kept when the store
  // cannot be reached; a kept one the store refuses is given up for a new one.
  void signIn(const std::string& playerID, const std::string& alias, ErrorHandler handler, AliasFrom from);

  bool authenticated_ = false;
  bool signingIn_ = false;
  std::string signInFailure_;
  std::vector<std::string> friends_;
  std::string awaitingStore_;
  bool keptRead_ = false;
  std::string keptPath_;
  GKIdentityFile::Contents kept_;
};
