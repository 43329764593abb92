#pragma once
// A table: a scroll view of rows grouped in sections, asked of a data source and sized by a
// delegate. Only the rows (and section headers) that show have cells; a cell that scrolls
// away goes back to a pool under its reuse identifier, where dequeueReusableCellWithIdentifier
// finds it for another row. A click on a row (a press and release on the same row) selects it
// and tells the delegate; a press that drags further than a click's wobble scrolls the table
// with the pointer instead and selects nothing. A footer view, when set, follows the last row.
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "NSIndexPath.h"
#include "UIScrollView.h"
#include "UITableViewCell.h"

class UITableView;

class UITableViewDataSource {
 public:
  virtual ~UITableViewDataSource() = default;
  virtual int numberOfSectionsInTableView(UITableView*) { return 1; }
  virtual int tableView_numberOfRowsInSection(UITableView* tableView, int section) = 0;
  virtual Ref<UITableViewCell> tableView_cellForRowAtIndexPath(UITableView* tableView, NSIndexPath indexPath) = 0;
};

// Every call has the table's own answer as its default, as when the delegate lacks the method.
class UITableViewDelegate {
 public:
  virtual ~UITableViewDelegate() = default;
  virtual CGFloat tableView_heightForRowAtIndexPath(UITableView* tableView, NSIndexPath indexPath);
  // Default: the table's section header height when the section has a header view, else 0.
  virtual CGFloat tableView_heightForHeaderInSection(UITableView* tableView, int section);
  virtual Ref<UIView> tableView_viewForHeaderInSection(UITableView*, int) { return nullptr; }
  virtual void tableView_didSelectRowAtIndexPath(UITableView*, NSIndexPath) {}
};

enum UITableViewStyle { UITableViewStylePlain = 0, UITableViewStyleGrouped = 1 };
enum UITableViewScrollPosition {
  UITableViewScrollPositionNone = 0,
  UITableViewScrollPositionTop = 1,
  UITableViewScrollPositionMiddle = 2,
  UITableViewScrollPositionBottom = 3,
};
enum UITableViewCellSeparatorStyle { UITableViewCellSeparatorStyleNone = 0, UITableViewCellSeparatorStyleSingleLine = 1 };

class UITableView : public UIScrollView {
 public:
  static Ref<UITableView> create(CGRect frame, UITableViewStyle style = UITableViewStylePlain);
  virtual void initWithFrame_style(CGRect frame, UITableViewStyle style);

  // Neither is owned, as the platform's table keeps its data source and delegate.
  std::shared_ptr<UITableViewDataSource> dataSource() const { return dataSource_.lock(); }
  void setDataSource(const std::shared_ptr<UITableViewDataSource>& source);
  std::shared_ptr<UITableViewDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(const std::shared_ptr<UITableViewDelegate>& delegate);

  UITableViewStyle style() const { return style_; }
  CGFloat rowHeight() const { return rowHeight_; }
  void setRowHeight(CGFloat height) { rowHeight_ = height; }
  CGFloat sectionHeaderHeight() const { return sectionHeaderHeight_; }
  void setSectionHeaderHeight(CGFloat height) { sectionHeaderHeight_ = height; }
  // Stored only: no section has a footer view.
  CGFloat sectionFooterHeight() const { return sectionFooterHeight_; }
  void setSectionFooterHeight(CGFloat height) { sectionFooterHeight_ = height; }
  UITableViewCellSeparatorStyle separatorStyle() const { return separatorStyle_; }
  void setSeparatorStyle(UITableViewCellSeparatorStyle style) { separatorStyle_ = style; }

  // Below the last row, scrolled with the rows; its height is kept, its width is the table's.
  Ref<UIView> tableFooterView() const { return footer_; }
  void setTableFooterView(const Ref<UIView>& footer);

  // Asks the data source and delegate again for everything; the cells shown go to the pool.
  void reloadData();
  Ref<UITableViewCell> dequeueReusableCellWithIdentifier(const std::string& identifier);

  int numberOfSections();
  int numberOfRowsInSection(int section);
  // In the table's content coordinates; the zero rectangle for a row that does not exist.
  CGRect rectForRowAtIndexPath(NSIndexPath indexPath);
  // The row under a point of the content; none when the point is on no row.
  std::optional<NSIndexPath> indexPathForRowAtPoint(CGPoint point);
  // The cell showing the row, null when the row is not on screen.
  Ref<UITableViewCell> cellForRowAtIndexPath(NSIndexPath indexPath);
  std::vector<Ref<UITableViewCell>> visibleCells() const;
  void scrollToRowAtIndexPath_atScrollPosition_animated(NSIndexPath indexPath, UITableViewScrollPosition position,
                                                        bool animated);
  std::optional<NSIndexPath> indexPathForSelectedRow() const { return selected_; }
  void selectRowAtIndexPath(NSIndexPath indexPath);
  void deselectRowAtIndexPath_animated(NSIndexPath indexPath, bool animated);

  void setBounds(CGRect bounds) override;
  void layoutSubviews() override;
  void touchesBegan_withEvent(const UITouchSet& touches, UIEvent* event) override;
  void touchesMoved_withEvent(const UITouchSet& touches, UIEvent* event) override;
  void touchesEnded_withEvent(const UITouchSet& touches, UIEvent* event) override;
  // How far a press may move, in points, and still be a click on its row.
  static constexpr CGFloat kDragSlop = 6;
  std::string className() const override { return "UITableView"; }

 private:
  struct Section {
    CGFloat top = 0;
    CGFloat headerHeight = 0;
    std::vector<CGFloat> rowTops;  // plus one entry: the bottom of the last row
  };
  // Reads the sections, rows and heights again and sets the content size.
  void measure();
  void ensureMeasured();
  void recycle(const Ref<UITableViewCell>& cell);
  // The footer under the last row, at the table's width.
  void placeFooter();

  WeakRef<UITableViewDataSource> dataSource_;
  WeakRef<UITableViewDelegate> delegate_;
  UITableViewStyle style_ = UITableViewStylePlain;
  CGFloat rowHeight_ = 44;
  CGFloat sectionHeaderHeight_ = 22;
  CGFloat sectionFooterHeight_ = 22;
  UITableViewCellSeparatorStyle separatorStyle_ = UITableViewCellSeparatorStyleSingleLine;
  bool measured_ = false;
  std::vector<Section> sections_;
  std::map<NSIndexPath, Ref<UITableViewCell>> visible_;
  std::map<int, Ref<UIView>> headers_;
  std::map<std::string, std::vector<Ref<UITableViewCell>>> pool_;
  std::optional<NSIndexPath> selected_;
  std::optional<NSIndexPath> pressed_;
  // The press being tracked: where it began, in the superview's points (the table's own move
  // as it scrolls), the offset then, and whether it has become a drag.
  CGPoint pressPoint_;
  CGPoint pressOffset_;
  bool dragging_ = false;
  Ref<UIView> footer_;
  CGFloat footerTop_ = 0;
};
