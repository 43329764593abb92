/*
 * Translates SDL keyboard input for the key events: a search of one constant table gives the key,
 * a mask test gives Command. Neither function keeps state, so the event loop may call them in any
 * order.
 */
#include "MacKeyCodes.h"

#include <SDL2/SDL_keyboard.h>

#include <algorithm>
#include <array>
#include <utility>

namespace {
// The size must equal the number of rows: a spare slot would be zero-filled and turn
// SDL_SCANCODE_UNKNOWN into 0, the code of A. Rows ascend by Mac code, not by scancode, hence the
// linear search.
constexpr std::array<std::pair<SDL_Scancode, unsigned short>, 62> kKeys{{
    {SDL_SCANCODE_A, 0},  {SDL_SCANCODE_S, 1},  {SDL_SCANCODE_D, 2},  {SDL_SCANCODE_F, 3},
    {SDL_SCANCODE_H, 4},  {SDL_SCANCODE_G, 5},  {SDL_SCANCODE_Z, 6},  {SDL_SCANCODE_X, 7},
    {SDL_SCANCODE_C, 8},  {SDL_SCANCODE_V, 9},  {SDL_SCANCODE_B, 11}, {SDL_SCANCODE_Q, 12},
    {SDL_SCANCODE_W, 13}, {SDL_SCANCODE_E, 14}, {SDL_SCANCODE_R, 15}, {SDL_SCANCODE_Y, 16},
    {SDL_SCANCODE_T, 17}, {SDL_SCANCODE_1, 18}, {SDL_SCANCODE_2, 19}, {SDL_SCANCODE_3, 20},
    {SDL_SCANCODE_4, 21}, {SDL_SCANCODE_6, 22}, {SDL_SCANCODE_5, 23}, {SDL_SCANCODE_EQUALS, 24},
    {SDL_SCANCODE_9, 25}, {SDL_SCANCODE_7, 26}, {SDL_SCANCODE_MINUS, 27}, {SDL_SCANCODE_8, 28},
    {SDL_SCANCODE_0, 29}, {SDL_SCANCODE_RIGHTBRACKET, 30}, {SDL_SCANCODE_O, 31}, {SDL_SCANCODE_U, 32},
    {SDL_SCANCODE_LEFTBRACKET, 33}, {SDL_SCANCODE_I, 34}, {SDL_SCANCODE_P, 35}, {SDL_SCANCODE_RETURN, 36},
    {SDL_SCANCODE_L, 37}, {SDL_SCANCODE_J, 38}, {SDL_SCANCODE_APOSTROPHE, 39}, {SDL_SCANCODE_K, 40},
    {SDL_SCANCODE_SEMICOLON, 41}, {SDL_SCANCODE_BACKSLASH, 42}, {SDL_SCANCODE_COMMA, 43},
    {SDL_SCANCODE_SLASH, 44}, {SDL_SCANCODE_N, 45}, {SDL_SCANCODE_M, 46}, {SDL_SCANCODE_PERIOD, 47},
    {SDL_SCANCODE_TAB, 48}, {SDL_SCANCODE_SPACE, 49}, {SDL_SCANCODE_GRAVE, 50},
    {SDL_SCANCODE_BACKSPACE, 51}, {SDL_SCANCODE_ESCAPE, 53}, {SDL_SCANCODE_KP_ENTER, 76},
    {SDL_SCANCODE_HOME, 115}, {SDL_SCANCODE_PAGEUP, 116}, {SDL_SCANCODE_DELETE, 117},
    {SDL_SCANCODE_END, 119}, {SDL_SCANCODE_PAGEDOWN, 121}, {SDL_SCANCODE_LEFT, 123},
    {SDL_SCANCODE_RIGHT, 124}, {SDL_SCANCODE_DOWN, 125}, {SDL_SCANCODE_UP, 126},
}};
}  // namespace

int macKeyCodeForScancode(SDL_Scancode scancode) {
  const auto it = std::find_if(kKeys.begin(), kKeys.end(), [&](const auto& k) { return k.first == scancode; });
  // Failure is -1 because 0 is a real code (A); callers must test for >= 0, not for non-zero.
  return it == kKeys.end() ? -1 : it->second;
}

// Each mask covers the left and right key, and other modifiers are ignored: left Ctrl with Shift
// still counts.
bool isCommandModifier(unsigned sdlModifiers) { return (sdlModifiers & (KMOD_CTRL | KMOD_GUI)) != 0; }
