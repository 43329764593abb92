/*
 * Lays a caption out with Pango, fits the glyph outlines to a box and paints that shape once per
 * effect. Text::draw works from back to front: glow, shadow, the lit lip of an engraving, outline,
 * face, and last the shade inside the cut. Strokes and fills use up the path, so each pass builds
 * it again through Text::path; the same box and style give the same fit, which keeps the passes in
 * register. Anything on the canvas's current path when draw starts is lost.
 */
#include "Text.h"
#include <algorithm>
#include <cmath>
#include <pango/pangocairo.h>

namespace {
// The caller owns the returned layout and must release it with g_object_unref, as Text::path does.
PangoLayout* makeLayout(cairo_t* cr, const std::string& text, const TextStyle& style)
{
    PangoLayout* layout = pango_cairo_create_layout(cr);
    // No hinting and no metric rounding: glyph shapes do not depend on the pixel grid, so a
    // picture looks the same at every density and on every run.
    cairo_font_options_t* fo = cairo_font_options_create();
    cairo_font_options_set_hint_style(fo, CAIRO_HINT_STYLE_NONE);
    cairo_font_options_set_hint_metrics(fo, CAIRO_HINT_METRICS_OFF);
    cairo_font_options_set_antialias(fo, CAIRO_ANTIALIAS_GRAY);
    pango_cairo_context_set_font_options(pango_layout_get_context(layout), fo);
    cairo_font_options_destroy(fo);
    // The layout existed before the font options changed, so it has to be told, or it could keep
    // measurements made with the old ones.
    pango_layout_context_changed(layout);

    PangoFontDescription* fd = pango_font_description_new();
    pango_font_description_set_family(fd, style.family.c_str());
    pango_font_description_set_weight(fd, static_cast<PangoWeight>(style.weight));
    // An absolute size is taken in drawing units and skips Pango's dots-per-inch conversion, so a
    // size of 52 means 52 units of the canvas.
    pango_font_description_set_absolute_size(fd, style.size * PANGO_SCALE);
    pango_layout_set_font_description(layout, fd);
    pango_font_description_free(fd);
    pango_layout_set_alignment(layout, PANGO_ALIGN_CENTER);
    if (style.letterSpacing != 0) {
        PangoAttrList* attrs = pango_attr_list_new();
        // The list takes over the attribute and the layout holds its own reference to the list, so
        // only the list is released here.
        pango_attr_list_insert(attrs, pango_attr_letter_spacing_new(static_cast<int>(style.letterSpacing * PANGO_SCALE)));
        pango_layout_set_attributes(layout, attrs);
        pango_attr_list_unref(attrs);
    }
    pango_layout_set_text(layout, text.c_str(), -1);
    return layout;
}
}

void Text::path(cairo_t* cr, const std::string& text, double x, double y, double w, double h, const TextStyle& style)
{
    PangoLayout* layout = makeLayout(cr, text, style);
    PangoRectangle ink, logical;
    pango_layout_get_extents(layout, &ink, &logical);
    // The fit uses the ink box, not the logical one, so a capital is centred by its visible marks
    // and not by the empty space kept for descenders.
    const double iw = ink.width / double(PANGO_SCALE) * style.stretchX;
    const double ih = ink.height / double(PANGO_SCALE);
    const double room = style.outlineWidth + style.emboldenStroke;
    // Takes the tightest of three limits. With a 58 by 56 box and an outline of 1.6, the space
    // left is 54.8 by 52.8, so ink of 40 by 60 is scaled by 0.88. The 1e-3 floor avoids division
    // by zero for text without ink, such as a space.
    const double fit = std::min({1.0, (w - 2 * room) / std::max(iw, 1e-3), (h - 2 * room) / std::max(ih, 1e-3)});
    cairo_save(cr);
    // Read from the last transform back: the ink centre goes to the origin, is scaled, then moves
    // to the box centre. Cairo stores path points already transformed, so the restore below leaves
    // them in place, and later strokes keep their full width however much the text shrank.
    cairo_translate(cr, x + w / 2, y + h / 2);
    cairo_scale(cr, fit * style.stretchX, fit);
    cairo_translate(cr, -(ink.x / double(PANGO_SCALE) + ink.width / 2.0 / PANGO_SCALE),
                    -(ink.y / double(PANGO_SCALE) + ih / 2));
    pango_cairo_layout_path(cr, layout);
    cairo_restore(cr);
    g_object_unref(layout);
}

