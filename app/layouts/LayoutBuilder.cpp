/*
 * Turns a constant layout table into a live view tree and hands its pieces to a host. loadView
 * picks the layout by the host's screen number and passes it to build, with a DroppingHost in
 * between when the layout keeps no root. build makes all the views, joins them to their parents,
 * stores the root and the outlets, attaches the targets and last runs the ops in table order. One
 * vector, with the root at 0 and row n at index n, links all these steps.
 */
#include "LayoutBuilder.h"

#include "LayoutRowHost.h"
#include "UIButton.h"
#include "UILabel.h"
#include "UITextField.h"
#include "common/BGLocalizedString.h"
#include "common/Localization.h"
#include "common/RedBorderedButton.h"
#include "common/ViewTableBuilder.h"
#include "common/ViewUtils.h"

namespace layouts {
namespace {

// Applies one op to views that already stand in the tree. An op sees the frames left by the ops
// before it, so the order in the table matters. Where an op needs a button, label or text field
// and the row is of another class, nothing happens.
void runOp(const Op& op, const std::vector<Ref<UIView>>& views, LayoutHost& host) {
  UIView* v = views[static_cast<std::size_t>(op.view)].get();
  UIView* other = views[static_cast<std::size_t>(op.other)].get();
  if (!v) return;
  // Copied before any change: ExchangeFrames still needs the view's old frame after setFrame has
  // replaced it.
  const CGRect frame = v->frame();
  switch (op.kind) {
    case OpKind::RedBorder:
      if (auto* b = dynamic_cast<UIButton*>(v)) RedBorderedButton::makeRedBorderedButton(*b);
      break;
    case OpKind::ResizeTo:
      ViewUtils::resizeView_toSize(*v, CGSizeMake(op.x < 0 ? frame.size.width : op.x, op.y < 0 ? frame.size.height : op.y));
      break;
    case OpKind::ResizeBy:
      ViewUtils::resizeView_toSize(*v, CGSizeMake(frame.size.width + op.x, frame.size.height + op.y));
      break;
    case OpKind::Nudge: ViewUtils::nudgeView_byOffset(*v, CGSizeMake(op.x, op.y)); break;
    case OpKind::MoveTo: ViewUtils::moveView_toOrigin(*v, CGPointMake(op.x, op.y)); break;
    case OpKind::MoveWithViews: {
      std::vector<Ref<UIView>> associated;
      // Unused slots of the fixed array hold 0 and are skipped, so the root can't be listed as an
      // associated view.
      for (int row : op.views)
        if (row > 0 && views[static_cast<std::size_t>(row)]) associated.push_back(views[static_cast<std::size_t>(row)]);
      ViewUtils::moveView_andAssociatedViews_toOrigin_withNewSuper(views[static_cast<std::size_t>(op.view)], associated,
                                                                   CGPointMake(op.x, op.y), nullptr);
      break;
    }
    case OpKind::ExchangeFrames:
      if (other) {
        v->setFrame(other->frame());
        other->setFrame(frame);
      }
      break;
    case OpKind::TakeFrame:
      if (other) v->setFrame(other->frame());
      break;
    case OpKind::ResizeToSizeOf:
      ViewUtils::resizeView_toSize(*v, other ? other->frame().size : CGSizeMake(0, 0));
      break;
    case OpKind::MacText:
      if (auto* l = dynamic_cast<UILabel*>(v))
        l->setText(tableText(op.key));
      break;
    case OpKind::LocalizedText:
      if (auto* l = dynamic_cast<UILabel*>(v)) l->setText(BGLocalizedString(op.key));
      break;
    case OpKind::TextFieldDelegate:
      if (auto* t = dynamic_cast<UITextField*>(v)) host.becomeTextFieldDelegate(*t);
      break;
    case OpKind::Hide: v->setHidden(true); break;
    // With a game running the view stays where it is; without one this goes on into PlaceX.
    case OpKind::PlaceXWithoutGame:
      if (host.hasGame()) break;
      [[fallthrough]];
    case OpKind::PlaceX: {
      const CGFloat width = other ? other->frame().size.width : 0;
      // centre passes the view itself as other, with -0.5 and 720, so a view 200 wide lands at 200
      // × -0.5 + 720 = 620.
      ViewUtils::moveView_toOrigin(*v, CGPointMake(width * op.x + op.y, frame.origin.y));
      break;
    }
    case OpKind::Focus:
      if (auto field = std::dynamic_pointer_cast<UITextField>(views[static_cast<std::size_t>(op.view)]))
        host.focusAfterDelay(field, op.x);
      break;
  }
}

// A host that keeps nothing: layouts whose dialog stores no view are built into it and dropped.
class DroppingHost final : public LayoutHost {
 public:
  explicit DroppingHost(LayoutHost& real) : real_(real) {}
  // Both questions still go to the real host, so PlaceXWithoutGame decides as it would for a
  // stored layout.
  std::int32_t screen() const override { return real_.screen(); }
  bool hasGame() const override { return real_.hasGame(); }
  void setSubview(const Ref<UIView>&) override {}
  void setOutlet(Outlet, const Ref<UIView>&) override {}
  void addTarget(const Ref<UIControl>&, Action, unsigned) override {}
  void becomeTextFieldDelegate(UITextField&) override {}
  void focusAfterDelay(const Ref<UITextField>&, double) override {}

