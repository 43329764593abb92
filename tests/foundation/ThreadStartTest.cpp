// Under a memory limit a new thread gets no stack. Whatever wanted the thread then fails on
// its own terms (a web request reports an error, the network watcher stays quiet) and the
// game goes on.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "../NoRoomForAThread.h"
#include "NSRunLoop.h"
#include "NSURLConnection.h"
#include "SCNetworkReachability.h"

namespace {

using testsupport::kSanitized;
using testsupport::leaveNoRoomForAThread;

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