void Text::draw(Canvas& c, const std::string& text, double x, double y, double w, double h, const TextStyle& style)
{
    cairo_t* cr = c.cr();
    auto shape = [&](cairo_t* l, double dx, double dy) {
        cairo_new_path(l);
        path(l, text, x + dx, y + dy, w, h, style);
    };
    // Strokes with whatever source is set, so the colour must be chosen first. The path is
    // preserved for the fill that follows.
    auto thicken = [&](cairo_t* l) {
        if (style.emboldenStroke > 0) {
            cairo_set_line_width(l, style.emboldenStroke);
            cairo_set_line_join(l, CAIRO_LINE_JOIN_ROUND);
            cairo_stroke_preserve(l);
        }
    };
    if (style.glow > 0) {
        c.blurredIn(x, y, w, h, style.glow, [&](cairo_t* l) {
            shape(l, 0, 0);
            cairo_set_source_rgba(l, style.glowColor.r, style.glowColor.g, style.glowColor.b, style.glowColor.a);
            cairo_set_line_width(l, style.glow * 0.8 + style.emboldenStroke);
            cairo_set_line_join(l, CAIRO_LINE_JOIN_ROUND);
            cairo_stroke_preserve(l);
            cairo_fill(l);
        });
    }
    if (style.shadow > 0) {
        c.blurredIn(x, y, w + style.shadow, h + style.shadow, style.shadow * 0.8, [&](cairo_t* l) {
            // The shadow falls straight down by its full offset and right by 0.4 of it; the
            // blurred area is enlarged by the offset to hold it.
            shape(l, style.shadow * 0.4, style.shadow);
            const Color& s = style.shadowColor;
            cairo_set_source_rgba(l, s.r, s.g, s.b, s.a);
            cairo_set_line_width(l, style.outlineWidth * 2 + style.emboldenStroke);
            cairo_set_line_join(l, CAIRO_LINE_JOIN_ROUND);
            cairo_stroke_preserve(l);
            cairo_fill(l);
        });
    }
    if (style.engraved) {
        // The lit lower lip of the cut, then the cut itself.
        shape(cr, 0, std::max(0.6, style.size * 0.04));
        cairo_set_source_rgba(cr, 1, 1, 1, 0.45);
        thicken(cr);
        cairo_fill(cr);
    }
    if (style.outlineWidth > 0) {
        shape(cr, 0, 0);
        // A stroke straddles the edge, so the width is doubled: 1.6 gives a 3.2 stroke with 1.6
        // outside the glyph. The inner half is painted over by the face.
        cairo_set_line_width(cr, style.outlineWidth * 2 + style.emboldenStroke);
        cairo_set_line_join(cr, CAIRO_LINE_JOIN_ROUND);
        cairo_set_source_rgba(cr, style.outline.r, style.outline.g, style.outline.b, style.outline.a);
        cairo_stroke(cr);
    }
    shape(cr, 0, 0);
    if (style.gradient) {
        double x0, y0, x1, y1;
        // The gradient spans the fitted glyphs, not the box, so shrunken text still shows the
        // whole range from top to bottom.
        cairo_path_extents(cr, &x0, &y0, &x1, &y1);
        cairo_pattern_t* g = cairo_pattern_create_linear(0, y0, 0, y1);
        const Color top = style.fill.lighter(0.55), bottom = style.fill.darker(0.2);
        cairo_pattern_add_color_stop_rgba(g, 0, top.r, top.g, top.b, style.fill.a);
        cairo_pattern_add_color_stop_rgba(g, 0.5, style.fill.r, style.fill.g, style.fill.b, style.fill.a);
        cairo_pattern_add_color_stop_rgba(g, 1, bottom.r, bottom.g, bottom.b, style.fill.a);
        cairo_set_source(cr, g);
        thicken(cr);
        cairo_fill(cr);
        cairo_pattern_destroy(g);
    } else {
        cairo_set_source_rgba(cr, style.fill.r, style.fill.g, style.fill.b, style.fill.a);
        thicken(cr);
        cairo_fill(cr);
    }
    if (style.engraved) {
        // Shadow inside the cut along its upper edge: the part of the glyph that the glyph
        // moved down does not cover.
        cairo_save(cr);
        shape(cr, 0, 0);
        cairo_clip(cr);
        cairo_new_path(cr);
        cairo_set_fill_rule(cr, CAIRO_FILL_RULE_EVEN_ODD);
        cairo_rectangle(cr, x - w, y - h, 3 * w, 3 * h);
        // This calls path and not shape, which would clear the rectangle. Under the even-odd rule
        // the rectangle counts once and the lowered glyph inside it twice, so only the area
        // outside that glyph is filled, and the clip trims it to the real letter.
        path(cr, text, x, y + std::max(0.6, style.size * 0.06), w, h, style);
        cairo_set_source_rgba(cr, 0, 0, 0, 0.55);
        cairo_fill(cr);
        cairo_restore(cr);
    }
}
