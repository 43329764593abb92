#pragma once
// Feeds the chat window's table from the chat list of the game in progress (read at each call,
// so the table always shows the current game) and adds the local player's messages under the
// game's 5,000-character cap.
#include <string>

#include "UITableView.h"
#include "Value.h"

class MPChatTableDelegate : public UITableViewDataSource, public UITableViewDelegate {
 public:
  static Value chatMessages();
  static std::string myPlayerID();
  static std::string aliasForPlayerID(const std::string& playerID);
  // A chat record's text as its bubble shows it: either player may have written it, so it is
  // shown as a peer's text (GKPeerText), its direction controls out.
  static std::string shownText(const Value& record);

  int numberOfSectionsInTableView(UITableView*) override { return 1; }
  int tableView_numberOfRowsInSection(UITableView* tableView, int section) override;
  // max(95, the text's height at the bubble's width (192) in "Copperplate" 18 + 55).
  CGFloat tableView_heightForRowAtIndexPath(UITableView* tableView, NSIndexPath indexPath) override;
  Ref<UITableViewCell> tableView_cellForRowAtIndexPath(UITableView* tableView, NSIndexPath indexPath) override;
  void scrollToLastRowIn(UITableView& table);
  // Appends the message to the game in progress; beyond the cap an alert and nothing stored.
  bool addMessage(const std::string& text);
};
