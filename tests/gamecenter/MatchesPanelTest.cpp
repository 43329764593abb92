// The matchmaker's list at the length of a player's history: the order a player looks for his
// matches in, the keys and the wheel that reach every row and the notes under them, and cells
// made only for the rows on screen.
#include <cmath>
#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "GKMatchCell.h"
#include "GKMatchList.h"
#include "GKSQLiteConnection.h"
#include "GKTurnBasedMatchmakerViewController.h"
#include "GameCenterFixture.h"
#include "UIEvent.h"
#include "UITableView.h"

namespace {

// The keys beyond the arrows, as Mac virtual key codes.
constexpr unsigned short kHome = 115, kPageUp = 116, kEnd = 119, kPageDown = 121;

Ref<UITableView> tableIn(const Ref<UIView>& root) {
  if (auto table = std::dynamic_pointer_cast<UITableView>(root)) return table;
  for (const auto& child : root->subviews())
    if (auto table = tableIn(child)) return table;
  return nullptr;
}

std::vector<Ref<GKMatchCell>> cellsOn(const UITableView& table) {
  std::vector<Ref<GKMatchCell>> cells;
  for (const auto& v : table.subviews())
    if (auto cell = std::dynamic_pointer_cast<GKMatchCell>(v)) cells.push_back(cell);
  return cells;
}

// Whether a view of the table lies whole inside what the table shows.
bool inView(const UITableView& table, const UIView& v) {
  const CGRect shown = table.bounds(), f = v.convertRect_toView(v.bounds(), &table);
  return f.origin.y >= shown.origin.y - 0.5 && CGRectGetMaxY(f) <= CGRectGetMaxY(shown) + 0.5;
}

// A seat of a match made here: the player ("" an empty seat), and when it last played (none
// when below zero).
struct Seat {
  const char* player;
  int status = GKMatchRecord::kActive;
  int outcome = GKMatchRecord::kNone;
  double lastTurn = -1;
};

Ref<GKTurnBasedMatch> made(const std::string& id, double created, int status, int current, Seat a, Seat b) {
  GKMatchRecord r;
  r.matchID = id;
  r.creationDate = created;
  r.status = status;
  r.currentSeat = current;
  int i = 0;
  for (const Seat& s : {a, b})
    r.seats[i++] = {s.player, s.status, s.outcome, s.lastTurn < 0 ? std::nullopt : std::optional<double>(s.lastTurn)};
  return GKTurnBasedMatch::fromRecord(r);
}

// What the game tells the list: a turn played here still to be sent, a match seen to end here.
struct Facts : GKTurnBasedMatchmakerViewControllerDelegate {
  bool turnBasedMatchmakerViewController_hasTurnWaitingToBeSent(GKTurnBasedMatchmakerViewController*,
                                                                const Ref<GKTurnBasedMatch>& m) override {
    return m->matchID() == "SENDING";
  }
  bool turnBasedMatchmakerViewController_hasEndedHere(GKTurnBasedMatchmakerViewController*,
                                                      const Ref<GKTurnBasedMatch>& m) override {
    return m->matchID() == "SEEN-END";
  }
};

class MatchesPanelTest : public GameCenterFixture {
 protected:
  // The panel shown over the window; its rows from the store when `fromStore`, else as the
  // test sets them.
  Ref<GKTurnBasedMatchmakerViewController> show(bool fromStore) {
    auto panel = GKTurnBasedMatchmakerViewController::initWithMatchRequest(std::make_shared<GKMatchRequest>());
    panel->showExistingMatches = fromStore;
    EXPECT_TRUE(GKDialogController::sharedDialogController()->presentViewController(panel));
    settle();
    window->layoutIfNeeded();
    return panel;
  }
  void key(unsigned short code) {
    window->sendKey(code, false);
    window->layoutIfNeeded();
  }
  // Turns the wheel over the list until the list stands still; the cells seen on the way.
  std::set<Ref<GKMatchCell>> wheelToTheEnd(UITableView& table, CGFloat notches, int direction) {
    const CGRect f = table.convertRect_toView(table.bounds(), nullptr);
    std::set<Ref<GKMatchCell>> seen;
    for (CGFloat before = -1; before != table.contentOffset().y;) {
      before = table.contentOffset().y;
      window->sendScrollWheel(CGPointMake(CGRectGetMidX(f), CGRectGetMidY(f)), 0, direction * notches);
      table.layoutIfNeeded();
      for (const auto& c : cellsOn(table)) seen.insert(c);
    }
    return seen;
  }
};

// Requests and the player's turn first, then the other player's, then the matches over; the
// one played (or made) last first within each. A turn played here and not yet sent waits for
// the other player; a match seen to end here is over, whatever the store still says.
TEST_F(MatchesPanelTest, TheMatchesWaitingForThePlayerComeFirstAndTheNewestFirstInEachGroup) {
  constexpr int kOpen = GKMatchRecord::kOpen, kEnded = GKMatchRecord::kEnded;
  const Seat invited{kAlice, GKMatchRecord::kInvited};
  const std::vector<Ref<GKTurnBasedMatch>> stored = {
      // ID, made, status, whose turn, the seats (player, status, outcome, last turn)
      made("ENDED-OLD", 1, kEnded, -1, {kAlice, 4, 2, 2}, {kBob, 4, 3, 1}),
      made("THEIRS-OLD", 5, kOpen, 1, {kAlice, 4, 0, 20}, {kBob}),
      made("THEIRS-NEW", 10, kOpen, 1, {kAlice, 4, 0, 280}, {kBob, 4, 0, 100}),
      made("ENDED-NEW", 30, kEnded, -1, {kAlice, 4, 3, 390}, {kBob, 4, 2, 400}),
      // Made and ended at once: the greater ID first, as the store orders a page of them.
      made("TIE-END-B", 20, kEnded, -1, {kAlice, 4, 3, 25}, {kBob, 4, 2, 24}),
      made("TIE-END-A", 20, kEnded, -1, {kAlice, 4, 3, 25}, {kBob, 4, 2, 24}),
      made("MINE-OLD", 40, kOpen, 0, {kAlice}, {kBob, 4, 0, 120}),
      made("SEEN-END", 45, kOpen, 1, {kAlice, 4, 2, 350}, {kBob, 4, 3, 300}),
      made("MINE-NEW", 50, kOpen, 0, {kAlice, 4, 0, 60}, {kBob, 4, 0, 300}),
      made("TIE-A", 60, kOpen, 0, {kAlice}, {kBob, 4, 0, 70}),
      made("TIE-B", 65, kOpen, 0, {kAlice}, {kBob, 4, 0, 70}),
      made("SENDING", 80, kOpen, 0, {kAlice}, {kBob, 4, 0, 90}),
      made("REQ-OLD", 90, kOpen, 1, {kBob, 4, 0, 100}, invited),
      made("QUIT", 95, kOpen, 1, {kAlice, 4, 1, 150}, {kBob}),
      made("REQ-NEW", 200, kOpen, 1, {kBob, 4, 0, 250}, invited),
      made("OPEN-SEAT", 260, kOpen, 1, {kAlice, 4, 0, 270}, {"", GKMatchRecord::kSeatMatching}),
  };
  const std::vector<std::string> expected = {
      // waiting for the player
      "MINE-NEW", "REQ-NEW", "MINE-OLD", "REQ-OLD", "TIE-B", "TIE-A",
      // waiting for the other player
      "THEIRS-NEW", "OPEN-SEAT", "SENDING", "THEIRS-OLD",
      // over
      "ENDED-NEW", "SEEN-END", "QUIT", "TIE-END-B", "TIE-END-A", "ENDED-OLD"};
  const auto facts = std::make_shared<Facts>();
  auto panel = show(false);
  panel->turnBasedMatchmakerDelegate = facts.get();
  panel->setMatches(stored);
  std::vector<std::string> order;
  for (const auto& m : panel->matches()) order.push_back(m->matchID());
  EXPECT_EQ(order, expected);
  // The list draws them so: the top row is the newest match waiting for the player.
  window->layoutIfNeeded();
  const auto table = tableIn(panel->view());
  ASSERT_TRUE(table);
  const auto top = table->cellForRowAtIndexPath({0, 0});
  ASSERT_TRUE(top);
  // BOB's ninth match by age; his alias was never read here.
  EXPECT_EQ(std::dynamic_pointer_cast<GKMatchCell>(top)->line(), "vs an unnamed rival #9 - Your turn");
  panel->turnBasedMatchmakerDelegate = nullptr;
}

// Ten thousand matches: the list makes cells for the rows on screen only, a click on a row
// keeps the cells it has, and a scroll to the end hands the same few cells from row to row.
TEST_F(MatchesPanelTest, OnlyTheRowsOnScreenHaveCellsAndTheyAreReused) {
  constexpr int kMatches = 10000;
  std::vector<Ref<GKTurnBasedMatch>> stored;
  for (int i = 0; i < kMatches; ++i)
    stored.push_back(made("M" + std::to_string(i), 1000 + i, GKMatchRecord::kOpen, 0, {kAlice}, {kBob}));
  auto panel = show(false);
  panel->setMatches(stored);
  const auto table = tableIn(panel->view());
  ASSERT_TRUE(table);
  table->layoutIfNeeded();
  const int onScreen = static_cast<int>(std::ceil(table->bounds().size.height / table->rowHeight())) + 1;
  const auto first = cellsOn(*table);
  EXPECT_GT(first.size(), 0u);
  EXPECT_LE(static_cast<int>(first.size()), onScreen);
  for (const auto& cell : first) {
    ASSERT_FALSE(cell->subviews().empty());
    EXPECT_EQ(cell->subviews().front()->frame().size.width, table->bounds().size.width) << "a row's plate spans the list";
  }

  // A click on the fourth row selects it and makes no cell.
  const CGRect row = table->convertRect_toView(table->rectForRowAtIndexPath({0, 3}), nullptr);
  window->sendMouseDown(CGPointMake(CGRectGetMidX(row), CGRectGetMidY(row)), 1);
  window->sendMouseUp(CGPointMake(CGRectGetMidX(row), CGRectGetMidY(row)));
  table->layoutIfNeeded();
  EXPECT_EQ(panel->selectedRow(), 3);
  const auto afterClick = cellsOn(*table);
  EXPECT_EQ(std::set<Ref<GKMatchCell>>(afterClick.begin(), afterClick.end()),
            std::set<Ref<GKMatchCell>>(first.begin(), first.end()));

  // To the end by the wheel, a screen at a time: the cells seen on the way are a screen's worth
  // or two, and the last row shows the oldest match.
  const auto seen = wheelToTheEnd(*table, std::floor(table->bounds().size.height / UIScrollView::kWheelStep), 1);
  EXPECT_LE(static_cast<int>(seen.size()), 2 * onScreen);
  const auto last = table->cellForRowAtIndexPath({0, kMatches - 1});
  ASSERT_TRUE(last);
  EXPECT_TRUE(inView(*table, *last));
  EXPECT_LE(static_cast<int>(cellsOn(*table).size()), onScreen);
  EXPECT_EQ(panel->matches().back()->matchID(), "M0");
}

// Ten thousand ended matches and two in play, from the store: the panel opens on the matches
// in play and a page of the latest ended ones, and End, pressed until the list stands still,
// reads the older pages as the list nears its end, each match once, down to the oldest.
TEST_F(MatchesPanelTest, TheEndKeyReadsThePagesOfOlderMatchesDownToTheOldest) {
  constexpr int kEnded = 10000;
  {
    // Written as rows in one transaction: ten thousand matches through the store's moves would
    // cost the test seconds for nothing it checks.
    GKSQLiteConnection raw(storePath_);
    raw.beginWrite();
    raw.query("UPDATE gk_meta SET version = version + 1 WHERE id = 1");
    for (int i = 0; i < kEnded; ++i) {
      const std::string id = "E" + std::to_string(i);
      raw.query("INSERT INTO gk_matches (match_id, created, status, current_seat, data, message, changes, writer, "
                "stamp) VALUES (?, ?, 2, NULL, ?, '', 3, ?, (SELECT version FROM gk_meta WHERE id = 1))",
                {id, 1000.0 + i, Value(Data{1, 2, 3}), kBob});
      raw.query("INSERT INTO gk_seats (match_id, seat, player_id, status, outcome, last_turn) VALUES (?, 0, ?, 4, 2, ?)",
                {id, kAlice, 1000.5 + i});
      raw.query("INSERT INTO gk_seats (match_id, seat, player_id, status, outcome, last_turn) VALUES (?, 1, ?, 4, 3, ?)",
                {id, kBob, 1000.7 + i});
    }
    raw.commit();
  }
  for (const char* id : {"P0", "P1"}) peer->findMatch(kAlice, kBob, id, 50000);
  GKMatchList::shared().clear();
  auto panel = show(true);
  const auto table = tableIn(panel->view());
  ASSERT_TRUE(table);
  EXPECT_EQ(panel->matches().size(), 2u + GKMatchList::kEndedPage) << "the panel opens on a page of ended matches";
  std::size_t rows = 0;
  for (int presses = 0; rows != panel->matches().size(); ++presses) {
    ASSERT_LT(presses, kEnded / GKMatchList::kOlderPage + 5) << "the pages come to an end";
    rows = panel->matches().size();
    key(kEnd);
    // The rows shown ask for their cells as the list is laid out, as its drawing does.
    table->layoutIfNeeded();
    settle();
    window->layoutIfNeeded();
  }
  ASSERT_EQ(panel->matches().size(), static_cast<std::size_t>(kEnded + 2));
  std::set<std::string> ids;
  for (const auto& m : panel->matches()) ids.insert(m->matchID());
  EXPECT_EQ(ids.size(), static_cast<std::size_t>(kEnded + 2)) << "each match is one row";
  EXPECT_EQ(panel->matches().front()->status(), GKTurnBasedMatch::GKTurnBasedMatchStatusOpen) << "the matches in play first";
  EXPECT_EQ(panel->matches().back()->matchID(), "E0");
  EXPECT_EQ(panel->selectedRow(), kEnded + 1);
  const auto last = table->cellForRowAtIndexPath({0, kEnded + 1});
  ASSERT_TRUE(last);
  EXPECT_TRUE(inView(*table, *last));
}

// Thirty matches and one that cannot be read, from the store: the keys move the selection and
// keep it in view, End shows the note under the last row, and the wheel reaches it too.
TEST_F(MatchesPanelTest, KeysAndTheWheelReachEveryRowAndTheNoteUnderThem) {
  peer->savePlayer(kBob, "Bob");
  constexpr int kMatches = 30;
  for (int i = 0; i < kMatches; ++i) peer->findMatch(kAlice, kBob, "M" + std::to_string(i), 1000 + i);
  peer->findMatch(kAlice, kBob, "DAMAGED", 999);
  GKSQLiteConnection(storePath_).query("UPDATE gk_matches SET status = 99 WHERE match_id = 'DAMAGED'", {});
  auto panel = show(true);
  const auto table = tableIn(panel->view());
  ASSERT_TRUE(table);
  ASSERT_EQ(panel->matches().size(), static_cast<std::size_t>(kMatches));
  const int page = static_cast<int>(table->bounds().size.height / table->rowHeight()) - 1;
  const auto note = [&]() -> Ref<UIView> {
    const auto footer = table->tableFooterView();
    return footer && !footer->subviews().empty() ? footer->subviews().front() : nullptr;
  };
  ASSERT_TRUE(note());
  EXPECT_FALSE(inView(*table, *note())) << "thirty rows hide the note at first";

  const struct {
    const char* name;
    unsigned short key;
    int row;
    bool noteShows;
  } steps[] = {
      {"Down", kMacKeyDownArrow, 1, false},
      {"Page Down", kPageDown, 1 + page, false},
      {"Page Down again", kPageDown, 1 + 2 * page, false},
      {"End", kEnd, kMatches - 1, true},
      {"Down at the end", kMacKeyDownArrow, kMatches - 1, true},
      {"Page Up", kPageUp, kMatches - 1 - page, false},
      {"Up", kMacKeyUpArrow, kMatches - 2 - page, false},
      {"Home", kHome, 0, false},
      {"Up at the top", kMacKeyUpArrow, 0, false},
  };
  for (const auto& s : steps) {
    SCOPED_TRACE(s.name);
    key(s.key);
    EXPECT_EQ(panel->selectedRow(), s.row);
    const auto cell = table->cellForRowAtIndexPath({0, s.row});
    ASSERT_TRUE(cell);
    EXPECT_TRUE(cell->isSelected());
    EXPECT_TRUE(inView(*table, *cell)) << "the selection kept in view";
    EXPECT_EQ(inView(*table, *note()), s.noteShows);
  }
  EXPECT_EQ(table->contentOffset().y, 0) << "Home shows the top";
  EXPECT_EQ(panel->matches().front()->matchID(), "M29") << "the newest first";

  wheelToTheEnd(*table, 3, 1);
  EXPECT_TRUE(inView(*table, *note())) << "the wheel reaches the note";
  wheelToTheEnd(*table, 3, -1);
  EXPECT_EQ(table->contentOffset().y, 0);

  // A drag moves the rows with the pointer and chooses none of them.
  const CGRect f = table->convertRect_toView(table->bounds(), nullptr);
  const CGFloat x = CGRectGetMidX(f), y = CGRectGetMaxY(f) - 10;
  window->sendMouseDown(CGPointMake(x, y), 1);
  for (const CGFloat dy : {20.0, 100.0, 200.0}) window->sendMouseDragged(CGPointMake(x, y - dy));
  window->sendMouseUp(CGPointMake(x, y - 200));
  EXPECT_EQ(table->contentOffset().y, 200) << "dragged";
  EXPECT_EQ(panel->selectedRow(), 0) << "a drag is no click";
}

}  // namespace
