// The main menu's remaining controls pressed through the real menu, in one run of the real game
// under a private X server (with the developer hook): each row goes to its menu, presses its
// control where the game's view tree says it is, waits on the tree for what the control brings
// and closes it again; a control the desktop hides is clicked where it lies and must do nothing.
// The reset goes through its own alert. The player comes back with some tutorial boxes ticked
// and unticked, which reactivating the tutorials must forget where the game keeps them.
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "GameWindowFlow.h"
#include "PropertyListFile.h"
#include "StoredDefaults.h"
#include "ViewTree.h"

namespace {
using namespace runflow;
using xsupport::ViewTree;

// The home menu's buttons that lead to the other menus, and the HOME button of each of those.
constexpr const char* kStatsButton = "mac-og-uni-btn-leaderboard.png";
constexpr const char* kOptionsButton = "mac-og-uni-btn-options.png";
constexpr const char* kAboutButton = "ui-iphone-menu-home-btn-i.png";
constexpr const char* kHelpButton = "shared-og-uni-btn-help.png";
constexpr const char* kHomeButton = "wv-ui-ipad-vert-menu-btn-home.png";

class MainMenuControlsWindow : public GameWindowFlow {
 protected:
  void TearDown() override {
    game_.reset();
    std::filesystem::remove_all(container_);
  }
  // A returning player's container, holding these settings.
  const std::filesystem::path& returningPlayer(const Dictionary& settings) {
    container_ = std::filesystem::temp_directory_path() / ("vorlix-menu-controls-" + std::to_string(getpid()));
    std::filesystem::remove_all(container_);
    std::filesystem::create_directories(defaultsFile(container_).parent_path());
    editStoredDefaults(container_, [&](Dictionary& d) { d = settings; });
    return container_;
  }
  ViewTree tree() const { return ViewTree::parse(game_->viewTree()); }
  // The first shown view on the screen showing that picture (or its "@2x" twin) or whose text
  // begins with that text; views.size() when none.
  static std::size_t find(const ViewTree& t, const std::string& pictureOrText, bool hiddenToo = false) {
    for (std::size_t i = 0; i < t.views.size(); ++i) {
      const ViewTree::View& v = t.views[i];
      std::string picture = v.image;
      if (const auto twin = picture.find("@2x"); twin != std::string::npos) picture.erase(twin, 3);
      const bool named = picture == pictureOrText || v.text.rfind(pictureOrText, 0) == 0;
      if (named && (hiddenToo || t.shown(i)) && v.width > 0 && v.x + v.width > 0 && v.x < 1440) return i;
    }
    return t.views.size();
  }
  // Waits until a view showing that picture or text is on the screen and clicks its middle.
  bool press(const std::string& pictureOrText, bool hiddenToo = false) {
    ViewTree t;
    std::size_t at = 0;
    if (!xsupport::waitUntil([&] { t = tree(); return (at = find(t, pictureOrText, hiddenToo)) < t.views.size(); }))
      return false;
    const ViewTree::View& v = t.views[at];
    // What stands over the screen in the window (alerts, Game Center's panels) is framed in the
    // window's pixels, under a root of the window's size rather than the design surface's.
    std::size_t root = at;
    while (root > 0 && t.views[root].depth > 0) --root;
    const ViewTree::View& r = t.views[root];
    const double x = v.x + v.width / 2, y = v.y + v.height / 2;
    click(r.width == 1440 ? Point{x, y} : fromScreenCentre(x - r.width / 2, y - r.height / 2));
    return true;
  }
  bool waitForTree(const std::function<bool(const ViewTree&)>& condition) {
    return xsupport::waitUntil([&] { return condition(tree()); });
  }

