/*
 * Works on the chat held in a gameStateModel: counts and cuts UTF-8 text by characters, rebuilds a
 * chat list with its total, and appends new messages. `sanitize` passes each record it reads
 * through `isMessage` and cuts long texts with `clamp`; `addMessage` takes the count so far from
 * `total` and changes the game only when the new text fits. No state is kept here: list and total
 * live in the game passed in.
 */
#include "twoplayer/ChatLog.h"

#include <cmath>
#include <limits>

#include "NSDate.h"
#include "NSLog.h"
#include "model/gameStateModel.h"

namespace {
// In UTF-8 the bytes after a character's first have the form 10xxxxxx: in "é" (C3 A9) the C3
// counts and the A9 is skipped.
bool continuationByte(unsigned char c) { return (c & 0xC0) == 0x80; }
}  // namespace

std::size_t ChatLog::length(const std::string& text) {
  std::size_t characters = 0;
  for (unsigned char c : text) characters += !continuationByte(c);
  return characters;
}

std::string ChatLog::clamp(const std::string& text, std::size_t characters) {
  std::size_t seen = 0;
  for (std::size_t at = 0; at < text.size(); ++at) {
    if (continuationByte(static_cast<unsigned char>(text[at]))) continue;
    // The cut falls on the first byte of the character past the limit, so none is split: "aéb" cut
    // to 2 stops at byte 3 and keeps "aé".
    if (seen++ == characters) return text.substr(0, at);
  }
  return text;
}

bool ChatLog::isMessage(const Value& record) {
  if (!record.isDictionary()) return false;
  const Value& player = record["player_name"];
  const Value& profile = record["vorlix_profile_id"];
  return record["message_text"].isString() && record["time_sent"].isDate() && (player.isNull() || player.isString()) &&
         (profile.isNull() || profile.isNumber());
}

void ChatLog::sanitize(gameStateModel& game) {
  Array kept;
  std::int64_t counted = 0;
  std::size_t dropped = 0;
  if (game.gamesChatMessages.isArray()) {
    for (const Value& record : game.gamesChatMessages.array()) {
      if (!isMessage(record)) {
        ++dropped;
        continue;
      }
      Value message = record;
      const std::string& text = record["message_text"].string();
      if (length(text) > kMaxMessage) message.setObjectForKey(Value(clamp(text, kMaxMessage)), "message_text");
      // Measured after the cut, so one record adds at most 100: 51 full messages make 5,100 and
      // stay, a 52nd ends the loop. Empty texts add nothing, hence the separate limit on the
      // number of records.
      const auto characters = static_cast<std::int64_t>(length(message["message_text"].string()));
      // No chat grows past the total: what lies beyond it was never sent by a game.
      if (counted + characters > kMaxTotal + static_cast<std::int64_t>(kMaxMessage) || kept.size() >= kMaxMessages) {
        NSLog("A chat longer than any match can hold was cut after %lu messages", kept.size());
        break;
      }
      counted += characters;
      kept.push_back(std::move(message));
    }
  }
  if (dropped > 0) NSLog("%lu chat records of the wrong shape were left out", dropped);
  game.gamesChatMessages = Value(std::move(kept));

  // The stored total may run ahead of the texts (a refused send is not counted, but the other
  // device's own count may differ); it can never be below them, nor beyond what a chat of
  // whole messages reaches.
  const Value& stored = game.totalChatCharacters;
  // With 40 characters of text a stored 55 is kept, while 30 or 6000 gives way to 40.
  const bool believable = stored.isNumber() && std::isfinite(stored.doubleValue()) && stored.doubleValue() >= counted &&
                          stored.doubleValue() <= static_cast<double>(kMaxTotal + kMaxMessage);
  if (stored.isNull() && counted == 0) return;
  game.totalChatCharacters = believable ? Value(stored.integerValue()) : Value(counted);
}

Value ChatLog::makeMessage(const std::string& text, const std::string& playerID, const Value& profileID) {
  Value record{Dictionary{}};
  record.setObjectForKey(Value(text), "message_text");
  record.setObjectForKey(Value(NSDate::date()), "time_sent");
  if (playerID.empty()) return record;
  record.setObjectForKey(Value(playerID), "player_name");
  if (!profileID.isNull()) record.setObjectForKey(profileID, "vorlix_profile_id");
  return record;
}

bool ChatLog::addMessage(gameStateModel& game, const std::string& text, const std::string& playerID,
                         const Value& profileID) {
  const std::int64_t after = total(game) + static_cast<std::int64_t>(length(text));
  // Refused before any write, so the game stays as it was: from 4,950 a text of 50 fits, one of 51
  // does not.
  if (after > kMaxTotal) return false;
  game.totalChatCharacters = Value(after);
  if (!game.gamesChatMessages.isArray()) game.gamesChatMessages = Value(Array{});
  game.gamesChatMessages.addObject(makeMessage(text, playerID, profileID));
  game.sentChatMessage();
  return true;
}

std::int64_t ChatLog::total(const gameStateModel& game) {
  const Value& stored = game.totalChatCharacters;
  // Limited before the conversion to an integer, so the sum in `addMessage` cannot overflow: a
  // stored 1e300 reads as 2147483647.
  if (!stored.isNumber() || !std::isfinite(stored.doubleValue())) return 0;
  const double value = stored.doubleValue();
  if (value < 0) return 0;
  return value > static_cast<double>(std::numeric_limits<std::int32_t>::max()) ? std::numeric_limits<std::int32_t>::max()
                                                                               : stored.integerValue();
}
