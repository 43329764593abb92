#include "DialogLayoutHost.h"

#include "LayoutBuilder.h"
#include "PerformRequests.h"
#include "UITextField.h"
#include "dialogs/dialog.h"
#include "dialogs/dialogManager.h"

namespace layouts {

std::int32_t DialogLayoutHost::screen() const { return dialog_.screen; }

bool DialogLayoutHost::hasGame() const {
  const Ref<dialogManager> manager = dialog_.master();
  return manager && manager->game();
}

void DialogLayoutHost::setSubview(const Ref<UIView>& root) { dialog_.setSubview(root); }

void DialogLayoutHost::setOutlet(Outlet slot, const Ref<UIView>& view) { dialog_.setOutlet(slot, view); }

void DialogLayoutHost::addTarget(const Ref<UIControl>& control, Action action, unsigned events) {
  dialog_.bindAction(control, action, events);
}

// The dialog answers the field's questions when it takes that role; a dialog that does not
// leaves the field with no delegate, which accepts every key.
void DialogLayoutHost::becomeTextFieldDelegate(UITextField& field) {
  const auto self = std::static_pointer_cast<dialog>(dialog_.shared_from_this());
  if (auto delegate = std::dynamic_pointer_cast<UITextFieldDelegate>(self)) field.setDelegate(delegate);
}

// The request is the dialog's own delayed call, so its close cancels it; and a close that has
// begun but not ended (Escape during the slide-in, or the slide-out still running) must not hand
// the focus to a field that is leaving, or the keys would go to it instead of the game.
void DialogLayoutHost::focusAfterDelay(const Ref<UITextField>& field, double seconds) {
  const WeakRef<UITextField> weakField = field;
  performSelector_withObject_afterDelay(
      dialog_.shared_from_this(),
      [weakDialog = WeakRef<NSObject>(dialog_.shared_from_this()), weakField](const Value&) {
        const auto d = std::dynamic_pointer_cast<dialog>(weakDialog.lock());
        const Ref<UITextField> f = weakField.lock();
        if (d && f && !d->isClosing) f->becomeFirstResponder();
      },
      Value(), seconds);
}

void loadDialogLayout(dialog& d) {
  DialogLayoutHost host(d);
  LayoutBuilder::loadView(host);
}

void installDialogLayouts() { dialog::setLayoutBuilder(&loadDialogLayout); }

}  // namespace layouts
