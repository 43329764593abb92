#pragma once
// One entry of the word tube as the game keeps it in its found list: a welded word with its
// score, a level separator (score minus the level number, no word), the blank gap at the head
// of an empty tube, or a two-player turn header carrying the player's name. The board draws
// each entry as a placard (board/wordFoundView) and makes the entry from the placard; the game
// record stores the entries, so a reloaded game and the other player's device get back every
// entry with its kind, its owner and its mine strike.
//
// The stored form is the placard's: the class name "wordFoundView" and its five keys. Saves
// and match data written before the list held entries carry found-word records instead;
// fromFoundWord reads those. Entries come from the other player's device, so the reader trusts
// nothing it is given.
#include <optional>
#include <string>

#include "NSCoding.h"
#include "NSObject.h"

class foundListData;

class TubeEntry : public NSObject, public NSCoding {
 public:
  enum PlacardType { kWordOrSeparator = 0, kDeadSpace = 1, kPlayerName = 3 };
  // The longest word a stored entry may carry: longer than any word of the board and any
  // player-name header.
  static constexpr std::size_t kMaxStoredWord = 64;

  TubeEntry() = default;
  TubeEntry(int type, std::optional<std::string> word, float score, bool firstPlayer, bool mined)
      : placardType(type), wordStr(std::move(word)), wordScore(score), firstPlayerWord(firstPlayer), minedWord(mined) {}

  // The entry an older save's found-word record stands for. The record does not say whose it
  // was: the entry is taken as the second player's (firstPlayerWord clear), as every entry of
  // a one-player game is.
  static Ref<TubeEntry> fromFoundWord(const foundListData& record);

  std::string className() const override { return "wordFoundView"; }
  void encodeWithCoder(NSCoder& coder) const override;
  bool initWithCoder(NSCoder& coder) override;

  bool hasWord() const { return wordStr.has_value(); }
  // The word, "" for none.
  std::string word() const { return wordStr.value_or(""); }

  int placardType = kWordOrSeparator;
  std::optional<std::string> wordStr;
  float wordScore = 0;
  // The entry was made on the device of the player who started the game.
  bool firstPlayerWord = false;
  // The word struck a mine.
  bool minedWord = false;
};
