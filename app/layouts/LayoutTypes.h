#pragma once
// The rows a dialog layout is made of. Every layout is one constant table of these, whose views
// the common table builder makes (LayoutBuilder adds them by number): a header, its views in the
// order they are added (the z-order), the targets of its buttons in the order they are added, and
// the operations that must run in sequence after everything is stored. A view's row gives only
// what differs from the values interface files give its class. Row numbers start at 1; 0 names
// the root.
#include <array>
#include <optional>
#include <span>

#include "LayoutSlots.h"
#include "common/ViewRow.h"

// A table row names only the fields that differ from their defaults; the rest are left out on
// purpose, which this warning would flag on every row.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace layouts {

// Colours as the layouts give them.
constexpr ViewColour rgba(float r, float g, float b, float a = 1) { return {r, g, b, a}; }
constexpr ViewColour white(float w, float a = 1) { return {w, w, w, a}; }
inline constexpr ViewColour kClear = white(0, 0);
inline constexpr ViewColour kBlack = white(0);
inline constexpr ViewColour kWhite = white(1);
// Figures and red buttons; header titles.
inline constexpr ViewColour kRed = rgba(0.62f, 0.043f, 0.059f);
inline constexpr ViewColour kCream = rgba(0.925f, 0.906f, 0.843f);

// The faces the layouts use.
constexpr ViewFont helvetica(float size) { return namedFont("Helvetica", size); }
constexpr ViewFont neueBold(float size) { return namedFont("Helvetica Neue Bold", size); }
constexpr ViewFont helveticaBold(float size) { return namedFont("Helvetica Bold", size); }
constexpr ViewFont copperplate(float size) { return namedFont("Copperplate", size); }
constexpr ViewFont sys(float size) { return systemFont(size); }
constexpr ViewFont boldSys(float size) { return boldSystemFont(size); }

// Every dialog view starts from its class's interface values, and its buttons' titles, also
// those the dialog sets later, are in the panels' ink: the builder adds these flags to each row.
inline constexpr unsigned kDialogRowFlags = FromInterface | PanelTitleInk;

// The row's mark for the dialog's avatar view (VOAvatarView, made by the layouts' row host
// rather than an interface factory, so its row gives the interface mask itself).
inline constexpr unsigned kAvatar = 1;

// A dialog view: the common row, with the number other rows, targets and steps know it by, the
// plain view it is added to and the dialog's outlets that keep it.
struct View {
  int n = 0;       // the row's number in its table, checked against its place
  int parent = 0;  // 0 the root, else the number of a plain view's row
  std::optional<Outlet> outlet;
  std::optional<Outlet> outlet2;  // a view stored in two slots
  ViewRow view;
};

inline constexpr unsigned kTouchDown = 1;
inline constexpr unsigned kTouchUpInside = 64;
inline constexpr unsigned kTouchUpInsideOrOutside = 192;

// A button's action: the dialog's, or the game's (its button sounds) through the dialog.
struct Target {
  int view = 0;
  Action action = Action::doAlertOK;
  unsigned events = kTouchUpInside;
};
constexpr Target on(int view, Action action, unsigned events = kTouchUpInside) { return {view, action, events}; }

// The closed set of what a layout does after adding and storing its views.
enum class OpKind : unsigned char {
  RedBorder,         // makeRedBorderedButton: on a button
  ResizeTo,          // size (x, y); a negative value keeps that dimension
  ResizeBy,          // own size plus (x, y)
  Nudge,             // origin plus (x, y)
  MoveTo,            // origin (x, y)
  MoveWithViews,     // origin (x, y); the rows in `views` shift by the same displacement
  ExchangeFrames,    // view and other swap frames
  TakeFrame,         // view takes other's frame
  ResizeToSizeOf,    // view takes other's size, or 0 × 0 when other is absent
  MacText,           // text from the string table under key
  LocalizedText,     // text through BGLocalizedString(key)
  TextFieldDelegate, // the dialog becomes the field's delegate
  Hide,
  PlaceX,            // x = (other's width) × x + y, y unchanged; other 0 is the root
  PlaceXWithoutGame, // the same, only when the dialog's manager has no game
  Focus,             // the field becomes first responder x seconds after the build
};

