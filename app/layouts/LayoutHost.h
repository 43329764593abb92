#pragma once
// What the layout builder needs of the dialog it builds for: the screen number, whether a game
// runs, where the root and the outlets go, and how buttons reach the dialog's and the game's
// actions. The dialog answers it; tests answer it with a stand-in.
#include <cstdint>

#include "LayoutTypes.h"
#include "Ref.h"

class UIControl;
class UITextField;
class UIView;

namespace layouts {

class LayoutHost {
 public:
  virtual ~LayoutHost() = default;
  virtual std::int32_t screen() const = 0;
  // Whether the dialog's manager has a game: outside a game some popups centre themselves.
  virtual bool hasGame() const = 0;
  virtual void setSubview(const Ref<UIView>& root) = 0;
  // Outlets never own: the host keeps a weak reference.
  virtual void setOutlet(Outlet slot, const Ref<UIView>& view) = 0;
  // The action as a target of the control; several per event run in the order added. The
  // game's actions reach the game through the dialog's manager, held weakly.
  virtual void addTarget(const Ref<UIControl>& control, Action action, unsigned events) = 0;
  virtual void becomeTextFieldDelegate(UITextField& field) = 0;
  // The field takes the focus after the delay, unless the dialog has begun to close by then.
  virtual void focusAfterDelay(const Ref<UITextField>& field, double seconds) = 0;
};

}  // namespace layouts
