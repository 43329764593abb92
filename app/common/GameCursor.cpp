#include "GameCursor.h"

namespace {
Ref<NSCursor>& shared() {
  static Ref<NSCursor> cursor;
  return cursor;
}
}  // namespace

Ref<NSCursor> GameCursor::current() { return shared(); }

void GameCursor::set(Ref<NSCursor> cursor) { shared() = std::move(cursor); }
