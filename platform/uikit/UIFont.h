#pragma once
// A font: the name the game asked for and its point size. The face that draws it comes from
// one table of substitutes (UIFont.cpp), because the faces the layouts name are not free; the
// size always survives, whatever the name.
#include <pango/pango.h>

#include <string>

#include "CGGeometry.h"
#include "NSObject.h"

class UIFont : public NSObject {
 public:
  UIFont(std::string name, CGFloat pointSize);
  ~UIFont() override;

  // Never null: an unknown name gets the fallback face at the requested size.
  static Ref<UIFont> fontWithName_size(const std::string& name, CGFloat size);
  static Ref<UIFont> systemFontOfSize(CGFloat size);
  static Ref<UIFont> boldSystemFontOfSize(CGFloat size);
  // The size labels and buttons use when nothing else is set.
  static CGFloat labelFontSize() { return 17; }
  static CGFloat buttonFontSize() { return 15; }

  const std::string& fontName() const { return name_; }
  CGFloat pointSize() const { return pointSize_; }
  Ref<UIFont> fontWithSize(CGFloat size) const { return fontWithName_size(name_, size); }
  // The face that draws this font (owned by the font).
  const PangoFontDescription* pangoDescription() const { return description_; }
  // Whether the name was one of the table's (false: the fallback face draws it).
  bool isKnownName() const { return known_; }

  std::string className() const override { return "UIFont"; }
  bool isEqual(const NSObject& other) const override;

 private:
  std::string name_;
  CGFloat pointSize_;
  PangoFontDescription* description_;
  bool known_;
};
