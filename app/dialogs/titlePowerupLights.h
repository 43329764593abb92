#pragma once
// The opening show of the two-player power-up panel: the power-up cards hop among their places
// every 0.1 s while the title's words light one after another to a looping sound; after 20 hops
// and a last hop onto their final places the cards take input again and the title words fade
// out and in, 1.25 s each way, until stopAll.
#include <vector>

#include "CGGeometry.h"
#include "NSTimer.h"
#include "UIView.h"

class titlePowerupLights : public NSObject {
 public:
  // At least four lights; buttons and their final frames pair up by index. Every light starts
  // hidden.
  static Ref<titlePowerupLights> initWithArray_andButtons_toDest(std::vector<Ref<UIView>> lights,
                                                                 std::vector<Ref<UIView>> buttons,
                                                                 std::vector<CGRect> buttonDest);
  void start();
  // Ends the timer, the sound and the lights; the fade that runs finishes and none follows.
  void stopAll();

  void shuffleButtons();
  void startPulse();
  void pulseLights();
  void stop();
  void onTimer();
  void turnOnLetter(int index);
  void switchAllLetters(bool on);

  static constexpr int kHops = 20;
  int step() const { return step_; }
  int cyclesTillEnd() const { return cyclesTillEnd_; }
  bool pulsingLights() const { return pulsingLights_; }
  bool isTimerRunning() const { return timer_ != nullptr; }
  unsigned soundRef() const { return soundRef_; }
  std::string className() const override { return "titlePowerupLights"; }

 private:
  void setButtonsTakeInput(bool on);

  std::vector<Ref<UIView>> lights_;
  std::vector<Ref<UIView>> buttons_;
  std::vector<CGRect> buttonDest_;
  std::vector<CGRect> randomDest_;
  Ref<NSTimer> timer_;
  Ref<NSTimer> pulseTimer_;
  unsigned soundRef_ = 0;
  int step_ = 0;
  int cyclesTillEnd_ = 0;
  bool pulsingLights_ = false;
  bool stopped_ = false;
};
