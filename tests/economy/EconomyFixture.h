#pragma once
// A fresh game folder for each economy test: the normal game's settings, the real bundle's
// texts, no sound device (the sounds the economy plays are logged instead), a clock that
// moves only by hand, and fresh Gigawatt and word-of-the-day state. Nothing of the economy is
// made until a test asks for it, so a test can prepare the defaults and the record first.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <system_error>
#include <vector>

#include "../audiosupport/AudioTestSupport.h"
#include "../model/TempContainer.h"
#include "BackgroundWriter.h"
#include "Clock.h"
#include "NSBundle.h"
#include "NSNotificationCenter.h"
#include "NSRunLoop.h"
#include "UIAlertView.h"
#include "UIViewAnimator.h"
#include "UIWindow.h"
#include "economy/CreditLedger.h"
#include "economy/EconomyHost.h"
#include "economy/EconomySocial.h"
#include "economy/EconomySound.h"
#include "economy/gigawattManager.h"
#include "economy/storeManager.h"
#include "SKPaymentQueue.h"
#include "model/LCObject.h"
#include "model/LCQuery.h"
#include "model/ResourceManager.h"
#include "sound/SoundFacade.h"

// The second product row's buy button of the full-window store (panel at 338, 25), in window
// coordinates.
inline constexpr CGPoint kBuyRow2 = {338 + 217 + 288 + 49, 25 + 210 + 16 + 18};

class EconomyFixture : public ::testing::Test {
 protected:
  EconomyFixture() {
    static const bool silent = (audiotest::useNoDevice(), true);
    (void)silent;
    clock_ = std::make_shared<ManualClock>(0);
    Clock::install(clock_);
    g_ResManager = std::make_shared<ResourceManager>();
    g_ResManager->preferencesSelected = 5;
    g_ResManager->tuning = PreferenceSet::builtIn(4);
    NSBundle::setMainBundlePath(VORLIX_BUNDLE_DIR);
    gigawattManager::end();
    storeManager::end();
    SKPaymentQueue::resetDefaultQueue();
    EconomyHost::install(nullptr);
    EconomySound::setLogging(true);
    window_ = UIWindow::create(CGRectMake(0, 0, 1440, 910));
    window_->makeKeyAndVisible();
    NSNotificationCenter::defaultCenter().addObserver(
        this, [this](const NSNotification&) { ++wattsPosts; }, "wattsChanged");
  }
  ~EconomyFixture() override {
    NSNotificationCenter::defaultCenter().removeObserver(this);
    UIViewAnimator::shared().finishAll();
    dismissAlerts();
    storeManager::end();
    SKPaymentQueue::resetDefaultQueue();
    gigawattManager::end();
    EconomyHost::install(nullptr);
    EconomySocial::install(nullptr);
    EconomySound::setLogging(false);
    ResourceManager::end();
    SoundFacade::end();
    NSRunLoop::mainRunLoop().cancelAll();
    Clock::install(nullptr);
    NSBundle::setMainBundlePath("");
  }

  static Ref<gigawattManager> watts() { return gigawattManager::instance(); }
  static Ref<storeManager> store() { return storeManager::instance(); }
  static NSUserDefaults& defaults() { return TempContainer::defaults(); }

  // The record on disk once the saves handed over are written; null when there is none.
  static Ref<LCObject> record() {
    BackgroundWriter::drain();
    Ref<LCObject> found;
    LCQuery::queryWithClassName("vorlixGameData")->findObjectsInBackgroundWithBlock([&](const Array& objects, const Value&) {
      if (!objects.empty()) found = objects.front().objectAs<LCObject>();
    });
    return found;
  }
  // Empties the ledger of credits, for a case that starts the profile over: its purchases were
  // the last case's.
  static void removeLedger() {
    BackgroundWriter::drain();
    std::error_code ignored;
    std::filesystem::remove_all(CreditLedger::folderPath(), ignored);
  }
  // Writes the record as another copy of the game would, after the saves handed over.
  static void writeRecord(Dictionary values) {
    BackgroundWriter::drain();
    LCObject(std::move(values)).saveInBackgroundWithBlock(nullptr);
  }

  // Names of the sounds played since the last call.
  static std::vector<std::string> soundsPlayed() {
    std::vector<std::string> names;
    for (const auto& played : EconomySound::log()) names.push_back(played.name);
    EconomySound::log().clear();
    return names;
  }
  // Starts the economy again as the next run of the game would.
  static void restart() {
    gigawattManager::end();
    NSUserDefaults::resetStandardUserDefaults();
    watts();
  }
  static std::string runningVersion() {
    return NSBundle::mainBundle()->objectForInfoDictionaryKey("CFBundleVersion").stringValue();
  }
  static void dismissAlerts() {
    while (auto alert = UIAlertView::frontmostAlert()) alert->dismissWithClickedButtonIndex(0);
  }

  static NSRunLoop& loop() { return NSRunLoop::mainRunLoop(); }
  // Lets the saves handed over reach the disk and what they tell come back on the main loop, as
  // often as a purchase takes: its state, then its credit, then its finish.
  static void settle() {
    for (int step = 0; step < 4; ++step) {
      BackgroundWriter::drain();
      loop().advanceBy(0.01);
    }
  }
  void click(CGPoint p) {
    window_->sendMouseDown(p, 1);
    window_->sendMouseUp(p);
    loop().advanceBy(0.01);
  }

  std::shared_ptr<ManualClock> clock_;
  Ref<UIWindow> window_;
  int wattsPosts = 0;
  TempContainer container_;
};
