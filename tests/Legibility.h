#pragma once
// Whether a player can read a label where it stands: its text colour against what is drawn
// under it, its text inside its frame, a view inside the panel that holds it.
#include <algorithm>
#include <cmath>
#include <functional>
#include <vector>

#include "CGColor.h"
#include "UILabel.h"
#include "UIRenderer.h"
#include "UIStringDrawing.h"
#include "UIView.h"

namespace legibility {

// The relative luminance of a colour (sRGB components 0–1).
inline double luminance(const CGColor& c) {
  auto linear = [](double v) { return v <= 0.03928 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4); };
  return 0.2126 * linear(c.red) + 0.7152 * linear(c.green) + 0.0722 * linear(c.blue);
}

// From 1 (the same luminance) to 21 (black on white). Large display text reads from 3 on,
// small text from 4.5.
inline double contrastRatio(const CGColor& a, const CGColor& b) {
  const double la = luminance(a), lb = luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The mean colour of an area of a drawn picture, of its pixels at least `minAlpha` opaque (the
// lettering of a picture drawn on nothing); clear when the area holds no such pixel.
inline CGColor meanColourIn(const UIRenderer& renderer, CGRect area, double minAlpha = 0) {
  double r = 0, g = 0, b = 0;
  int n = 0;
  for (int y = static_cast<int>(area.origin.y); y < static_cast<int>(area.origin.y + area.size.height); ++y)
    for (int x = static_cast<int>(area.origin.x); x < static_cast<int>(area.origin.x + area.size.width); ++x) {
      const CGColor c = renderer.pixelAt(x, y);
      if (c.alpha < minAlpha) continue;
      r += c.red;
      g += c.green;
      b += c.blue;
      ++n;
    }
  return n ? CGColor{r / n, g / n, b / n, 1} : CGColor{0, 0, 0, 0};
}

// The mean colour drawn under a view: the whole tree drawn with the view hidden, averaged over
// the view's text area (its bounds for any other view) as it lies on the root.
inline CGColor meanColourUnder(UIView& root, UIView& view) {
  const auto* label = dynamic_cast<const UILabel*>(&view);
  const CGRect local = label ? label->textRect() : view.bounds();
  const CGRect area = view.convertRect_toView(local, &root);
  const bool wasHidden = view.isHidden();
  view.setHidden(true);
  UIRenderer renderer(static_cast<int>(root.bounds().size.width), static_cast<int>(root.bounds().size.height));
  renderer.renderAll(root);
  view.setHidden(wasHidden);
  return meanColourIn(renderer, area);
}

// Every shown label with text under a root view, with how well it stands out from what is
// drawn under it: the tree drawn once with all of them hidden, each label's text area averaged.
struct LabelContrast {
  const UILabel* label;
  double contrast;
};
inline std::vector<LabelContrast> shownLabelContrasts(UIView& root) {
  std::vector<UILabel*> labels;
  std::function<void(UIView&, bool)> collect = [&](UIView& v, bool shown) {
    shown = shown && !v.isHidden() && v.alpha() > 0.05;
    if (auto* label = dynamic_cast<UILabel*>(&v); label && shown && !label->text().empty()) labels.push_back(label);
    for (const auto& child : v.subviews()) collect(*child, shown);
  };
  collect(root, true);
  for (UILabel* l : labels) l->setHidden(true);
  UIRenderer renderer(static_cast<int>(root.bounds().size.width), static_cast<int>(root.bounds().size.height));
  renderer.renderAll(root);
  for (UILabel* l : labels) l->setHidden(false);
  std::vector<LabelContrast> out;
  for (UILabel* l : labels) {
    const CGRect area = l->convertRect_toView(l->textRect(), &root);
    const CGColor under = meanColourIn(renderer, area);
    if (under.alpha > 0) out.push_back({l, contrastRatio(l->textColor()->cgColor(), under)});
  }
  return out;
}

// How well a label's text stands out from what lies under it.
inline double labelContrast(UIView& root, UILabel& label) {
  return contrastRatio(label.textColor()->cgColor(), meanColourUnder(root, label));
}

// Whether a one-line label shows its whole text: at the size it draws (after any shrinking) the
// text is no wider than the label, so nothing is cut or replaced by "…".
inline bool textFits(const UILabel& label) {
  if (label.text().empty()) return true;
  const auto font = label.font()->fontWithSize(label.effectiveFontSize());
  return sizeWithFont(label.text(), font).width <= label.bounds().size.width + 0.5;
}

// Whether a view lies wholly inside another (its panel), both as they lie on the screen.
inline bool liesInside(const UIView& view, const UIView& panel) {
  const CGRect a = view.convertRect_toView(view.bounds(), nullptr);
  const CGRect b = panel.convertRect_toView(panel.bounds(), nullptr);
  return a.origin.x >= b.origin.x - 0.5 && a.origin.y >= b.origin.y - 0.5 &&
         a.origin.x + a.size.width <= b.origin.x + b.size.width + 0.5 &&
         a.origin.y + a.size.height <= b.origin.y + b.size.height + 0.5;
}

}  // namespace legibility
