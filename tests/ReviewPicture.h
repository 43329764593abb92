#pragma once
// Where headless renders are written for review by eye: the build's review folder, made on
// first use. A render for review is also checked: every label shown on it must stand out.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <string>
#include <vector>

#include "UILabel.h"
#include "UIRenderer.h"
#include "UIView.h"

inline std::string reviewPicture(const std::string& name) {
  const auto dir = std::filesystem::path(VORLIX_BUNDLE_DIR).parent_path() / "review";
  std::filesystem::create_directories(dir);
  return (dir / name).string();
}

struct LabelsOnPicture {
  int checked = 0;                   // shown labels with text inside the picture
  std::vector<std::string> unreadable;  // their texts where nothing stands out
};

// Draws the tree afresh into a 1440 x 810 picture, writes it to the review folder and looks at
// every shown label with text under `checked` (the root when null) that lies wholly on the
// picture and inside every ancestor that clips it, as a scroll view clips its rows: its area
// must hold pixels that differ in brightness by at least `contrast` (0-1), or its text is
// missing, hidden under something plain or drawn in the colour behind it. A screen in front of
// others is checked alone: the labels it covers need not show.
inline LabelsOnPicture renderForReview(UIView& root, const std::string& name, double contrast = 0.25,
                                       const UIView* checked = nullptr) {
  UIRenderer renderer(1440, 810);
  renderer.renderAll(root);
  const std::string path = reviewPicture(name);
  std::filesystem::remove(path);
  EXPECT_TRUE(renderer.writePNG(path)) << path;
  LabelsOnPicture result;
  const auto visit = [&](const auto& self, const UIView& view, CGRect shown) -> void {
    if (view.isHidden() || view.alpha() <= 0.01) return;
    const CGRect r = view.convertRect_toView(view.bounds(), &root);
    if (view.clipsToBounds()) shown = CGRectIntersection(shown, r);
    const auto* label = dynamic_cast<const UILabel*>(&view);
    if (label && label->text().find_first_not_of(" \n") != std::string::npos) {
      // Wholly inside what clips it, or not looked at: a scroll view cuts its rows at its edges.
      const bool whole = !CGRectIsNull(shown) && CGRectIntersection(shown, r) == r;
      const int x0 = whole ? static_cast<int>(r.origin.x) : 0, y0 = whole ? static_cast<int>(r.origin.y) : 0;
      const int x1 = whole ? static_cast<int>(r.origin.x + r.size.width) : 0;
      const int y1 = whole ? static_cast<int>(r.origin.y + r.size.height) : 0;
      if (x0 < x1 && y0 < y1) {
        ++result.checked;
        double darkest = 1, lightest = 0;
        for (int y = y0; y < y1; ++y)
          for (int x = x0; x < x1; ++x) {
            const CGColor c = renderer.pixelAt(x, y);
            const double brightness = (c.red + c.green + c.blue) / 3 * c.alpha;
            darkest = std::min(darkest, brightness);
            lightest = std::max(lightest, brightness);
          }
        if (lightest - darkest < contrast) result.unreadable.push_back(label->text());
      }
    }
    for (const auto& child : view.subviews()) self(self, *child, shown);
  };
  const UIView& top = checked ? *checked : root;
  // What clips the checked screen from above it counts as well.
  CGRect shown = CGRectMake(0, 0, 1440, 810);
  for (Ref<UIView> v = top.superview(); v; v = v->superview())
    if (v->clipsToBounds()) shown = CGRectIntersection(shown, v->convertRect_toView(v->bounds(), &root));
  visit(visit, top, shown);
  return result;
}

// A render for review that shows at least `labels` labels, each of them readable.
inline void expectRendersReadably(UIView& root, const std::string& name, int labels, const UIView* checked = nullptr) {
  SCOPED_TRACE(name);
  const LabelsOnPicture found = renderForReview(root, name, 0.25, checked);
  EXPECT_GE(found.checked, labels);
  EXPECT_EQ(found.unreadable, std::vector<std::string>{});
}
