/*
 * Keeps one replaceable function that names the dialog manager; shared() calls it afresh each
 * time, and an empty function gives null.
 */
#include "board/BoardDialogs.h"

namespace {
std::function<Ref<BoardDialogs>()>& source() {
  static std::function<Ref<BoardDialogs>()> named;
  return named;
}
}  // namespace

Ref<BoardDialogs> BoardDialogs::shared() { return source() ? source()() : nullptr; }

void BoardDialogs::setShared(std::function<Ref<BoardDialogs>()> named) { source() = std::move(named); }
