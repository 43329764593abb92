// A test's scratch folder goes however the test ends: passed, skipped, failed by an assertion
// that returns early, or left by an exception. Each ending is played by a second process whose
// temporary folder is one of this test's own, which must be empty afterwards.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <stdexcept>
#include <string>

#include "../ScratchFolder.h"
#include "../SecondProcess.h"

namespace {

constexpr const char* kEnding = "SCRATCH_FOLDER_TEST_ENDING";

// Fills a scratch folder, then ends as the first process asks.
TEST(ScratchFolder, DISABLED_EndsAsAsked) {
  const testsupport::ScratchFolder scratch("vorlix-scratch-ending");
  std::filesystem::create_directories(scratch / "a folder/below it");
  std::ofstream(scratch / "a folder/below it/a file") << "written";
  const char* ending = std::getenv(kEnding);
  const std::string how = ending ? ending : "";
  if (how == "skip") {
    GTEST_SKIP() << "as asked";
  }
  if (how == "fail") {
    ASSERT_TRUE(false) << "as asked";
  }
  if (how == "throw") throw std::runtime_error("as asked");
}

TEST(ScratchFolder, GoesHoweverItsTestEnds) {
  const testsupport::ScratchFolder tmp("vorlix-scratch-test");
  const struct {
    const char* how;
    int status;
  } endings[] = {{"pass", 0}, {"skip", testsupport::kSkippedStatus}, {"fail", 1}, {"throw", 1}};
  for (const auto& [how, status] : endings) {
    SCOPED_TRACE(how);
    EXPECT_EQ(testsupport::exitStatusOfSecondProcess(testsupport::oneCaseArguments("ScratchFolder.DISABLED_EndsAsAsked"),
                                                     {"TMPDIR=" + tmp.path().string(), std::string(kEnding).append("=").append(how)},
                                                     {}, "/dev/null"),
              status);
    EXPECT_TRUE(std::filesystem::is_empty(tmp.path())) << "the case's folder is left in " << tmp.path();
    for (const auto& left : std::filesystem::directory_iterator(tmp.path())) std::filesystem::remove_all(left);
  }
}

}  // namespace
