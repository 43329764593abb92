#include "DialogContent.h"

#include <array>

namespace {
// Filled screen by screen as their content is written; an empty entry leaves the layout as
// the layout step built it (the font step still runs).
constexpr std::array<DialogContentRoutine, 131> kRoutines = {};
}  // namespace

DialogContentRoutine dialogContentRoutine(int screen) {
  if (screen < 0 || screen >= static_cast<int>(kRoutines.size())) return nullptr;
  return kRoutines[static_cast<std::size_t>(screen)];
}
