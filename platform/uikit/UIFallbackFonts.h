#pragma once
// The fonts Pango falls back on for text its own face does not draw (a name in Thai, Chinese,
// emoji ...), held only while a shown text needs them. Pango's font map keeps every font it
// has loaded, with its shaping tables and the pages of its file it has read, for the life of
// the process: a list of names in twenty scripts would hold twenty faces, the largest of them
// (the Chinese, Japanese and Korean one, the colour emoji) megabytes each. Once more fallback
// fonts than a screen of names shows have been loaded, the font map lets go of all it holds;
// a layout still shown keeps its own fonts alive (it holds them), and the next layout loads
// again the few it needs. And the pages of the fallback fonts' files that shaping and drawing
// read (a whole table at a time: the Chinese, Japanese and Korean face's tables are megabytes)
// are handed back to the kernel once a layout is made: the glyphs are drawn from cairo's cache
// and the text's picture, and a page read again comes from the kernel's page cache.
#include <pango/pango.h>

#include <cstddef>
#include <mutex>
#include <set>
#include <string>

class UIFallbackFonts {
 public:
  // More fallback fonts than this loaded since the font map last let go make it let go: more
  // than the scripts of the rows of a list of matches (seven), the two names of a match's
  // screen and its chat.
  static constexpr std::size_t kMostHeld = 12;

  // Notes the fonts the layout falls back on (those of another family than it asked for), and
  // lets the font map go of its fonts when they are more than kMostHeld.
  static void noteLayout(PangoLayout* layout, const PangoFontDescription* asked);

 private:
  // Lets the kernel take back the pages of the fallback fonts' files (files_) that the process
  // has mapped, read-only.
  static void releaseFilePages();

  static std::mutex mutex_;
  static std::set<std::string> files_;
  static std::set<PangoFont*> held_;
};
