#pragma once
#include "Canvas.h"
#include "ImageSpec.h"
#include <vector>

// The interface's building blocks, one painter per kind of control. Each fills the whole
// canvas (less room for its shadow) and reads its options from the picture's arguments.
class Widgets {
public:
    static void button(Canvas& c, const ImageSpec& s);
    static void roundButton(Canvas& c, const ImageSpec& s);
    static void plate(Canvas& c, const ImageSpec& s);
    static void well(Canvas& c, const ImageSpec& s);
    static void tube(Canvas& c, const ImageSpec& s);
    static void frame(Canvas& c, const ImageSpec& s);
    static void glass(Canvas& c, const ImageSpec& s);
    static void shadow(Canvas& c, const ImageSpec& s);
    static void cover(Canvas& c, const ImageSpec& s);
    static void label(Canvas& c, const ImageSpec& s);
    static void lit(Canvas& c, const ImageSpec& s);
    static void light(Canvas& c, const ImageSpec& s);
    static void lamp(Canvas& c, const ImageSpec& s);
    static void infinity(Canvas& c, const ImageSpec& s);
    static void checkbox(Canvas& c, const ImageSpec& s);
    static void knob(Canvas& c, const ImageSpec& s);
    static void track(Canvas& c, const ImageSpec& s);
    static void bubble(Canvas& c, const ImageSpec& s);
    static void field(Canvas& c, const ImageSpec& s);
    static void bezel(Canvas& c, const ImageSpec& s);
    static void rule(Canvas& c, const ImageSpec& s);
    static void seam(Canvas& c, const ImageSpec& s);
    static void border(Canvas& c, const ImageSpec& s);
    static void slots(Canvas& c, const ImageSpec& s);
    static void header(Canvas& c, const ImageSpec& s);
    static void card(Canvas& c, const ImageSpec& s);
    static void caret(Canvas& c, const ImageSpec& s);
    static void blackbox(Canvas& c, const ImageSpec& s);
    static void tag(Canvas& c, const ImageSpec& s);
    static void keycap(Canvas& c, const ImageSpec& s);
    static void separator(Canvas& c, const ImageSpec& s);
    static void banner(Canvas& c, const ImageSpec& s);
    static void fade(Canvas& c, const ImageSpec& s);
    static void icon(Canvas& c, const ImageSpec& s);

    // Shared by other painters: a caption in the interface face, white with a dark shadow.
    static void caption(Canvas& c, const std::string& text, double x, double y, double w, double h, double size,
                        Color fill);
    // One lamp of a title sign: its letters and its frame relative to the picture, as the screen
    // lays it ("V 19 2 36 24, O 50 2 27 24, ..." in the picture table).
    struct Lamp {
        std::string text;
        double x, y, w, h;
    };
    static std::vector<Lamp> lamps(const std::string& list);
    // The letter of one lamp of a title sign in the lamp's frame: lit (the lamp's picture) or dark
    // (the sign under the lamp), in the same face, size and place, so lighting the lamp lights
    // the letter where it stands.
    static void lampLetter(Canvas& c, const std::string& text, double x, double y, double w, double h, bool lit);
    // A capsule/rounded button face in `tone` with its rim, gloss and optional states.
    static void buttonFace(Canvas& c, double x, double y, double w, double h, double r, Color tone, bool lit,
                           bool pressed, bool locked);
};
