/*
 * Draws single letters as free-standing artwork by filling in a text style and handing it to the
 * shared text painter. Most measures are fractions of the canvas, so the caller sets the
 * proportions by choosing its size. The avatar sheet is the exception: it uses a fixed grid, and
 * the frame list repeats the same grid arithmetic as text, so the two must change together.
 */
#include "LetterArt.h"
#include "Icons.h"
#include "Metal.h"
#include "Palette.h"
#include "Text.h"
#include <sstream>

namespace {
const char* const kSheetChars = "0123456789abcdefghijklmnopqrstuvwxyz";
}

void LetterArt::pickerLetter(Canvas& c, char letter)
{
    TextStyle t;
    t.family = "Roboto";
    t.weight = 900;
    t.size = c.height() * 1.2;
    t.fill = Color::rgb(0x23282d);
    t.engraved = true;
    Text::draw(c, std::string(1, letter), 0, 0, c.width(), c.height(), t);
}

void LetterArt::pickerArrow(Canvas& c)
{
    // A half-transparent white copy goes down first, one unit lower. The dark arrow then covers
    // all but its lower edge, which gives the engraved look.
    Icons::draw(c.cr(), "back", c.width() / 2, c.height() / 2 + 1, c.width() * 0.95, Color::rgb(0xffffff, 0.5));
    Icons::draw(c.cr(), "back", c.width() / 2, c.height() / 2, c.width() * 0.95, Color::rgb(0x23282d));
}

void LetterArt::avatarSheet(Canvas& c)
{
    TextStyle t;
    t.family = "Roboto";
    t.weight = 900;
    t.size = 64;
    t.fill = Color::rgb(0xf2f5f7);
    t.gradient = true;
    t.shadow = 2.5;
    t.outline = Color::rgb(0x1c2024, 0.9);
    t.outlineWidth = 1.2;
    for (int i = 0; i < 36; ++i) {
        // Cells fill row by row: 'a' is index 10, so column 4 and row 1 put it at x 320, y 70.
        const double x = (i % kSheetColumns) * kSheetCell[0], y = (i / kSheetColumns) * kSheetCell[1];
        char ch = kSheetChars[i];
        // Digits sort before 'a' in ASCII and pass through unchanged; letters are drawn as
        // capitals although their frame names stay lowercase.
        if (ch >= 'a')
            ch = static_cast<char>(ch - 'a' + 'A');
        // The inset leaves a 64 by 58 box inside each 80 by 70 cell, a margin between neighbouring
        // letters.
        Text::draw(c, std::string(1, ch), x + 8, y + 6, kSheetCell[0] - 16, kSheetCell[1] - 12, t);
    }
}

std::string LetterArt::avatarFrameList()
{
    std::ostringstream out;
    out << "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n"
           "<!DOCTYPE plist PUBLIC \"-//Apple//DTD PLIST 1.0//EN\" \"http://www.apple.com/DTDs/PropertyList-1.0.dtd\">\n"
           "<plist version=\"1.0\">\n<dict>\n\t<key>frames</key>\n\t<dict>\n";
    for (int i = 0; i < 36; ++i) {
        const int x = (i % kSheetColumns) * kSheetCell[0], y = (i / kSheetColumns) * kSheetCell[1];
        out << "\t\t<key>avatar-default-" << kSheetChars[i] << "@2x.png</key>\n\t\t<dict>\n";
        const std::pair<const char*, int> fields[] = {{"height", kSheetCell[1]}, {"offsetX", 0}, {"offsetY", 0},
                                                      {"width", kSheetCell[0]},  {"x", x},       {"y", y}};
        for (auto [k, v] : fields)
            out << "\t\t\t<key>" << k << "</key>\n\t\t\t<integer>" << v << "</integer>\n";
        out << "\t\t</dict>\n";
    }
    out << "\t</dict>\n\t<key>metadata</key>\n\t<dict>\n\t\t<key>size</key>\n\t\t<string>{"
        << kSheetColumns * kSheetCell[0] << "," << 6 * kSheetCell[1] << "}</string>\n\t</dict>\n</dict>\n</plist>\n";
    return out.str();
}

void LetterArt::avatarTile(Canvas& c, bool blue)
{
    const double s = c.width();
    const Color base = blue ? Color::rgb(0x2e6fb8) : Color::rgb(0xb8322a);
    // The plate comes first, then the well on top of it. The rivets get the same rectangle as the
    // plate, so both calls must be changed together.
    Metal::plate(c, s * 0.04, s * 0.04, s * 0.92, s * 0.9, s * 0.12, base, blue ? 5 : 6, s * 0.02);
    Metal::well(c, s * 0.16, s * 0.16, s * 0.68, s * 0.62, s * 0.08, base.darker(0.55));
    Metal::cornerRivets(c, s * 0.04, s * 0.04, s * 0.92, s * 0.9, s * 0.075, s * 0.025);
}

void LetterArt::introLetter(Canvas& c, char letter)
{
    TextStyle t;
    t.family = "Routed Gothic Wide";
    t.weight = 400;
    // Everything scales with the height, so letters of different sizes keep the same look: at
    // height 44 the outline is 0.88 wide and the glow 5.28.
    t.size = c.height() * 1.3;
    t.emboldenStroke = c.height() * 0.09;
    t.fill = Color::rgb(0xfff3d0);
    t.glow = c.height() * 0.12;
    t.glowColor = Palette::weld;
    t.outline = Color::rgb(0xff8a1a);
    t.outlineWidth = c.height() * 0.02;
    Text::draw(c, std::string(1, letter), 0, 0, c.width(), c.height(), t);
}
