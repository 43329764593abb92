/*
 * Saves a score entry to a keyed archive and reads it back, using the same three keys in both
 * directions.
 */
#include "model/highScoreRecord.h"

#include "NSCoder.h"

namespace {
[[maybe_unused]] const bool highScoreRegistered = NSCoding::registerClass<highScoreRecord>("highScoreRecord");
}  // namespace

void highScoreRecord::encodeWithCoder(NSCoder& coder) const {
  coder.encodeInteger_forKey(score, "score");
  coder.encodeInteger_forKey(level, "level");
  coder.encodeObject_forKey(Value(date), "date");
}

// Reports success whatever was decoded, since no value is checked here.
bool highScoreRecord::initWithCoder(NSCoder& coder) {
  score = coder.decodeIntForKey("score");
  level = coder.decodeIntForKey("level");
  date = coder.decodeObjectForKey("date").date();
  return true;
}
