/*
 * Turns a load of the local player's matches into a sorted, selectable list with notes and
 * buttons, and hands what he chooses to the delegate. The rows change only in placeMatches, which
 * numbers, groups and sorts them and then has the table, the notes and the buttons refreshed.
 * stateText decides what a row says, and both the grouping and the Quit button compare its words.
 * matches_ and facts_ run in parallel, and selected_ indexes both, or is -1 while there are no
 * rows. Loads answer later through weak references, and an answer that finds the panel gone is
 * dropped.
 */
#include "GKTurnBasedMatchmakerViewController.h"

#include <algorithm>
#include <cmath>
#include <map>
#include <numeric>
#include <set>

#include "GKLocalPlayer.h"
#include "GKMatchCell.h"
#include "GKMatchList.h"
#include "GKPanel.h"
#include "GKPeerText.h"
#include "GKPlayer.h"
#include "GKService.h"
#include "GKStore.h"
#include "UIColor.h"
#include "UIEvent.h"
#include "UIFont.h"
#include "UIStringDrawing.h"

namespace {
constexpr CGFloat kWidth = 560, kHeight = 460, kRowHeight = 44;
constexpr CGFloat kNoteSize = 14, kNoteGap = 6;
// A list that comes within this many rows of its end on screen asks for more (listNearsEnd).
constexpr int kNearEndRows = 10;
// The list's keys beyond the arrows, as Mac virtual key codes.
constexpr unsigned short kKeyHome = 115, kKeyPageUp = 116, kKeyEnd = 119, kKeyPageDown = 121;

using RowFacts = GKTurnBasedMatchmakerViewController::RowFacts;

// The first test that holds wins, so the order matters: an ended match reads "Ended" even for a
// player who quit it, and a turn waiting to be sent hides "Your turn" although the store still
// gives him the turn. groupOf and selectedIsMyTurn compare these exact words, so a changed word
// must change there too.
std::string stateText(const GKTurnBasedMatch& match, const std::string& me, const RowFacts& facts) {
  if (match.status() == GKTurnBasedMatch::GKTurnBasedMatchStatusEnded || facts.endedHere) return "Ended";
  for (const auto& p : match.participants())
    if (p->playerID() == me && p->matchOutcome() == GKTurnBasedParticipant::GKTurnBasedMatchOutcomeQuit) return "You quit";
  const auto current = match.currentParticipant();
  if (!current) return "Waiting";
  // The turn passed to a seat nobody has taken yet: the next player to ask for a match takes it.
  if (current->playerID().empty()) return GKTurnBasedMatchmakerViewController::kOpenSeatText;
  if (current->playerID() != me) return "Their turn";
  if (facts.turnWaiting) return GKTurnBasedMatchmakerViewController::kTurnWaitingText;
  return current->status() == GKTurnBasedParticipant::GKTurnBasedParticipantStatusInvited ? "Invited" : "Your turn";
}
}  // namespace

Ref<GKTurnBasedMatchmakerViewController> GKTurnBasedMatchmakerViewController::initWithMatchRequest(
    const Ref<GKMatchRequest>& request) {
  // Without a request there is no panel. newMatch and inviteFriend rely on this, as they copy
  // request_ without testing it.
  if (!request) return nullptr;
  auto screen = std::make_shared<GKTurnBasedMatchmakerViewController>();
  screen->request_ = request;
  screen->init();
  return screen;
}