struct Op {
  OpKind kind = OpKind::Hide;
  int view = 0;
  int other = 0;
  double x = 0, y = 0;
  const char* key = nullptr;
  std::array<int, 8> views{};  // MoveWithViews: row numbers, 0 ends the list
};
constexpr Op redBorder(int v) { return {OpKind::RedBorder, v}; }
constexpr Op resizeTo(int v, double w, double h) { return {OpKind::ResizeTo, v, 0, w, h}; }
constexpr Op resizeBy(int v, double dw, double dh) { return {OpKind::ResizeBy, v, 0, dw, dh}; }
constexpr Op nudge(int v, double dx, double dy) { return {OpKind::Nudge, v, 0, dx, dy}; }
constexpr Op moveTo(int v, double x, double y) { return {OpKind::MoveTo, v, 0, x, y}; }
constexpr Op moveWith(int v, double x, double y, std::array<int, 8> views) {
  return {OpKind::MoveWithViews, v, 0, x, y, nullptr, views};
}
constexpr Op exchangeFrames(int a, int b) { return {OpKind::ExchangeFrames, a, b}; }
constexpr Op takeFrame(int v, int from) { return {OpKind::TakeFrame, v, from}; }
constexpr Op resizeToSizeOf(int v, int from) { return {OpKind::ResizeToSizeOf, v, from}; }
constexpr Op macText(int v, const char* key) { return {OpKind::MacText, v, 0, 0, 0, key}; }
constexpr Op localizedText(int v, const char* key) { return {OpKind::LocalizedText, v, 0, 0, 0, key}; }
constexpr Op textFieldDelegate(int v) { return {OpKind::TextFieldDelegate, v}; }
constexpr Op hide(int v) { return {OpKind::Hide, v}; }
// 720 is half the Mac design width: a view of width w stands centred at 720 - w / 2.
constexpr Op centre(int v) { return {OpKind::PlaceX, v, v, -0.5, 720}; }
constexpr Op centreWithoutGame(int v) { return {OpKind::PlaceXWithoutGame, v, v, -0.5, 720}; }
constexpr Op placeX(int v, int measured, double perWidth, double offset) {
  return {OpKind::PlaceX, v, measured, perWidth, offset};
}
constexpr Op focusAfter(int v, double seconds) { return {OpKind::Focus, v, 0, seconds}; }

struct Size {
  float w = 0, h = 0;
};

struct Layout {
  const char* name = nullptr;
  Size root;
  unsigned rootMask = 18;
  bool storesRoot = true;             // 28 and 34 build nothing the dialog keeps
  bool rootAutoresizesSubviews = true;
  std::span<const View> views;
  std::span<const Target> targets;
  std::span<const Op> ops;
};

// Compile-time checks every table passes: rows numbered in order; parents plain views of the
// table, reached without a loop (a container may be listed after the children added to it, as
// the two-player power-up popups list their button bars); targets and ops naming rows that exist.
constexpr bool wellFormed(const Layout& l) {
  const int count = static_cast<int>(l.views.size());
  auto at = [&l](int n) -> const View& { return l.views[static_cast<std::size_t>(n - 1)]; };
  for (int i = 0; i < count; ++i) {
    const View& v = l.views[static_cast<std::size_t>(i)];
    if (v.n != i + 1 || v.parent < 0 || v.parent > count || v.parent == v.n) return false;
    if (v.parent > 0 && at(v.parent).view.kind != ViewKind::View) return false;
    int up = v.parent, steps = 0;
    while (up > 0 && steps++ <= count) up = at(up).parent;
    if (up != 0) return false;
  }
  for (const Target& t : l.targets)
    if (t.view < 1 || t.view > count) return false;
  for (const Op& o : l.ops) {
    if (o.view < 0 || o.view > count || o.other < 0 || o.other > count) return false;
    for (int a : o.views)
      if (a < 0 || a > count) return false;
  }
  return true;
}

}  // namespace layouts
