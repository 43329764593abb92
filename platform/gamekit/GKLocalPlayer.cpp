#include "GKLocalPlayer.h"

#include <cstdlib>
#include <memory>

#include "GKAlias.h"
#include "GKIdentityFile.h"
#include "GKService.h"
#include "GKSignInViewController.h"
#include "GKStore.h"
#include "NSLog.h"
#include "NSNotificationCenter.h"
#include "NSPathUtilities.h"
#include "NSRunLoop.h"
#include "NSUUID.h"
#include "SCNetworkReachability.h"

namespace {

Ref<NSError> refusedAliasError(const std::string& why) {
  return NSError::errorWithDomain_code_userInfo(
      "GKErrorDomain", GKStore::kInvalidParameter,
      Dictionary{{Value(NSLocalizedFailureReasonErrorKey), Value("the alias cannot be used: " + why)}});
}

// A sign-in's answer comes on the main run loop, after the call that asked for it.
void answerLater(const GKLocalPlayer::ErrorHandler& handler, const Ref<NSError>& error) {
  NSRunLoop::performOnMainThread([handler, error] {
    if (handler) handler(error);
  });
}

}  // namespace

Ref<GKLocalPlayer> GKLocalPlayer::localPlayer() {
  static const Ref<GKLocalPlayer> player = std::make_shared<GKLocalPlayer>();
  return player;
}

std::string GKLocalPlayer::identityPath() {
  return expandTildeInContainer("~/Library/Application Support/GameCenter/Identity.plist");
}

void GKLocalPlayer::setAuthenticatedPlayer(const std::string& playerID, const std::string& alias) {
  playerID_ = playerID;
  alias_ = playerID.empty() ? std::string() : alias;
  authenticated_ = !playerID.empty();
  signInFailure_.clear();
  if (!playerID.empty()) return;
  friends_.clear();
  // Signed out, the profile's file is read again by the next sign-in, as at a new start.
  keptRead_ = false;
}

const GKIdentityFile::Contents& GKLocalPlayer::keptIdentity() {
  const std::string path = identityPath();
  if (keptRead_ && keptPath_ == path) return kept_;
  kept_ = GKIdentityFile::read(path);
  keptPath_ = path;
  keptRead_ = true;
  if (!kept_.aliasRefusal.empty())
    NSLog("Game Center: the alias kept in %@ cannot be used (%@); a new one is asked for", path, kept_.aliasRefusal);
  else if (!kept_.refusal.empty())
    NSLog("Game Center: the identity kept in %@ cannot be used (%@)", path, kept_.refusal);
  return kept_;
}

void GKLocalPlayer::keepIdentity(const std::string& playerID, const std::string& alias) {
  const GKIdentityFile::Contents& kept = keptIdentity();
  // A returning player's sign-in finds the file holding just this and leaves it as it is.
  if (kept.refusal.empty() && kept.playerID == playerID && kept.alias == alias) return;
  if (!GKIdentityFile::write(keptPath_, playerID, alias, kept)) return;
  kept_ = GKIdentityFile::Contents();
  kept_.playerID = playerID;
  kept_.alias = alias;
}

std::string GKLocalPlayer::signedOutReason() const {
  return signInFailure_.empty() ? std::string("no player is signed in") : "the sign-in failed: " + signInFailure_;
}

GKLocalPlayer::Identity GKLocalPlayer::knownIdentity() {
  const GKIdentityFile::Contents& kept = localPlayer()->keptIdentity();
  Identity known;
  known.playerID = kept.playerID;
  known.alias = kept.alias;
  if (known.playerID.empty() || known.alias.empty()) {
    if (const char* hook = std::getenv("VORLIX_GC_ALIAS"); hook && *hook) {
      known.hookGiven = true;
      known.alias = GKAlias::fromTyped(hook, &known.refusal);
    } else {
      known.alias.clear();
    }
  }
  return known;
}

bool GKLocalPlayer::signsInWithoutAsking() {
  const Identity known = knownIdentity();
  return !known.alias.empty() || known.hookGiven;
}