std::string GKTurnBasedMatchmakerViewController::rowText(const GKTurnBasedMatch& match, const std::string& me,
                                                         const std::map<std::string, std::string>& aliases,
                                                         const RowFacts& facts) {
  std::string opponent = kNoOpponent;
  for (const auto& p : match.participants()) {
    // The player's own seat and a seat nobody has taken name no opponent; when no other seat
    // remains, the row keeps kNoOpponent.
    if (p->playerID() == me || p->playerID().empty()) continue;
    const auto alias = aliases.find(p->playerID());
    opponent = "vs " + (alias != aliases.end() && !alias->second.empty() ? GKPeerText::isolated(alias->second)
                                                                         : std::string(kUnnamedRival));
  }
  // Counting starts at 1, so 0 means no number. The second of several matches with Ann whose turn
  // is the player's reads "vs Ann #2 - Your turn", the name in the form GKPeerText gives it.
  if (facts.sameRivalNumber > 0) opponent += " #" + std::to_string(facts.sameRivalNumber);
  const std::string state = stateText(match, me, facts);
  std::string text = opponent + " - " + state;
  // A match's message is written for the other seat ("... Your move!", "You beat ..."): it
  // shows to the player whose turn it now is, and on an ended match to the one who did not
  // end it.
  const auto current = match.currentParticipant();
  // On an ended match the last writer decides, since there the message is meant for the seat that
  // did not write it. In play the turn decides, except when the player has already made his move
  // here or seen the end here: the stored message then asks for something he has done.
  const bool addressed = match.status() == GKTurnBasedMatch::GKTurnBasedMatchStatusEnded
                             ? match.lastWriter() != me
                             : current && current->playerID() == me && state != kTurnWaitingText && !facts.endedHere;
  if (addressed && !match.message().empty()) text += " - " + GKPeerText::isolated(match.message());
  return text;
}

std::string GKTurnBasedMatchmakerViewController::rowText(const GKTurnBasedMatch& match, const std::string& me,
                                                         const std::map<std::string, std::string>& aliases) {
  return rowText(match, me, aliases, RowFacts{});
}

GKTurnBasedMatchmakerViewController::RowGroup GKTurnBasedMatchmakerViewController::groupOf(
    const GKTurnBasedMatch& match, const std::string& me, const RowFacts& facts) {
  // By what the row says, so that the group and the row never disagree.
  const std::string state = stateText(match, me, facts);
  // Both states mean that the player holds the turn and can move now. What neither this test nor
  // the next one catches, such as "Waiting", an open seat or a turn waiting to be sent, falls to
  // the group waiting for the other side.
  if (state == "Your turn" || state == "Invited") return RowGroup::WaitingForYou;
  if (state == "Ended" || state == "You quit") return RowGroup::Over;
  return RowGroup::WaitingForThem;
}

NSDate GKTurnBasedMatchmakerViewController::lastActivity(const GKTurnBasedMatch& match) {
  // Starting from the creation date gives a match without turns a time to sort by. A match made at
  // 100 with last turns at 250 and 180 answers 250.
  double last = match.creationDate().timeIntervalSinceReferenceDate();
  for (const auto& p : match.participants())
    if (p->lastTurnDate()) last = std::max(last, p->lastTurnDate()->timeIntervalSinceReferenceDate());
  return NSDate(last);
}

void GKTurnBasedMatchmakerViewController::loadView() {
  auto panel = GKPanel::plate(CGSizeMake(kWidth, kHeight), "Two-Player Matches");
  list_ = UITableView::create(CGRectMake(16, 50, kWidth - 32, kHeight - 120));
  list_->setBackgroundColor(UIColor::colorWithWhite_alpha(0, 0.25));
  list_->setRowHeight(kRowHeight);
  // The two pointers below share ownership with self but point at its data source and delegate
  // bases, which lie at other addresses than the controller itself. shared_from_this needs the
  // controller to be held by a shared pointer already, as initWithMatchRequest makes it.
  const auto self = std::static_pointer_cast<GKTurnBasedMatchmakerViewController>(shared_from_this());
  // The table keeps neither; both are this controller, which owns the table.
  list_->setDataSource(std::shared_ptr<UITableViewDataSource>(self, static_cast<UITableViewDataSource*>(this)));
  list_->setDelegate(std::shared_ptr<UITableViewDelegate>(self, static_cast<UITableViewDelegate*>(this)));
  panel->addSubview(list_);
  struct Action {
    const char* title;
    void (GKTurnBasedMatchmakerViewController::*action)();
  };
  static constexpr Action kActions[] = {
      {"New", &GKTurnBasedMatchmakerViewController::newMatch},
      {"Invite", &GKTurnBasedMatchmakerViewController::inviteFriend},
      {"Play", &GKTurnBasedMatchmakerViewController::play},
      {"Quit", &GKTurnBasedMatchmakerViewController::quit},
      {"Cancel", &GKTurnBasedMatchmakerViewController::cancel},
  };
  // Five buttons with four gaps of 10 fill the width between margins of 16: (560 - 32 - 40) / 5 =
  // 97.6 each, so the last one starts at 446.4 and ends at 544. Another action in the table needs
  // both the 4 and the 5 changed.
  const CGFloat buttonWidth = (kWidth - 32 - 4 * 10) / 5;
  for (std::size_t i = 0; i < std::size(kActions); ++i) {
    auto b = GKPanel::button(kActions[i].title,
                             CGRectMake(16 + i * (buttonWidth + 10), kHeight - 56, buttonWidth, 40));
    b->addTarget_action_forControlEvents(self, kActions[i].action, UIControlEventTouchUpInside);
    panel->addSubview(b);
    // The buttons are recognised by their action and not by their place, so the table can be
    // reordered freely. Cancel is not kept, because updateButtons has nothing to switch on it.
    if (kActions[i].action == &GKTurnBasedMatchmakerViewController::newMatch) newButton_ = b;
    if (kActions[i].action == &GKTurnBasedMatchmakerViewController::inviteFriend) inviteButton_ = b;
    if (kActions[i].action == &GKTurnBasedMatchmakerViewController::play) playButton_ = b;
    if (kActions[i].action == &GKTurnBasedMatchmakerViewController::quit) quitButton_ = b;
  }
  setView(panel);
  // Comes last because it needs the list and the buttons. Before the first load has answered it
  // puts up the reading note and turns New and Invite off.
  refreshList();
}

