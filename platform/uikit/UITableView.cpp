/*
 * Shows a data source's rows as cells, keeping cells just for the rows in view. measure() turns
 * the heights into running tops in sections_, and layoutSubviews holds these against the bounds to
 * recycle cells that left and request cells for rows that entered. New data or a new width
 * discards the measurements, while a scroll asks for a layout alone. A touch either drags the
 * content or chooses a row, which is then reported to the delegate.
 */
#include "UITableView.h"

#include <algorithm>
#include <cmath>
#include <utility>

#include "UITouch.h"

CGFloat UITableViewDelegate::tableView_heightForRowAtIndexPath(UITableView* tableView, NSIndexPath) {
  return tableView->rowHeight();
}

// The header view is requested here just to learn whether there is one. A delegate that builds a
// new view per call therefore builds one for each measuring, besides the one layoutSubviews asks
// for to show.
CGFloat UITableViewDelegate::tableView_heightForHeaderInSection(UITableView* tableView, int section) {
  return tableView_viewForHeaderInSection(tableView, section) ? tableView->sectionHeaderHeight() : 0;
}

Ref<UITableView> UITableView::create(CGRect frame, UITableViewStyle style) {
  auto table = std::make_shared<UITableView>();
  table->initWithFrame_style(frame, style);
  return table;
}

void UITableView::initWithFrame_style(CGRect frame, UITableViewStyle style) {
  style_ = style;
  initWithFrame(frame);
}

void UITableView::setDataSource(const std::shared_ptr<UITableViewDataSource>& source) {
  dataSource_ = source;
  reloadData();
}

void UITableView::setDelegate(const std::shared_ptr<UITableViewDelegate>& delegate) {
  delegate_ = delegate;
  reloadData();
}

// The selection is cleared so that the next row to use the cell does not inherit it. A cell with
// an empty identifier, or one that finds 32 already in its pool, is let go.
void UITableView::recycle(const Ref<UITableViewCell>& cell) {
  cell->removeFromSuperview();
  cell->setSelected(false);
  // Cells asked for under another identifier than the one they were made with are never
  // handed out again; a bounded pool keeps a long scroll from hoarding them.
  constexpr std::size_t kPoolLimit = 32;
  auto& pool = pool_[cell->reuseIdentifier()];
  if (!cell->reuseIdentifier().empty() && pool.size() < kPoolLimit) pool.push_back(cell);
}

// The new footer is stored before measuring because measure() adds its height to the content size;
// placeFooter() then needs the footerTop_ that measure() found.
void UITableView::setTableFooterView(const Ref<UIView>& footer) {
  if (footer_ && footer_ != footer) footer_->removeFromSuperview();
  footer_ = footer;
  // In place at once, as the rows are laid out only when the table is.
  measure();
  placeFooter();
  setNeedsLayout();
}

void UITableView::placeFooter() {
  if (!footer_) return;
  footer_->setFrame(CGRectMake(0, footerTop_, bounds().size.width, footer_->frame().size.height));
  if (footer_->superview().get() != this) addSubview(footer_);
}

// Nothing is measured here. The next layout or query does it, so setting the data source and then
// the delegate does not measure twice. The selection is lost as well, since its index path may
// mean another row in the new data.
void UITableView::reloadData() {
  for (auto& [path, cell] : visible_) recycle(cell);
  visible_.clear();
  for (auto& [section, header] : headers_) header->removeFromSuperview();
  headers_.clear();
  selected_.reset();
  measured_ = false;
  setNeedsLayout();
}

// Null tells the data source to make a cell itself. A cell handed out leaves the pool, so it
// cannot serve two rows.
Ref<UITableViewCell> UITableView::dequeueReusableCellWithIdentifier(const std::string& identifier) {
  auto it = pool_.find(identifier);
  if (it == pool_.end() || it->second.empty()) return nullptr;
  Ref<UITableViewCell> cell = it->second.back();
  it->second.pop_back();
  cell->prepareForReuse();
  return cell;
}

