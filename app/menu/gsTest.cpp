/*
 * Builds a one-button page in code and sends the player back to the main menu when that button is
 * clicked.
 */
#include "gsTest.h"

#include "DeveloperLayout.h"
#include "UIColor.h"

namespace {
// The layout "View": a white page with its title and one button, to the menu.
constexpr CGRect kPage = CGRectMake(0, 0, 768, 810);
constexpr CGRect kTitle = CGRectMake(309, 300, 149, 21);
constexpr CGRect kMenu = CGRectMake(334, 380, 100, 37);
}  // namespace

ScreenClass gsTest::screenClass() {
  return {"gsTest", nullptr,
          [](CGRect frame, GameStateManager* manager) -> Ref<GameState> { return GameState::create<gsTest>(frame, manager); },
          nullptr};
}

void gsTest::initWithFrame_andManager(CGRect frame, GameStateManager* manager) {
  GameState::initWithFrame_andManager(frame, manager);
  subview = UIView::create(kPage);
  subview->setBackgroundColor(UIColor::whiteColor());
  auto title = DeveloperLayout::makeLabel(kTitle, "TEST", false);
  title->setTextAlignment(UITextAlignmentCenter);
  subview->addSubview(title);
  auto menu = DeveloperLayout::makeButton("Menu", kMenu);
  // shared_from_this() needs an object that already has an owner, so the wiring belongs here and
  // not in a constructor.
  menu->addTarget_action_forControlEvents(std::static_pointer_cast<gsTest>(shared_from_this()), &gsTest::doMenu,
                                          UIControlEventTouchUpInside);
  subview->addSubview(menu);
  addSubview(subview);
}

void gsTest::doMenu() {
  // Without a manager there is nothing to switch screens with, so the click does nothing.
  if (!m_pManager) return;
  // The lookup by name can give null, and then this page stays up.
  if (const ScreenClass* menu = ScreenClass::named("mainMenuViewController")) m_pManager->doStateChange(*menu);
}
