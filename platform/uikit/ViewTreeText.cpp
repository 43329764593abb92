/*
 * Writes a view tree as text, one line per view, each parent before its children. describe starts
 * the recursion in describeInto, which appends to one shared string: depth, class, frame, hidden
 * flag and alpha, then the description and whatever text, underlined pieces and image name the
 * view has. Line breaks inside these texts become spaces, so a line still stands for one view.
 */
#include "ViewTreeText.h"

#include <cstdio>

#include "UIButton.h"
#include "UIImage.h"
#include "UIImageView.h"
#include "UILabel.h"
#include "UITextView.h"
#include "UIView.h"
#include "UIWebView.h"

namespace {

// One view, one line.
std::string flat(std::string text) {
  for (char& c : text)
    if (c == '\n' || c == '\r') c = ' ';
  return text;
}

void describeInto(std::string& out, const UIView& view, const UIView& root, int depth) {
  // root is only the view that frames are measured in; the recursion passes it on unchanged, so
  // all lines share one coordinate space.
  const CGRect f = view.convertRect_toView(view.bounds(), &root);
  char line[160];
  std::snprintf(line, sizeof line, "%d %s %g %g %g %g %d %g | ", depth, view.className().c_str(),
                static_cast<double>(f.origin.x), static_cast<double>(f.origin.y), static_cast<double>(f.size.width),
                static_cast<double>(f.size.height), view.isHidden() ? 1 : 0, static_cast<double>(view.alpha()));
  out += line;
  out += flat(view.description());
  std::string text;
  if (const auto* label = dynamic_cast<const UILabel*>(&view)) text = label->text();
  if (const auto* textView = dynamic_cast<const UITextView*>(&view)) text = textView->text();
  if (const auto* button = dynamic_cast<const UIButton*>(&view); button && button->titleLabel())
    text = button->titleLabel()->text();
  if (const auto* web = dynamic_cast<const UIWebView*>(&view)) text = web->page().text;
  if (!text.empty()) out += " | " + flat(text);
  // What a label draws underlined (a field's text being composed), its pieces in order.
  if (const auto* label = dynamic_cast<const UILabel*>(&view); label && !label->underlines().empty()) {
    std::string underlined;
    // Ranges are half-open, and one that is empty or runs past the text is skipped: in "abcdef", 1
    // to 3 and 4 to 5 give "bce".
    for (const auto& [first, last] : label->underlines())
      if (first < last && last <= label->text().size()) underlined += label->text().substr(first, last - first);
    out += " | underlined=" + flat(underlined);
  }
  Ref<UIImage> picture;
  if (const auto* imageView = dynamic_cast<const UIImageView*>(&view)) picture = imageView->image();
  if (const auto* button = dynamic_cast<const UIButton*>(&view)) picture = button->currentImage();
  if (picture && !picture->bundleName().empty()) out += " | image=" + picture->bundleName();
  out += '\n';
  // Subviews of a hidden view are listed too, one level deeper.
  for (const Ref<UIView>& child : view.subviews())
    if (child) describeInto(out, *child, root, depth + 1);
}

}  // namespace

std::string ViewTreeText::describe(const UIView& root, const UIView* framesIn) {
  std::string out;
  describeInto(out, root, framesIn ? *framesIn : root, 0);
  return out;
}
