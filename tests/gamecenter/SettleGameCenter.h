#pragma once
// Runs Game Center's worker jobs and the main loop's due turns until both have nothing left:
// what a test waits for after asking the store something.
#include "GKService.h"
#include "NSRunLoop.h"

inline void settleGameCenter() {
  for (int quiet = 0; quiet < 2;) {
    const auto before = GKService::shared().jobsFinished();
    GKService::shared().waitUntilIdle();
    NSRunLoop::mainRunLoop().runDue();
    GKService::shared().waitUntilIdle();
    quiet = GKService::shared().jobsFinished() == before ? quiet + 1 : 0;
  }
}
