#pragma once
// The one builder of the code-built screens' view tables (ViewRow): makes each row's view with
// the row's values, adds it to its superview in table order (a later row lies over an earlier
// one), then its children, and tells the screen's host what it made.
#include <span>
#include <vector>

#include "Ref.h"
#include "ViewRow.h"

class UIView;
class ViewTableHost;

class ViewTableBuilder {
 public:
  ViewTableBuilder() = delete;

  // One row's view, its children added, not yet added to a superview.
  static Ref<UIView> make(const ViewRow& row, ViewTableHost& host);
  // Every row's view added to `parent`; returns the rows' own views (not their children's) in
  // table order.
  static std::vector<Ref<UIView>> add(UIView& parent, std::span<const ViewRow> rows, ViewTableHost& host);
};
