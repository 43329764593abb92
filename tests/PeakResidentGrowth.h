#pragma once
// What a piece of work held at most, whatever allocated it: how far the process's peak resident
// size (the kernel's count, /proc/self/status) rose above its resident size before the work. A
// buffer allocated and let go again within the work leaves no other trace.
#include <gtest/gtest.h>

#include <cstdint>
#include <fstream>
#include <functional>
#include <string>

namespace testsupport {

// A figure of the process's /proc/self/status, in bytes ("VmRSS", "VmHWM"); 0 when missing.
inline std::uint64_t processStatusBytes(const std::string& name) {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind(name + ":", 0) == 0) return std::stoull(line.substr(name.size() + 1)) * 1024;
  return 0;
}

// The rise of the peak across `work`, in bytes; the most a count can be, with a failure, when
// the peak cannot be reset or read, so that no bound holds.
inline std::uint64_t peakResidentGrowthAcross(const std::function<void()>& work) {
  std::ofstream reset("/proc/self/clear_refs");
  reset << "5";
  reset.close();
  const std::uint64_t before = processStatusBytes("VmRSS");
  EXPECT_TRUE(reset && before > 0) << "the process's peak resident size can be reset and read";
  if (!reset || before == 0) return UINT64_MAX;
  work();
  return processStatusBytes("VmHWM") - before;
}

}  // namespace testsupport
