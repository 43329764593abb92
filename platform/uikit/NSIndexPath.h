#pragma once
// A row's place in a table: its section and its row within the section. A plain value, since
// tables only ever compare and copy it.
#include <compare>

struct NSIndexPath {
  int section = 0;
  int row = 0;
  static NSIndexPath indexPathForRow_inSection(int row, int section) { return {section, row}; }
  friend auto operator<=>(const NSIndexPath&, const NSIndexPath&) = default;
};
