#include "FirstScreenStamp.h"

#include <time.h>

#include <cstdio>
#include <cstdlib>
#include <string>

#include "NSApplication.h"
#include "NSData.h"

void FirstScreenStamp::armIfAsked() {
  const char* path = std::getenv("VORLIX_FIRST_SCREEN_STAMP");
  if (!path || !*path) return;
  NSApplication::sharedApplication()->afterNextPresent([file = std::string(path)] {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    char text[32];
    const int length = std::snprintf(text, sizeof text, "%.6f\n", static_cast<double>(now.tv_sec) + now.tv_nsec / 1e9);
    // Written whole or not at all: the reader waits for the file to appear.
    NSData::writeToFile_atomically(Data(text, text + length), file, true);
  });
}
