#pragma once
// A one-line text field. It takes focus through becomeFirstResponder (or a click), then the
// typed text and the editing keys reach it before anything else. Every change is first put to
// the delegate's should-change question; Return asks should-return; losing focus tells
// did-end-editing. Text the desktop's input method is composing (a name typed in a script
// composed key by key, as Japanese or Chinese are) shows underlined at the caret until the
// input method commits it, which inserts it as typed text, or cancels it.
#include <string>

#include "UIControl.h"
#include "UILabel.h"

class UITextField;

class UITextFieldDelegate {
 public:
  virtual ~UITextFieldDelegate() = default;
  // The range is in UTF-8 bytes of the current text.
  virtual bool textField_shouldChangeCharactersInRange_replacementString(UITextField*, std::size_t /*location*/,
                                                                         std::size_t /*length*/, const std::string&) {
    return true;
  }
  virtual bool textFieldShouldReturn(UITextField*) { return true; }
  virtual void textFieldDidEndEditing(UITextField*) {}
};

enum UITextBorderStyle { UITextBorderStyleNone = 0, UITextBorderStyleRoundedRect = 3 };

class UITextField : public UIControl {
 public:
  static Ref<UITextField> create(CGRect frame = CGRectZero);
  void initWithFrame(CGRect frame) override;

  const std::string& text() const { return text_; }
  void setText(const std::string& text);
  const std::string& placeholder() const { return placeholder_; }
  void setPlaceholder(const std::string& text);
  const Ref<UIFont>& font() const { return label_->font(); }
  void setFont(const Ref<UIFont>& font) { label_->setFont(font); }
  const Ref<UIColor>& textColor() const { return textColor_; }
  void setTextColor(const Ref<UIColor>& color);
  UITextAlignment textAlignment() const { return label_->textAlignment(); }
  void setTextAlignment(UITextAlignment a) { label_->setTextAlignment(a); }
  UITextBorderStyle borderStyle() const { return borderStyle_; }
  void setBorderStyle(UITextBorderStyle style);
  bool adjustsFontSizeToFitWidth() const { return label_->adjustsFontSizeToFitWidth(); }
  void setAdjustsFontSizeToFitWidth(bool on) { label_->setAdjustsFontSizeToFitWidth(on); }
  CGFloat minimumFontSize() const { return label_->minimumFontSize(); }
  void setMinimumFontSize(CGFloat size) { label_->setMinimumFontSize(size); }
  // Kept for the layouts; they change nothing on the desktop.
  int returnKeyType = 0, keyboardType = 0, clearButtonMode = 0, autocapitalizationType = 0, autocorrectionType = 0;
  bool secureTextEntry = false;

  std::shared_ptr<UITextFieldDelegate> delegate() const { return delegate_.lock(); }
  void setDelegate(const std::shared_ptr<UITextFieldDelegate>& d) { delegate_ = d; }
  bool isEditing() const { return isFirstResponder(); }

  bool canBecomeFirstResponder() const override { return isEnabled(); }
  bool becomeFirstResponder() override;
  bool resignFirstResponder() override;
  void insertText(const std::string& text) override;
  bool editsText() const override { return isEnabled(); }
  void setMarkedText(const std::string& text, std::size_t cursor) override;
  // The text being composed (not yet the field's text), empty when none.
  const std::string& markedText() const { return marked_; }
  void keyPressed_withEvent(UIEvent* event) override;
  void touchesEnded_withEvent(const UITouchSet& touches, UIEvent* event) override;
  std::string className() const override { return "UITextField"; }

 protected:
  void boundsSizeDidChange(CGSize) override { layoutLabel(); }

 private:
  void replace(std::size_t location, std::size_t length, const std::string& with);
  void refresh();
  void layoutLabel();

  std::string text_;
  std::string marked_;
  // The input method's cursor in marked_, in bytes.
  std::size_t markedCursor_ = 0;
  std::string placeholder_;
  Ref<UIColor> textColor_;
  Ref<UILabel> label_;
  UITextBorderStyle borderStyle_ = UITextBorderStyleNone;
  std::weak_ptr<UITextFieldDelegate> delegate_;
};
