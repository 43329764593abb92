#pragma once
// The nudge: one request to the game's own server asking it to remind the opponent of a match
// that has waited, and the list of nudged matches kept in the user defaults so that a match is
// nudged once. The request is started and forgotten: its answer, and any failure, are ignored.
#include <string>

#include "NSObject.h"

class NSURLRequest;

class NudgeRequest {
 public:
  static constexpr const char* kNudgedKey = "NUDGED_MATCHES_DEFAULTS_KEY";
  static constexpr const char* kApiKey = "TESSAL5580";

  // POST https://<gameServer host:port>/api/matches/nudge?key=TESSAL5580, form content type,
  // body "gamekit_match_id=" and the identifier unescaped. The server's host and port come
  // from the bundle's host list ("gameServer"); null when the list names none.
  static Ref<NSURLRequest> requestForMatch(const std::string& matchID);
  // Starts the request (nothing when there is none) and adds the match to the nudged list.
  static void nudge(const std::string& matchID);

  // The nudged list read safely: entries that are not text are ignored.
  static bool wasNudged(const std::string& matchID);
  // Appends the identifier (a list is made when there is none).
  static void addToNudged(const std::string& matchID);
  // Removes every occurrence; without a list nothing changes.
  static void removeFromNudged(const std::string& matchID);
};
