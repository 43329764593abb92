#include "GKLocalPlayer.h"

#include <cstdlib>
#include <memory>
#include <string_view>

#include "GKAlias.h"
#include "GKIdentityFile.h"
#include "GKPeerText.h"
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

// How a refused alias is told, the store's refusals included.
constexpr std::string_view kAliasRefused = "the alias cannot be used: ";

Ref<NSError> signInError(std::int64_t code, const std::string& why) {
  return NSError::errorWithDomain_code_userInfo("GKErrorDomain", code,
                                                Dictionary{{Value(NSLocalizedFailureReasonErrorKey), Value(why)}});
}

Ref<NSError> refusedAliasError(const std::string& why) {
  return signInError(GKStore::kInvalidParameter, std::string(kAliasRefused) + why);
}

// What the panel says when the alias the profile kept can no longer be used.
std::string keptAliasNotice(const std::string& alias, const std::string& why) {
  return "Your alias " + (alias.empty() ? std::string() : GKPeerText::isolated(alias) + " ") + "cannot be used: " + why +
         ". Choose another: you stay the same player, and your matches stay yours.";
}

constexpr const char* kLostNotice =
    "Your earlier player identity could not be read, so you sign in as a new player: the matches and the alias "
    "of the earlier one stay with it.";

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
  awaitingStore_.clear();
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
  else if (kept_.lost())
    NSLog("Game Center: the identity kept in %@ and its copy cannot be used (%@); a new player is made", path,
          kept_.refusal);
  else if (!kept_.refusal.empty() && !kept_.fromCopy)
    NSLog("Game Center: the identity kept in %@ cannot be used (%@)", path, kept_.refusal);
  return kept_;
}

void GKLocalPlayer::keepIdentity(const std::string& playerID, const std::string& alias) {
  keptIdentity();
  // A returning player's sign-in finds both files holding just this and leaves them as they are.
  GKIdentityFile::write(keptPath_, playerID, alias, kept_);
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
  if (signingIn_) return finish(signInError(7, "a sign-in is under way"));
  const Identity known = knownIdentity();
  const std::string playerID = known.playerID.empty() ? "G:" + NSUUID::UUID().UUIDString() : known.playerID;
  if (!known.alias.empty())
    return signIn(playerID, known.alias, handler, known.hookGiven ? AliasFrom::hook : AliasFrom::kept);
  if (!known.refusal.empty()) return finish(refusedAliasError(known.refusal));
  const GKIdentityFile::Contents& kept = keptIdentity();
  Asking asking = askingAfter({});
  if (!kept.aliasRefusal.empty()) asking.notice = keptAliasNotice(kept.refusedAlias, kept.aliasRefusal);
  askForAlias(playerID, handler, asking);
}

void GKLocalPlayer::confirmAliasAwaitingStore(ErrorHandler handler) {
  if (awaitingStore_.empty() || signingIn_ || SCNetworkReachabilityForcedOffline())
    return authenticateWithCompletionHandler(std::move(handler));
  Asking asking;
  asking.alias = awaitingStore_;
  // The store's reason last: a long one (a path, a server's words) is what the label cuts.
  asking.notice = "Game Center has not taken your alias yet: it is kept and tried again at least once a minute while "
                  "the game runs, and Sign In tries it now. The store's answer: " + signInFailure_;
  askForAlias(keptIdentity().playerID, std::move(handler), asking);
}

GKLocalPlayer::Asking GKLocalPlayer::askingAfter(const std::string& refused) {
  Asking asking;
  asking.refused = refused;
  if (!keptIdentity().lost()) return asking;
  asking.notice = kLostNotice;
  // His own alias, typed again, is held by the player he was: the panel says so, not only that
  // another player holds it.
  if (refused == GKAlias::kTaken) asking.refused += "; if it was yours, it stays with the identity that could not be read";
  return asking;
}

void GKLocalPlayer::askForAlias(const std::string& playerID, ErrorHandler handler, Asking asking) {
  signingIn_ = true;
  const Ref<GKLocalPlayer> self = std::static_pointer_cast<GKLocalPlayer>(shared_from_this());
  const bool shown = GKSignInViewController::present(
      [self, handler, playerID](const std::string& typed) {
        self->signingIn_ = false;
        std::string why;
        const std::string chosen = GKAlias::fromTyped(typed, &why);
        // The panel refuses such an alias itself; this is the check for any other way in.
        if (!why.empty()) {
          if (handler) handler(refusedAliasError(why));
          return;
        }
        if (chosen.empty()) {
          if (handler) handler(signInError(2, "sign-in cancelled"));
          return;
        }
        self->signIn(playerID, chosen, handler, AliasFrom::typed);
      },
      asking.refused, asking.notice, asking.alias);
  if (!shown) {
    signingIn_ = false;
    answerLater(handler, signInError(2, "no window for the sign-in panel"));
  }
}

void GKLocalPlayer::signIn(const std::string& playerID, const std::string& alias, ErrorHandler handler,
                           AliasFrom from) {
  const Ref<GKLocalPlayer> self = std::static_pointer_cast<GKLocalPlayer>(shared_from_this());
  auto refused = std::make_shared<std::string>();
  GKService::shared().perform(
      [playerID, alias, refused](GKStore& s) {
        *refused = s.aliasRefusal(playerID, alias);
        if (!refused->empty()) return;
        // Another player may claim the look between the check and the write: the write's
        // refusal is the same answer.
        try {
          s.savePlayer(playerID, alias);
        } catch (const GKStoreRefusal& refusal) {
          const std::string_view told = refusal.what();
          if (refusal.code() != GKStore::kInvalidParameter || !told.starts_with(kAliasRefused)) throw;
          *refused = told.substr(kAliasRefused.size());
        }
      },
      [self, playerID, alias, handler, from, refused](const Ref<NSError>& storeError) {
        // An alias the store finds taken (another player's looks the same) is told on the panel,
        // which asks again, when the player has just typed it.
        if (!storeError && !refused->empty() && from == AliasFrom::typed)
          return self->askForAlias(playerID, handler, self->askingAfter(*refused));
        // A kept one (two profiles that each signed in alone now share a store) is given up, not
        // the player: the panel asks for another under his player ID once the screen allows it.
        if (!storeError && !refused->empty() && from == AliasFrom::kept) {
          self->kept_.aliasRefusal = *refused;
          self->kept_.refusedAlias = alias;
          self->kept_.alias.clear();
          self->awaitingStore_.clear();
          NSLog("Game Center: the store refuses the kept alias (%@); a new one is asked for", *refused);
          if (handler) handler(signInError(kAliasWanted, std::string(kAliasRefused) + *refused));
          return;
        }
        Ref<NSError> error = storeError || refused->empty() ? storeError : refusedAliasError(*refused);
        if (!error) {
          self->awaitingStore_.clear();
          self->keepIdentity(playerID, alias);
          self->setAuthenticatedPlayer(playerID, alias);
          NSNotificationCenter::defaultCenter().postNotificationName_object(
              GKPlayerAuthenticationDidChangeNotificationName, Value(self));
        } else {
          self->signInFailure_ = error->localizedFailureReason();
          // A typed alias the store could not take is not lost: kept as the identity, it is what
          // every later sign-in (the retries, the next start) tries.
          if (from == AliasFrom::typed && error->code() != GKStore::kInvalidParameter) {
            self->keepIdentity(playerID, alias);
            self->awaitingStore_ = alias;
            Dictionary told = error->userInfo();
            told[Value(kAliasKeptKey)] = Value(alias);
            error = NSError::errorWithDomain_code_userInfo(error->domain(), error->code(), told);
          }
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
