#pragma once
// What the game handed on to Game Center while the trail is kept, oldest first: the scores with
// their leaderboards and the achievements by identifier. One trail at a time; it stops keeping
// when it goes.
#include <cstdint>
#include <string>
#include <vector>

#include "gamecenter/GameKitHelper.h"

class SubmissionTrail {
 public:
  struct ScoreReport {
    std::string leaderboard;
    std::int64_t value;
    friend bool operator==(const ScoreReport&, const ScoreReport&) = default;
  };

  SubmissionTrail() {
    GameKitHelper::setSubmissionObserver([this](const GameKitHelper::Submission& s) {
      if (s.kind == GameKitHelper::Submission::Kind::score)
        scores.push_back({s.identifier, s.score});
      else
        achievements.push_back(s.identifier);
    });
  }
  ~SubmissionTrail() { GameKitHelper::setSubmissionObserver(nullptr); }
  SubmissionTrail(const SubmissionTrail&) = delete;
  SubmissionTrail& operator=(const SubmissionTrail&) = delete;

  std::vector<ScoreReport> scores;
  std::vector<std::string> achievements;
};
