#pragma once
// One entry of the word tube: a welded word with its score, a level separator (score minus the
// level number, no word), the blank gap at the head of an empty tube, or a two-player turn
// header with the player's name. Entries are archived with the game and travel in match data,
// so the reader trusts nothing it is given.
#include <optional>
#include <string>

#include "NSCoding.h"
#include "UIButton.h"
#include "UIImageView.h"
#include "UILabel.h"

class UIEvent;

class wordFoundView : public UIView, public NSCoding {
 public:
  enum PlacardType { kWordOrSeparator = 0, kDeadSpace = 1, kPlayerName = 3 };
  // The longest word a stored entry may carry: longer than any word of the board and any
  // player-name header.
  static constexpr std::size_t kMaxStoredWord = 64;

  static Ref<wordFoundView> initWithWord_andScore_mineStrike(const char* word, float score, bool mineStrike);
  static Ref<wordFoundView> initWithWord_andScore(const char* word, float score) {
    return initWithWord_andScore_mineStrike(word, score, false);
  }
  static Ref<wordFoundView> initWithDeadSpace();
  static Ref<wordFoundView> initWithPlayerName(const std::string& name);

  std::string className() const override { return "wordFoundView"; }

  // Builds the entry's subviews; called once, by the initialisers and the reader.
  void setWord_andScore_mineStrike(const char* word, float score, bool mineStrike);
  void updateColor();
  void setLead();
  void buttonDown();
  void buttonUp_event(UIControl* sender, UIEvent* event);

  void encodeWithCoder(NSCoder& coder) const override;
  bool initWithCoder(NSCoder& coder) override;

  bool hasWord() const { return wordStr.has_value(); }
  // The word, "" for none.
  std::string word() const { return wordStr.value_or(""); }

  int placardType = kWordOrSeparator;
  Ref<UILabel> wordLabel, scoreLabel;
  Ref<UIView> bgView;
  std::optional<std::string> wordStr;
  float wordScore = 0;
  Ref<UIImageView> spacerImg;
  bool firstPlayerWord = false;
  bool minedWord = false;

 private:
  void addTubeSeparator(double topGap);
};
