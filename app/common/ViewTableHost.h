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
  // A view is made, with its row's values, before it is added to its superview: the host keeps
  // it in the field `row.slot` names and reads the row's marks.
  virtual void made(const ViewRow& row, const Ref<UIView>& view) = 0;
  // `control` is to send the table's action `action` (never 0) on a click.
  virtual void connect(UIControl& control, int action) = 0;
};
