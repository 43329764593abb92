#pragma once
// Physical keys as Mac virtual key codes, whatever the keyboard layout: one table maps SDL's
// scancodes (also physical) onto the codes the key events carry (UIEvent's MacKeyCode names).
#include <SDL2/SDL_scancode.h>

#include "UIEvent.h"

// The Mac code of a scancode; -1 for keys the Mac layout has no code for here.
int macKeyCodeForScancode(SDL_Scancode scancode);
// Command is Ctrl or the Super (Windows) key: on Linux desktops Ctrl is the usual shortcut
// key, and Super is where Command sits on a Mac keyboard.
bool isCommandModifier(unsigned sdlModifiers);
