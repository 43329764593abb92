#pragma once
// Under a memory limit a new thread gets no stack: how the tests make a thread fail to start.
// The sanitizers reserve more address space than any such limit leaves, so a sanitized build
// cannot run these cases (kSanitized).
#include <sys/resource.h>

#include <fstream>
#include <string>

namespace testsupport {

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
inline constexpr bool kSanitized = true;
#else
inline constexpr bool kSanitized = false;
#endif

// Leaves this process a little more address space than it uses now: too little for the stack
// of a new thread (8 MB), enough for what the calls themselves allocate. For a process of the
// case's own (a death test's child), never the test program itself.
inline void leaveNoRoomForAThread() {
  std::ifstream status("/proc/self/status");
  std::string field;
  long kilobytes = 0;
  while (status >> field)
    if (field == "VmSize:") status >> kilobytes;
  const rlim_t limit = static_cast<rlim_t>(kilobytes + 4096) * 1024;
  const rlimit limits{limit, limit};
  setrlimit(RLIMIT_AS, &limits);
}

}  // namespace testsupport