// Each section stores its row tops plus one closing entry, the bottom of its last row, so row r
// runs from rowTops[r] to rowTops[r + 1]. A header of 20 and two rows of 44 give 20, 64, 108, and
// the next section starts at 108. A section without rows still has the one entry.
void UITableView::measure() {
  // Set before the data source and delegate are called, so that a query they make back to the
  // table, such as numberOfSections(), does not start measuring again. It sees the sections
  // finished so far.
  measured_ = true;
  sections_.clear();
  const auto source = dataSource();
  const auto delegate = delegate_.lock();
  CGFloat y = 0;
  const int count = source ? std::max(0, source->numberOfSectionsInTableView(this)) : 0;
  for (int s = 0; s < count; ++s) {
    Section section;
    section.top = y;
    section.headerHeight = delegate ? delegate->tableView_heightForHeaderInSection(this, s) : 0;
    y += section.headerHeight;
    const int rows = std::max(0, source->tableView_numberOfRowsInSection(this, s));
    for (int r = 0; r < rows; ++r) {
      section.rowTops.push_back(y);
      y += delegate ? delegate->tableView_heightForRowAtIndexPath(this, {s, r}) : rowHeight_;
    }
    section.rowTops.push_back(y);
    sections_.push_back(std::move(section));
  }
  footerTop_ = y;
  if (footer_) y += footer_->frame().size.height;
  setContentSize({bounds().size.width, y});
}

void UITableView::ensureMeasured() {
  if (!measured_) measure();
}

int UITableView::numberOfSections() {
  ensureMeasured();
  return static_cast<int>(sections_.size());
}

int UITableView::numberOfRowsInSection(int section) {
  ensureMeasured();
  if (section < 0 || section >= static_cast<int>(sections_.size())) return 0;
  // One less than the entries, because the last is the closing one.
  return static_cast<int>(sections_[section].rowTops.size()) - 1;
}

CGRect UITableView::rectForRowAtIndexPath(NSIndexPath p) {
  // The row count call also makes sure the table is measured, so it must come before sections_ is
  // indexed.
  if (p.row < 0 || p.row >= numberOfRowsInSection(p.section)) return CGRectZero;
  const auto& tops = sections_[p.section].rowTops;
  return CGRectMake(0, tops[p.row], bounds().size.width, tops[p.row + 1] - tops[p.row]);
}

std::optional<NSIndexPath> UITableView::indexPathForRowAtPoint(CGPoint point) {
  ensureMeasured();
  if (point.x < 0 || point.x >= bounds().size.width) return std::nullopt;
  for (int s = 0; s < static_cast<int>(sections_.size()); ++s) {
    const auto& tops = sections_[s].rowTops;
    // The first row top above the point; the point must lie before that row's bottom.
    auto it = std::upper_bound(tops.begin(), tops.end(), point.y);
    // With tops 20, 64, 108, a point at 70 finds 108, entry 2, and so row 1. The first entry means
    // the point is above the rows, perhaps in the header; the end means it is at 108 or below,
    // where a later section may hold it.
    if (it == tops.begin() || it == tops.end()) continue;
    const int row = static_cast<int>(it - tops.begin()) - 1;
    if (point.y < tops[row + 1]) return NSIndexPath{s, row};
  }
  return std::nullopt;
}

// A pending layout runs first, so the answer fits the present offset and data. A row out of view
// has no cell and gives null.
Ref<UITableViewCell> UITableView::cellForRowAtIndexPath(NSIndexPath indexPath) {
  layoutIfNeeded();
  auto it = visible_.find(indexPath);
  return it == visible_.end() ? nullptr : it->second;
}

std::vector<Ref<UITableViewCell>> UITableView::visibleCells() const {
  std::vector<Ref<UITableViewCell>> cells;
  for (const auto& [path, cell] : visible_) cells.push_back(cell);
  return cells;
}

