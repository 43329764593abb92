#pragma once
// The player signed in to Game Center in this profile.
//
// Identity. The first sign-in asks for an alias on our own panel (GKSignInViewController),
// makes a player ID, and keeps both in the file "GameCenter/Identity.plist" under the
// container's Application Support folder (not in the user defaults, which the menu's reset
// clears) and in the store; later sign-ins are silent. The file is read once, at the first
// question about the identity (whether the panel is needed, the sign-in, keeping the identity
// all take that answer), and what it held is remembered until a sign-out; a file refused whole
// or in part keeps what can be read of it (see GKIdentityFile). A second identity is a second
// profile (its own XDG_DATA_HOME and XDG_CONFIG_HOME); profiles meet through a shared store.
// VORLIX_GC_ALIAS (tests) signs in under that alias without the panel. Offline, sign-in fails
// quietly with -1009 and shows no panel. Aliases are checked as GKAlias says: the hook's
// refused fails the sign-in with error 17 and the reason; a kept one refused keeps the player
// ID and asks for a new alias (or takes the hook's). A typed alias the store finds like another
// player's brings the panel back saying so.
//
// On success the authentication notification is posted, then the completion runs; both on the
// main run loop.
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
  static Ref<GKLocalPlayer> localPlayer();

  std::string className() const override { return "GKLocalPlayer"; }

  bool isAuthenticated() const { return authenticated_; }
  // The friends' player IDs as last loaded; empty until loaded.
  const std::vector<std::string>& friends() const { return friends_; }

  using ErrorHandler = std::function<void(const Ref<NSError>&)>;
  void authenticateWithCompletionHandler(ErrorHandler handler);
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
  struct Identity {
    std::string playerID;  // the kept one; empty when none is kept
    std::string alias;     // the kept alias, else the hook's; empty when neither may be used
    bool hookGiven = false;  // VORLIX_GC_ALIAS names the alias
    std::string refusal;     // why the hook's alias was refused
  };
  // The kept identity; where it has no usable alias, the hook's alias with the kept id.
  static Identity knownIdentity();
  // What the identity file holds, read at the first call for this profile's file.
  const GKIdentityFile::Contents& keptIdentity();
  // Keeps the signed-in identity in the file, unless the file holds it already.
  void keepIdentity(const std::string& playerID, const std::string& alias);
  // Shows the sign-in panel (saying why the last alias was refused, when one was) and signs in
  // under the alias typed.
  void askForAlias(const std::string& playerID, ErrorHandler handler, const std::string& refused);
  // `typed`: the alias comes from the panel, which asks again when the store finds it taken.
  void signIn(const std::string& playerID, const std::string& alias, ErrorHandler handler, bool typed = false);

  bool authenticated_ = false;
  bool signingIn_ = false;
  std::string signInFailure_;
  std::vector<std::string> friends_;
  bool keptRead_ = false;
  std::string keptPath_;
  GKIdentityFile::Contents kept_;
};
