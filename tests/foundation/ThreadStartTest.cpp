// Under a memory limit a new thread gets no stack. Whatever wanted the thread then fails on
// its own terms (a web request reports an error, the network watcher stays quiet) and the
// game goes on.
#include <gtest/gtest.h>
#include <sys/resource.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <string>

#include "NSRunLoop.h"
#include "NSURLConnection.h"
#include "SCNetworkReachability.h"

namespace {

#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
constexpr bool kSanitized = true;
#else
constexpr bool kSanitized = false;
#endif

// Leaves this process a little more address space than it uses now: too little for the stack
// of a new thread (8 MB), enough for what the calls themselves allocate.
void leaveNoRoomForAThread() {
  std::ifstream status("/proc/self/status");
  std::string field;
  long kilobytes = 0;
  while (status >> field)
    if (field == "VmSize:") status >> kilobytes;
  const rlim_t limit = static_cast<rlim_t>(kilobytes + 4096) * 1024;
  const rlimit limits{limit, limit};
  setrlimit(RLIMIT_AS, &limits);
}

class FailureRecorder : public NSURLConnectionDelegate {
 public:
  bool failed = false;
  void connection_didFailWithError(NSURLConnection*, const Ref<NSError>&) override { failed = true; }
};

}  // namespace

TEST(ThreadStart, ANewThreadThatCannotStartIsReportedAndThePartThatWantedItGivesUp) {
  if (kSanitized) GTEST_SKIP() << "the sanitizers reserve more address space than any limit leaves";
  EXPECT_EXIT(
      {
        leaveNoRoomForAThread();
        const auto watched = SCNetworkReachabilityCreateWithName("localhost");
        SCNetworkReachabilityScheduleWithRunLoop(watched);
        const auto recorder = std::make_shared<FailureRecorder>();
        NSURLConnection::connectionWithRequest_delegate(
            NSURLRequest::requestWithURL(NSURL::URLWithString("http://127.0.0.1:9/")), recorder);
        for (int turn = 0; turn < 50 && !recorder->failed; ++turn) NSRunLoop::mainRunLoop().runOnce(0.01);
        std::exit(recorder->failed ? 0 : 3);
      },
      ::testing::ExitedWithCode(0), "cannot start a thread for watching the network(.|\n)*cannot start a thread for a web request");
}
