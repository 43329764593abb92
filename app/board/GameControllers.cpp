/*
 * Registers the four one-player board screens with the screen switch, each as a name, a maker and
 * a callback that launches the game on the screen it is handed.
 */
#include "board/GameControllers.h"

#include "board/brokenGameController.h"
#include "board/normalGameController.h"
#include "board/reverseGameController.h"
#include "board/sandboxGameController.h"
#include "common/ScreenClass.h"

namespace {

// Gives each screen's create() the same signature, so that the table can hold plain function
// pointers.
template <class Screen>
Ref<UIViewController> make() {
  return Screen::create();
}

constexpr struct {
  const char* name;
  Ref<UIViewController> (*make)();
} kControllers[] = {
    {"normalGameController", &make<normalGameController>},
    {"sandboxGameController", &make<sandboxGameController>},
    {"brokenGameController", &make<brokenGameController>},
    {"reverseGameController", &make<reverseGameController>},
};

}  // namespace

void registerGameControllers() {
  for (const auto& c : kControllers)
    ScreenClass::registerClass({c.name, c.make, nullptr, [](UIViewController& screen) {
                                  // The callback receives a general screen, so the cast finds the
                                  // game in it; any other screen is left alone.
                                  if (auto* game = dynamic_cast<gameViewController*>(&screen)) game->launchGame();
                                }});
}
