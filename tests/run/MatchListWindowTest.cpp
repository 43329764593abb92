// The Two-Player Matches panel of a player with thirty matches, in the real game on a screen
// 3840 by 2160: the panel stands at the game's scale as the quit question does, the newest
// match is on top, End, Home, Page Down and the wheel bring the rows below into the list, and
// a match chosen down there opens. Screenshots go to the review folder.
#include <cstdio>
#include <exception>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "Clock.h"
#include "GKSQLiteConnection.h"
#include "GKStore.h"
#include "GameWindowFlow.h"
#include "../ScratchFolder.h"

namespace {
using runflow::Point;
using xsupport::ViewTree;
using xsupport::waitUntil;

// The two-player entry of the main menu.
constexpr Point kTwoPlayerEntry{476.5, 347};
constexpr int kMatches = 30;
// The panel's and the quit question's plates as they are laid out, in design points.
constexpr double kPanelWidth = 560, kPanelHeight = 460, kAlertWidth = 420;

std::string rival(int i) {
  char name[16];
  std::snprintf(name, sizeof name, "RIVAL%02d", i);
  return name;
}

class MatchListWindow : public runflow::GameWindowFlow {
 protected:
  void SetUp() override {
    folder_ = testsupport::makeScratchFolder("vorlix-match-list");
    store_ = (folder_ / "store.sqlite").string();
  }
  void TearDown() override {
    game_.reset();
    std::error_code ignored;
    std::filesystem::remove_all(folder_, ignored);
  }

  GKStore store() const { return GKStore(std::make_unique<GKSQLiteConnection>(store_)); }

  // Thirty matches of ALICE's, each with a rival of its own and none played yet, so her turn
  // in all: RIVAL01's made first, an hour before RIVAL02's, and so on to RIVAL30's.
  void seedMatches() {
    std::string alice;
    ASSERT_TRUE(waitUntil([&] {
      try {
        alice = store().playerIDForAlias("ALICE");
      } catch (const std::exception&) {
        return false;
      }
      return !alice.empty();
    })) << "the game signed in";
    auto s = store();
    const double now = Clock::current().now();
    for (int i = 1; i <= kMatches; ++i) {
      s.savePlayer("G:" + rival(i), rival(i));
      s.findMatch(alice, "G:" + rival(i), "MATCH-" + rival(i), now - (kMatches + 1 - i) * 3600.0);
    }
  }

  ViewTree tree() const { return ViewTree::parse(game_->viewTree()); }
  ViewTree::View onSurface(const ViewTree::View& v) const { return runflow::windowViewOnSurface(*input_, v); }
  // The shown views, in stacking order, on the design surface: those standing over the window
  // (the panels, alerts) come after the first view of depth 0 past the root, framed in pixels.
  std::vector<ViewTree::View> shownViews(const ViewTree& t) const {
    std::vector<ViewTree::View> found;
    bool overWindow = false;
    for (std::size_t i = 0; i < t.views.size(); ++i) {
      overWindow = overWindow || (i > 0 && t.views[i].depth == 0);
      if (t.shown(i)) found.push_back(overWindow ? onSurface(t.views[i]) : t.views[i]);
    }
    return found;
  }
  std::vector<ViewTree::View> shownOfClass(const ViewTree& t, const std::string& className) const {
    std::vector<ViewTree::View> found;
    for (const auto& v : shownViews(t))
      if (v.className == className) found.push_back(v);
    return found;
  }
  // The row whose line holds the text, when the list shows it whole.
  std::optional<ViewTree::View> rowShown(const std::string& text) const {
    const ViewTree t = tree();
    const auto lists = shownOfClass(t, "UITableView");
    if (lists.size() != 1) return std::nullopt;
    const auto& list = lists.front();
    for (const auto& label : shownOfClass(t, "UILabel"))
      if (label.text.find(text) != std::string::npos && label.y >= list.y - 0.5 &&
          label.y + label.height <= list.y + list.height + 0.5)
        return label;
    return std::nullopt;
  }
  bool shows(const std::string& text) const {
    const ViewTree t = tree();
    return t.shownWithText(text) < t.views.size();
  }
  // Clicks the shown view whose text is exactly this (a button's title) once it shows.
  bool clickText(const std::string& text) {
    std::optional<ViewTree::View> found;
    waitUntil([&] {
      for (const auto& v : shownViews(tree()))
        if (v.text == text) found = v;
      return found.has_value();
    });
    if (found) click({found->x + found->width / 2, found->y + found->height / 2});
    return found.has_value();
  }

