/*
 * Keeps one process-wide cursor reference in a function-local static, null until set replaces it.
 */
#include "GameCursor.h"

namespace {
Ref<NSCursor>& sharedGameCursor() {
  static Ref<NSCursor> cursor;
  return cursor;
}
}  // namespace

Ref<NSCursor> GameCursor::current() { return sharedGameCursor(); }

void GameCursor::set(Ref<NSCursor> cursor) { sharedGameCursor() = std::move(cursor); }
