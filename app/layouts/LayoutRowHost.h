#pragma once
// The dialog layouts' reading of their rows for the common builder: a row marked kAvatar is the
// dialog's avatar class. The rows name no field and no click of their own: the layout builder
// stores the outlets once the whole tree stands and adds the buttons' actions from the layout's
// targets, several to a button and on other events than a click.
#include "LayoutTypes.h"
#include "common/VOAvatarView.h"
#include "common/ViewTableHost.h"

namespace layouts {

class LayoutRowHost final : public ViewTableHost {
 public:
  // The plain image-view start: no picture, shown, until the content step names a player.
  Ref<UIView> create(const ViewRow& row) override {
    if (!(row.marks & kAvatar)) return nullptr;
    auto avatar = std::make_shared<VOAvatarView>();
    avatar->initWithFrame(row.frame);
    return avatar;
  }
  void made(const ViewRow&, const Ref<UIView>&) override {}
  void connect(UIControl&, int) override {}
};

}  // namespace layouts