void GKLocalPlayer::authenticateWithCompletionHandler(ErrorHandler handler) {
  const auto finish = [handler](const Ref<NSError>& error) { answerLater(handler, error); };
  if (SCNetworkReachabilityForcedOffline()) return finish(GKService::offlineError());
  if (signingIn_)
    return finish(NSError::errorWithDomain_code_userInfo("GKErrorDomain", 7,
                                                         Dictionary{{Value(NSLocalizedFailureReasonErrorKey),
                                                                     Value("a sign-in is under way")}}));
  const Identity known = knownIdentity();
  const std::string playerID = known.playerID.empty() ? "G:" + NSUUID::UUID().UUIDString() : known.playerID;
  if (!known.alias.empty()) return signIn(playerID, known.alias, handler);
  if (!known.refusal.empty()) return finish(refusedAliasError(known.refusal));
  askForAlias(playerID, handler, {});
}

void GKLocalPlayer::askForAlias(const std::string& playerID, ErrorHandler handler, const std::string& refused) {
  signingIn_ = true;
  const Ref<GKLocalPlayer> self = std::static_pointer_cast<GKLocalPlayer>(shared_from_this());
  const bool shown = GKSignInViewController::present([self, handler, playerID](const std::string& typed) {
    self->signingIn_ = false;
    std::string why;
    const std::string chosen = GKAlias::fromTyped(typed, &why);
    // The panel refuses such an alias itself; this is the check for any other way in.
    if (!why.empty()) {
      if (handler) handler(refusedAliasError(why));
      return;
    }
    if (chosen.empty()) {
      if (handler)
        handler(NSError::errorWithDomain_code_userInfo("GKErrorDomain", 2,
                                                       Dictionary{{Value(NSLocalizedFailureReasonErrorKey),
                                                                   Value("sign-in cancelled")}}));
      return;
    }
    self->signIn(playerID, chosen, handler, true);
  }, refused);
  if (!shown) {
    signingIn_ = false;
    answerLater(handler, NSError::errorWithDomain_code_userInfo("GKErrorDomain", 2,
                                                                Dictionary{{Value(NSLocalizedFailureReasonErrorKey),
                                                                            Value("no window for the sign-in panel")}}));
  }
}

void GKLocalPlayer::signIn(const std::string& playerID, const std::string& alias, ErrorHandler handler,
                           bool typed) {
  const Ref<GKLocalPlayer> self = std::static_pointer_cast<GKLocalPlayer>(shared_from_this());
  // An alias the store finds taken (another player's looks the same) is told on the panel,
  // which asks again, when the player has just typed it; any other way in fails with the reason.
  auto refused = std::make_shared<std::string>();
  GKService::shared().perform(
      [playerID, alias, refused](GKStore& s) {
        *refused = s.aliasRefusal(playerID, alias);
        if (refused->empty()) s.savePlayer(playerID, alias);
      },
      [self, playerID, alias, handler, typed, refused](const Ref<NSError>& storeError) {
        if (!storeError && !refused->empty() && typed) return self->askForAlias(playerID, handler, *refused);
        const Ref<NSError> error = storeError || refused->empty() ? storeError : refusedAliasError(*refused);
        if (!error) {
          self->keepIdentity(playerID, alias);
          self->setAuthenticatedPlayer(playerID, alias);
          NSNotificationCenter::defaultCenter().postNotificationName_object(
              GKPlayerAuthenticationDidChangeNotificationName, Value(self));
        } else {
          self->signInFailure_ = error->localizedFailureReason();
        }
        if (handler) handler(error);
      });
}

void GKLocalPlayer::loadFriendsWithCompletionHandler(
    std::function<void(const std::vector<std::string>&, const Ref<NSError>&)> handler) {
  const std::string me = playerID_;
  auto found = std::make_shared<std::vector<std::string>>();
  const Ref<GKLocalPlayer> self = std::static_pointer_cast<GKLocalPlayer>(shared_from_this());
  GKService::shared().perform([me, found](GKStore& s) { *found = s.friends(me); },
                              [self, found, handler](const Ref<NSError>& error) {
                                if (!error) self->friends_ = *found;
                                if (handler) handler(error ? std::vector<std::string>{} : *found, error);
                              });
}