void GKTurnBasedMatchmakerViewController::viewDidAppear(bool) {
  // With existing matches not shown, nothing is loaded and loaded_ stays false; layoutNotes and
  // updateButtons therefore test both flags before they call the panel still reading.
  if (!showExistingMatches) return;
  const WeakRef<GKTurnBasedMatchmakerViewController> weak =
      std::static_pointer_cast<GKTurnBasedMatchmakerViewController>(shared_from_this());
  GKTurnBasedMatch::loadMatchListWithCompletionHandler(
      [weak](const std::vector<Ref<GKTurnBasedMatch>>& matches, const GKTurnBasedMatch::Unreadable& unreadable,
             const Ref<NSError>& error) {
        const auto self = weak.lock();
        if (!self) return;
        // The error, the loaded flag and the unreadable reasons are set before setMatches, because
        // its refresh lays out the notes and the buttons from them. A failed load counts as loaded
        // too, so that the reason replaces the reading note.
        self->loadError_ = error ? error->localizedFailureReason() : std::string();
        self->loaded_ = true;
        self->unreadable_.clear();
        for (const auto& [id, why] : unreadable) self->unreadable_.push_back(why);
        // The older ended matches a page brought before are rows too; the rest come as the
        // list nears its end.
        std::vector<Ref<GKTurnBasedMatch>> rows = matches;
        const auto& older = GKMatchList::shared().olderMatches();
        rows.insert(rows.end(), older.begin(), older.end());
        self->setMatches(rows);
        self->loadAliases(rows);
      });
  // A handler set by the owner is left in place, and a second appearance does not replace the
  // first one's. The handler is a member of the panel, so a strong reference in it would keep the
  // panel alive for good.
  if (!listNearsEnd)
    listNearsEnd = [weak] {
      if (const auto self = weak.lock()) self->readOlderMatches();
    };
}

void GKTurnBasedMatchmakerViewController::loadAliases(const std::vector<Ref<GKTurnBasedMatch>>& matches) {
  const WeakRef<GKTurnBasedMatchmakerViewController> weak =
      std::static_pointer_cast<GKTurnBasedMatchmakerViewController>(shared_from_this());
  // Every taken seat goes in, and the same ID may appear many times when one rival has several
  // matches. Seats nobody has taken have no ID to ask for.
  std::vector<std::string> opponents;
  for (const auto& m : matches)
    for (const auto& p : m->participants())
      if (!p->playerID().empty()) opponents.push_back(p->playerID());
  GKPlayer::loadPlayersForIdentifiers_withCompletionHandler(
      opponents, [weak](const std::vector<Ref<GKPlayer>>& players, const Ref<NSError>&) {
        const auto again = weak.lock();
        if (!again) return;
        // Aliases are merged into those already known, so asking for one page of rows does not
        // lose the names of the others. A player missing from the answer keeps his earlier alias,
        // or shows as kUnnamedRival.
        for (const auto& p : players) again->aliases_[p->playerID()] = p->alias();
        again->refreshList();
      });
}

