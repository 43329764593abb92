#pragma once
// The kernel's account of another process's resident memory, for the benchmarks that run the
// real game: in megabytes, all of it, its anonymous (heap and mapped blocks), file-backed and
// shared parts, and the highest it has been (the high-water mark, since the start or since it
// was last reset), which catches what a sample between moves misses.
#include <sys/types.h>

#include <cstdlib>
#include <fstream>
#include <string>

struct ProcessResident {
  double total = 0, anonymous = 0, file = 0, shared = 0, peak = 0;

  static ProcessResident of(pid_t pid) {
    ProcessResident r;
    std::ifstream status("/proc/" + std::to_string(pid) + "/status");
    for (std::string line; std::getline(status, line);) {
      const double mb = line.size() > 8 ? std::atof(line.c_str() + line.find(':') + 1) / 1024 : 0;
      if (line.rfind("VmRSS:", 0) == 0) r.total = mb;
      if (line.rfind("RssAnon:", 0) == 0) r.anonymous = mb;
      if (line.rfind("RssFile:", 0) == 0) r.file = mb;
      if (line.rfind("RssShmem:", 0) == 0) r.shared = mb;
      if (line.rfind("VmHWM:", 0) == 0) r.peak = mb;
    }
    return r;
  }
};
