#pragma once
// A game for the developer screens' tests: the menu's screens registered, the settings object,
// a root screen over the window for the overlay to lie on, and the game's screen manager (or a
// subclass of it that notes what it is asked).
#include <memory>

#include "../shell/ShellTestFixture.h"
#include "UITextField.h"
#include "UIViewController.h"
#include "menu/MenuScreens.h"
#include "model/ResourceManager.h"
#include "startup/vorlixAppDelegate.h"

template <class Manager = vorlixAppDelegate>
class DeveloperScreenTest : public ShellTest {
 protected:
  void SetUp() override {
    ShellTest::SetUp();
    registerMenuScreens();
    ResourceManager::initialize();
    root = UIViewController::create();
    root->setView(UIView::create(CGRectMake(0, 0, 1440, 810)));
    window_->setRootViewController(root);
    delegate = std::make_shared<Manager>();
    delegate->setWindow(window_);
  }
  void TearDown() override {
    delegate->displayOptions(false);
    ResourceManager::end();
    ShellTest::TearDown();
  }
  static ResourceManager& settings() { return *ResourceManager::instance(); }
  // Types into an emptied field as a player does; `end` ends the edit.
  static void type(UITextField& field, const std::string& text, bool end = true) {
    field.setText("");
    ASSERT_TRUE(field.becomeFirstResponder());
    field.insertText(text);
    if (end) field.resignFirstResponder();
  }

  Ref<UIViewController> root;
  std::shared_ptr<Manager> delegate;
};