void GKTurnBasedMatchmakerViewController::readOlderMatches() {
  // Each cell near the end asks for a page, so a single scroll can call this many times;
  // readingOlder_ lets one request through until its answer comes. Nothing is asked before the
  // first load has answered, after a failed one, or when the list has no page mark for this
  // player.
  if (readingOlder_ || !loaded_ || !loadError_.empty() ||
      !GKMatchList::shared().pageMark(GKLocalPlayer::localPlayer()->playerID()))
    return;
  readingOlder_ = true;
  const WeakRef<GKTurnBasedMatchmakerViewController> weak =
      std::static_pointer_cast<GKTurnBasedMatchmakerViewController>(shared_from_this());
  GKTurnBasedMatch::loadOlderMatchesWithCompletionHandler(
      [weak](const std::vector<Ref<GKTurnBasedMatch>>& page, const Ref<NSError>&) {
        const auto self = weak.lock();
        if (!self) return;
        // Cleared on every answer, a failed or an empty one too; otherwise no later page could be
        // asked for.
        self->readingOlder_ = false;
              // A page read after the list was read whole again may hand rows the panel shows.
        std::set<std::string> shown;
        // Inserting each ID as it is tested also drops repeats within the page: with A and B
        // shown, a page of B, C, C adds C once.
        for (const auto& m : self->matches_) shown.insert(m->matchID());
        std::vector<Ref<GKTurnBasedMatch>> added;
        for (const auto& m : page)
          if (shown.insert(m->matchID()).second) added.push_back(m);
        // Stopping here leaves the table alone. A reload would bring the cells near the end up
        // again, and they would ask for another page.
        if (added.empty()) return;
        // The page joins the rows where the list's order puts them (the ended group is last, and
        // a page is older than every ended row): the selection and the scroll stay where they are.
        std::vector<Ref<GKTurnBasedMatch>> rows = self->matches_;
        rows.insert(rows.end(), added.begin(), added.end());
        self->placeMatches(std::move(rows), true);
        self->loadAliases(added);
      });
}

void GKTurnBasedMatchmakerViewController::setMatches(std::vector<Ref<GKTurnBasedMatch>> matches) {
  placeMatches(std::move(matches), false);
}

