/*
 * Turns the score records into a keyed archive and back, and folds two lists into one. Entering a
 * score merges the stored list into this one, inserts the score, cuts the list and saves it. The
 * save hands the preferences a merge rule for the key, then the value, then asks for the write.
 */
#include "model/HighScoreList.h"

#include <algorithm>

#include "NSKeyedArchiver.h"
#include "NSKeyedUnarchiver.h"
#include "NSUserDefaults.h"

namespace {
constexpr const char* kKey = "highScores";
}  // namespace

HighScoreList HighScoreList::load() { return decoded(NSUserDefaults::standardUserDefaults()->objectForKey(kKey)); }

HighScoreList HighScoreList::decoded(const Value& stored) {
  HighScoreList list;
  if (!stored.isData()) return list;
  const Value decoded = NSKeyedUnarchiver::unarchiveObjectWithData(stored.data());
  for (const Value& v : decoded.array()) {
    auto record = v.objectAs<highScoreRecord>();
    // One element that is no record empties the whole result, the records already read included.
    if (!record) return {};
    list.records.push_back(std::move(record));
  }
  if (list.records.size() > kKept) list.records.resize(kKept);
  return list;
}

Value HighScoreList::encoded() const {
  Array list;
  for (const auto& r : records) list.push_back(Value(r));
  return Value(NSKeyedArchiver::archivedDataWithRootObject(Value(list)));
}

HighScoreList HighScoreList::merged(const HighScoreList& a, const HighScoreList& b) {
  HighScoreList both = a;
  for (const auto& record : b.records) {
    const auto same = [&](const Ref<highScoreRecord>& r) {
      return r->score == record->score && r->level == record->level && r->date == record->date;
    };
    if (std::none_of(both.records.begin(), both.records.end(), same)) both.records.push_back(record);
  }
  // Stable, so records equal in both score and date but not in level keep their order, those of
  // `a` first.
  std::stable_sort(both.records.begin(), both.records.end(), [](const auto& x, const auto& y) {
    return x->score != y->score ? x->score > y->score : x->date < y->date;
  });
  if (both.records.size() > kKept) both.records.resize(kKept);
  return both;
}

void HighScoreList::registerHighScore(int score, int level, int gameType) {
  if (score <= 0 || gameType != kNormalGame) return;
  *this = merged(load(), *this);
  // The first strictly lower score, which relies on the falling order merged() leaves: 50 entered
  // into 80, 50, 30 goes in before the 30.
  const auto at = std::find_if(records.begin(), records.end(), [&](const auto& r) { return r->score < score; });
  records.insert(at, std::make_shared<highScoreRecord>(score, level, NSDate::date()));
  if (records.size() > kKept) records.resize(kKept);
  save();
}

void HighScoreList::save() const {
  auto defaults = NSUserDefaults::standardUserDefaults();
  // A value of theirs that does not decode counts as an empty list, so ours then stands alone.
  defaults->mergeKeyWith(kKey, [](const Value& theirs, const Value& ours) {
    // Removed here: the player reset the game's records, theirs with them.
    if (ours.isNull()) return Value();
    return merged(decoded(theirs), decoded(ours)).encoded();
  });
  defaults->setObject_forKey(encoded(), kKey);
  defaults->synchronizeBehind();
}
