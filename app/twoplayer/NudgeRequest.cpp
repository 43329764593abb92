/*
 * Builds and sends the reminder for a waiting match and keeps the identifiers of nudged matches in
 * the user defaults. Nudging records the match whether or not a request could be built, so the
 * list tells what the player did and not what the server received. Each change reads the list,
 * edits a local copy and stores it back whole.
 */
#include "twoplayer/NudgeRequest.h"

#include "HostList.h"
#include "NSURL.h"
#include "NSURLConnection.h"
#include "NSURLRequest.h"
#include "NSUserDefaults.h"

namespace {
// Nothing is done with the answer: the match counts as nudged once the request is on its way.
class IgnoredAnswer final : public NSURLConnectionDelegate {};
}  // namespace

Ref<NSURLRequest> NudgeRequest::requestForMatch(const std::string& matchID) {
  const std::string base = HostList::shared().url("gameServer", "https", "/api/");
  // Without a server address there is no request, and nudge then only records the match.
  if (base.empty()) return nullptr;
  const auto url = NSURL::URLWithString(base + "matches/nudge?key=" + kApiKey);
  if (!url) return nullptr;
  auto request = NSURLRequest::requestWithURL(url);
  request->setHTTPMethod("POST");
  request->setValue_forHTTPHeaderField("application/x-www-form-urlencoded", "Content-Type");
  // The server reads the identifier as sent: it is not escaped.
  const std::string body = "gamekit_match_id=" + matchID;
  request->setHTTPBody(Data(body.begin(), body.end()));
  return request;
}

void NudgeRequest::nudge(const std::string& matchID) {
  if (const auto request = requestForMatch(matchID))
    NSURLConnection::connectionWithRequest_delegate(request, std::make_shared<IgnoredAnswer>());
  addToNudged(matchID);
}

bool NudgeRequest::wasNudged(const std::string& matchID) {
  const auto list = NSUserDefaults::standardUserDefaults()->arrayForKey(kNudgedKey);
  if (!list) return false;
  for (const Value& entry : *list)
    if (entry.isString() && entry.string() == matchID) return true;
  return false;
}

// Does not look for an earlier entry, so a match added twice is listed twice; removeFromNudged
// takes out both.
void NudgeRequest::addToNudged(const std::string& matchID) {
  auto defaults = NSUserDefaults::standardUserDefaults();
  Array list = defaults->arrayForKey(kNudgedKey).value_or(Array{});
  list.push_back(Value(matchID));
  defaults->setObject_forKey(Value(std::move(list)), kNudgedKey);
  defaults->synchronizeBehind();
}

void NudgeRequest::removeFromNudged(const std::string& matchID) {
  auto defaults = NSUserDefaults::standardUserDefaults();
  auto list = defaults->arrayForKey(kNudgedKey);
  if (!list) return;
  // The type test comes before the text is read, and it also leaves entries that are not text in
  // the list.
  std::erase_if(*list, [&](const Value& entry) { return entry.isString() && entry.string() == matchID; });
  defaults->setObject_forKey(Value(std::move(*list)), kNudgedKey);
  defaults->synchronizeBehind();
}
