/*
 * Walks the runs of a finished layout, collects the fonts whose family differs from the one asked
 * for, and records their files and addresses under one mutex. Each layout with such a font then
 * has the read-only mappings of all files recorded so far dropped from memory. When the count of
 * distinct fonts passes the limit, the font map's cache is cleared and counting starts over, while
 * the file list stays.
 */
#include "UIFallbackFonts.h"

#include <fontconfig/fontconfig.h>
#include <pango/pangofc-font.h>
#include <pango/pangofc-fontmap.h>
#include <sys/mman.h>

#include <cinttypes>
#include <cstdio>
#include <cstring>

#include "FileContents.h"

std::mutex UIFallbackFonts::mutex_;
std::set<PangoFont*> UIFallbackFonts::held_;
std::set<std::string> UIFallbackFonts::files_;

namespace {
// The process's table of mappings is a few hundred lines.
constexpr std::size_t kLongestMappingTable = 16u << 20;

// The file a font of Pango's font map was loaded from; empty when it tells none.
std::string fileOf(PangoFont* font) {
  if (!PANGO_IS_FC_FONT(font)) return {};
  FcChar8* file = nullptr;
  if (FcPatternGetString(pango_fc_font_get_pattern(PANGO_FC_FONT(font)), FC_FILE, 0, &file) != FcResultMatch || !file)
    return {};
  return reinterpret_cast<const char*>(file);
}
}  // namespace

void UIFallbackFonts::releaseFilePages() {
  const FileContents table = FileContents::read("/proc/self/maps", kLongestMappingTable);
  if (!table.ok()) return;
  const std::string text(table.data().begin(), table.data().end());
  for (std::size_t at = 0; at < text.size();) {
    std::size_t end = text.find('\n', at);
    if (end == std::string::npos) end = text.size();
    const std::string line = text.substr(at, end - at);
    at = end + 1;
    std::uintmax_t first = 0, last = 0;
    char permissions[5] = "";
    int pathAt = 0;
    // The three stored fields count towards the result, %n does not; an anonymous mapping leaves
    // an empty path, which files_ never holds.
    if (std::sscanf(line.c_str(), "%jx-%jx %4s %*s %*s %*s %n", &first, &last, permissions, &pathAt) < 3 || pathAt <= 0)
      continue;
    // Only pages the process cannot have written: the kernel reads them again from the file.
    if (permissions[1] != '-' || !files_.contains(line.substr(static_cast<std::size_t>(pathAt)))) continue;
    madvise(reinterpret_cast<void*>(first), static_cast<std::size_t>(last - first), MADV_DONTNEED);
  }
}

void UIFallbackFonts::noteLayout(PangoLayout* layout, const PangoFontDescription* asked) {
  const char* family = pango_font_description_get_family(asked);
  std::set<PangoFont*> fallbacks;
  for (GSList* l = pango_layout_get_lines_readonly(layout); l; l = l->next)
    for (GSList* r = static_cast<PangoLayoutLine*>(l->data)->runs; r; r = r->next) {
      PangoFont* font = static_cast<const PangoGlyphItem*>(r->data)->item->analysis.font;
      if (!font) continue;
      PangoFontDescription* used = pango_font_describe(font);
      const char* usedFamily = pango_font_description_get_family(used);
      if (!family || !usedFamily || std::strcmp(family, usedFamily) != 0) fallbacks.insert(font);
      // usedFamily points into this description, so it can go only after the comparison.
      pango_font_description_free(used);
    }
  if (fallbacks.empty()) return;
  const std::lock_guard<std::mutex> lock(mutex_);
  for (PangoFont* font : fallbacks)
    if (std::string file = fileOf(font); !file.empty()) files_.insert(std::move(file));
  // Runs with mutex_ held, as it reads files_, and after the insertions so that this layout's
  // files are included.
  releaseFilePages();
  held_.insert(fallbacks.begin(), fallbacks.end());
  // Twelve distinct fonts may stay; the thirteenth clears the cache.
  if (held_.size() <= kMostHeld) return;
  PangoFontMap* map = pango_context_get_font_map(pango_layout_get_context(layout));
  if (PANGO_IS_FC_FONT_MAP(map)) pango_fc_font_map_cache_clear(PANGO_FC_FONT_MAP(map));
  // These are bare addresses without a reference, and may dangle once the cache is cleared.
  held_.clear();
}
