#pragma once
// A turn-based match of the local player, as last read from the store: two seats, whose turn
// it is, the data of the last turn and the message that came with it. The operations send the
// local player's move to the store and refresh this object from the store's answer; each
// completion runs on the main run loop. The service refuses a move with code 3 unless the
// local player holds the turn (see GKStore).
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "GKMatchRecord.h"
#include "GKTurnBasedParticipant.h"
#include "NSDate.h"
#include "NSError.h"
#include "Value.h"

class GKMatchRequest;

class GKTurnBasedMatch : public NSObject {
 public:
  static constexpr int GKTurnBasedMatchStatusOpen = 1;
  static constexpr int GKTurnBasedMatchStatusEnded = 2;
  static constexpr int GKTurnBasedMatchStatusMatching = 3;

  using MatchesHandler = std::function<void(const std::vector<Ref<GKTurnBasedMatch>>&, const Ref<NSError>&)>;
  using MatchHandler = std::function<void(const Ref<GKTurnBasedMatch>&, const Ref<NSError>&)>;
  using DataHandler = std::function<void(const Data&, const Ref<NSError>&)>;
  using ErrorHandler = std::function<void(const Ref<NSError>&)>;

  // The local player's readable matches as the process's list holds them (GKMatchList): every
  // match in play, every one written since the list was first read, and the ended ones up to
  // a page (the latest played); older ended ones come by loadOlderMatchesWithCompletionHandler.
  static void loadMatchesWithCompletionHandler(MatchesHandler handler);
  // The next page of the local player's older ended matches, in the list's order (the latest
  // played first), as the list takes them; none when every ended match is read already, or
  // when the list moved on while it was read (a whole read, another page).
  static void loadOlderMatchesWithCompletionHandler(MatchesHandler handler);
  // The same, with the player's matches whose rows cannot be read: their IDs and reasons.
  using Unreadable = std::map<std::string, std::string>;
  using ListHandler =
      std::function<void(const std::vector<Ref<GKTurnBasedMatch>>&, const Unreadable&, const Ref<NSError>&)>;
  static void loadMatchListWithCompletionHandler(ListHandler handler);
  // A quick match (no one to invite) or a new match with the first invitee.
  static void findMatchForRequest_withCompletionHandler(const Ref<GKMatchRequest>& request, MatchHandler handler);

  static Ref<GKTurnBasedMatch> fromRecord(const GKMatchRecord& record);

  std::string className() const override { return "GKTurnBasedMatch"; }
  std::string description() const override;

  const std::string& matchID() const { return record_.matchID; }
  NSDate creationDate() const { return NSDate(record_.creationDate); }
  int status() const { return record_.status; }
  const std::vector<Ref<GKTurnBasedParticipant>>& participants() const { return participants_; }
  // Null when it is nobody's turn.
  Ref<GKTurnBasedParticipant> currentParticipant() const;
  const Data& matchData() const { return record_.data; }
  const std::string& message() const { return message_; }
  void setMessage(const std::string& message) { message_ = message; }
  // The store's count of writes to this match and who wrote last (for turn events).
  std::int64_t changeCount() const { return record_.changes; }
  const std::string& lastWriter() const { return record_.writer; }
  const GKMatchRecord& record() const { return record_; }

  // Reads the match afresh; one the store no longer holds, or holds damaged, answers error 24
  // with the reason ("its record in the store is damaged: ...") and the data read before.
  void loadMatchDataWithCompletionHandler(DataHandler handler);
  void endTurnWithNextParticipant_matchData_completionHandler(const Ref<GKTurnBasedParticipant>& next,
                                                              const Data& data, ErrorHandler handler);
  // Ends the match with the outcomes set on the participants.
  void endMatchInTurnWithMatchData_completionHandler(const Data& data, ErrorHandler handler);
  void participantQuitInTurnWithOutcome_nextParticipant_matchData_completionHandler(
      int outcome, const Ref<GKTurnBasedParticipant>& next, const Data& data, ErrorHandler handler);

  // Takes the store's newer state (keeps the object, so holders see it).
  void update(const GKMatchRecord& record);

 private:
  int seatOf(const Ref<GKTurnBasedParticipant>& participant) const;
  void write(std::function<GKMatchRecord(class GKStore&, const std::string& player)> work, ErrorHandler handler);

  GKMatchRecord record_;
  std::vector<Ref<GKTurnBasedParticipant>> participants_;
  std::string message_;
};
