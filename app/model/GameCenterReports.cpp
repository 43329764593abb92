#include "GameCenterReports.h"

namespace {
Ref<GameCenterReports>& installed() {
  static Ref<GameCenterReports> reports;
  return reports;
}
}  // namespace

Ref<GameCenterReports> GameCenterReports::current() { return installed(); }

void GameCenterReports::install(Ref<GameCenterReports> reports) { installed() = std::move(reports); }