void UITableView::scrollToRowAtIndexPath_atScrollPosition_animated(NSIndexPath indexPath,
                                                                     UITableViewScrollPosition position,
                                                                     bool animated) {
  // Besides finding the row, this brings the content size up to date, which clampedOffset() below
  // relies on. A row that does not exist gives an empty rectangle and no scroll.
  const CGRect row = rectForRowAtIndexPath(indexPath);
  if (row.size.height <= 0) return;
  const CGFloat height = bounds().size.height;
  const CGFloat current = contentOffset().y;
  CGFloat y = current;
  // For a row from 400 to 444 in a table 300 high, middle gives 422 - 150 = 272 and bottom gives
  // 144. From offset 0, none also gives 144.
  switch (position) {
    case UITableViewScrollPositionTop: y = row.origin.y; break;
    case UITableViewScrollPositionMiddle: y = CGRectGetMidY(row) - height / 2; break;
    case UITableViewScrollPositionBottom: y = CGRectGetMaxY(row) - height; break;
    case UITableViewScrollPositionNone:
      // Just enough to bring the row into view.
      if (row.origin.y < current) y = row.origin.y;
      else if (CGRectGetMaxY(row) > current + height) y = CGRectGetMaxY(row) - height;
      break;
  }
  setContentOffset_animated(clampedOffset({contentOffset().x, y}), animated);
}

void UITableView::selectRowAtIndexPath(NSIndexPath indexPath) {
  if (selected_) deselectRowAtIndexPath_animated(*selected_, false);
  // Stored before the cell is looked up, because that lookup may run a layout, which marks cells
  // by selected_. A row out of view gets its mark when a layout creates its cell. The delegate is
  // not told here; touchesEnded does that.
  selected_ = indexPath;
  if (auto cell = cellForRowAtIndexPath(indexPath)) cell->setSelected(true);
}

void UITableView::deselectRowAtIndexPath_animated(NSIndexPath indexPath, bool animated) {
  if (selected_ != indexPath) return;
  // Cleared first for the same reason: a layout run by the lookup must not mark the row again.
  selected_.reset();
  if (auto cell = cellForRowAtIndexPath(indexPath)) cell->setSelected_animated(false, animated);
}

void UITableView::setBounds(CGRect bounds) {
  const CGRect old = this->bounds();
  UIScrollView::setBounds(bounds);
  if (this->bounds() == old) return;
  // A new width changes every row's width; a new offset shows other rows.
  if (this->bounds().size.width != old.size.width) measured_ = false;
  setNeedsLayout();
}

// Brings the cells and headers in line with the rows that show: rows that left the visible
// span go back to the pool, rows that entered it get a cell from the data source.
void UITableView::layoutSubviews() {
  ensureMeasured();
  const auto source = dataSource();
  const auto delegate = delegate_.lock();
  const CGRect view = bounds();
  const CGFloat top = view.origin.y, bottom = view.origin.y + view.size.height;
  const CGFloat width = view.size.width;

  std::map<NSIndexPath, Ref<UITableViewCell>> keep;
  std::map<int, Ref<UIView>> keepHeaders;
  std::vector<std::pair<NSIndexPath, CGRect>> wanted;
  for (int s = 0; s < static_cast<int>(sections_.size()); ++s) {
    const Section& section = sections_[s];
    if (section.headerHeight > 0 && section.top < bottom && section.top + section.headerHeight > top) {
      // A header still in view is reused. One that left is removed below and not pooled, so the
      // delegate is asked again when its section returns.
      auto it = headers_.find(s);
      Ref<UIView> header = it != headers_.end() ? it->second : delegate ? delegate->tableView_viewForHeaderInSection(this, s)
                                                                         : nullptr;
      if (header) {
        header->setFrame(CGRectMake(0, section.top, width, section.headerHeight));
        if (header->superview().get() != this) addSubview(header);
        keepHeaders[s] = header;
      }
    }
    for (int r = 0; r + 1 < static_cast<int>(section.rowTops.size()); ++r) {
      const CGFloat y0 = section.rowTops[r], y1 = section.rowTops[r + 1];
      // Rows that merely touch an edge are left out, as are rows without height. For a view from
      // 50 to 150 and rows of 44 starting at 0, row 0 ends at 44 and is skipped, while rows 1 to 3
      // are wanted.
      if (y1 <= top || y0 >= bottom || y1 <= y0) continue;
      wanted.push_back({{s, r}, CGRectMake(0, y0, width, y1 - y0)});
    }
  }
  for (auto& [s, header] : headers_)
    if (!keepHeaders.count(s)) header->removeFromSuperview();
  headers_ = std::move(keepHeaders);

  // Cells of rows still showing stay; the others are recycled before new rows ask for cells,
  // so the data source can dequeue them.
  for (auto& [path, cell] : visible_) {
    const bool stays = std::any_of(wanted.begin(), wanted.end(), [&row = path](const auto& w) { return w.first == row; });
    if (stays) keep[path] = cell;
    else recycle(cell);
  }
  for (const auto& [path, frame] : wanted) {
    Ref<UITableViewCell> cell;
    if (auto it = keep.find(path); it != keep.end()) cell = it->second;
    else if (source) cell = source->tableView_cellForRowAtIndexPath(this, path);
    // A row without a cell stays blank and is asked for again at the next layout.
    if (!cell) continue;
    cell->setFrame(frame);
    // Set at each layout, since a cell from the pool comes back unselected even if its new row is
    // the selected one.
    cell->setSelected(selected_ == path);
    // Below the section headers, so a header stays readable over its rows.
    if (cell->superview().get() != this) insertSubview_atIndex(cell, 0);
    keep[path] = cell;
  }
  visible_ = std::move(keep);
  placeFooter();
}