 private:
  LayoutHost& real_;
};

}  // namespace

std::vector<WeakRef<UIView>> LayoutBuilder::loadView(LayoutHost& host) {
  const Layout* layout = layoutForScreen(host.screen());
  if (!layout) return {};
  if (!layout->storesRoot) {
    DroppingHost dropping(host);
    build(*layout, dropping);
    // The host was given no root, so there is no lasting tree for weak references to point into.
    return {};
  }
  return build(*layout, host);
}

std::vector<WeakRef<UIView>> LayoutBuilder::build(const Layout& layout, LayoutHost& host) {
  LayoutRowHost rows;
  std::vector<Ref<UIView>> views;
  views.reserve(layout.views.size() + 1);
  const ViewRow root = {.kind = ViewKind::View,
                        .frame = {{0, 0}, {layout.root.w, layout.root.h}},
                        .mask = static_cast<int>(layout.rootMask),
                        .flags = kDialogRowFlags | (layout.rootAutoresizesSubviews ? 0u : NoAutoresizeSubviews)};
  views.push_back(ViewTableBuilder::make(root, rows));
  // All rows are made before any is added, since a container may be listed after its children.
  // Numbers serve as indices only because wellFormed holds the rows to 1, 2, 3 in table order.
  for (const View& row : layout.views) {
    // The table is constant, so the shared flags go onto a copy of the row.
    ViewRow start = row.view;
    start.flags |= kDialogRowFlags;
    views.push_back(ViewTableBuilder::make(start, rows));
  }
  // Added in the table's order, so a later row lies over an earlier one.
  for (const View& row : layout.views)
    views[static_cast<std::size_t>(row.parent)]->addSubview(views[static_cast<std::size_t>(row.n)]);

  host.setSubview(views.front());
  for (const View& row : layout.views) {
    if (row.outlet) host.setOutlet(*row.outlet, views[static_cast<std::size_t>(row.n)]);
    if (row.outlet2) host.setOutlet(*row.outlet2, views[static_cast<std::size_t>(row.n)]);
  }
  for (const Target& t : layout.targets) {
    // A target on a row that is no control is dropped without notice; wellFormed checks only that
    // the row exists.
    if (auto control = std::dynamic_pointer_cast<UIControl>(views[static_cast<std::size_t>(t.view)]))
      host.addTarget(control, t.action, t.events);
  }
  for (const Op& op : layout.ops) runOp(op, views, host);

  // The tree owns its views from here: the builder keeps no reference of its own to give up.
  ViewUtils::releaseXibhSubviews(*views.front());
  // The list becomes weak references here, and the strong ones in the vector end with this call.
  return {views.begin(), views.end()};
}

}  // namespace layouts
