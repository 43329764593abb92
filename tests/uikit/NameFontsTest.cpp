// Every script an alias may be written in, and the emoji, are drawn by the game's text drawing,
// in the faces the names are shown in: no character of a player's name comes out as a box. Where the fonts of a
// script are missing (the test's own font configuration hides them), the words no font draws
// are shown in Latin letters instead.
#include <gtest/gtest.h>
#include <pango/pango.h>
#include <unicode/uchar.h>
#include <unicode/unistr.h>
#include <unicode/uscript.h>

#include <algorithm>
#include <chrono>
#include <thread>
#include <cstdlib>
#include <fstream>
#include <string>
#include <string_view>

#include "../ScratchFolder.h"
#include "../SecondProcess.h"
#include "../xsupport/Patience.h"
#include "GKAlias.h"
#include "UIFont.h"
#include "UILatinSpelling.h"
#include "UITextLayout.h"
#include "ScriptSamples.h"

namespace {

// The faces names are shown in: the score plates' and panels' condensed bold, the lists' and
// the sign-in field's system face.
constexpr std::string_view kNameFaces[] = {"Interstate-Bold", ".SystemFont"};

UITextLayout laidOut(std::string_view text, std::string_view face) {
  UITextLayout::Params p;
  p.text = std::string(text);
  p.font = UIFont::fontWithName_size(std::string(face), 20);
  p.numberOfLines = 1;
  return UITextLayout(p);
}

// The characters of the text that no installed font draws, as Pango lays it out alone.
int undrawnByPango(std::string_view text, std::string_view face) {
  PangoLayout* layout = pango_layout_new(UITextLayout::sharedContext());
  pango_layout_set_font_description(layout, UIFont::fontWithName_size(std::string(face), 20)->pangoDescription());
  pango_layout_set_text(layout, text.data(), static_cast<int>(text.size()));
  const int undrawn = pango_layout_get_unknown_glyphs_count(layout);
  g_object_unref(layout);
  return undrawn;
}

// Whether the text has a Latin letter and no letter of another script (the modifier letters of
// transliterations, such as the half ring of an alaph, belong to all scripts).
bool inLatinLetters(const std::string& text) {
  const icu::UnicodeString u = icu::UnicodeString::fromUTF8(text);
  bool latin = false;
  for (int32_t i = 0; i < u.length(); i = u.moveIndex32(i, 1)) {
    const UChar32 c = u.char32At(i);
    if (!u_isalpha(c)) continue;
    UErrorCode status = U_ZERO_ERROR;
    const UScriptCode script = uscript_getScript(c, &status);
    if (script > USCRIPT_INHERITED && script != USCRIPT_LATIN) return false;
    latin |= script == USCRIPT_LATIN;
  }
  return latin;
}

// The letters of the name are of the script named.
bool ofScript(std::string_view name, std::string_view script) {
  const icu::UnicodeString u =
      icu::UnicodeString::fromUTF8(icu::StringPiece(name.data(), static_cast<int32_t>(name.size())));
  for (int32_t i = 0; i < u.length(); i = u.moveIndex32(i, 1)) {
    UErrorCode status = U_ZERO_ERROR;
    const UChar32 c = u.char32At(i);
    if (u_isalpha(c) && uscript_getShortName(uscript_getScript(c, &status)) != script) return false;
  }
  return true;
}

}  // namespace

// The scripts come from the alias rules: one added to them fails here until it has a sample
// name and a font.
TEST(NameFontsTest, ANameInEveryScriptTheAliasRulesTakeIsDrawnWithoutBoxes) {
  const std::vector<std::string> scripts = GKAlias::scripts();
  ASSERT_GT(scripts.size(), 1u);
  for (const std::string& script : scripts) {
    SCOPED_TRACE(script);
    const std::string_view name = sampleOf(script);
    ASSERT_FALSE(name.empty()) << "no sample name in " << script;
    ASSERT_EQ(GKAlias::refusal(name), "");
    ASSERT_TRUE(ofScript(name, script));
    for (const std::string_view face : kNameFaces) {
      SCOPED_TRACE(face);
      const UITextLayout layout = laidOut(name, face);
      EXPECT_EQ(layout.undrawnCharacters(), 0);
      EXPECT_EQ(layout.shownText(), name);
    }
  }
  // The emoji all scripts share, in colour.
  const std::string_view emoji = "Mia 🦊";
  ASSERT_EQ(GKAlias::refusal(emoji), "");
  for (const std::string_view face : kNameFaces) EXPECT_EQ(laidOut(emoji, face).undrawnCharacters(), 0) << face;
}

