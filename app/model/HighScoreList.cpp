#include "model/HighScoreList.h"

#include <algorithm>

#include "NSKeyedArchiver.h"
#include "NSKeyedUnarchiver.h"
#include "NSUserDefaults.h"

namespace {
constexpr const char* kKey = "highScores";
}  // namespace

HighScoreList HighScoreList::load() {
  HighScoreList list;
  const std::optional<Data> stored = NSUserDefaults::standardUserDefaults()->dataForKey(kKey);
  if (!stored) return list;
  const Value decoded = NSKeyedUnarchiver::unarchiveObjectWithData(*stored);
  for (const Value& v : decoded.array()) {
    auto record = v.objectAs<highScoreRecord>();
    if (!record) return {};
    list.records.push_back(std::move(record));
  }
  if (list.records.size() > kKept) list.records.resize(kKept);
  return list;
}

void HighScoreList::registerHighScore(int score, int level, int gameType) {
  if (score <= 0 || gameType != kNormalGame) return;
  const auto at = std::find_if(records.begin(), records.end(), [&](const auto& r) { return r->score < score; });
  records.insert(at, std::make_shared<highScoreRecord>(score, level, NSDate::date()));
  if (records.size() > kKept) records.resize(kKept);
  save();
}

void HighScoreList::save() const {
  Array list;
  for (const auto& r : records) list.push_back(Value(r));
  auto defaults = NSUserDefaults::standardUserDefaults();
  defaults->setObject_forKey(Value(NSKeyedArchiver::archivedDataWithRootObject(Value(list))), kKey);
  defaults->synchronizeBehind();
}
