// The chat list travels in the match data: records of the wrong shape are dropped, texts cut,
// and a total that cannot be right is counted anew. Sending keeps to 2-100 characters a
// message and 5000 a game.
#include <gtest/gtest.h>

#include <algorithm>

#include "../model/GameFixture.h"
#include "NSDate.h"
#include "twoplayer/ChatLog.h"

namespace {

class ChatLogTest : public GameFixture {
 protected:
  static Value message(Value text, Value player = "G:x", Value profile = {}) {
    Value m{Dictionary{}};
    m.setObjectForKey(std::move(text), "message_text");
    m.setObjectForKey(Value(NSDate::date()), "time_sent");
    if (!player.isNull()) m.setObjectForKey(std::move(player), "player_name");
    if (!profile.isNull()) m.setObjectForKey(std::move(profile), "vorlix_profile_id");
    return m;
  }
};

TEST_F(ChatLogTest, WrongShapesAreDroppedAndLongTextsCut) {
  auto g = game(3);
  Value noDate{Dictionary{{"message_text", "hello"}}};
  g->gamesChatMessages = Value(Array{
      message("two keys", Value()), message("three keys"), message("four keys", "G:x", 77),  // kept
      Value("text"), Value(5), noDate, message(Value(12)), message("hi", Value(3)), message("hi", "G:x", "77"),
      message(std::string(150, 'w')),
  });
  ChatLog::sanitize(*g);
  ASSERT_EQ(g->gamesChatMessages.count(), 4u);
  EXPECT_EQ(g->gamesChatMessages.objectAtIndex(2)["vorlix_profile_id"], Value(77));
  EXPECT_EQ(g->gamesChatMessages.objectAtIndex(3)["message_text"], Value(std::string(100, 'w')));
  // The total was absent: it is the texts' own length.
  EXPECT_EQ(g->totalChatCharacters, Value(8 + 10 + 9 + 100));

  // A text of many-byte characters is cut between characters and counted in characters.
  const std::string snow = "\xE2\x9D\x84";  // one character, three bytes
  std::string longSnow;
  for (int i = 0; i < 120; ++i) longSnow += snow;
  EXPECT_EQ(ChatLog::length(longSnow), 120u);
  EXPECT_EQ(ChatLog::clamp(longSnow, 100).size(), 300u);
  g->gamesChatMessages = Value("not a list");
  ChatLog::sanitize(*g);
  EXPECT_EQ(g->gamesChatMessages, Value(Array{}));
}

// A chat from the other device holding more than any match can: what lies past the largest
// possible chat is left out, the messages before it kept in their order.
TEST_F(ChatLogTest, AChatLongerThanAnyMatchHoldsIsCut) {
  const struct {
    const char* what;
    std::size_t messages, characters;
  } cases[] = {{"many short messages", 20000, 2}, {"many long messages", 500, 100}, {"a whole chat", 50, 100}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    auto g = game(3);
    Array list;
    for (std::size_t i = 0; i < c.messages; ++i) list.push_back(message(std::string(c.characters, 'a' + i % 26)));
    g->gamesChatMessages = Value(std::move(list));
    ChatLog::sanitize(*g);
    std::int64_t characters = 0;
    for (const Value& m : g->gamesChatMessages.array())
      characters += static_cast<std::int64_t>(ChatLog::length(m["message_text"].string()));
    const auto whole = static_cast<std::int64_t>(c.messages * c.characters);
    EXPECT_EQ(characters, std::min<std::int64_t>(whole, ChatLog::kMaxTotal + 100));
    EXPECT_EQ(g->gamesChatMessages.objectAtIndex(1)["message_text"], Value(std::string(c.characters, 'b')));
  }
}

TEST_F(ChatLogTest, TotalsThatCannotBeRightAreCounted) {
  const struct {
    Value stored;
    Value expected;
  } cases[] = {
      {Value(), Value(10)},    {Value(-4), Value(10)},   {Value(9), Value(10)}, {Value(10), Value(10)},
      {Value(400), Value(400)}, {Value(1e12), Value(10)}, {Value("400"), Value(10)},
  };
  for (const auto& c : cases) {
    auto g = game(3);
    g->gamesChatMessages = Value(Array{message("0123456789")});
    g->totalChatCharacters = c.stored;
    ChatLog::sanitize(*g);
    EXPECT_EQ(g->totalChatCharacters, c.expected) << c.stored.description();
  }
  auto empty = game(3);
  ChatLog::sanitize(*empty);
  EXPECT_TRUE(empty->totalChatCharacters.isNull());  // a new game keeps no total
}

TEST_F(ChatLogTest, AddingStopsAtFiveThousandCharacters) {
  auto g = game(3);
  g->totalChatCharacters = Value(4990);
  EXPECT_TRUE(ChatLog::addMessage(*g, "0123456789", kLocalID));  // exactly 5000
  EXPECT_EQ(ChatLog::total(*g), 5000);
  EXPECT_TRUE(g->currentPlayerStats->sentUnreadChat);
  g->totalChatCharacters = Value(4991);
  EXPECT_FALSE(ChatLog::addMessage(*g, "0123456789", kLocalID));  // 5001
  EXPECT_EQ(g->gamesChatMessages.count(), 1u);
  const Value& sent = g->gamesChatMessages.objectAtIndex(0);
  EXPECT_EQ(sent["player_name"], Value(kLocalID));
  EXPECT_TRUE(sent["time_sent"].isDate());
  EXPECT_TRUE(sent["vorlix_profile_id"].isNull());
  EXPECT_EQ(ChatLog::makeMessage("hi", "", Value(3)).count(), 2u);  // no player: the record stops
}

}  // namespace
