#pragma once
// The turn-based matchmaker panel: the local player's matches, each with its state and last
// message, and the buttons New (quick match), Invite (a new match with a friend), Play (the
// selected match), Quit (the selected match, only while it is the local player's turn) and
// Cancel. What the player chooses goes to the delegate; the delegate closes the panel.
#include <map>
#include <string>
#include <vector>

#include "GKMatchRequest.h"
#include "GKPanelController.h"
#include "GKTurnBasedMatch.h"
#include "UIButton.h"

class GKTurnBasedMatchmakerViewController;

class GKTurnBasedMatchmakerViewControllerDelegate {
 public:
  virtual ~GKTurnBasedMatchmakerViewControllerDelegate() = default;
  virtual void turnBasedMatchmakerViewController_didFindMatch(GKTurnBasedMatchmakerViewController*,
                                                              const Ref<GKTurnBasedMatch>&) {}
  virtual void turnBasedMatchmakerViewControllerWasCancelled(GKTurnBasedMatchmakerViewController*) {}
  virtual void turnBasedMatchmakerViewController_didFailWithError(GKTurnBasedMatchmakerViewController*,
                                                                  const Ref<NSError>&) {}
  virtual void turnBasedMatchmakerViewController_playerQuitForMatch(GKTurnBasedMatchmakerViewController*,
                                                                    const Ref<GKTurnBasedMatch>&) {}
};

class GKTurnBasedMatchmakerViewController : public GKPanelController {
 public:
  static Ref<GKTurnBasedMatchmakerViewController> initWithMatchRequest(const Ref<GKMatchRequest>& request);

  std::string className() const override { return "GKTurnBasedMatchmakerViewController"; }
  void loadView() override;
  // Loads the local player's matches into the rows.
  void viewDidAppear(bool animated) override;

  bool showExistingMatches = true;
  const Ref<GKMatchRequest>& request() const { return request_; }
  // Not retained.
  GKTurnBasedMatchmakerViewControllerDelegate* turnBasedMatchmakerDelegate = nullptr;

  // The rows shown: filled from a match load when the panel appears (or by tests).
  void setMatches(std::vector<Ref<GKTurnBasedMatch>> matches);
  const std::vector<Ref<GKTurnBasedMatch>>& matches() const { return matches_; }
  void selectMatchAt(int row);
  int selectedRow() const { return selected_; }
  // The row's text: the opponent (by alias when known), the state and the last message.
  static std::string rowText(const GKTurnBasedMatch& match, const std::string& localPlayerID,
                             const std::map<std::string, std::string>& aliases = {});

  // The buttons.
  void newMatch();
  void inviteFriend();
  void play();
  void quit();
  void cancel();
  void cancelPanel() override { cancel(); }

 private:
  void findMatch(const Ref<GKMatchRequest>& request);
  void layoutRows();
  void rowTapped(UIControl* row);
  bool selectedIsMyTurn() const;

  Ref<GKMatchRequest> request_;
  std::vector<Ref<GKTurnBasedMatch>> matches_;
  std::map<std::string, std::string> aliases_;
  // Why the last load of the matches failed; empty when it succeeded.
  std::string loadError_;
  int selected_ = -1;
  Ref<UIView> list_;
  Ref<UIButton> playButton_, quitButton_;
};