void GKTurnBasedMatchmakerViewController::placeMatches(std::vector<Ref<GKTurnBasedMatch>> matches, bool keepPlace) {
  // Held by pointer before matches_ is rebuilt, because the row number may mean another match
  // after the sort.
  const Ref<GKTurnBasedMatch> chosen = keepPlace && selected_ >= 0 ? matches_[selected_] : nullptr;
  // Nulls go before anything is sized or indexed by matches, as every step below dereferences each
  // entry.
  std::erase(matches, nullptr);
  const std::string me = GKLocalPlayer::localPlayer()->playerID();
  // Gives the empty string for a match nobody has joined, which makes all open matches count as
  // one rival and be numbered together.
  const auto rivalOf = [&me](const GKTurnBasedMatch& m) {
    for (const auto& p : m.participants())
      if (p->playerID() != me && !p->playerID().empty()) return p->playerID();
    return std::string();
  };
  // One entry per match in the incoming order. The facts must be complete before the keys are
  // made, since the group depends on them.
  std::vector<RowFacts> facts(matches.size());
  if (turnBasedMatchmakerDelegate)
    for (std::size_t i = 0; i < matches.size(); ++i) {
      facts[i].turnWaiting =
          turnBasedMatchmakerDelegate->turnBasedMatchmakerViewController_hasTurnWaitingToBeSent(this, matches[i]);
      facts[i].endedHere = turnBasedMatchmakerDelegate->turnBasedMatchmakerViewController_hasEndedHere(this, matches[i]);
    }
  // Each opponent's matches are numbered oldest first, and so are the matches no opponent has
  // joined yet: a number stays with its match wherever the list puts it.
  std::vector<std::size_t> byAge(matches.size());
  std::iota(byAge.begin(), byAge.end(), 0);
  // A stable sort of indexes leaves matches itself in place, so facts still lines up with it;
  // matches made at the same moment are numbered in the order they came.
  std::stable_sort(byAge.begin(), byAge.end(), [&](std::size_t a, std::size_t b) {
    return matches[a]->creationDate().timeIntervalSinceReferenceDate() <
           matches[b]->creationDate().timeIntervalSinceReferenceDate();
  });
  // The total per rival is counted first, because only a rival with more than one row gets
  // numbers. Three matches with one rival made at 10, 30 and 20 become 1, 3 and 2, and a lone
  // match stays 0.
  std::map<std::string, int> rowsOfRival, seen;
  for (const auto& m : matches) ++rowsOfRival[rivalOf(*m)];
  for (const std::size_t i : byAge)
    if (const std::string rival = rivalOf(*matches[i]); rowsOfRival[rival] > 1) facts[i].sameRivalNumber = ++seen[rival];

  // The list's order: by group, then the latest played first, then the latest made (of two
  // played at once), then the greater ID, then the later of the load's order.
  struct Key {
    int group;
    double played, made;
    std::size_t index;
  };
  // The group and the times are worked out once per match here and not in every comparison of the
  // sort.
  std::vector<Key> keys;
  keys.reserve(matches.size());
  for (std::size_t i = 0; i < matches.size(); ++i)
    keys.push_back({static_cast<int>(groupOf(*matches[i], me, facts[i])),
                    lastActivity(*matches[i]).timeIntervalSinceReferenceDate(),
                    matches[i]->creationDate().timeIntervalSinceReferenceDate(), i});
  // Falling back on the index leaves no two keys equal, so the result is fixed although std::sort
  // does not keep the order of equals.
  std::sort(keys.begin(), keys.end(), [&matches](const Key& a, const Key& b) {
    if (a.group != b.group) return a.group < b.group;
    if (a.played != b.played) return a.played > b.played;
    if (a.made != b.made) return a.made > b.made;
    // As the store orders a page of ended matches: a page read later never goes above a row of
    // an earlier one.
    if (const int c = matches[a.index]->matchID().compare(matches[b.index]->matchID()); c != 0) return c > 0;
    return a.index > b.index;
  });
  // Both lists are rebuilt from the same index in the same pass; row i of one must describe row i
  // of the other.
  matches_.clear();
  facts_.clear();
  for (const Key& k : keys) {
    matches_.push_back(matches[k.index]);
    facts_.push_back(facts[k.index]);
  }
  if (keepPlace) {
    // If the chosen match is no longer among the rows, or none was chosen, the first row is
    // selected, or -1 when there are no rows.
    const auto at = std::find(matches_.begin(), matches_.end(), chosen);
    selected_ = at == matches_.end() ? (matches_.empty() ? -1 : 0) : static_cast<int>(at - matches_.begin());
    refreshList();
    return;
  }
  selected_ = matches_.empty() ? -1 : 0;
  refreshList();
  if (list_) list_->setContentOffset(CGPointZero);
}

std::string GKTurnBasedMatchmakerViewController::keptTurnText(
    const GKTurnBasedMatchmakerViewControllerDelegate::KeptTurn& turn) {
  // An open match is told as such whatever alias came with it; the alias counts only when someone
  // has joined.
  const std::string rival = turn.openMatch             ? std::string(kNoOpponent)
                            : turn.rivalAlias.empty() ? "vs " + std::string(kUnnamedRival)
                                                      : "vs " + GKPeerText::isolated(turn.rivalAlias);
  return rival + " - " + kTurnWaitingText;
}

