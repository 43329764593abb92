#pragma once
// The real program run to its end where no display of any kind exists: the test's environment
// less every variable that names a display (DISPLAY, WAYLAND_DISPLAY, SDL_VIDEODRIVER) and less
// those starting with one of `dropped`, plus the `added` NAME=value entries; its standard output
// and error go to files in `folder`. A run that outlives the deadline of every wait
// (xsupport::kPatience) is killed.
#include <filesystem>
#include <string>
#include <vector>

namespace xsupport {

struct HeadlessRun {
  bool ended = false;  // by itself, by the deadline
  int status = -1;     // the exit status; -1 when it did not exit
  double seconds = 0;  // how long it ran
  std::string out, err;
};

HeadlessRun runHeadless(const std::string& program, const std::vector<std::string>& arguments,
                        const std::vector<std::string>& dropped, const std::vector<std::string>& added,
                        const std::filesystem::path& folder);

}  // namespace xsupport
