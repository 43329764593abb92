// The builder as a whole: which screens build what, where roots land, and that a built tree
// owns its views alone.
#include <climits>
#include <set>

#include "LayoutTestSupport.h"
#include "NSBundle.h"
#include "UIImage.h"
#include "common/UIImageMac.h"

namespace layouts {
namespace {

// The screen groups that share one layout, as the screen table gives them.
const std::vector<std::vector<int>> kGroups = {
    {0},
    {1, 6, 10, 39, 43, 44, 45, 46, 48, 51, 52, 60, 62, 68, 70, 72, 73, 116, 118, 124, 126, 129, 130},
    {2},
    {3},
    {4, 8, 9, 40, 41, 42, 47, 57, 58, 59, 69, 79, 92, 120, 123, 127},
    {7},
    {5},
    {11},
    {31},
    {32, 64, 74},
    {33, 66},
    {63},
    {65},
    {29, 30},
    {24},
    {25},
    {26},
    {27},
    {15},
    {16},
    {17},
    {18, 95},
    {19, 93},
    {20, 94},
    {49},
    {50},
    {53, 54, 55},
    {56},
    {67},
    {61},
    {35},
    {36},
    {37, 38},
    {76},
    {77},
    {78},
    {12},
    {13},
    {14},
    {71},
    {75},
    {91},
    {117},
    {89},
    {119},
    {90},
    {96, 97, 98, 100, 101, 103, 104, 105, 106, 107},
    {99, 102},
    {108},
    {109, 111},
    {110},
    {113},
    {114},
    {115},
    {86, 87, 88},
    {85},
    {80},
    {125},
    {128},
};
// Screens from 0 to 130 for which layoutForScreen must return null. With kGroups and the two
// special screens 28 and 34, this covers the whole range, so a screen that gains or loses a layout
// has to be moved between the tables.
const std::set<int> kNoLayout = {21, 22, 23, 81, 82, 83, 84, 112, 121, 122};

// Checks the dispatch in three passes: numbers without a layout, the two layouts that store
// nothing on the host, then the full range against kGroups and kNoLayout, ending with a tree
// comparison inside each group.
TEST_F(LayoutTest, DispatchBuildsEachGroupAlikeAndNothingOutsideTheTable) {
  // A view set beforehand tells "left alone" from "reset to null", which an empty subview could
  // not.
  const auto sentinel = UIView::create(CGRectMake(1, 2, 3, 4));
  // 131 is one past the last screen, and -1 and INT_MIN lie below the range; the rest repeat
  // kNoLayout, gaps inside the range.
  for (std::int32_t screen : {131, -1, INT_MIN, 21, 22, 23, 81, 82, 83, 84, 112, 121, 122}) {
    StandInHost host(screen);
    host.subview = sentinel;
    EXPECT_TRUE(LayoutBuilder::loadView(host).empty()) << screen;
    EXPECT_EQ(host.subview, sentinel) << "screen " << screen << " leaves subview untouched";
    EXPECT_TRUE(host.outlets.empty()) << screen;
    EXPECT_EQ(LayoutBuilder::layoutForScreen(screen), nullptr) << screen;
  }
  // The launch page and the restart panel have layouts but keep nothing.
  for (std::int32_t screen : {28, 34}) {
    StandInHost host(screen);
    host.subview = sentinel;
    // The result is not checked here, unlike in the loop above: these screens do have a layout,
    // and only what reaches the host matters.
    LayoutBuilder::loadView(host);
    EXPECT_EQ(host.subview, sentinel) << "screen " << screen << " leaves subview untouched";
    EXPECT_TRUE(host.outlets.empty()) << screen;
    EXPECT_EQ(host.log->sent.size(), 0u);
  }
  std::set<int> grouped;
  for (const auto& group : kGroups) grouped.insert(group.begin(), group.end());
  for (int screen = 0; screen <= 130; ++screen) {
    const bool none = kNoLayout.count(screen) != 0;
    EXPECT_EQ(LayoutBuilder::layoutForScreen(screen) == nullptr, none) << screen;
    // A screen with a layout but no group fails here; otherwise the group loop below would
    // silently skip it.
    if (!none && screen != 28 && screen != 34) {
      EXPECT_TRUE(grouped.count(screen)) << screen << " is in no group";
    }
  }
  for (const auto& group : kGroups) {
    const std::string first = dump(build(group.front()).subview);
    // Without this, two empty dumps would compare equal and the group would pass having built
    // nothing.
    ASSERT_FALSE(first.empty()) << group.front();
    for (int screen : group) {
      EXPECT_EQ(dump(build(screen).subview), first) << "screen " << screen << " builds its group's tree";
      // Compares pointers: the screens of a group must share one Layout object, not merely build
      // equal trees.
      EXPECT_EQ(LayoutBuilder::layoutForScreen(screen), LayoutBuilder::layoutForScreen(group.front()));
    }
  }
}

TEST_F(LayoutTest, RootsCentreOnlyWhereTheLayoutSaysSo) {
  struct Case {
    int screen;
    bool game;
    double x;
  };
  // Screens 1 and 76 are tried both ways: their root sits at 336 without a game and at 0 in one.
  // Screen 12 keeps 336 even in a game, while 4 and 77 stay at 0 without one.
  for (const Case& c : {Case{1, false, 336}, Case{1, true, 0}, Case{4, false, 0}, Case{12, true, 336}, Case{76, false, 336},
                         Case{76, true, 0}, Case{77, false, 0}}) {
    auto host = build(c.screen, c.game);
    ASSERT_TRUE(host.subview) << c.screen;
    EXPECT_EQ(host.subview->frame().origin.x, c.x) << "screen " << c.screen << (c.game ? " in a game" : " without");
    EXPECT_EQ(host.subview->frame().origin.y, 0);
  }
}

// Every layout built and dropped leaves no view alive, and no outlet outlives its tree.
TEST_F(LayoutTest, TheTreeIsTheOnlyOwnerOfItsViews) {
  for (int screen = 0; screen <= 130; ++screen) {
    // Weak references, so that the test itself keeps no view alive.
    std::vector<WeakRef<UIView>> views;
    std::map<Outlet, WeakRef<UIView>> outlets;
    {
      // The host lives only to the end of this block; its destruction drops the tree, and the
      // checks after the block depend on that.
      auto host = build(screen);
      views = rows;
      outlets = host.outlets;
      for (const auto& v : views) EXPECT_FALSE(v.expired()) << "screen " << screen << ": the tree holds every view";
    }
    // The fixture's list outlives the block, so it is emptied to keep this screen's expired
    // entries from reaching the next screen's check.
    rows.clear();
    for (const auto& v : views) EXPECT_TRUE(v.expired()) << "screen " << screen << ": a view outlived its tree";
    for (const auto& [slot, v] : outlets) EXPECT_TRUE(v.expired()) << dialogOutletName(slot);
  }
}

TEST_F(LayoutTest, EveryPictureAndMacTextATableNamesIsInTheBundle) {
  std::set<const Layout*> seen;
  for (int screen = 0; screen <= 130; ++screen) {
    const Layout* layout = LayoutBuilder::layoutForScreen(screen);
    // Screens of a group share a layout, so each distinct one is examined only once, at its lowest
    // screen number.
    if (!layout || !seen.insert(layout).second) continue;
    for (const View& v : layout->views)
      for (const char* name : {v.view.image, v.view.backgroundImage})
        if (name) {
          EXPECT_TRUE(UIImageMac::macImageNamed(name)) << layout->name << " row " << v.n << ": " << name;
        }
    for (const Op& op : layout->ops) {
      if (op.kind == OpKind::MacText || op.kind == OpKind::LocalizedText) {
        EXPECT_NE(NSBundle::mainBundle()->localizedStringForKey_value_table(op.key, "", ""), "")
            << layout->name << ": " << op.key;
      }
    }
  }
}

// A custom button restyled red gets its title at 0.4 of its height.
TEST_F(LayoutTest, RedBorderedButtonTakesItsTitleSizeFromItsHeight) {
  auto host = build(0);
  auto ok = host.outlet<UIButton>(Outlet::alert_OKButton);
  ASSERT_TRUE(ok);
  // 24 points at a factor of 0.4 corresponds to a button 60 high; changing that height in the
  // layout changes this number too.
  EXPECT_EQ(ok->titleLabel()->font()->pointSize(), 24);
  EXPECT_EQ(ok->titleLabel()->font()->fontName(), "Interstate-Bold");
  EXPECT_TRUE(ok->backgroundImageForState(UIControlStateNormal));
  EXPECT_EQ(ok->backgroundColor()->cgColor().alpha, 0) << "the red background gives way to the bordered picture";
}

}  // namespace
}  // namespace layouts