CGFloat GKTurnBasedMatchmakerViewController::addNote(UIView& notes, const std::string& text, CGFloat y) {
  const CGFloat width = notes.bounds().size.width - 20;
  // The height given here is provisional: the note is made first because measuring needs its font,
  // and then takes its real frame.
  auto note = GKPanel::text(text, CGRectMake(10, y, width, kRowHeight - 2), kNoteSize);
  note->setNumberOfLines(0);
  note->setLineBreakMode(UILineBreakModeWordWrap);
  const CGFloat height = std::ceil(sizeWithFont_constrainedToSize(text, note->font(), {width, 4000}).height);
  // A short line still gets 28 points. A note measured at 18 and placed at y 8 is made 28 high,
  // and the next one goes at 8 + 28 + 6 = 42.
  note->setFrame(CGRectMake(10, y, width, std::max<CGFloat>(height, 28)));
  notes.addSubview(note);
  return y + note->frame().size.height + kNoteGap;
}

std::string GKTurnBasedMatchmakerViewController::unreadableText(const std::vector<std::string>& reasons) {
  if (reasons.empty()) return {};
  if (reasons.size() == 1) return "One of your matches cannot be read: " + reasons.front() + ".";
  // Three reasons read "3 of your matches cannot be read; the first: ...". The load hands them in
  // a map keyed by match ID, so the first is that of the lowest ID.
  return std::to_string(reasons.size()) + " of your matches cannot be read; the first: " + reasons.front() + ".";
}

// A row outside the list changes nothing. Before the view is loaded only selected_ is set, and
// refreshList shows the selection once there is a list.
void GKTurnBasedMatchmakerViewController::selectMatchAt(int row) {
  if (row < 0 || row >= static_cast<int>(matches_.size())) return;
  selected_ = row;
  if (list_) {
    list_->selectRowAtIndexPath({0, row});
    list_->scrollToRowAtIndexPath_atScrollPosition_animated({0, row}, UITableViewScrollPositionNone, false);
  }
  updateButtons();
}

bool GKTurnBasedMatchmakerViewController::selectedIsMyTurn() const {
  if (selected_ < 0) return false;
  // Only the exact words count: a row that reads "Invited" answers false, and so does one whose
  // turn waits to be sent, which keeps Quit off for both.
  return stateText(*matches_[selected_], GKLocalPlayer::localPlayer()->playerID(), facts_[selected_]) == "Your turn";
}

int GKTurnBasedMatchmakerViewController::tableView_numberOfRowsInSection(UITableView*, int) {
  return static_cast<int>(matches_.size());
}

Ref<UITableViewCell> GKTurnBasedMatchmakerViewController::tableView_cellForRowAtIndexPath(UITableView* tableView,
                                                                                         NSIndexPath indexPath) {
  const int row = indexPath.row;
  if (row < 0 || row >= static_cast<int>(matches_.size())) return nullptr;
  auto cell = std::dynamic_pointer_cast<GKMatchCell>(tableView->dequeueReusableCellWithIdentifier(GKMatchCell::kReuseIdentifier));
  // A new cell is made when the table has none to reuse. A reused one still holds another row's
  // text, so the line is set in either case.
  if (!cell) cell = GKMatchCell::create();
  cell->setLine(rowText(*matches_[row], GKLocalPlayer::localPlayer()->playerID(), aliases_, facts_[row]));
  // With 50 rows, row 40 is the first to ask, as 40 + 10 reaches 50; with 10 rows or fewer every
  // row asks. readOlderMatches sorts out the repeated calls.
  if (listNearsEnd && row + kNearEndRows >= static_cast<int>(matches_.size())) listNearsEnd();
  return cell;
}

void GKTurnBasedMatchmakerViewController::tableView_didSelectRowAtIndexPath(UITableView*, NSIndexPath indexPath) {
  if (indexPath.row < 0 || indexPath.row >= static_cast<int>(matches_.size())) return;
  // The choice came from the table itself, so unlike selectMatchAt this neither selects the row
  // there again nor scrolls to it.
  selected_ = indexPath.row;
  updateButtons();
}

int GKTurnBasedMatchmakerViewController::rowsPerPage() const {
  // One row less than fits, so that a page move keeps a row of the previous page in sight: 340 /
  // 44 gives 7 whole rows and a step of 6. It is never below 1, or the page keys would stand
  // still.
  return list_ ? std::max(1, static_cast<int>(list_->bounds().size.height / kRowHeight) - 1) : 1;
}

