/*
 * Lays out the shared list panel and rebuilds its rows whenever setRows() is called. Appearing
 * starts loadRows(), whose subclass version delivers rows through setRows(); they are kept in
 * rows_, so they may come before the view exists.
 */
#include "GKListPanel.h"

#include "GKPanel.h"
#include "UIColor.h"

void GKListPanel::setUp(std::string heading, Done onDone) {
  heading_ = std::move(heading);
  onDone_ = std::move(onDone);
}

void GKListPanel::loadView() {
  auto panel = GKPanel::plate(CGSizeMake(kWidth, kHeight), heading_);
  list_ = UIScrollView::create(CGRectMake(16, 50, kWidth - 32, kHeight - 116));
  list_->setBackgroundColor(UIColor::colorWithWhite_alpha(0, 0.25));
  panel->addSubview(list_);
  auto doneButton = GKPanel::button("Done", CGRectMake((kWidth - 160) / 2, kHeight - 54, 160, 40));
  doneButton->addTarget_action_forControlEvents(std::static_pointer_cast<GKListPanel>(shared_from_this()),
                                                &GKListPanel::done, UIControlEventTouchUpInside);
  panel->addSubview(doneButton);
  setView(panel);
  setRows(rows_);
}

void GKListPanel::viewDidAppear(bool) { loadRows(); }

void GKListPanel::setRows(const std::vector<std::pair<std::string, std::string>>& rows) {
  rows_ = rows;
  if (!list_) return;
  // Walks a copy, because removing a view changes the list being walked.
  for (const auto& v : std::vector<Ref<UIView>>(list_->subviews())) v->removeFromSuperview();
  const CGFloat width = list_->bounds().size.width;
  CGFloat y = 4;
  // Two rows sit at y 4 and 34 and leave y at 64, which makes the content 68 high.
  for (const auto& [left, right] : rows_) {
    list_->addSubview(GKPanel::text(left, CGRectMake(10, y, width - 120, kRowHeight - 4), 14));
    auto value = GKPanel::text(right, CGRectMake(width - 110, y, 100, kRowHeight - 4), 14);
    value->setTextAlignment(UITextAlignmentRight);
    list_->addSubview(value);
    y += kRowHeight;
  }
  if (rows_.empty()) list_->addSubview(GKPanel::text("Nothing yet.", CGRectMake(10, y, width - 20, kRowHeight - 4), 14));
  list_->setContentSize(CGSizeMake(width, y + 4));
}

void GKListPanel::done() {
  // Calls a copy, so the function survives even if the callback releases this panel.
  if (auto callback = onDone_) callback(*this);
}
