#include "NSLog.h"

#include <unistd.h>

#include <cerrno>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <string>

void NSLogMessage(std::string_view text) {
  // Wall time, not the run loop's clock: a log line says when it was written, also in tests.
  const auto now = std::chrono::system_clock::now();
  const std::time_t seconds = std::chrono::system_clock::to_time_t(now);
  const auto millis =
      std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000;
  std::tm local{};
  localtime_r(&seconds, &local);
  char prefix[128];
  std::snprintf(prefix, sizeof prefix, "%04d-%02d-%02d %02d:%02d:%02d.%03d %s[%d] ", local.tm_year + 1900,
                local.tm_mon + 1, local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec, static_cast<int>(millis),
                program_invocation_short_name, static_cast<int>(getpid()));
  std::string line = prefix;
  line.append(text);
  if (line.back() != '\n') line += '\n';
  // One write per line, so that lines from several threads never interleave.
  std::fwrite(line.data(), 1, line.size(), stderr);
}
