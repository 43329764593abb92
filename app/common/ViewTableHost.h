#pragma once
// What a screen gives ViewTableBuilder: its reading of a table's own numbers. A screen's fields
// and handlers are of its own types, so the table names them by number and the host maps them.
#include "Ref.h"

class UIControl;
class UIView;
struct ViewRow;

class ViewTableHost {
 public:
  virtual ~ViewTableHost() = default;
  // A view of the screen's own class for the row, or null for the builder's own; the builder
  // then gives it the row's values as to any view of its kind.
  virtual Ref<UIView> create(const ViewRow&) { return nullptr; }
  // A view is made, with its row's values and its action connected, before it is added to its
  // superview: the host keeps it in the field `row.slot` names and reads the row's marks.
  virtual void made(const ViewRow& row, const Ref<UIView>& view) = 0;
  // `control` is to send the table's action `action` (never 0) on a click.
  virtual void connect(UIControl& control, int action) = 0;
};
