/*
 * Builds key events, whose touch list stays empty; type() tells them from touch events.
 */
#include "UIEvent.h"

#include "UITouch.h"

Ref<UIEvent> UIEvent::keyEvent(unsigned short keyCode, bool command, std::string characters) {
  auto e = std::make_shared<UIEvent>(UIEventTypeKey);
  e->keyCode_ = keyCode;
  e->command_ = command;
  e->characters_ = std::move(characters);
  return e;
}
