/*
 * Checks which rows a table lays out, how it reuses cells, where it scrolls and what a click
 * selects, then how a text view fits its height to its text. Rows serves as both data source and
 * delegate: it supplies counts, heights and cells, and records cells made and rows selected for
 * the tests to read back. The expected positions all follow from its heights, so changing one of
 * them shifts the numbers in both table tests.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "NSRunLoop.h"
#include "UITableView.h"
#include "UITextView.h"
#include "UIViewAnimator.h"
#include "UIWindow.h"

namespace {
// Two sections: 3 rows of 50 under a 30-point header view, then 40 rows of the table's height.
class Rows : public UITableViewDataSource, public UITableViewDelegate {
 public:
  // Counts only cells newly created, so comparing it with the number of rows shown tells how many
  // were reused.
  int made = 0;
  std::vector<std::string> selected;
  int numberOfSectionsInTableView(UITableView*) override { return 2; }
  int tableView_numberOfRowsInSection(UITableView*, int section) override { return section == 0 ? 3 : 40; }
  Ref<UITableViewCell> tableView_cellForRowAtIndexPath(UITableView* table, NSIndexPath p) override {
    // Null when no cell is waiting for reuse; only then is one created.
    auto cell = table->dequeueReusableCellWithIdentifier("row");
    if (!cell) {
      cell = UITableViewCell::create(UITableViewCellStyleDefault, "row");
      ++made;
    }
    // Set on new and reused cells alike, since a reused one still carries the text of its former
    // row.
    cell->textLabel()->setText(std::to_string(p.section) + "." + std::to_string(p.row));
    return cell;
  }
  CGFloat tableView_heightForRowAtIndexPath(UITableView* table, NSIndexPath p) override {
    // Section 1 takes the table's own row height, which the first test expects to be 44.
    return p.section == 0 ? 50 : table->rowHeight();
  }
  Ref<UIView> tableView_viewForHeaderInSection(UITableView*, int section) override {
    return section == 0 ? UIView::create() : nullptr;
  }
  CGFloat tableView_heightForHeaderInSection(UITableView*, int section) override { return section == 0 ? 30 : 0; }
  void tableView_didSelectRowAtIndexPath(UITableView*, NSIndexPath p) override {
    selected.push_back(std::to_string(p.section) + "." + std::to_string(p.row));
  }
};

// Reads the labels rather than index paths, so a reused cell that was not refilled would show up
// as a wrong text.
std::vector<std::string> shownTexts(UITableView& table) {
  std::vector<std::string> texts;
  for (const auto& cell : table.visibleCells()) texts.push_back(cell->textLabel()->text());
  return texts;
}
}  // namespace

TEST(TableView, AsksForTheVisibleRowsOnlyAndReusesCellsThatScrollAway) {
  auto rows = std::make_shared<Rows>();
  auto table = UITableView::create(CGRectMake(0, 0, 300, 200));
  table->setDataSource(rows);
  table->setDelegate(rows);
  table->layoutIfNeeded();

  // Header 30, three rows of 50, forty of 44.
  EXPECT_EQ(table->contentSize().height, 30 + 3 * 50 + 40 * 44);
  // Section 0 ends at 30 + 3 * 50 = 180, so row 1.n starts at 180 + 44 * n.
  EXPECT_EQ(table->rectForRowAtIndexPath({1, 0}), CGRectMake(0, 180, 300, 44));
  EXPECT_EQ(table->numberOfRowsInSection(1), 40);
  // Rows run from 0 to 39, so 40 is the first index past the end.
  EXPECT_EQ(table->rectForRowAtIndexPath({1, 40}), CGRectZero);
  // 0–200 shows rows 0.0–0.2 (30–180) and 1.0 (180–224).
  EXPECT_EQ(shownTexts(*table), (std::vector<std::string>{"0.0", "0.1", "0.2", "1.0"}));
  EXPECT_EQ(rows->made, 4);

  // Far down: the old cells come back for the new rows instead of new ones being made.
  table->setContentOffset({0, 1000});
  table->layoutIfNeeded();
  // The view covers 1000–1200: row 1.18 spans 972–1016 and row 1.23 spans 1192–1236, so both are
  // partly visible.
  EXPECT_EQ(shownTexts(*table), (std::vector<std::string>{"1.18", "1.19", "1.20", "1.21", "1.22", "1.23"}));
  EXPECT_EQ(rows->made, 6) << "four cells reused, two made";
  EXPECT_EQ(table->indexPathForRowAtPoint({10, 1000}), (NSIndexPath{1, 18}));
  EXPECT_EQ(table->indexPathForRowAtPoint({10, 10}), std::nullopt) << "the header is no row";

  // The last row at the bottom of the view (scroll position 3), as the chat does.
  table->scrollToRowAtIndexPath_atScrollPosition_animated({1, 39}, UITableViewScrollPositionBottom, false);
  // The content is 1940 high, so the offset is 1740 and row 1.39 (1896–1940) ends at the view's
  // lower edge.
  EXPECT_EQ(table->contentOffset().y, table->contentSize().height - 200);
  // A row near the top cannot put the content above its start.
  table->scrollToRowAtIndexPath_atScrollPosition_animated({0, 1}, UITableViewScrollPositionBottom, false);
  // Row 0.1 ends at 130; aligning that with the bottom would need an offset of 130 - 200 = -70,
  // which is held at 0.
  EXPECT_EQ(table->contentOffset().y, 0);

  // Reloading with fewer rows drops the rows that are gone.
  table->setContentOffset({0, 0});
  table->reloadData();
  table->layoutIfNeeded();
  EXPECT_EQ(table->visibleCells().size(), 4u);
}

TEST(TableView, AClickOnARowSelectsItAndADragOffItDoesNot) {
  auto rows = std::make_shared<Rows>();
  auto window = UIWindow::create(CGRectMake(0, 0, 400, 400));
  auto table = UITableView::create(CGRectMake(50, 50, 300, 200));
  window->addSubview(table);
  table->setDataSource(rows);
  table->setDelegate(rows);
  table->layoutIfNeeded();

  // Window coordinates: the table starts at y 50, so 155 is 105 inside it.
  window->sendMouseDown({100, 50 + 30 + 75}, 1);  // row 0.1 (80–130 in the table)
  window->sendMouseUp({100, 50 + 30 + 75});
  EXPECT_EQ(rows->selected, (std::vector<std::string>{"0.1"}));
  EXPECT_EQ(table->indexPathForSelectedRow(), (NSIndexPath{0, 1}));
  EXPECT_TRUE(table->cellForRowAtIndexPath({0, 1})->isSelected());

  window->sendMouseDown({100, 50 + 30 + 10}, 1);  // row 0.0, released on 0.2
  // Pressed at 40 and released at 150 in the table, which lies in row 0.2 (130–180).
  window->sendMouseUp({100, 50 + 30 + 120});
  window->sendMouseDown({100, 50 + 30 + 10}, 1);  // row 0.0, interrupted
  window->cancelTouches();
  // Still just the first click: neither the pressed row nor the one released on was added.
  EXPECT_EQ(rows->selected, (std::vector<std::string>{"0.1"}));
}

TEST(TextView, WrapsItsTextAndSizesToFitKeepingTheWidth) {
  auto view = UITextView::create(CGRectMake(65, 14, 172, 64));
  view->setFont(UIFont::fontWithName_size("Copperplate", 18));
  view->setText("one");
  view->sizeToFit();
  // Includes the inset above and below the line, which the later check takes off to get the bare
  // line height.
  const CGFloat oneLine = view->frame().size.height;
  EXPECT_EQ(view->frame().size.width, 172);
  EXPECT_EQ(view->frame().origin, CGPointMake(65, 14));
  EXPECT_NEAR(oneLine, 18 * 1.2 + 2 * UITextView::kInset, 4);

  view->setText("a message long enough to wrap over three lines or more in this bubble");
  view->sizeToFit();
  // Three bare line heights plus one pair of insets, less a point for rounding.
  EXPECT_GE(view->frame().size.height, 3 * (oneLine - 2 * UITextView::kInset) + 2 * UITextView::kInset - 1);
  // Equal heights mean the fitted view has nothing left to scroll.
  EXPECT_EQ(view->contentSize().height, view->frame().size.height);
}
