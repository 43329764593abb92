#pragma once
// The first screen of a normal start: the maker's logo on black for 2.5 s, then the title
// background with the title plaque sliding in, a five-digit counter running up to 62070 in its
// gauge, and the six lines that spell out V.O.R.L.I.X., one every half second. 6.5 s after it
// was made, or at once on a click on the content, it hands over to the main menu.
#include <array>
#include <deque>

#include "UIButton.h"
#include "UIImageView.h"
#include "UILabel.h"
#include "common/GameState.h"
#include "common/numberController.h"

class introView : public GameState {
 public:
  static const ScreenClass& screenClass();

  void initWithFrame_andManager(CGRect frame, GameStateManager* manager) override;
  // The Mac layout, built in code.
  void loadView() override;
  void startAnim();
  void animLine_letter(const Ref<UIImageView>& line, const Ref<UIImageView>& letter);
  void nextStep();
  void launch();
  void doTouchScreen() { launch(); }

  // Steps 0 to 5 reveal lines 1 to 6; step 20 ends the intro.
  static constexpr int kEndStep = 20;
  static constexpr int kCountTarget = 62070;

  const Ref<UIView>& subview() const { return subview_; }
  const Ref<UIView>& logo() const { return logo_; }
  const Ref<UIImageView>& line(int n) const { return lines_[n - 1]; }
  const Ref<UIImageView>& letter(int n) const { return letters_[n - 1]; }
  const Ref<UILabel>& digit(int n) const { return digits_[n - 1]; }
  const Ref<UIImageView>& titlePlaque() const { return title_plaque_; }
  const Ref<UIImageView>& backgroundImage() const { return backgroundImage_; }
  const Ref<UIButton>& skipButton() const { return skipButton_; }
  const Ref<numberController>& countDisplay() const { return countDisplay_; }
  const std::deque<int>& stepList() const { return stepList_; }
  std::string className() const override { return "introView"; }

 private:
  Ref<UIView> subview_;
  std::array<Ref<UIImageView>, 6> lines_;
  std::array<Ref<UIImageView>, 6> letters_;
  std::array<Ref<UILabel>, 5> digits_;
  Ref<UIImageView> digit_bg_;
  Ref<UIImageView> title_plaque_;
  Ref<UIImageView> message_plaque_;
  Ref<UIView> logo_;
  Ref<UIButton> skipButton_;
  std::deque<int> stepList_;
  Ref<numberController> countDisplay_;
  Ref<UIImageView> backgroundImage_;
};
