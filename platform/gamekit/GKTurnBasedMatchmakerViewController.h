#pragma once
// The turn-based matchmaker panel: the local player's matches, each with its state and last
// message, and the buttons New (quick match), Invite (a new match with a friend), Play (the
// selected match), Quit (the selected match, only while it is the local player's turn) and
// Cancel. What the player chooses goes to the delegate; the delegate closes the panel. Until
// the matches are read, and when they cannot be, the list says so and New and Invite are off.
//
// The list is for a player of any length of history: the matches waiting for him first
// (requests and his turn), then those waiting for the other player, then the ones over, each
// group newest first; it scrolls by wheel, drag and keys (arrows, Page Up/Down, Home, End move
// the selection and keep it in view), and only the rows on screen have cells, so a tap or a
// scroll costs the rows shown, not the player's history. The notes (matches that cannot be
// read, the reason the list cannot be) follow the rows and scroll with them.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "GKMatchRequest.h"
#include "GKPanelController.h"
#include "GKTurnBasedMatch.h"
#include "UIButton.h"
#include "UITableView.h"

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
  // Whether the local player's turn in the match was played here and has not reached the
  // store yet: the store still says it is the player's turn, but the row must not offer it.
  virtual bool turnBasedMatchmakerViewController_hasTurnWaitingToBeSent(GKTurnBasedMatchmakerViewController*,
                                                                        const Ref<GKTurnBasedMatch>&) {
    return false;
  }
  // Whether the local player has seen the match end here (its game-over panel): the store may
  // still hand the last turn to the other seat, which has yet to see the end, but for this
  // player the match is over.
  virtual bool turnBasedMatchmakerViewController_hasEndedHere(GKTurnBasedMatchmakerViewController*,
                                                              const Ref<GKTurnBasedMatch>&) {
    return false;
  }
  // The turns played here that wait to be sent, by their rivals: listed when the matches cannot
  // be read, so that the player sees his turns kept beside the reason.
  struct KeptTurn {
    // Nobody has joined the match yet.
    bool openMatch = false;
    // The rival's alias; empty when it is not known.
    std::string rivalAlias;
  };
  virtual std::vector<KeptTurn> turnBasedMatchmakerViewController_keptTurns(GKTurnBasedMatchmakerViewController*) {
    return {};
  }
};

