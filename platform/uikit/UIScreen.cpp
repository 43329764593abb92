/*
 * Hands out one shared screen object, made on first use.
 */
#include "UIScreen.h"

Ref<UIScreen> UIScreen::mainScreen() {
  static const Ref<UIScreen> screen = std::make_shared<UIScreen>();
  return screen;
}
