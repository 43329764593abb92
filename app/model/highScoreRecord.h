#pragma once
// One entry of the high-score list of normal games: the score, the meta level reached and
// when.
#include <string>

#include "NSCoding.h"
#include "NSDate.h"
#include "NSObject.h"

class highScoreRecord : public NSObject, public NSCoding {
 public:
  highScoreRecord() = default;
  highScoreRecord(int score, int level, NSDate date) : score(score), level(level), date(date) {}

  std::string className() const override { return "highScoreRecord"; }
  void encodeWithCoder(NSCoder& coder) const override;
  bool initWithCoder(NSCoder& coder) override;

  int score = 0;
  int level = 0;
  NSDate date;
};