class GKTurnBasedMatchmakerViewController : public GKPanelController,
                                            public UITableViewDataSource,
                                            public UITableViewDelegate {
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

  // The rows shown: filled from a match load when the panel appears (or by tests). Which of
  // them wait for a turn to be sent is asked of the delegate here, with the load: the answer
  // belongs to the state the load read (a turn that lands later would otherwise turn the row
  // back into the move the player already made). The rows take the list's order (see
  // RowGroup); matches() answers in that order.
  void setMatches(std::vector<Ref<GKTurnBasedMatch>> matches);
  const std::vector<Ref<GKTurnBasedMatch>>& matches() const { return matches_; }
  // Selects the row and scrolls it into view.
  void selectMatchAt(int row);
  int selectedRow() const { return selected_; }
  // Called when a row within a page of the list's end comes on screen, each time one does: a
  // list read a page at a time reads its next page here. Unset, nothing is asked; a panel that
  // loads the player's matches sets it to read his older ended ones a page at a time.
  std::function<void()> listNearsEnd;

  // The list's groups, in the list's order; within a group the match played or made last
  // comes first. A request is a match another player invited the local player to, whose turn
  // he holds before he has played in it.
  enum class RowGroup { WaitingForYou = 0, WaitingForThem = 1, Over = 2 };
  // What the delegate and the list know of a row beyond the match itself.
  struct RowFacts {
    // A turn played here waits to be sent.
    bool turnWaiting = false;
    // The player saw the match end here.
    bool endedHere = false;
    // The row's rank among the rows with the same opponent, or among those no opponent has
    // joined (1 the oldest), 0 when it has no such other row: they are told apart by it.
    int sameRivalNumber = 0;
  };
  // The row's text: the opponent (by alias when known; a player whose alias cannot be shown, or
  // is not known, shows as kUnnamedRival, never by a raw player ID; kNoOpponent while nobody
  // has joined), its number among several with one opponent or none, the state and the last
  // message, the alias and the message shown as the other player's text (GKPeerText). A turn
  // waiting to be sent is told as such, without the message that asked for it; a match seen to
  // end here reads "Ended".
  static std::string rowText(const GKTurnBasedMatch& match, const std::string& localPlayerID,
                             const std::map<std::string, std::string>& aliases, const RowFacts& facts);
  static std::string rowText(const GKTurnBasedMatch& match, const std::string& localPlayerID,
                             const std::map<std::string, std::string>& aliases = {});
  static RowGroup groupOf(const GKTurnBasedMatch& match, const std::string& localPlayerID, const RowFacts& facts);
  // When the match was last played (either seat's last turn), else made.
  static NSDate lastActivity(const GKTurnBasedMatch& match);
  static constexpr const char* kTurnWaitingText = "Turn played, waiting to be sent";
  static constexpr const char* kUnnamedRival = "an unnamed rival";
  // A match whose second seat nobody has taken yet, and its state when that seat holds the turn.
  static constexpr const char* kNoOpponent = "Open match";
  static constexpr const char* kOpenSeatText = "Waiting for an opponent to join";
  // The line under the rows when some matches of the player cannot be read (`reasons`: one per
  // match); empty when all could.
  static std::string unreadableText(const std::vector<std::string>& reasons);
  // The line of a kept turn under the reason the matches cannot be read.
  static std::string keptTurnText(const GKTurnBasedMatchmakerViewControllerDelegate::KeptTurn& turn);

  // The buttons.
  void newMatch();
  void inviteFriend();
  void play();
  void quit();
  void cancel();
  void cancelPanel() override { cancel(); }
  // The list's keys; the others as every panel takes them.
  void keyPressed_withEvent(UIEvent* event) override;

  // The list's rows and what a click on one does.
  int tableView_numberOfRowsInSection(UITableView* tableView, int section) override;
  Ref<UITableViewCell> tableView_cellForRowAtIndexPath(UITableView* tableView, NSIndexPath indexPath) override;
  void tableView_didSelectRowAtIndexPath(UITableView* tableView, NSIndexPath indexPath) override;

 private:
  void findMatch(const Ref<GKMatchRequest>& request);
  // The rows in the list's order; `keepPlace` keeps the selected match selected and the list
  // where it is scrolled (a page of older matches added), else the first row is selected.
  void placeMatches(std::vector<Ref<GKTurnBasedMatch>> matches, bool keepPlace);
  // Asks for the opponents' aliases of these rows.
  void loadAliases(const std::vector<Ref<GKTurnBasedMatch>>& matches);
  // The next page of the player's older ended matches into the rows, one page at a time.
  void readOlderMatches();
  // The rows asked again (their text changed), the notes under them and the buttons.
  void refreshList();
  // The notes under the rows, as the footer of the list.
  void layoutNotes();
  void updateButtons();
  // A note in `notes` at `y`, wrapped to the list's width and as tall as its lines: a reason
  // shows whole, however long. Returns where the next one goes.
  CGFloat addNote(UIView& notes, const std::string& text, CGFloat y);
  // The rows a page of the list holds.
  int rowsPerPage() const;
  bool selectedIsMyTurn() const;

  Ref<GKMatchRequest> request_;
  std::vector<Ref<GKTurnBasedMatch>> matches_;
  // For each row, what the delegate said at setMatches and the opponent's number.
  std::vector<RowFacts> facts_;
  // Why each of the player's matches that the last load could not read is unreadable.
  std::vector<std::string> unreadable_;
  std::map<std::string, std::string> aliases_;
  // Why the last load of the matches failed; empty when it succeeded.
  std::string loadError_;
  // Whether a load of the matches has answered (showExistingMatches).
  bool loaded_ = false;
  // A page of older matches is being read.
  bool readingOlder_ = false;
  int selected_ = -1;
  Ref<UITableView> list_;
  Ref<UIButton> newButton_, inviteButton_, playButton_, quitButton_;
};
