/*
 * Pins down an audio session that does nothing: there is no shared instance, requests are refused,
 * and the caller's error is left as it was. A second test ties the category constants to their
 * texts. The tests share no state, and the session is built directly because the shared one is
 * null.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "Chimebox/AVAudioSession.h"

namespace {

using namespace chimebox;

TEST(AVAudioSession, HasNoSharedInstanceAndRefusesEveryRequestWithoutWritingTheError) {
  EXPECT_EQ(AVAudioSession::sharedInstance(), nullptr);
  // Asked twice, so an instance created by the first call would show.
  EXPECT_EQ(AVAudioSession::sharedInstance(), nullptr);
  AVAudioSession session;
  const auto held = std::make_shared<Error>();
  // Starts once from null and once from a held error, so both writing and clearing would be
  // noticed.
  for (const ErrorRef& before : {ErrorRef(), held}) {
    ErrorRef error = before;
    EXPECT_FALSE(session.setActive_error(true, &error));
    EXPECT_FALSE(session.setActive_error(false, &error));
    EXPECT_FALSE(session.setCategory_error(AVAudioSessionCategoryPlayback, &error));
    EXPECT_FALSE(session.setCategory_error("anything", &error));
    EXPECT_FALSE(session.setCategory_error(nullptr, &error));
    EXPECT_EQ(error, before);
  }
  EXPECT_FALSE(session.setActive_error(true, nullptr));
  EXPECT_FALSE(session.setCategory_error(AVAudioSessionCategoryAmbient, nullptr));
}

TEST(AVAudioSession, EachCategoryIsItsOwnName) {
  const std::pair<const char*, const char*> categories[] = {
      {AVAudioSessionCategoryAmbient, "AVAudioSessionCategoryAmbient"},
      {AVAudioSessionCategorySoloAmbient, "AVAudioSessionCategorySoloAmbient"},
      {AVAudioSessionCategoryPlayback, "AVAudioSessionCategoryPlayback"},
      {AVAudioSessionCategoryRecord, "AVAudioSessionCategoryRecord"},
      {AVAudioSessionCategoryPlayAndRecord, "AVAudioSessionCategoryPlayAndRecord"},
      {AVAudioSessionCategoryAudioProcessing, "AVAudioSessionCategoryAudioProcessing"},
  };
  std::set<std::string> distinct;
  for (const auto& [constant, name] : categories) {
    EXPECT_STREQ(constant, name);
    distinct.insert(constant);
  }
  // Compares by text: a row pasted twice would pass the check above but leave fewer than six
  // entries.
  EXPECT_EQ(distinct.size(), 6u);
}

}  // namespace
