#pragma once
#include "Canvas.h"
#include "ImageSpec.h"

// The larger compositions: screen backdrops, signs and placards, gauges, badges, the tile
// legend, power-up emblems and the dialogs' explanatory pictures.
class Scenes {
public:
    // The height (points) the board's basic swap dial fills at the top of its 37-point picture;
    // the LOW SWAPS lamp lies over the rest.
    static constexpr double kBasicDialHeight = 25;
    static void backdrop(Canvas& c, const ImageSpec& s);
    static void topband(Canvas& c, const ImageSpec& s);
    static void boardwell(Canvas& c, const ImageSpec& s);
    static void conduit(Canvas& c, const ImageSpec& s);
    static void wires(Canvas& c, const ImageSpec& s);
    static void cursor(Canvas& c, const ImageSpec& s);
    static void logo(Canvas& c, const ImageSpec& s);
    static void panel(Canvas& c, const ImageSpec& s);
    static void tabs(Canvas& c, const ImageSpec& s);
    static void gauge(Canvas& c, const ImageSpec& s);
    static void bigswitch(Canvas& c, const ImageSpec& s);
    static void bonus(Canvas& c, const ImageSpec& s);
    static void flourish(Canvas& c, const ImageSpec& s);
    static void badge(Canvas& c, const ImageSpec& s);
    static void stamp(Canvas& c, const ImageSpec& s);
    static void sign(Canvas& c, const ImageSpec& s);
    static void placard(Canvas& c, const ImageSpec& s);
    static void subhead(Canvas& c, const ImageSpec& s);
    static void tilekey(Canvas& c, const ImageSpec& s);
    static void powerup(Canvas& c, const ImageSpec& s);
    static void picture(Canvas& c, const ImageSpec& s);
    static void lookupheader(Canvas& c, const ImageSpec& s);
    static void introWord(Canvas& c, const ImageSpec& s);

    // A dial face whose needle/arc stands `fraction` of the way round (0 to 1), for the
    // swap gauges and their twenty steps.
    static void dial(Canvas& c, double fraction, bool special);
    // Wide title lettering (the sign face), used by placards, signs and dividers.
    static void titleText(Canvas& c, const std::string& text, double x, double y, double w, double h, Color fill,
                          bool glow);
};
