#pragma once
// A button: per state (normal, highlighted, disabled, selected and their mixes) a title, title
// colour, image and background image; a state without its own value shows the normal one.
// Drawn as: background image stretched to the bounds, then the image and the title centred
// as a group (image first), the title squeezed when there is no room.
#include <map>
#include <string>

#include "UIControl.h"
#include "UIImage.h"
#include "UIImageView.h"
#include "UILabel.h"

enum UIButtonType { UIButtonTypeCustom = 0, UIButtonTypeRoundedRect = 1 };

class UIButton : public UIControl {
 public:
  static Ref<UIButton> buttonWithType(UIButtonType type);
  static Ref<UIButton> create(CGRect frame = CGRectZero);
  void initWithFrame(CGRect frame) override;

  UIButtonType buttonType() const { return type_; }

  void setTitle_forState(const std::string& title, unsigned state);
  void setTitleColor_forState(const Ref<UIColor>& color, unsigned state);
  void setTitleShadowColor_forState(const Ref<UIColor>& color, unsigned state);
  void setImage_forState(const Ref<UIImage>& image, unsigned state);
  void setBackgroundImage_forState(const Ref<UIImage>& image, unsigned state);
  std::string titleForState(unsigned state) const;
  Ref<UIColor> titleColorForState(unsigned state) const;
  Ref<UIImage> imageForState(unsigned state) const;
  Ref<UIImage> backgroundImageForState(unsigned state) const;
  std::string currentTitle() const { return titleForState(state()); }
  Ref<UIImage> currentImage() const { return imageForState(state()); }
  Ref<UIImage> currentBackgroundImage() const { return backgroundImageForState(state()); }

  // The label and image view that show the title and image; set their font, line-break mode
  // and shadow offset directly.
  const Ref<UILabel>& titleLabel() const { return titleLabel_; }
  const Ref<UIImageView>& imageView() const { return imageView_; }

  bool adjustsImageWhenHighlighted() const { return adjustsWhenHighlighted_; }
  void setAdjustsImageWhenHighlighted(bool on);
  bool adjustsImageWhenDisabled() const { return adjustsWhenDisabled_; }
  void setAdjustsImageWhenDisabled(bool on) { adjustsWhenDisabled_ = on; }
  bool showsTouchWhenHighlighted() const { return showsTouch_; }
  void setShowsTouchWhenHighlighted(bool on) { showsTouch_ = on; }
  bool reversesTitleShadowWhenHighlighted() const { return reversesShadow_; }
  void setReversesTitleShadowWhenHighlighted(bool on) { reversesShadow_ = on; }

  // Whether the image is drawn darkened now (pressed with no image of its own for that state).
  bool drawsImageDarkened() const;

  void layoutSubviews() override;
  void sizeToFit() override;
  void drawContent(CGContextRef context, CGFloat opacity) const override;
  std::string className() const override { return "UIButton"; }

 protected:
  void stateDidChange() override { updateContent(); }
  void boundsSizeDidChange(CGSize) override { setNeedsLayout(); }

 private:
  struct StateContent {
    std::optional<std::string> title;
    Ref<UIColor> titleColor;
    Ref<UIColor> titleShadowColor;
    Ref<UIImage> image;
    Ref<UIImage> backgroundImage;
  };
  template <class T>
  T lookup(unsigned state, T StateContent::*field) const;
  void updateContent();

  UIButtonType type_ = UIButtonTypeCustom;
  std::map<unsigned, StateContent> content_;
  Ref<UILabel> titleLabel_;
  Ref<UIImageView> imageView_;
  bool adjustsWhenHighlighted_ = true;
  bool adjustsWhenDisabled_ = true;
  bool showsTouch_ = false;
  bool reversesShadow_ = false;
};
