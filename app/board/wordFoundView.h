#pragma once
// One entry of the word tube: a welded word with its score, a level separator (score minus the
// level number, no word), the blank gap at the head of an empty tube, or a two-player turn
// header with the player's name. The game keeps what each placard shows as an entry of its found
// list (model/TubeEntry), archived with the game and carried in match data; the placards are
// made again from the entries when a game is loaded.
#include <optional>
#include <string>

#include "NSCoding.h"
#include "UIButton.h"
#include "UIImageView.h"
#include "UILabel.h"
#include "model/TubeEntry.h"

class UIEvent;

class wordFoundView : public UIView, public NSCoding {
 public:
  enum PlacardType {
    kWordOrSeparator = TubeEntry::kWordOrSeparator,
    kDeadSpace = TubeEntry::kDeadSpace,
    kPlayerName = TubeEntry::kPlayerName
  };

  static Ref<wordFoundView> initWithWord_andScore_mineStrike(const char* word, float score, bool mineStrike);
  static Ref<wordFoundView> initWithWord_andScore(const char* word, float score) {
    return initWithWord_andScore_mineStrike(word, score, false);
  }
  static Ref<wordFoundView> initWithDeadSpace();
  static Ref<wordFoundView> initWithPlayerName(const std::string& name);
  // The placard of an entry of the game's found list, as it was when the entry was made.
  static Ref<wordFoundView> initWithEntry(const TubeEntry& entry);
  // What the game keeps of the placard in its found list.
  Ref<TubeEntry> entry() const;

  std::string className() const override { return "wordFoundView"; }

  // Builds the entry's subviews; called once, by the initialisers and the reader.
  void setWord_andScore_mineStrike(const char* word, float score, bool mineStrike);
  // Sets the kind and the owner, then the frame and the subviews: the whole of a new placard.
  void build(int type, bool firstPlayer, const char* word, float score, bool mineStrike);
  void buildFrom(const TubeEntry& entry);
  void updateColor();
  void setLead();
  void buttonDown();
  void buttonUp_event(UIControl* sender, UIEvent* event);

  // The entry's stored form (TubeEntry): the archive decodes as an entry, from which
  // initWithEntry makes the placard again.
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