void GKTurnBasedMatchmakerViewController::keyPressed_withEvent(UIEvent* event) {
  if (!event || event->isCommandKeyPressed() || !list_) {
    GKPanelController::keyPressed_withEvent(event);
    return;
  }
  // This is -1 for an empty list, which is how the steps below tell a list of notes from a list of
  // rows.
  const int last = static_cast<int>(matches_.size()) - 1;
  const int page = rowsPerPage();
  int row = selected_;
  switch (event->keyCode()) {
    case kMacKeyUpArrow: row -= 1; break;
    case kMacKeyDownArrow: row += 1; break;
    case kKeyPageUp: row -= page; break;
    case kKeyPageDown: row += page; break;
    case kKeyHome: row = 0; break;
    case kKeyEnd: row = last; break;
    default: GKPanelController::keyPressed_withEvent(event); return;
  }
  // A move past either end stops at the end: Page Down from row 9 of 12 with a step of 6 aims at
  // 15 and selects row 11.
  if (last >= 0) selectMatchAt(std::clamp(row, 0, last));
  // Home and End go to the list's ends, the notes under the rows included; a list without rows
  // (a reason and the turns kept with it) scrolls by the same keys.
  const CGFloat end = list_->clampedOffset({0, 1e9}).y;
  // Read after the selection has moved, since selectMatchAt may have scrolled the list.
  const CGFloat y = list_->contentOffset().y;
  switch (event->keyCode()) {
    case kKeyHome: list_->setContentOffset(CGPointZero); break;
    case kKeyEnd: list_->setContentOffset({0, end}); break;
    default:
      // Only the arrows and the page keys get this far, because the first switch has returned for
      // all others. With rows, selectMatchAt has already scrolled as needed; without them a page
      // key moves 1 * 44 points or more, as rowsPerPage says, and clampedOffset stops it at the
      // ends.
      if (last >= 0) break;
      const CGFloat step = event->keyCode() == kMacKeyUpArrow || event->keyCode() == kMacKeyDownArrow
                               ? UIScrollView::kWheelStep
                               : page * kRowHeight;
      const bool up = event->keyCode() == kMacKeyUpArrow || event->keyCode() == kKeyPageUp;
      list_->setContentOffset(list_->clampedOffset({0, y + (up ? -step : step)}));
  }
}

void GKTurnBasedMatchmakerViewController::refreshList() {
  // setMatches may be called before the view is loaded: the rows are kept, and loadView calls this
  // again once the list exists.
  if (!list_) return;
  list_->reloadData();
  // Selected again after the reload so that the highlighted row agrees with selected_, which
  // placeMatches may have moved.
  if (selected_ >= 0) list_->selectRowAtIndexPath({0, selected_});
  layoutNotes();
  updateButtons();
}

void GKTurnBasedMatchmakerViewController::layoutNotes() {
  // A store that cannot be read, or is still being read (a locked store keeps the one worker
  // waiting for seconds), is not an empty one: the player is told which it is, and is offered no
  // new match beside matches that may be waiting for him.
  const bool reading = showExistingMatches && !loaded_;
  auto notes = UIView::create(CGRectMake(0, 0, list_->bounds().size.width, 0));
  CGFloat y = 8;
  // Matches that cannot be read are told under the ones that can, never hidden behind "none".
  if (const std::string damaged = unreadableText(unreadable_); !damaged.empty()) {
    y = addNote(*notes, damaged, y);
  } else if (matches_.empty()) {
    // Reading is tested first, then the error, and only then is the list called empty, so "No
    // matches yet" never shows while a load is pending or has failed.
    y = addNote(*notes,
                reading                ? "Reading your matches..."
                : !loadError_.empty() ? "Your matches cannot be read: " + loadError_
                                      : "No matches yet: New finds an opponent.",
                y);
    // The store cannot be read, but the turns the player played here are not lost: they are
    // listed under the reason, waiting with it.
    if (!loadError_.empty() && turnBasedMatchmakerDelegate)
      for (const auto& kept : turnBasedMatchmakerDelegate->turnBasedMatchmakerViewController_keptTurns(this))
        y = addNote(*notes, keptTurnText(kept), y);
  }
  // y starts at 8 even when no note was added, so without notes the footer is given height 0 and
  // leaves no gap under the rows.
  notes->setFrame(CGRectMake(0, 0, list_->bounds().size.width, notes->subviews().empty() ? 0 : y));
  list_->setTableFooterView(notes);
}

