/*
 * Runs the asynchronous buffer loader once by calling its main() directly and once through the
 * engine, then reads the outcome from the engine's load progress and its buffer ids.
 */
#include <gtest/gtest.h>

#include "../audiosupport/AudioTestSupport.h"
#include "sound/SEAsynchBufferLoader.h"
#include "sound/SEBufferLoadRequest.h"
#include "sound/SESoundEngine.h"

namespace {

TEST(SEAsynchBufferLoader, WithoutRequestsEndsAtFullProgress) {
  auto engine = SESoundEngine::create();
  // Starting at 0.5 shows that main() itself sets the 1.0, even with no requests.
  engine->setAsynchLoadProgress(0.5f);
  SEAsynchBufferLoader(std::vector<Ref<SEBufferLoadRequest>>{}, engine).main();
  EXPECT_FLOAT_EQ(engine->asynchLoadProgress(), 1.0f);
}

TEST(SEAsynchBufferLoader, LoadsEveryRequestOnItsOwnThread) {
  auto engine = SESoundEngine::create();
  ASSERT_TRUE(engine->functioning());
  const std::string tone = audiotest::writeTone(audiotest::scratchPath("async.wav"), SF_FORMAT_WAV | SF_FORMAT_PCM_16);
  engine->loadBuffersAsynchronously({std::make_shared<SEBufferLoadRequest>(2, tone),
                                     std::make_shared<SEBufferLoadRequest>(3, audiotest::scratchPath("none.wav"))});
  // The absent file for id 3 still counts towards progress, which reaches 1.0 while that id stays
  // invalid.
  ASSERT_TRUE(audiotest::waitFor([&] { return engine->asynchLoadProgress() == 1.0f; }));
  EXPECT_TRUE(engine->validateBufferId(2));
  EXPECT_FALSE(engine->validateBufferId(3));
}

}  // namespace
