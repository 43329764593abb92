#include "GKLocalPlayer.h"

#include <cstdlib>

#include "GKService.h"
#include "GKSignInViewController.h"
#include "GKStore.h"
#include "NSFileManager.h"
#include "NSLog.h"
#include "NSNotificationCenter.h"
#include "NSPathUtilities.h"
#include "NSUUID.h"
#include "PropertyListFile.h"
#include "SCNetworkReachability.h"

namespace {

constexpr std::size_t kMaxAlias = 64;

// The alias as the panel and the hook give it: trimmed, at most kMaxAlias bytes, no control
// characters; empty when nothing usable is left.
std::string cleanAlias(const std::string& raw) {
  std::string alias;
  for (const unsigned char c : raw)
    if (c >= 0x20 && c != 0x7f) alias += static_cast<char>(c);
  const auto b = alias.find_first_not_of(' ');
  if (b == std::string::npos) return {};
  alias = alias.substr(b, alias.find_last_not_of(' ') - b + 1);
  if (alias.size() > kMaxAlias) {
    alias.resize(kMaxAlias);
    // Never cut a UTF-8 sequence in half.
    while (!alias.empty() && (static_cast<unsigned char>(alias.back()) & 0xC0) == 0x80) alias.pop_back();
    if (!alias.empty() && (static_cast<unsigned char>(alias.back()) & 0x80)) alias.pop_back();
  }
  return alias;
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
  if (playerID.empty()) friends_.clear();
}

std::string GKLocalPlayer::signedOutReason() const {
  return signInFailure_.empty() ? std::string("no player is signed in") : "the sign-in failed: " + signInFailure_;
}

std::pair<std::string, std::string> GKLocalPlayer::knownIdentity() {
  const Value saved = PropertyListFile::dictionaryWithContentsOfFile(identityPath());
  std::string playerID = saved["playerID"].isString() ? saved["playerID"].string() : std::string();
  std::string alias = saved["alias"].isString() ? cleanAlias(saved["alias"].string()) : std::string();
  if (playerID.empty() || playerID.size() > 128 || alias.empty()) {
    playerID.clear();
    if (const char* hook = std::getenv("VORLIX_GC_ALIAS"); hook && *hook) alias = cleanAlias(hook);
    else alias.clear();
  }
  return {playerID, alias};
}

bool GKLocalPlayer::signsInWithoutAsking() { return !knownIdentity().second.empty(); }

void GKLocalPlayer::authenticateWithCompletionHandler(ErrorHandler handler) {
  const auto finish = [handler](const Ref<NSError>& error) {
    NSRunLoop::performOnMainThread([handler, error] {
      if (handler) handler(error);
    });
  };
  if (SCNetworkReachabilityForcedOffline()) return finish(GKService::offlineError());
  if (signingIn_)
    return finish(NSError::errorWithDomain_code_userInfo("GKErrorDomain", 7,
                                                         Dictionary{{Value(NSLocalizedFailureReasonErrorKey),
                                                                     Value("a sign-in is under way")}}));
  const auto [playerID, alias] = knownIdentity();
  if (!playerID.empty()) return signIn(playerID, alias, handler);
  if (!alias.empty()) return signIn("G:" + NSUUID::UUID().UUIDString(), alias, handler);
  signingIn_ = true;
  const Ref<GKLocalPlayer> self = std::static_pointer_cast<GKLocalPlayer>(shared_from_this());
  const bool shown = GKSignInViewController::present([self, handler](const std::string& typed) {
    self->signingIn_ = false;
    const std::string chosen = cleanAlias(typed);
    if (chosen.empty()) {
      if (handler)
        handler(NSError::errorWithDomain_code_userInfo("GKErrorDomain", 2,
                                                       Dictionary{{Value(NSLocalizedFailureReasonErrorKey),
                                                                   Value("sign-in cancelled")}}));
      return;
    }
    self->signIn("G:" + NSUUID::UUID().UUIDString(), chosen, handler);
  });
  if (!shown) {
    signingIn_ = false;
    finish(NSError::errorWithDomain_code_userInfo(
        "GKErrorDomain", 2, Dictionary{{Value(NSLocalizedFailureReasonErrorKey), Value("no window for the sign-in panel")}}));
  }
}

void GKLocalPlayer::signIn(const std::string& playerID, const std::string& alias, ErrorHandler handler) {
  const Ref<GKLocalPlayer> self = std::static_pointer_cast<GKLocalPlayer>(shared_from_this());
  GKService::shared().perform([playerID, alias](GKStore& s) { s.savePlayer(playerID, alias); },
                              [self, playerID, alias, handler](const Ref<NSError>& error) {
                                if (!error) {
                                  const std::string path = identityPath();
                                  NSFileManager::defaultManager()
                                      ->createDirectoryAtPath_withIntermediateDirectories_attributes_error(
                                          path.substr(0, path.find_last_of('/')), true, {});
                                  if (!PropertyListFile::writeToFile_atomically(
                                          Value(Dictionary{{Value("playerID"), Value(playerID)},
                                                           {Value("alias"), Value(alias)}}),
                                          path, true))
                                    NSLog("Game Center: the identity could not be written to %@", path);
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
