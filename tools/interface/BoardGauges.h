#pragma once
#include "Canvas.h"
#include "ImageSpec.h"

// The board screen's counter plates and the Gigawatt dial. The board lays its digit labels,
// infinity plates and balance label over these pictures at fixed places of its layout, so each
// plate cuts its windows exactly where those views land.
class BoardGauges {
public:
    // `kind` is the gauge's kind argument; false when it is not one of the board's plates.
    static bool draw(Canvas& c, const std::string& kind);
    // The steel disc of a round dial with a close shadow that stays inside the picture (a rivet's
    // long shadow would smear the picture's square corners).
    static void dialDisc(Canvas& c, double cx, double cy, double R);
};
