#pragma once
// The 131 dialog screens: for each number, the layout it shows, the placement it queues in,
// whether it slides in and out, and its few particulars. Read by the dialog's initializer and
// the manager through dialogScreenRow(); the rows are data, not code.
#include <cstdint>
#include <optional>
#include <span>
#include <string_view>

// Whether a slide runs: always, never, or as the requester asked (the animate argument).
enum class DialogSlide : std::uint8_t { No, Yes, AsRequested };

enum DialogScreenFlag : std::uint8_t {
  // 64 and 74 show the next-level panel and act as screen 32 in every later step.
  kStoredAs32 = 1 << 0,
  // Slides in from below and leaves downwards (direction +1); every other screen from above.
  kFromBelow = 1 << 1,
  // Sits on the game's whole view, in front of the board, not in its placement's layer.
  kOnGameView = 1 << 2,
  // A phone and tablet layout only: no desktop layout exists and nothing here opens it.
  kNoDesktopLayout = 1 << 3,
  // Placement 0 when the params' "overStartScreen" is true, else the row's placement.
  kOverStartScreen = 1 << 4,
};

struct DialogScreenRow {
  std::string_view layout;  // empty: no dialog for this number
  std::int8_t placement;
  DialogSlide open;
  DialogSlide close;
  std::uint8_t flags;
};

inline constexpr int kDialogScreenCount = 131;

// The row of a screen number; none above 130 and for 21-23, which the manager shows as 18-20.
const DialogScreenRow* dialogScreenRow(unsigned screen);

// The gate of a screen number: its do-not-show-again key, whether it shows once per game, and
// whether only in the normal game (type 5).
struct DialogGate {
  int screen;
  std::string_view key;
  bool oncePerGame;
  bool normalGameOnly;
};
std::optional<DialogGate> dialogGate(unsigned screen);

// The default of a do-not-show-again key: ticked (the screen stays away until unticked) or not.
// A key of neither list is unticked.
bool checkboxDefaultTicked(std::string_view key);
// Every key of the two lists, in list order, for resetting them all.
std::span<const std::string_view> checkboxKeys();