  std::filesystem::path container_;
};

struct Row {
  const char* control;
  const char* menu;  // the home menu's button that leads to the control's menu; none on home
  std::function<bool(const ViewTree&)> brings;
  const char* leave;  // what closes what the control brought; none when nothing opened
  // A control the desktop's layout hides: a click where it lies must do nothing, which
  // `brings` then checks once the screen stands still.
  bool hidden = false;
};

bool textShown(const ViewTree& t, const std::string& text) { return t.shownWithText(text) < t.views.size(); }
bool pictureShown(const ViewTree& t, const std::string& picture) {
  const std::size_t at = t.withImage(picture);
  return at < t.views.size() && t.shown(at);
}
bool classShown(const ViewTree& t, const std::string& className) {
  for (std::size_t i = 0; i < t.views.size(); ++i)
    if (t.views[i].className == className && t.shown(i)) return true;
  return false;
}

TEST_F(MainMenuControlsWindow, EachControlOfTheMenusDoesItsPart) {
  const std::string version =
      PropertyListFile::dictionaryWithContentsOfFile(std::string(VORLIX_BUNDLE_DIR "/Info.plist"))["CFBundleVersion"]
          .string();
  // A player of this release (a settings file without it is a first start, which clears it), with
  // ticked (2) and unticked (1) boxes of tutorials and the toxic-tile warning's, which stays.
  const char* const kForgottenBoxes[] = {"checkbox_launchTutorial", "checkbox_taptap", "checkbox_1swapRemaining"};
  Dictionary settings{{Value("currentVersion"), Value(version)}, {Value("checkbox_toxictile3wordsformed"), Value(2)}};
  for (const char* key : kForgottenBoxes) settings[Value(key)] = Value(key == kForgottenBoxes[0] ? 1 : 2);
  VORLIX_REQUIRE_XVFB(startAtMenu({{"VORLIX_DEVELOPER", "1"}}, returningPlayer(settings)));
  ASSERT_EQ(storedDefaults(game_->container())["checkbox_taptap"].integerValue(), 2) << "the game kept the player's boxes";
  const Row rows[] = {
      {"shared-og-uni-btn-sandbox-off-inactive.png", nullptr,
       [](const ViewTree& t) { return textShown(t, "REACH LEVEL 10 IN A GAME TO UNLOCK THE SANDBOX."); }, "CLOSE"},
      {"shared-og-uni-btn-brokenChallenge-off-inactive.png", nullptr,
       [](const ViewTree& t) { return textShown(t, "COMPLETE A FULL GAME TO UNLOCK THE BROKEN TILE CHALLENGE."); },
       "CLOSE"},
      {"mac-og-uni-btn-achievements.png", nullptr,
       [](const ViewTree& t) { return textShown(t, "Achievements"); }, "Done"},
      {"wv-ui-ipad-vert-menu-stats-btn-leaderboard.png", kStatsButton,
       [](const ViewTree& t) { return textShown(t, "Leaderboards"); }, "Done"},
      {"mute-button-ipad-unmuted-24.png", kOptionsButton,
       [](const ViewTree& t) { return pictureShown(t, "mute-button-ipad-muted-24.png"); }, nullptr},
      {"mute-button-ipad-muted-24.png", kOptionsButton,
       [](const ViewTree& t) { return pictureShown(t, "mute-button-ipad-unmuted-24.png"); }, nullptr},
      {"wv-ui-ipad-vert-menu-options-btn-react-tut.png", kOptionsButton,
       [](const ViewTree& t) { return textShown(t, "Tutorials Back On"); }, "OK"},
      {"release: ", kAboutButton,
       [&](const ViewTree& t) { return textShown(t, "release: " + version); }, nullptr},
      {"wv-ui-ipad-vert-menu-about-btn-wordlist.png", kHelpButton,
       [](const ViewTree& t) { return textShown(t, "OPEN THE FULL VORLIX WORD LIST IN YOUR WEB BROWSER?"); },
       "CLOSE"},
      {"dev", nullptr, [](const ViewTree& t) { return !classShown(t, "gsGameOptions"); }, nullptr, true},
      {"shared-og-uni-btn-2player-off-inactive.png", kStatsButton,
       [](const ViewTree& t) { return !textShown(t, "CLOSE"); }, nullptr, true},
      {"Toggle Word Of Day", kOptionsButton, [](const ViewTree& t) { return pictureShown(t, "mute-button-ipad-unmuted-24.png"); },
       nullptr, true},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.control);
    if (row.menu) {
      ASSERT_TRUE(press(row.menu)) << "the way to the control's menu";
    }
    ASSERT_TRUE(press(row.control, row.hidden)) << "the control is in its place";
    if (row.hidden) {
      settled();
      EXPECT_TRUE(row.brings(tree())) << "a hidden control does nothing";
    } else {
      EXPECT_TRUE(waitForTree(row.brings)) << "what the control brings";
    }
    if (row.leave) {
      EXPECT_TRUE(press(row.leave)) << "what closes it";
    }
    if (row.menu) {
      ASSERT_TRUE(press(kHomeButton)) << "back home";
    }
    ASSERT_TRUE(waitForColour(kPlayButton, isRed)) << "the home menu is back";
  }

  // What reactivating the tutorials stored, as the game keeps it.
  const Value stored = storedDefaults(game_->container());
  for (const char* key : kForgottenBoxes) EXPECT_TRUE(stored[key].isNull()) << key << " is forgotten";
  EXPECT_EQ(stored["checkbox_toxictile3wordsformed"].integerValue(), 2) << "the toxic-tile warning's box stays";

  // The reset through its alert: the effects volume set on the options goes back to its start.
  ASSERT_TRUE(press(kOptionsButton));
  input_->drag(720, 275, 940, 275);
  ASSERT_TRUE(press("wv-ui-ipad-vert-menu-options-btn-reset.png"));
  ASSERT_TRUE(waitForTree([](const ViewTree& t) { return textShown(t, "Reset the Game?"); })) << "the reset asks";
  ASSERT_TRUE(press("OK"));
  ASSERT_TRUE(waitForTree([](const ViewTree& t) { return !textShown(t, "Reset the Game?"); }));
  ASSERT_TRUE(press(kHomeButton));
  ASSERT_TRUE(game_->stop()) << "the game saves and quits";
  EXPECT_LT(storedDefaults(game_->container())["sfxVolume"].doubleValue(), 0.9) << "the reset volume was kept";
}

}  // namespace
