/*
 * Turns the text dump of a view tree into a flat list, one view a line, and searches it. The
 * tree's shape lives only in each view's depth and its place in the list, so reordering or
 * filtering `views` would break shown(). A search that finds nothing gives views.size(), for which
 * shown() answers false.
 */
#include "ViewTree.h"

#include <sstream>

namespace xsupport {

ViewTree ViewTree::parse(const std::string& text) {
  ViewTree tree;
  std::istringstream lines(text);
  for (std::string line; std::getline(lines, line);) {
    View v;
    std::istringstream fields(line);
    int hidden = 0;
    std::string bar;
    // A line that lacks one of these leading fields is skipped whole.
    if (!(fields >> v.depth >> v.className >> v.x >> v.y >> v.width >> v.height >> hidden >> v.alpha >> bar)) continue;
    v.hidden = hidden != 0;
    std::string rest;
    std::getline(fields, rest);
    // The optional tails are cut off from the end backwards, image first, which leaves the
    // description and the text.
    if (const auto image = rest.rfind(" | image="); image != std::string::npos) {
      v.image = rest.substr(image + 9);
      rest.resize(image);
    }
    if (const auto underlined = rest.rfind(" | underlined="); underlined != std::string::npos) {
      v.underlined = rest.substr(underlined + 14);
      rest.resize(underlined);
    }
    const auto split = rest.find(" | ");
    // `rest` still starts with the space after the bar: " Foo | Bar" splits at 4, and 3 characters
    // from 1 give "Foo".
    v.description = rest.substr(rest.empty() ? 0 : 1, split == std::string::npos ? std::string::npos : split - 1);
    if (split != std::string::npos) v.text = rest.substr(split + 3);
    tree.views.push_back(std::move(v));
  }
  return tree;
}

std::vector<ViewTree::View> ViewTree::ofClass(const std::string& className) const {
  std::vector<View> found;
  for (const View& v : views)
    if (v.className == className) found.push_back(v);
  return found;
}

std::size_t ViewTree::shownWithText(const std::string& text) const {
  std::size_t i = 0;
  while (i < views.size() && !(views[i].text.find(text) != std::string::npos && shown(i))) ++i;
  return i;
}

std::size_t ViewTree::withImage(const std::string& name) const {
  // The game loads the "@2x" twin of a name where the bundle has one.
  const auto plain = [](std::string n) {
    if (const auto at = n.find("@2x"); at != std::string::npos) n.erase(at, 3);
    return n;
  };
  std::size_t i = 0;
  while (i < views.size() && plain(views[i].image) != plain(name)) ++i;
  return i;
}

bool ViewTree::shown(std::size_t index) const {
  if (index >= views.size()) return false;
  int depth = views[index].depth + 1;
  // Going backwards, the first entry of a smaller depth is the parent. Starting from depth + 1
  // makes the view itself the first one tested.
  for (std::size_t i = index + 1; i-- > 0 && depth > 0;) {
    if (views[i].depth >= depth) continue;
    depth = views[i].depth;
    if (views[i].hidden || views[i].alpha <= 0.01) return false;
  }
  return true;
}

}  // namespace xsupport
