#include "model/TubeEntry.h"

#include <algorithm>

#include "NSCoder.h"
#include "model/foundListData.h"

namespace {

// Stored entries carry the placard's class name and the view classes it derives from: the form
// in which saved games and match data hold the word tube.
[[maybe_unused]] const bool tubeEntryRegistered =
    NSCoding::registerClass<TubeEntry>("wordFoundView", {"UIView", "UIResponder", "NSObject"});

}  // namespace

Ref<TubeEntry> TubeEntry::fromFoundWord(const foundListData& record) {
  // The same reading the tube gave these records: a score of 0 or more is a word, a negative
  // one without a word a level separator, with a word of spaces the gap, with a name a header.
  const std::string text = record.asString().substr(0, kMaxStoredWord);
  int type = kWordOrSeparator;
  std::optional<std::string> word = text;
  if (record.wordScore < 0 && !record.hasWord())
    word.reset();
  else if (record.wordScore < 0)
    type = text.find_first_not_of(' ') == std::string::npos ? kDeadSpace : kPlayerName;
  return std::make_shared<TubeEntry>(type, std::move(word), record.wordScore, false,
                                     record.wordScore >= 0 && record.numMines > 0);
}

void TubeEntry::encodeWithCoder(NSCoder& coder) const {
  coder.encodeFloat_forKey(wordScore, "wordScore");
  coder.encodeInt32_forKey(placardType, "placardType");
  coder.encodeBool_forKey(firstPlayerWord, "firstPlayerWord");
  coder.encodeBool_forKey(minedWord, "minedWord");
  // The word with its zero byte; a single zero byte for none.
  const std::string bytes = wordStr.value_or("");
  coder.encodeBytes_length_forKey(bytes.c_str(), bytes.size() + 1, "wordStr");
}

bool TubeEntry::initWithCoder(NSCoder& coder) {
  wordScore = coder.decodeFloatForKey("wordScore");
  std::size_t length = 0;
  const std::uint8_t* bytes = coder.decodeBytesForKey_returnedLength("wordStr", &length);
  // Within the stored length, up to the first zero byte, and never longer than any entry can be.
  wordStr.reset();
  if (bytes && length > 0 && bytes[0] != 0) {
    const std::uint8_t* end = bytes + std::min(length, kMaxStoredWord);
    wordStr.emplace(reinterpret_cast<const char*>(bytes), std::find(bytes, end, 0) - bytes);
  }
  const int type = coder.decodeInt32ForKey("placardType");
  placardType = (type == kDeadSpace || type == kPlayerName) ? type : kWordOrSeparator;
  minedWord = coder.decodeBoolForKey("minedWord");
  firstPlayerWord = coder.decodeBoolForKey("firstPlayerWord");
  return true;
}