void GKTurnBasedMatchmakerViewController::updateButtons() {
  const bool reading = showExistingMatches && !loaded_;
  // Unreadable single matches do not turn New and Invite off; only a pending or failed load does.
  // A panel that shows no existing matches offers both at once.
  const bool offersNew = !reading && loadError_.empty();
  if (newButton_) newButton_->setEnabled(offersNew);
  if (inviteButton_) inviteButton_->setEnabled(offersNew);
  if (playButton_) playButton_->setEnabled(selected_ >= 0);
  if (quitButton_) quitButton_->setEnabled(selectedIsMyTurn());
}

void GKTurnBasedMatchmakerViewController::findMatch(const Ref<GKMatchRequest>& request) {
  const WeakRef<GKTurnBasedMatchmakerViewController> weak =
      std::static_pointer_cast<GKTurnBasedMatchmakerViewController>(shared_from_this());
  GKTurnBasedMatch::findMatchForRequest_withCompletionHandler(
      request, [weak](const Ref<GKTurnBasedMatch>& match, const Ref<NSError>& error) {
        const auto self = weak.lock();
        // The delegate is looked up when the answer comes and not when the search starts, as it
        // may have been changed or cleared meanwhile.
        if (!self || !self->turnBasedMatchmakerDelegate) return;
        if (error) self->turnBasedMatchmakerDelegate->turnBasedMatchmakerViewController_didFailWithError(self.get(), error);
        else self->turnBasedMatchmakerDelegate->turnBasedMatchmakerViewController_didFindMatch(self.get(), match);
      });
}

void GKTurnBasedMatchmakerViewController::newMatch() {
  auto quick = request_->copy();
  // Only the copy loses its invitees; request_ keeps them for a later Invite.
  quick->playersToInvite.clear();
  findMatch(quick);
}

void GKTurnBasedMatchmakerViewController::inviteFriend() {
  auto invite = request_->copy();
  // Invitees named in the request go first; without any, the first friend in the local player's
  // list is invited. With no friends either, the delegate gets an error carrying the reason, by
  // the same call that reports a failed search.
  if (invite->playersToInvite.empty()) {
    const auto& friends = GKLocalPlayer::localPlayer()->friends();
    if (friends.empty()) {
      if (turnBasedMatchmakerDelegate)
        turnBasedMatchmakerDelegate->turnBasedMatchmakerViewController_didFailWithError(
            this, NSError::errorWithDomain_code_userInfo(
                      "GKErrorDomain", GKStore::kInvalidParameter,
                      Dictionary{{Value(NSLocalizedFailureReasonErrorKey), Value("You have no friends to invite yet.")}}));
      return;
    }
    invite->playersToInvite = {friends.front()};
  }
  findMatch(invite);
}

void GKTurnBasedMatchmakerViewController::play() {
  if (selected_ < 0 || !turnBasedMatchmakerDelegate) return;
  // Uses the same call as a newly found match, so the delegate needs one path for both. Any
  // selected row will do, an ended match included.
  turnBasedMatchmakerDelegate->turnBasedMatchmakerViewController_didFindMatch(this, matches_[selected_]);
}

void GKTurnBasedMatchmakerViewController::quit() {
  // Tested here as well as in updateButtons, because this can be called without the button.
  if (!selectedIsMyTurn() || !turnBasedMatchmakerDelegate) return;
  turnBasedMatchmakerDelegate->turnBasedMatchmakerViewController_playerQuitForMatch(this, matches_[selected_]);
}

void GKTurnBasedMatchmakerViewController::cancel() {
  // The Cancel button and cancelPanel both end here. The panel does not close itself, so without a
  // delegate nothing happens.
  if (turnBasedMatchmakerDelegate) turnBasedMatchmakerDelegate->turnBasedMatchmakerViewControllerWasCancelled(this);
}
