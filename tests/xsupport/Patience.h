#pragma once
// How the window tests wait on the game: always on a state it must reach (a screen, a panel, a
// picture, a still screen, a process's end), with one deadline for every wait, never for a fixed
// time, so that a loaded machine makes a test slower but not wrong.
#include <functional>

namespace xsupport {

// The deadline of every wait: the game reaches each state within a second or two on an idle
// machine, many times later on one whose cores are all busy. Waiting costs nothing once the
// state comes; only a test that fails waits it out.
inline constexpr double kPatience = 120;

// How long an act (a click, a key) that brought nothing is given before it is taken as dropped
// and done again (repeatUntil). A screen drops input while it is busy; an act done again on a
// screen that took the first one must be harmless, which the callers see to.
inline constexpr double kRetryAfter = 5;

// Polls `condition` every 50 ms until it holds or kPatience has passed; its last answer.
bool waitUntil(const std::function<bool()>& condition);

// Does `act`, then polls `condition` until it holds, doing `act` again whenever kRetryAfter
// passes without it, until kPatience has passed; its last answer. For a click or a key that a
// screen ignores while it is busy (a weld's last animations, a dialog opening or closing, the
// menu sliding in).
bool repeatUntil(const std::function<void()>& act, const std::function<bool()>& condition);

}  // namespace xsupport
