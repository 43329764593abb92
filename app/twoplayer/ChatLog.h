#pragma once
// The chat of a match: the game's list of message records and its running character total.
// Both travel inside the match data, written by the other player's device, so the list is
// read through `sanitize` before anything shows it: records of the wrong shape are dropped,
// texts are cut to the message limit, and a total that cannot be right is counted anew.
//
// Lengths count characters (Unicode code points), never bytes.
#include <cstddef>
#include <string>

#include "Value.h"

class gameStateModel;

class ChatLog {
 public:
  static constexpr std::size_t kMinMessage = 2;
  static constexpr std::size_t kMaxMessage = 100;
  static constexpr std::int64_t kMaxTotal = 5000;
  // The most messages a chat can hold: the whole total in one-character messages.
  static constexpr std::size_t kMaxMessages = static_cast<std::size_t>(kMaxTotal);

  // Characters of a UTF-8 text (bytes that start no character are not counted).
  static std::size_t length(const std::string& text);
  // The text cut after `characters` characters, never inside one.
  static std::string clamp(const std::string& text, std::size_t characters);

  // Whether the record has the shape of a chat message: a dictionary with a text under
  // "message_text" and a date under "time_sent"; "player_name", when present, a text and
  // "vorlix_profile_id", when present, a number.
  static bool isMessage(const Value& record);
  // The game's chat list with only well-formed records, each text cut to kMaxMessage, no more
  // of them than a chat can hold (kMaxMessages, kMaxTotal characters and one message over), and
  // the total kept when it is a number no smaller than the texts' own length (and no larger than
  // any chat can grow), else recounted.
  static void sanitize(gameStateModel& game);

  // The record of a message sent now by the player; without a player identifier the record
  // stops after the date, and without a profile identifier after the player.
  static Value makeMessage(const std::string& text, const std::string& playerID, const Value& profileID);
  // Appends the message when the game's total stays within kMaxTotal; answers whether it did.
  // Marks the game as carrying unread chat of the current player.
  static bool addMessage(gameStateModel& game, const std::string& text, const std::string& playerID,
                         const Value& profileID = {});
  // The game's total as a number (0 when absent).
  static std::int64_t total(const gameStateModel& game);
};
