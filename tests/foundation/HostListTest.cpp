/*
 * Checks the host list that ships in the bundle, its replacement through the VORLIX_HOSTS_FILE
 * variable, and the way DesktopOpener hands addresses on. HostList::shared() outlives a single
 * test, so the variable is set before HostList::reload(), and is unset and followed by a second
 * reload at the end. The opener's hook is shared in the same way and is cleared by the test that
 * sets it.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../ScratchFolder.h"
#include "DesktopOpener.h"
#include "HostList.h"
#include "NSRunLoop.h"

TEST(HostList, TheBundleNamesEveryServiceTheGameReaches) {
  // The bundle copies this file as it is; the sanitizer build of these tests builds no bundle.
  const HostList list = HostList::fromFile(std::string(VORLIX_TEST_DATA_DIR "/../../resources/bundle/Hosts.plist"));
  for (const char* key : {"makerSite", "merchandiseStore", "studioSite", "publisherSite", "videoSite",
                          "promoVideoIdentifier", "storeSite", "storeIdentifier", "shortLinkSite", "gameSite",
                          "supportMail", "gameServer", "facebookGraph", "facebookREST", "facebookDialog",
                          "facebookLogin", "facebookWeb", "twitterAPI"})
    EXPECT_FALSE(list.value(key).empty()) << key;
  EXPECT_EQ(list.url("makerSite", "http", "/news/"), "http://www.vorlix.example/news/");
  // The nudge goes to the game server's port 555.
  EXPECT_EQ(list.url("gameServer", "https", "/api/"), "https://games.vorlix.example:555/api/");
  // An unknown service gives an empty address, not a scheme and path without a host.
  EXPECT_EQ(list.url("noSuchService", "http", "/"), "");
}

TEST(HostList, TestsMoveServicesToLoopbackAndUnsafeEntriesAreDropped) {
  const testsupport::ScratchFolder scratch("vorlix-hosts-test");
  const auto file = scratch / "hosts.plist";
  // The unnamed stream closes at the end of this statement, so the file is complete before
  // reload() reads it.
  std::ofstream(file) << R"(<?xml version="1.0" encoding="UTF-8"?>
<plist version="1.0"><dict>
<key>makerSite</key><string>127.0.0.1:8080</string>
<key>studioSite</key><string>evil.test/other?path</string>
<key>publisherSite</key><string>a b.test</string>
<key>gameServer</key><integer>5</integer>
</dict></plist>)";
  setenv("VORLIX_HOSTS_FILE", file.c_str(), 1);
  HostList::reload();
  EXPECT_EQ(HostList::shared().url("makerSite", "http", "/rules"), "http://127.0.0.1:8080/rules");
  // The first three entries hold a path with a query, a space, and an integer instead of text. The
  // last is absent from the file, so its empty value shows that nothing is filled in from
  // elsewhere.
  for (const char* key : {"studioSite", "publisherSite", "gameServer", "twitterAPI"})
    EXPECT_EQ(HostList::shared().value(key), "") << key;
  unsetenv("VORLIX_HOSTS_FILE");
  HostList::reload();
}

TEST(DesktopOpener, AHookSeesEveryAddressAndItsAnswerArrivesOnTheMainLoop) {
  std::vector<std::string> handed;
  DesktopOpener::setHook([&](const std::string& address) {
    handed.push_back(address);
    // The hook's result becomes the answer for the caller: true for the mail address, false for
    // the web one.
    return address.rfind("mailto:", 0) == 0;
  });
  std::vector<bool> answers;
  DesktopOpener::open("mailto:a@b.test", [&](bool ok) { answers.push_back(ok); });
  DesktopOpener::open("http://x.test/", [&](bool ok) { answers.push_back(ok); });
  EXPECT_TRUE(answers.empty());  // never inside the call
  NSRunLoop::mainRunLoop().runDue();
  EXPECT_EQ(answers, (std::vector<bool>{true, false}));
  EXPECT_EQ(handed, (std::vector<std::string>{"mailto:a@b.test", "http://x.test/"}));
  // The hook refers to the local vector, so it must not outlive this test.
  DesktopOpener::setHook(nullptr);
}
