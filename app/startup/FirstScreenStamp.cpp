#include "FirstScreenStamp.h"

#include <time.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "NSApplication.h"

void FirstScreenStamp::armIfAsked() {
  const char* path = std::getenv("VORLIX_FIRST_SCREEN_STAMP");
  if (!path || !*path) return;
  NSApplication::sharedApplication()->afterNextPresent([file = std::string(path)] {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    // Written whole or not at all: the reader waits for the file to appear.
    const std::string partial = file + ".partial";
    std::FILE* f = std::fopen(partial.c_str(), "w");
    if (!f) return;
    const bool written = std::fprintf(f, "%.6f\n", static_cast<double>(now.tv_sec) + now.tv_nsec / 1e9) > 0;
    if (std::fclose(f) == 0 && written) std::rename(partial.c_str(), file.c_str());
  });
}
