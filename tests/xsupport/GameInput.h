#pragma once
// Synthesized mouse and keyboard input for the game's window on an X display, through the X
// server's test extension, so the game receives it exactly as it would from a player.
//
// Points are given on the game's design surface (1440×810) and placed the way the game places
// that surface in full screen, which is how it starts: scaled to fit the screen whole and
// centred, with bars above and below on a screen narrower than 16:9 and at the sides on a wider.
#include <string>

namespace xsupport {

struct ScreenPoint {
  int x = 0, y = 0;
};

class GameInput {
 public:
  explicit GameInput(const std::string& display);
  ~GameInput();
  GameInput(const GameInput&) = delete;
  GameInput& operator=(const GameInput&) = delete;

  bool ok() const { return display_ != nullptr; }
  ScreenPoint toScreen(double x, double y) const;

  void moveTo(double x, double y);
  void press(double x, double y);
  void release(double x, double y);
  // `count` 2 is a double click: both clicks well inside the double-click time.
  void click(double x, double y, int count = 1);
  // A single click that the next click cannot join into a double click: the game's windowing
  // library counts a click within half a second of the one before as the same click's repeat,
  // so that time is let pass after it: input timing, as a press held down is, not a wait on the
  // game.
  void clickAlone(double x, double y);
  // Press at the first point, move there in `steps` steps, release at the second.
  void drag(double x0, double y0, double x1, double y1, int steps = 8);
  // Turns the mouse wheel over the point, `steps` notches: positive towards the content's end
  // (the wheel pulled down), negative back.
  void wheel(double x, double y, int steps);
  // A key by its X keysym name ("Return", "Escape", "Left", "z", "t"); `command` holds Control,
  // which the game takes as the Command key.
  void key(const std::string& keysym, bool command = false);
  // Each character of `text` as a key press (letters, digits and space).
  void type(const std::string& text);

 private:
  void sync() const;

  void* display_ = nullptr;  // Display*, kept out of this header because of Xlib's macros
  int width_ = 0, height_ = 0;
};

}  // namespace xsupport
