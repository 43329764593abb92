#pragma once
// What the layout tests share: a stand-in for the dialog (records the root, the outlets, the
// targets and the focus request), a fixture with the built bundle and a manual clock, and a
// canonical text dump of a built tree.
#include <gtest/gtest.h>

#include <map>
#include <sstream>
#include <string>
#include <vector>

#include "Clock.h"
#include "NSBundle.h"
#include "NSRunLoop.h"
#include "UIButton.h"
#include "UIImageView.h"
#include "UILabel.h"
#include "UISlider.h"
#include "UITextField.h"
#include "layouts/LayoutBuilder.h"

namespace layouts {

// Receives the actions a layout's buttons send, in order.
class ActionLog : public NSObject {
 public:
  std::vector<std::string> sent;
};

class StandInHost : public LayoutHost {
 public:
  explicit StandInHost(std::int32_t screen, bool game = true) : screen_(screen), game_(game) {}

  std::int32_t screen() const override { return screen_; }
  bool hasGame() const override { return game_; }
  void setSubview(const Ref<UIView>& root) override { subview = root; }
  void setOutlet(Outlet slot, const Ref<UIView>& view) override { outlets[slot] = view; }
  // Each action logs its name and the events it was added for.
  void addTarget(const Ref<UIControl>& control, Action action, unsigned events) override {
    const std::string name(dialogActionInfo(action).name);
    control->addTarget_action_forControlEvents(
        log, [name, events](NSObject& t, UIControl&, UIEvent*) {
          static_cast<ActionLog&>(t).sent.push_back(name + "@" + std::to_string(events));
          return true;
        },
        events);
  }
  void becomeTextFieldDelegate(UITextField&) override { ++delegateCalls; }
  void focusAfterDelay(const Ref<UITextField>& field, double seconds) override {
    focusField = field;
    focusDelay = seconds;
  }

  template <class T = UIView>
  Ref<T> outlet(Outlet slot) const {
    auto it = outlets.find(slot);
    return it == outlets.end() ? nullptr : std::dynamic_pointer_cast<T>(it->second.lock());
  }

  Ref<UIView> subview;
  std::map<Outlet, WeakRef<UIView>> outlets;
  Ref<ActionLog> log = std::make_shared<ActionLog>();
  int delegateCalls = 0;
  WeakRef<UITextField> focusField;
  double focusDelay = -1;

 private:
  std::int32_t screen_;
  bool game_;
};

class LayoutTest : public ::testing::Test {
 protected:
  void SetUp() override {
    NSBundle::setMainBundlePath(VORLIX_BUNDLE_DIR);
    clock_ = std::make_shared<ManualClock>(400000000);
    Clock::install(clock_);
    NSRunLoop::mainRunLoop().cancelAll();
  }
  void TearDown() override {
    NSRunLoop::mainRunLoop().cancelAll();
    Clock::install(nullptr);
  }

  // Builds a screen into a fresh stand-in; views by row number stay reachable in `rows`.
  StandInHost build(std::int32_t screen, bool game = true) {
    StandInHost host(screen, game);
    rows = LayoutBuilder::loadView(host);
    return host;
  }
  // A row's view by the role or outlet name its table gives it.
  Ref<UIView> row(const Layout& layout, std::string_view name) const {
    for (const View& v : layout.views)
      if ((v.view.role && name == v.view.role) || (v.outlet && name == dialogOutletName(*v.outlet)))
        return rows.at(static_cast<std::size_t>(v.n)).lock();
    ADD_FAILURE() << "no row named " << name << " in " << layout.name;
    return nullptr;
  }

  std::shared_ptr<ManualClock> clock_;
  std::vector<WeakRef<UIView>> rows;
};

inline std::string rectText(CGRect r) {
  std::ostringstream out;
  out << r.origin.x << "," << r.origin.y << " " << r.size.width << "x" << r.size.height;
  return out.str();
}

// One line per view, depth first, with what the player could tell apart.
inline void dumpTree(const UIView& v, std::ostream& out, int depth = 0) {
  out << std::string(static_cast<std::size_t>(depth) * 2, ' ') << v.className() << " " << rectText(v.frame())
      << " mask " << v.autoresizingMask() << (v.isHidden() ? " hidden" : "") << " alpha " << v.alpha() << " tag "
      << v.tag() << (v.isUserInteractionEnabled() ? " touch" : "");
  if (auto* l = dynamic_cast<const UILabel*>(&v))
    out << " text[" << l->text() << "] size " << l->font()->pointSize() << " lines " << l->numberOfLines() << " align "
        << l->textAlignment();
  if (auto* b = dynamic_cast<const UIButton*>(&v)) {
    out << " title[" << b->titleForState(UIControlStateNormal) << "] actions " << b->actionCount();
    if (auto img = b->imageForState(UIControlStateNormal)) out << " img " << img->size().width;
    if (auto img = b->backgroundImageForState(UIControlStateNormal)) out << " bg " << img->size().width;
  } else if (auto* i = dynamic_cast<const UIImageView*>(&v)) {
    if (i->image()) out << " img " << i->image()->size().width << "x" << i->image()->size().height;
  }
  out << "\n";
  for (const auto& child : v.subviews()) dumpTree(*child, out, depth + 1);
}

inline std::string dump(const Ref<UIView>& root) {
  std::ostringstream out;
  if (root) dumpTree(*root, out);
  return out.str();
}

}  // namespace layouts
