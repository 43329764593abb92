#pragma once
// A test hook for timing a start as a player meets it: with VORLIX_FIRST_SCREEN_STAMP naming a
// file, the moment the frame that first shows the start's first screen reached the window is
// written there once, in seconds of the machine's monotonic clock (the one every process shares,
// so a benchmark reads it against the moment it started the program). Nothing without it.
class FirstScreenStamp {
 public:
  // Called once the start has set its first screen up: the next frame presented shows it.
  static void armIfAsked();
};
