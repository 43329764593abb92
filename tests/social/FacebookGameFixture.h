#pragma once
// The social servers plus a game around the Facebook manager: a fresh game folder, the
// settings object's counters, a key window for the dialogs, and the desktop's opener hooked so
// that nothing is launched and every address handed over is kept.
#include <memory>
#include <string>
#include <vector>

#include "../model/TempContainer.h"
#include "DesktopOpener.h"
#include "NSBundle.h"
#include "SocialFixture.h"
#include "UIAlertView.h"
#include "UIWindow.h"
#include "model/ResourceManager.h"
#include "social/fbManager.h"

namespace social_test {

// A screen that writes down what the manager tells it.
class Screen : public FBManagerDelegate {
 public:
  std::vector<std::string> heard;
  void fbDidLogin() override { heard.push_back("login"); }
  void fbDidLogout() override { heard.push_back("logout"); }
};

class FacebookGameFixture : public SocialFixture {
 protected:
  void SetUp() override {
    SocialFixture::SetUp();
    container = std::make_unique<TempContainer>();
    NSBundle::setMainBundlePath(VORLIX_BUNDLE_DIR);
    g_ResManager = std::make_shared<ResourceManager>();
    window = UIWindow::create(CGRectMake(0, 0, 1440, 810));
    window->makeKeyAndVisible();
    DesktopOpener::setHook([this](const std::string& address) {
      opened.push_back(address);
      return true;
    });
    fbManager::resetInstanceForTesting();
  }
  void TearDown() override {
    while (auto alert = UIAlertView::frontmostAlert()) alert->dismissWithClickedButtonIndex(0);
    fbManager::resetInstanceForTesting();
    DesktopOpener::setHook(nullptr);
    window.reset();
    g_ResManager.reset();
    container.reset();
    SocialFixture::TearDown();
  }
  // A fresh manager reading the defaults as a new launch does.
  Ref<fbManager> relaunch() {
    fbManager::resetInstanceForTesting();
    NSUserDefaults::resetStandardUserDefaults();
    return fbManager::instance();
  }
  // The login page answers with a redirect to the callback of the network's dialogs.
  void scriptLogin(const std::string& callback = "fbconnect://success#access_token=T&expires_in=3600") {
    secure->reply("/dialog/oauth", 302, "", callback);
    secure->reply("/me", 200, "{\"id\": \"1234\"}");
  }
  std::vector<Recorded> requestsTo(const std::string& path) const {
    std::vector<Recorded> out;
    for (auto& r : secure->requests())
      if (r.path == path) out.push_back(r);
    return out;
  }

  std::unique_ptr<TempContainer> container;
  Ref<UIWindow> window;
  std::vector<std::string> opened;
};

}  // namespace social_test