// The row is found in the table's own coordinates, but the press point is kept in the superview's.
// The table's own shift as it scrolls, so measuring the drag in them would feed the scrolling back
// into the distance.
void UITableView::touchesBegan_withEvent(const UITouchSet& touches, UIEvent*) {
  const auto touch = touches.anyObject();
  pressed_ = touch ? indexPathForRowAtPoint(touch->locationInView(this)) : std::nullopt;
  dragging_ = false;
  if (touch) pressPoint_ = touch->locationInView(superview().get());
  pressOffset_ = contentOffset();
}

// The content follows the pointer, held inside as the wheel holds it, once the press has left
// a click's wobble.
void UITableView::touchesMoved_withEvent(const UITouchSet& touches, UIEvent*) {
  const auto touch = touches.anyObject();
  if (!touch || !isScrollEnabled()) return;
  const CGPoint at = touch->locationInView(superview().get());
  const CGFloat dy = at.y - pressPoint_.y;
  // Once a drag has begun the slop no longer counts, so moving back to the press point still
  // scrolls and the release chooses nothing.
  if (!dragging_ && std::abs(dy) <= kDragSlop && std::abs(at.x - pressPoint_.x) <= kDragSlop) return;
  dragging_ = true;
  // Counted from the offset at the press, not from the last move, so clamping at an end leaves no
  // error behind. A press at 300 with offset 100, moved to 260, gives 140.
  setContentOffset(clampedOffset({pressOffset_.x, pressOffset_.y - dy}));
}

// A row is chosen by pressing and releasing on it; a release elsewhere, or a press the window
// cancelled (it arrives here as an end whose phase says cancelled), chooses nothing.
void UITableView::touchesEnded_withEvent(const UITouchSet& touches, UIEvent*) {
  const auto touch = touches.anyObject();
  const bool ended = touch && touch->phase() != UITouchPhaseCancelled;
  const auto released = ended ? indexPathForRowAtPoint(touch->locationInView(this)) : std::nullopt;
  const auto pressed = pressed_;
  pressed_.reset();
  // The exchange stands first so that the drag flag is cleared on each release, whatever the other
  // tests say. Selecting comes before the delegate call, so the delegate can already deselect the
  // row.
  if (std::exchange(dragging_, false) || !released || released != pressed) return;
  selectRowAtIndexPath(*released);
  if (auto delegate = delegate_.lock()) delegate->tableView_didSelectRowAtIndexPath(this, *released);
}
