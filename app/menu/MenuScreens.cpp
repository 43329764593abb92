/*
 * Fills the screen registry: two classes supply their own entry, and two are written out here, one
 * making a view controller and the other a game state from a frame and a manager.
 */
#include "MenuScreens.h"

#include "gsGameOptions.h"
#include "gsSelectPrefs.h"
#include "introView.h"
#include "mainMenuViewController.h"

void registerMenuScreens() {
  ScreenClass::registerClass(introView::screenClass());
  ScreenClass::registerClass({"mainMenuViewController", [] { return Ref<UIViewController>(mainMenuViewController::create()); },
                              nullptr, [](UIViewController& screen) {
                                // The hook receives the base type, so a screen of another class is
                                // left alone.
                                if (auto* menu = dynamic_cast<mainMenuViewController*>(&screen)) menu->launchMenu();
                              }});
  ScreenClass::registerClass({"gsGameOptions", nullptr, [](CGRect frame, GameStateManager* manager) -> Ref<GameState> {
                                return GameState::create<gsGameOptions>(frame, manager);
                              },
                              nullptr});
  ScreenClass::registerClass(gsSelectPrefs::screenClass());
}
