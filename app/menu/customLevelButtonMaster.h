#pragma once
// The screen that owns the level rows: a level row's button asks it to open the level tuning.
class customLevelButtonMaster {
 public:
  virtual ~customLevelButtonMaster() = default;
  virtual void showLevelOptions(bool show) = 0;
};
