#pragma once
// A two-player match as the game's own server would keep it. No server is contacted: the
// factory yields no record, so a game never has one and every server call does nothing.
#include <string>

#include "NSDate.h"
#include "NSObject.h"

class gameStateModel;

class RemoteMatch : public NSObject {
 public:
  static void setup() {}
  static Ref<RemoteMatch> remoteMatchWithGameStateModel_withDelegate(const Ref<gameStateModel>& game,
                                                                    const Ref<gameStateModel>& delegate);

  std::string className() const override { return "RemoteMatch"; }

  void updateDataOnServer() {}
  void deleteDataFromServer() {}

  long long matchID() const { return matchID_; }
  NSDate lastPlayedAt() const { return lastPlayedAt_; }
  const std::string& playerOneID() const { return playerOneID_; }
  const std::string& playerTwoID() const { return playerTwoID_; }
  const std::string& lastPlayerProfileUUID() const { return lastPlayerProfileUUID_; }
  const std::string& gkMatchID() const { return gkMatchID_; }
  bool currentPlayerWasReminded() const { return currentPlayerWasReminded_; }
  bool wasDeleted() const { return wasDeleted_; }
  bool newChatAdded = false;

 private:
  long long matchID_ = 0;
  NSDate lastPlayedAt_;
  std::string playerOneID_;
  std::string playerTwoID_;
  std::string lastPlayerProfileUUID_;
  std::string gkMatchID_;
  bool currentPlayerWasReminded_ = false;
  bool wasDeleted_ = false;
};
