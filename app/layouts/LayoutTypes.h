#pragma once
// The rows a dialog layout is made of. Every layout is one constant table of these, read by the
// one builder (LayoutBuilder): a header, its views in the order they are added (the z-order), the
// targets of its buttons in the order they are added, and the operations that must run in
// sequence after everything is stored. A row gives only what differs from its class's usual
// values, which the builder sets first. Row numbers start at 1; 0 names the root.
#include <array>
#include <optional>
#include <span>

#include "LayoutSlots.h"

// A table row names only the fields that differ from their defaults; the rest are left out on
// purpose, which this warning would flag on every row.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

namespace layouts {

enum class Kind : unsigned char {
  View,
  ImageView,
  Label,
  Button,             // custom type (0)
  RoundedRectButton,  // type 1
  Slider,
  TextField,
  Avatar,
};

struct Rect {
  float x = 0, y = 0, w = 0, h = 0;
};

// A colour as the layouts give it; alpha below zero means "not set" (the class's usual value).
struct Colour {
  float r = 0, g = 0, b = 0, a = -1;
  constexpr bool isSet() const { return a >= 0; }
};
constexpr Colour rgba(float r, float g, float b, float a = 1) { return {r, g, b, a}; }
constexpr Colour white(float w, float a = 1) { return {w, w, w, a}; }
inline constexpr Colour kClear = white(0, 0);
inline constexpr Colour kBlack = white(0);
inline constexpr Colour kWhite = white(1);
// Figures and red buttons; header titles.
inline constexpr Colour kRed = rgba(0.62f, 0.043f, 0.059f);
inline constexpr Colour kCream = rgba(0.925f, 0.906f, 0.843f);

enum class Face : unsigned char { None, Helvetica, HelveticaNeueBold, HelveticaBold, Copperplate, System, BoldSystem };
struct Font {
  Face face = Face::None;
  float size = 0;
};
constexpr Font helvetica(float size) { return {Face::Helvetica, size}; }
constexpr Font neueBold(float size) { return {Face::HelveticaNeueBold, size}; }
constexpr Font helveticaBold(float size) { return {Face::HelveticaBold, size}; }
constexpr Font copperplate(float size) { return {Face::Copperplate, size}; }
constexpr Font sys(float size) { return {Face::System, size}; }
constexpr Font boldSys(float size) { return {Face::BoldSystem, size}; }

// Values of a row that are yes/no switches away from the class's usual value.
enum Flag : unsigned {
  NoFontFit = 1 << 0,             // a label's adjustsFontSizeToFitWidth NO
  NoAutoresizeSubviews = 1 << 1,  // autoresizesSubviews NO
  Inert = 1 << 2,                 // user interaction NO on a class that usually takes touches
  NotOpaque = 1 << 3,             // opaque NO
  BaselineAligned = 1 << 4,       // a label's baselineAdjustment 0 (baselines) instead of 1
};

inline constexpr unsigned kUsualMask = 36;

struct View {
  int n = 0;  // the row's number in its table, checked against its place
  Kind kind = Kind::View;
  std::optional<Outlet> outlet;
  std::optional<Outlet> outlet2;  // a view stored in two slots
  const char* role = nullptr;     // what a view without an outlet is, for readers and tests
  int parent = 0;                 // 0 the root, else the number of a plain view's row
  Rect frame;
  unsigned mask = kUsualMask;
  const char* text = nullptr;  // a label's text, a button's normal title, a text field's text
  const char* placeholder = nullptr;
  Colour colour;               // text colour, or a button's normal title colour
  Colour background;
  int align = 0;               // labels and text fields: 0 left, 1 centre, 2 right
  int lines = 1;
  Font font;
  const char* image = nullptr;       // an image view's picture, a button's normal image
  const char* background_image = nullptr;  // a button's normal background image
  bool hidden = false;
  int tag = 0;
  double alpha = 1;
  float minFontSize = 0;  // 0: the class's usual value
  unsigned flags = 0;
  int lineBreak = -1;     // a label's line break mode; -1: the class's usual value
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
    if (v.parent > 0 && at(v.parent).kind != Kind::View) return false;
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
