// A name in every script the alias rules take, drawn as its people write it: in capitals where the
// script has them, in its own direction inside the game's sentences, and whole inside the lines
// that show it.
#include <gtest/gtest.h>
#include <pango/pango.h>

#include <string>
#include <string_view>

#include "GKAlias.h"
#include "NSString.h"
#include "NSStringFormat.h"
#include "ScriptSamples.h"
#include "UIFont.h"
#include "UILabel.h"
#include "UITextLayout.h"

namespace {

// The samples of the scripts with capitals, in capitals; every other sample stays as it is.
struct Capitals {
  std::string_view script, upper;
};
constexpr Capitals kCapitals[] = {
    {"Adlm", "\U0001E900\U0001E901\U0001E900\U0001E903\U0001E900"},
    // Ech-yiwn is two capitals.
    {"Armn", "\u0533\u0535\u0552\u0548\u0550\u0533"},
    {"Cyrl", "\u0418\u0412\u0410\u041D"},
    // Mkhedruli in Mtavruli, as Georgian writes a line in capitals.
    {"Geor", "\u1C92\u1C98\u1C9D\u1CA0\u1C92\u1C98"},
    // The accent goes, the final sigma is a capital sigma.
    {"Grek", "\u039D\u0399\u039A\u039F\u03A3"},
    {"Latn", "ZO\u00CB"},
    {"Osge", "\U000104B0\U000104B0\U000104CF\U000104D2"},
};

std::string_view capitalsOf(std::string_view script) {
  for (const Capitals& c : kCapitals)
    if (c.script == script) return c.upper;
  return sampleOf(script);
}

// The scripts written right to left.
constexpr std::string_view kRightToLeft[] = {"Adlm", "Arab", "Hebr", "Mand", "Nkoo", "Rohg", "Syrc", "Thaa"};

UITextLayout oneLine(const std::string& text) {
  UITextLayout::Params p;
  p.text = text;
  p.font = UIFont::systemFontOfSize(24);
  p.numberOfLines = 1;
  return UITextLayout(p);
}

// The lines that show a name, with their boxes: the turn-over panel's "SENT TO" line, the score
// plate's name, the ticker's turn header.
struct Line {
  std::string_view what, before;
  CGRect box;
  const char* face;
  CGFloat size;
  UITextAlignment alignment;
};
constexpr Line kLines[] = {
    {"turn-over panel", "SENT TO ", {{157, 569}, {455, 22}}, ".SystemFont", 24, UITextAlignmentCenter},
    {"score plate", "", {{0, 0}, {130, 21}}, ".SystemFont", 13, UITextAlignmentCenter},
    {"ticker", "  ", {{0, 0}, {190, 40}}, "Interstate-Bold", 26, UITextAlignmentLeft},
};

}  // namespace

TEST(NamesAsWrittenTest, EverySampleNameIsInCapitalsByUnicodesCaseMapping) {
  for (const std::string& script : GKAlias::scripts()) {
    const std::string_view name = sampleOf(script);
    ASSERT_FALSE(name.empty()) << "no sample name in " << script;
    EXPECT_EQ(NSString::uppercaseString(name), capitalsOf(script)) << script;
  }
}

// "<name> IS WAITING ON YOU" starts with the name at the left and ends with "YOU" at the right,
// whichever way the name reads.
TEST(NamesAsWrittenTest, ARightToLeftNameKeepsTheSentenceInItsOwnDirection) {
  for (const std::string_view script : kRightToLeft) {
    SCOPED_TRACE(script);
    const std::string name = NSString::uppercaseString(sampleOf(script));
    const std::string isolated = NSString::isolatedInSentence(name);
    ASSERT_NE(isolated, name);
    const Value argument(isolated);
    const std::string sentence =
        NSString::stringWithFormatArguments("%@ IS WAITING ON YOU", std::span<const Value>(&argument, 1));
    const UITextLayout layout = oneLine(sentence);
    const CGFloat middle = layout.size().height / 2;
    const long left = layout.byteIndexAtPoint({1, middle});
    const long right = layout.byteIndexAtPoint({layout.size().width - 1, middle});
    EXPECT_GE(left, 0);
    EXPECT_LT(left, static_cast<long>(isolated.size())) << "the name comes first, at the left";
    EXPECT_GE(right, static_cast<long>(sentence.find("YOU"))) << "the sentence ends at the right";
  }
  // A left-to-right name is set in as it is.
  EXPECT_EQ(NSString::isolatedInSentence("ZO\u00CB"), "ZO\u00CB");
}

TEST(NamesAsWrittenTest, EveryNamesInkStaysInsideTheLinesThatShowIt) {
  for (const std::string& script : GKAlias::scripts()) {
    const std::string name = NSString::uppercaseString(sampleOf(script));
    for (const Line& line : kLines) {
      SCOPED_TRACE(script + " on the " + std::string(line.what));
      auto label = UILabel::create(line.box);
      label->setFont(UIFont::fontWithName_size(line.face, line.size));
      label->setTextAlignment(line.alignment);
      label->setText(std::string(line.before) + NSString::isolatedInSentence(name));
      const CGRect ink = label->inkRect();
      const CGRect bounds = label->bounds();
      EXPECT_GE(CGRectGetMinY(ink), CGRectGetMinY(bounds) - 0.01);
      EXPECT_LE(CGRectGetMaxY(ink), CGRectGetMaxY(bounds) + 0.01);
    }
  }
}

// प्रिया: the i-sign is written first but drawn round the conjunct प्र, one cluster with it,
// and its arc, the tallest ink of the name, is drawn whole on the turn-over panel's line.
TEST(NamesAsWrittenTest, TheISignOfPriyaIsShapedWithItsStemAndDrawnWhole) {
  const std::string priya = "\u092A\u094D\u0930\u093F\u092F\u093E";
  PangoLayout* layout = pango_layout_new(UITextLayout::sharedContext());
  pango_layout_set_font_description(layout, UIFont::systemFontOfSize(24)->pangoDescription());
  pango_layout_set_text(layout, priya.c_str(), static_cast<int>(priya.size()));
  const auto* run = static_cast<const PangoGlyphItem*>(pango_layout_get_line_readonly(layout, 0)->runs->data);
  // The conjunct and the i-sign (bytes 0 to 11) are one cluster of two glyphs or more.
  int inFirstCluster = 0;
  for (int g = 0; g < run->glyphs->num_glyphs; ++g) inFirstCluster += run->glyphs->log_clusters[g] == 0;
  EXPECT_GE(inFirstCluster, 2);
  EXPECT_EQ(pango_layout_get_unknown_glyphs_count(layout), 0);
  g_object_unref(layout);

  const Line& panel = kLines[0];
  auto label = UILabel::create(panel.box);
  label->setFont(UIFont::fontWithName_size(panel.face, panel.size));
  label->setTextAlignment(panel.alignment);
  label->setText("SENT TO " + priya);
  EXPECT_GE(CGRectGetMinY(label->inkRect()), -0.01) << "the arc's top is cut";
  EXPECT_LE(CGRectGetMaxY(label->inkRect()), panel.box.size.height + 0.01);
}
