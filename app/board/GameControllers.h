#pragma once
// The board screens of the one-player game types, registered by name with the screen switch,
// which makes the one the selected game type asks for.

// Registers normalGameController, sandboxGameController, brokenGameController and
// reverseGameController.
void registerGameControllers();
