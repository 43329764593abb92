/*
 * Keeps the one installed receiver in a function-local static, made empty on first use, for
 * current() to hand out.
 */
#include "GameCenterReports.h"

namespace {
Ref<GameCenterReports>& installedGameCenterReports() {
  static Ref<GameCenterReports> reports;
  return reports;
}
}  // namespace

Ref<GameCenterReports> GameCenterReports::current() { return installedGameCenterReports(); }

void GameCenterReports::install(Ref<GameCenterReports> reports) { installedGameCenterReports() = std::move(reports); }