// The spelling by Unicode's names, for scripts Unicode's transliteration has no rules for: the
// sound after "LETTER", a capital for a capital, nothing for a virama, a space for a sign.
TEST(NameFontsTest, ScriptsWithoutTransliterationAreSpelledByTheirLettersNames) {
  const struct {
    std::string_view what, word, latin;
  } cases[] = {
      {"Lao ko", "\u0E81", "ko"},
      {"Adlam capital alif, small daali", "\U0001E900\U0001E923", "Alifdaali"},
      {"Khmer ka, coeng (a virama), ka", "\u1780\u17D2\u1780", "kaka"},
      {"Tibetan ka, vowel sign u, tsheg, ka", "\u0F40\u0F74\u0F0B\u0F40", "kau ka"},
      {"Cherokee tsa la gi", "\u13E3\u13B3\u13A9", "TsaLaGi"},
      {"Tai Tham high ka, low ka: the tone class is no sound", "\u1A20\u1A23", "kaka"},
  };
  for (const auto& c : cases) EXPECT_EQ(UILatinSpelling::latin(c.word), c.latin) << c.what;
}

// Offsets of the text asked for (underlines, the caret of a field) land on the word's Latin
// spelling: a range inside the word covers the whole spelling, what follows moves with it.
TEST(NameFontsTest, OffsetsOfATextMoveWithItsSpelledWords) {
  const std::string text = "vs \u0E81\u0E81 | ok";  // "vs ", two Lao ko (6 bytes), " | ok"
  const UILatinSpelling spelled(text, {6});
  EXPECT_EQ(spelled.text(), "vs koko | ok");
  EXPECT_EQ(spelled.shownOffset(3, false), 3u);
  EXPECT_EQ(spelled.shownOffset(6, false), 3u);
  EXPECT_EQ(spelled.shownOffset(6, true), 7u);
  EXPECT_EQ(spelled.shownOffset(10, false), 8u);  // the caret
  EXPECT_EQ(spelled.originalOffset(5), 3u);
  EXPECT_EQ(spelled.originalOffset(8), 10u);
}

// Run in a process whose fonts are the game's own Latin faces alone (the configuration below):
// a name no font of those draws shows in Latin letters, every character drawn.
TEST(NameFontsTest, DISABLED_WithoutTheFontsOfItsScriptANameShowsInLatinLetters) {
  // The spelling's rules are made at start, behind the game, since fonts are missing here; the
  // first name no font draws does not make them on the thread that lays it out.
  UILatinSpelling::prepareAhead();
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::duration<double>(xsupport::kPatience);
  while (!UILatinSpelling::isMade() && std::chrono::steady_clock::now() < deadline)
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
  EXPECT_TRUE(UILatinSpelling::isMade()) << "made at start";
  ASSERT_GT(undrawnByPango(sampleOf("Thai"), ".SystemFont"), 0) << "the Thai fonts are not hidden";
  for (const ScriptSample& sample : kSamples) {
    for (const std::string_view face : kNameFaces) {
      SCOPED_TRACE(std::string(sample.script) + " in " + std::string(face));
      const UITextLayout layout = laidOut(sample.name, face);
      EXPECT_EQ(layout.undrawnCharacters(), 0) << layout.shownText();
      if (undrawnByPango(sample.name, face) > 0)
        EXPECT_TRUE(inLatinLetters(layout.shownText())) << layout.shownText();
      else
        EXPECT_EQ(layout.shownText(), sample.name);
    }
  }
  // Around the name, the text stays as it is.
  const std::string thai(sampleOf("Thai"));
  const std::string shown = laidOut("SENDING TO " + thai + "!", ".SystemFont").shownText();
  EXPECT_TRUE(shown.starts_with("SENDING TO ") && shown.ends_with("!") && inLatinLetters(shown)) << shown;
}

// The game's own faces alone stay in the second process's view of the fonts: the configuration
// in force, every font rejected but those.
TEST(NameFontsTest, WithoutTheFontsOfItsScriptANameShowsInLatinLetters) {
  const testsupport::ScratchFolder folder("name-fonts");
  const char* configured = std::getenv("FONTCONFIG_FILE");
  const std::string config = (folder / "fonts.conf").string();
  std::ofstream out(config);
  out << "<?xml version=\"1.0\"?>\n<!DOCTYPE fontconfig SYSTEM \"urn:fontconfig:fonts.dtd\">\n<fontconfig>\n"
      << "  <include ignore_missing=\"no\">" << (configured && *configured ? configured : "/etc/fonts/fonts.conf")
      << "</include>\n  <selectfont>\n    <acceptfont>\n";
  for (const char* family : {"DejaVu Sans", "Liberation Sans", "Roboto Condensed"})
    out << "      <pattern><patelt name=\"family\"><string>" << family << "</string></patelt></pattern>\n";
  out << "    </acceptfont>\n    <rejectfont><pattern/></rejectfont>\n  </selectfont>\n</fontconfig>\n";
  out.close();
  EXPECT_TRUE(testsupport::passesInSecondProcess(
      "NameFontsTest.DISABLED_WithoutTheFontsOfItsScriptANameShowsInLatinLetters", {"FONTCONFIG_FILE=" + config}));
}
