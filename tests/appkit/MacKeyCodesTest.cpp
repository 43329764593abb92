/*
 * Holds the mapping from SDL scancodes to Mac virtual key codes to a fixed table, and the Command
 * test to SDL's modifier bits, by calling both functions directly with constants, so no window or
 * keyboard event is needed.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL_keyboard.h>

#include "MacKeyCodes.h"

TEST(MacKeyCodes, TheCodesTheGameReads) {
  // A is code 0, so zero is a real key and cannot mean "none"; F13 stands for a key without a
  // mapping, which must answer -1.
  const std::pair<SDL_Scancode, int> cases[] = {
      {SDL_SCANCODE_A, 0},       {SDL_SCANCODE_S, 1},       {SDL_SCANCODE_D, 2},      {SDL_SCANCODE_F, 3},
      {SDL_SCANCODE_H, 4},       {SDL_SCANCODE_G, 5},       {SDL_SCANCODE_Z, 6},      {SDL_SCANCODE_X, 7},
      {SDL_SCANCODE_C, 8},       {SDL_SCANCODE_V, 9},       {SDL_SCANCODE_B, 11},     {SDL_SCANCODE_Q, 12},
      {SDL_SCANCODE_W, 13},      {SDL_SCANCODE_E, 14},      {SDL_SCANCODE_R, 15},     {SDL_SCANCODE_Y, 16},
      {SDL_SCANCODE_T, 17},      {SDL_SCANCODE_O, 31},      {SDL_SCANCODE_U, 32},     {SDL_SCANCODE_I, 34},
      {SDL_SCANCODE_P, 35},      {SDL_SCANCODE_L, 37},      {SDL_SCANCODE_J, 38},     {SDL_SCANCODE_K, 40},
      {SDL_SCANCODE_N, 45},      {SDL_SCANCODE_M, 46},      {SDL_SCANCODE_RETURN, 36}, {SDL_SCANCODE_ESCAPE, 53},
      {SDL_SCANCODE_LEFT, 123},  {SDL_SCANCODE_RIGHT, 124}, {SDL_SCANCODE_DOWN, 125}, {SDL_SCANCODE_UP, 126},
      {SDL_SCANCODE_BACKSPACE, 51}, {SDL_SCANCODE_1, 18},   {SDL_SCANCODE_0, 29},     {SDL_SCANCODE_F13, -1},
  };
  // A mismatch does not stop the loop, so one run names every wrong row by its scancode.
  for (const auto& [scancode, code] : cases) EXPECT_EQ(macKeyCodeForScancode(scancode), code) << scancode;
}

TEST(MacKeyCodes, CommandIsCtrlOrSuper) {
  EXPECT_TRUE(isCommandModifier(KMOD_LCTRL));
  EXPECT_TRUE(isCommandModifier(KMOD_RCTRL));
  EXPECT_TRUE(isCommandModifier(KMOD_LGUI));
  // Both bits go in one mask: a true answer for either Shift or Alt would fail this.
  EXPECT_FALSE(isCommandModifier(KMOD_LSHIFT | KMOD_LALT));
  EXPECT_FALSE(isCommandModifier(KMOD_NONE));
}
