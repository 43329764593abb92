#pragma once
// The dialogs' neighbours as the running game has them: the social managers, the Game Center
// screens and the feedback page. Start-up installs one (tests keep their recording ones).
#include "dialogs/DialogServices.h"

class GameDialogServices : public DialogServices {
 public:
  void tweet(const std::string& text) override;
  void publishFeed(const std::string& text) override;
  void showAchievements() override;
  void showLeaderboard() override;
  void presentFriendRequest(const std::string& playerId) override;
  void openFeedbackForm() override;
};
