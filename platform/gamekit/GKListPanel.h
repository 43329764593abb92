#pragma once
// A Game Center panel that shows a heading, a scrolling list of text rows and a Done button:
// the leaderboard and achievement panels are this with their own rows.
#include <functional>
#include <string>
#include <vector>

#include "GKPanelController.h"
#include "UIScrollView.h"

class GKListPanel : public GKPanelController {
 public:
  using Done = std::function<void(GKListPanel&)>;

  void loadView() override;
  void viewDidAppear(bool animated) override;

  // Puts the rows in (each a left text and a right text).
  void setRows(const std::vector<std::pair<std::string, std::string>>& rows);
  const std::vector<std::pair<std::string, std::string>>& rows() const { return rows_; }
  void done();
  void cancelPanel() override { done(); }

  static constexpr CGFloat kWidth = 460, kHeight = 520, kRowHeight = 30;

 protected:
  void setUp(std::string heading, Done onDone);
  // Loads the rows from the store (called when the panel appears).
  virtual void loadRows() = 0;

 private:
  std::string heading_;
  Done onDone_;
  Ref<UIScrollView> list_;
  std::vector<std::pair<std::string, std::string>> rows_;
};
