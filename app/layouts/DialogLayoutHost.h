#pragma once
// The dialog as the layout builder's host: the builder's stores, targets and focus request land
// on the dialog record. loadDialogLayout is the layout step the dialog runs when it loads its
// content; installDialogLayouts registers it once at start-up.
#include "LayoutHost.h"

class dialog;

namespace layouts {

class DialogLayoutHost final : public LayoutHost {
 public:
  explicit DialogLayoutHost(dialog& d) : dialog_(d) {}

  std::int32_t screen() const override;
  bool hasGame() const override;
  void setSubview(const Ref<UIView>& root) override;
  void setOutlet(Outlet slot, const Ref<UIView>& view) override;
  void addTarget(const Ref<UIControl>& control, Action action, unsigned events) override;
  void becomeTextFieldDelegate(UITextField& field) override;
  void focusAfterDelay(const Ref<UITextField>& field, double seconds) override;

 private:
  dialog& dialog_;
};

void loadDialogLayout(dialog& d);
void installDialogLayouts();

}  // namespace layouts