  std::filesystem::path folder_;
  std::string store_;
};

TEST_F(MatchListWindow, ThirtyMatchesAtFourKAreReachedByKeysAndWheelAndOneChosenThereOpens) {
  const bool started = startAtMenu({{"VORLIX_GC_STORE", store_},
                                    {"VORLIX_GC_ALIAS", "ALICE"},
                                    {"VORLIX_OFFLINE", ""},  // Game Center must be reachable
                                    {"XDG_DATA_HOME", (folder_ / "data").string()},
                                    {"XDG_CONFIG_HOME", (folder_ / "config").string()}},
                                   folder_ / "container", "3840x2160x24");
  VORLIX_REQUIRE_XVFB(started);
  ASSERT_NO_FATAL_FAILURE(seedMatches());

  ASSERT_TRUE(xsupport::repeatUntil([&] { click(kTwoPlayerEntry); }, [&] { return shows("Two-Player Matches"); }));
  ASSERT_TRUE(waitUntil([&] { return rowShown(rival(kMatches)).has_value(); })) << "the newest match on top";
  EXPECT_FALSE(rowShown(rival(1))) << "the oldest below the list's end";
  shot("match-list-4k-top");

  // The panel at the game's scale: on the design surface it has the size it is laid out at,
  // as the quit question asked over it has.
  const auto plates = shownOfClass(tree(), "UIMetalPlate");
  ASSERT_EQ(plates.size(), 1u);
  EXPECT_NEAR(plates[0].width, kPanelWidth, 2);
  EXPECT_NEAR(plates[0].height, kPanelHeight, 2);
  input_->key("q", true);
  std::vector<ViewTree::View> withAlert;
  ASSERT_TRUE(waitUntil([&] { return (withAlert = shownOfClass(tree(), "UIMetalPlate")).size() == 2; }))
      << "the quit question over the panel";
  EXPECT_NEAR(withAlert[1].width / kAlertWidth, plates[0].width / kPanelWidth, 0.02);
  shot("match-list-4k-quit-question");
  input_->key("Escape");
  ASSERT_TRUE(waitUntil([&] { return shownOfClass(tree(), "UIMetalPlate").size() == 1; })) << "the question cancelled";

  // The keys: End shows the oldest, Home the newest again, two pages down the twelfth newest.
  const struct {
    const char* key;
    int shown, hidden;
  } keys[] = {{"End", 1, kMatches}, {"Home", kMatches, 1}, {"Page_Down", kMatches - 6, 1}, {"Page_Down", kMatches - 12, 1}};
  for (const auto& k : keys) {
    SCOPED_TRACE(k.key);
    input_->key(k.key);
    EXPECT_TRUE(waitUntil([&] { return rowShown(rival(k.shown)) && !rowShown(rival(k.hidden)); }));
  }

  // The wheel, from the top, down to the oldest match; it is chosen there and opens.
  input_->key("Home");
  ASSERT_TRUE(waitUntil([&] { return rowShown(rival(kMatches)).has_value(); }));
  const auto lists = shownOfClass(tree(), "UITableView");
  ASSERT_EQ(lists.size(), 1u);
  const Point middle{lists[0].x + lists[0].width / 2, lists[0].y + lists[0].height / 2};
  // Five notches between looks: a look at a screen this size is slow beside a notch.
  ASSERT_TRUE(xsupport::repeatUntil([&] { input_->wheel(middle.x, middle.y, 5); },
                                    [&] { return rowShown(rival(1)).has_value(); }))
      << "the wheel reaches the oldest match";
  shot("match-list-4k-end");
  const auto oldest = rowShown(rival(1));
  ASSERT_TRUE(oldest);
  click({oldest->x + oldest->width / 2, oldest->y + oldest->height / 2});
  ASSERT_TRUE(clickText("Play"));
  ASSERT_TRUE(waitUntil([&] { return !shows("Two-Player Matches"); })) << "the panel closed";
  EXPECT_TRUE(waitUntil([&] { return shows(rival(1)); })) << "RIVAL01's match opened";
  shot("match-list-4k-opened");
}

}  // namespace
