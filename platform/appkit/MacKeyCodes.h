#pragma once
// Physical keys as Mac virtual key codes, whatever the keyboard layout: the game's key
// handlers compare these numbers. One table maps SDL's scancodes (also physical) onto them.
#include <SDL2/SDL_scancode.h>

enum MacKeyCode : unsigned short {
  kMacKeyA = 0, kMacKeyS = 1, kMacKeyD = 2, kMacKeyF = 3, kMacKeyH = 4, kMacKeyG = 5, kMacKeyZ = 6,
  kMacKeyX = 7, kMacKeyC = 8, kMacKeyV = 9, kMacKeyB = 11, kMacKeyQ = 12, kMacKeyW = 13, kMacKeyE = 14,
  kMacKeyR = 15, kMacKeyY = 16, kMacKeyT = 17, kMacKeyO = 31, kMacKeyU = 32, kMacKeyI = 34, kMacKeyP = 35,
  kMacKeyL = 37, kMacKeyJ = 38, kMacKeyK = 40, kMacKeyN = 45, kMacKeyM = 46,
  kMacKeyReturn = 36, kMacKeyTab = 48, kMacKeySpace = 49, kMacKeyDelete = 51, kMacKeyEscape = 53,
  kMacKeyForwardDelete = 117, kMacKeyLeftArrow = 123, kMacKeyRightArrow = 124, kMacKeyDownArrow = 125,
  kMacKeyUpArrow = 126,
};

// The Mac code of a scancode; -1 for keys the Mac layout has no code for here.
int macKeyCodeForScancode(SDL_Scancode scancode);
// Command is Ctrl or the Super (Windows) key: on Linux desktops Ctrl is the usual shortcut
// key, and Super is where Command sits on a Mac keyboard.
bool isCommandModifier(unsigned sdlModifiers);
