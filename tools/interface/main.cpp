// Draws every interface picture into the bundle folder:
//   vorlix_gen_interface IMAGES_TABLE BUNDLE_DIR
#include "Families.h"
#include "ImageTable.h"
#include "RenderQueue.h"
#include "Scenes.h"
#include "Widgets.h"
#include <cstdio>
#include <functional>
#include <map>

namespace {
using Painter = std::function<void(Canvas&, const ImageSpec&)>;

// Built on the first call and kept for the whole run. Returning a reference matters: main compares
// an iterator from one call with end() from another, which is valid only because both calls give
// the same map.
const std::map<std::string, Painter>& painters()
{
    // Keys are matched exactly, case included, against the painter named in the picture table. A
    // painter without an entry here cannot be used, since main stops at the first name it does not
    // find.
    static const std::map<std::string, Painter> table = {
        {"button", Widgets::button},       {"roundbtn", Widgets::roundButton}, {"plate", Widgets::plate},
        {"well", Widgets::well},           {"tube", Widgets::tube},            {"frame", Widgets::frame},
        {"glass", Widgets::glass},         {"shadow", Widgets::shadow},        {"cover", Widgets::cover},
        {"label", Widgets::label},         {"lit", Widgets::lit},              {"light", Widgets::light},
        {"lamp", Widgets::lamp},           {"infinity", Widgets::infinity},    {"checkbox", Widgets::checkbox},
        {"knob", Widgets::knob},           {"track", Widgets::track},          {"bubble", Widgets::bubble},
        {"field", Widgets::field},         {"bezel", Widgets::bezel},          {"rule", Widgets::rule},
        {"seam", Widgets::seam},           {"border", Widgets::border},        {"slots", Widgets::slots},
        {"header", Widgets::header},       {"card", Widgets::card},            {"caret", Widgets::caret},
        {"blackbox", Widgets::blackbox},   {"tag", Widgets::tag},              {"keycap", Widgets::keycap},
        {"separator", Widgets::separator}, {"banner", Widgets::banner},        {"fade", Widgets::fade},
        {"icon", Widgets::icon},           {"backdrop", Scenes::backdrop},     {"topband", Scenes::topband},
        {"boardwell", Scenes::boardwell},  {"conduit", Scenes::conduit},       {"wires", Scenes::wires},
        {"cursor", Scenes::cursor},        {"logo", Scenes::logo},             {"panel", Scenes::panel},
        {"tabs", Scenes::tabs},            {"gauge", Scenes::gauge},           {"introword", Scenes::introWord},           {"bigswitch", Scenes::bigswitch},
        {"bonus", Scenes::bonus},          {"flourish", Scenes::flourish},     {"badge", Scenes::badge},
        {"stamp", Scenes::stamp},          {"sign", Scenes::sign},             {"placard", Scenes::placard},
        {"subhead", Scenes::subhead},      {"tilekey", Scenes::tilekey},       {"powerup", Scenes::powerup},
        {"picture", Scenes::picture},      {"lookupheader", Scenes::lookupheader},
    };
    return table;
}
}

int main(int argc, char** argv)
{
    // Exit status 2 means wrong usage; failures further on give 1.
    if (argc != 3) {
        std::fprintf(stderr, "usage: %s IMAGES_TABLE BUNDLE_DIR\n", argv[0]);
        return 2;
    }
    std::vector<ImageSpec> specs;
    try {
        specs = ImageTable::read(argv[1]);
    } catch (const std::exception& e) {
        std::fprintf(stderr, "%s\n", e.what());
        return 1;
    }
    RenderQueue q;
    for (const ImageSpec& spec : specs) {
        // An unknown painter ends the program before q.run is reached, so one bad row in the table
        // stops the whole set.
        const auto it = painters().find(spec.painter);
        if (it == painters().end()) {
            std::fprintf(stderr, "%s: unknown painter '%s'\n", spec.name.c_str(), spec.painter.c_str());
            return 1;
        }
        // The job holds its own copies of the painter and the spec, so it does not depend on the
        // loop's reference or on the specs vector when it is called later.
        q.add(spec.fileName(), spec.width, spec.height, spec.density,
              [paint = it->second, spec](Canvas& c) { paint(c, spec); });
    }
    // Added to the same queue, so the single run below covers these pictures too and its result
    // speaks for both.
    Families::addAll(q);
    // Any nonzero result becomes 1. Returned as it is, a value such as 256 would reach a POSIX
    // shell as 0 and look like success.
    return q.run(argv[2]) == 0 ? 0 : 1;
}
