#pragma once
// What a letter-weight row asks of the screen that owns it after the user changes a weight:
// rebalance the other letters around one row, or rebalance vowels against the rest.
class customSlider;

class customSliderMaster {
 public:
  virtual ~customSliderMaster() = default;
  virtual void balanceValues(customSlider& changed) = 0;
  virtual void balanceVowels(float vowelShare) = 0;
};
