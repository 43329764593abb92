#pragma once
// One view of a code-built screen, as a constant table row. Every screen's table is an array of
// these read by ViewTableBuilder; a row names only what differs from the class's own values.
// What a view is kept in and what its clicks send are the table's own numbers (`slot`,
// `action`, `marks`), which the screen's ViewTableHost turns into its fields and handlers, so
// the row needs no type of any screen.
#include <cstdint>
#include <span>

#include "CGGeometry.h"

// A table row names only the fields that differ from their defaults.
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"

enum class ViewKind : std::uint8_t { View, Image, Label, Button, RoundedButton, Scroll, Slider, TextField };

enum class FontFace : std::uint8_t { Usual, System, BoldSystem, Named };
struct ViewFont {
  FontFace face = FontFace::Usual;  // Usual keeps the class's font
  float size = 0;
  const char* name = nullptr;  // the face's name for Named
};
constexpr ViewFont systemFont(float size) { return {FontFace::System, size}; }
constexpr ViewFont boldSystemFont(float size) { return {FontFace::BoldSystem, size}; }
constexpr ViewFont namedFont(const char* name, float size) { return {FontFace::Named, size, name}; }

// A colour; alpha below zero means "not set" (the class's own).
struct ViewColour {
  float r = 0, g = 0, b = 0, a = -1;
  constexpr bool isSet() const { return a >= 0; }
};

inline constexpr ViewColour kClearColour = {0, 0, 0, 0};
inline constexpr ViewColour kBlackColour = {0, 0, 0, 1};
inline constexpr ViewColour kWhiteColour = {1, 1, 1, 1};

// The autoresizing mask interface files give every view: flexible right and bottom margins.
inline constexpr int kInterfaceMask = 36;

// Yes/no values away from the class's own.
enum ViewFlag : unsigned {
  // The view starts from the property set interface files give its class instead of the
  // class's plain one (image views and buttons through ViewUtils' factories).
  FromInterface = 1 << 0,
  ClipsToBounds = 1 << 1,
  Disabled = 1 << 2,
  RedBordered = 1 << 3,  // a button drawn with the red border of the panels
  Checkbox = 1 << 4,     // a button whose second image shows while it is selected, not pressed
  NoAutoresizeSubviews = 1 << 5,
  // A button whose titles, its row's or any set later, are in the panels' ink (steel blue,
  // white while pressed) over a grey shadow.
  PanelTitleInk = 1 << 6,
  NoFontFit = 1 << 7,        // a label keeps its font size however long its text
  NotTouchable = 1 << 8,     // a class that takes touches takes none
  NotOpaque = 1 << 9,        // a class that covers its bounds says it may not
  BaselineAligned = 1 << 10,  // a label shrunk to fit keeps its baseline, not its centre line
};

struct ViewRow {
  ViewKind kind = ViewKind::View;
  CGRect frame = {};
  int slot = 0;    // the table's number of the field that keeps the view; 0 none
  int action = 0;  // the table's number of what a click (touch up inside) sends; 0 none
  unsigned marks = 0;  // the table's own marks, which only its host reads
  const char* image = nullptr;         // an image view's picture, a button's normal image
  const char* pressedImage = nullptr;  // a button's highlighted (a checkbox's selected) image
  const char* backgroundImage = nullptr;  // a button's normal background image
  const char* text = nullptr;             // a label's or a text field's text, a button's normal title
  const char* placeholder = nullptr;      // a text field's text while it is empty
  ViewFont font = {};                     // a label's or a text field's font, a button title's
  ViewColour colour = {};  // a label's or a text field's text colour, a button's normal title colour
  ViewColour shadow = {};  // a button title's shadow colour
  ViewColour background = {};
  int align = -1;  // a label's or a text field's alignment (UITextAlignment); -1 the class's own
  int lines = 1;
  float minFontSize = 0;  // above 0: a label shrinks its text to fit, down to this size
  int lineBreak = -1;     // a label's line break mode (UILineBreakMode); -1 the class's own
  bool hidden = false;
  double alpha = 1;
  int tag = 0;
  int mask = -1;       // the autoresizing mask; -1 the class's own (or the interface's)
  unsigned flags = 0;  // ViewFlag
  const char* role = nullptr;  // what a view without a field is, for readers and tests
  std::span<const ViewRow> children = {};  // added to this view, in their order
};
