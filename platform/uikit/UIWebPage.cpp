/*
 * Reduces HTML to plain text with link ranges and a title, and resolves link addresses against a
 * page's address. fromHTML makes a single forward pass, alternating between a run of text and a
 * tag; the text goes through TextBuilder, which settles white space and line breaks. Link ranges
 * are byte offsets into the text being built, so they are adjusted after the text has its final
 * form. An href is stored as written, with its entities decoded, and resolve is a separate step.
 */
#include "UIWebPage.h"

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <optional>
#include <string_view>

#include "NSString.h"

namespace {
// Works byte by byte and keeps the length, so an offset found in the lowered copy also fits the
// original.
std::string lower(std::string_view s) {
  std::string out(s);
  for (char& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// Decodes the character references of a run of text; an unknown one stays as written.
std::string decodeEntities(std::string_view s) {
  static const std::pair<const char*, char32_t> kNamed[] = {
      {"amp", '&'}, {"lt", '<'}, {"gt", '>'}, {"quot", '"'}, {"apos", '\''}, {"nbsp", 0xA0}, {"copy", 0xA9}};
  std::string out;
  for (std::size_t i = 0; i < s.size(); ++i) {
    const std::size_t semi = s[i] == '&' ? s.find(';', i) : std::string_view::npos;
    // The semicolon may lie at most 10 bytes after the ampersand; beyond that the ampersand is
    // ordinary text.
    if (semi == std::string_view::npos || semi - i > 10) {
      out += s[i];
      continue;
    }
    const std::string_view name = s.substr(i + 1, semi - i - 1);
    bool done = false;
    if (name.size() > 1 && name[0] == '#') {
      const bool hex = name[1] == 'x' || name[1] == 'X';
      const std::string digits(name.substr(hex ? 2 : 1));
      // Seven digits at most keep the number well inside the range of stoul. "&#65;" and "&#x41;"
      // both give "A".
      if (!digits.empty() && digits.size() <= 7 &&
          std::all_of(digits.begin(), digits.end(), [&](char c) { return hex ? std::isxdigit(static_cast<unsigned char>(c)) : std::isdigit(static_cast<unsigned char>(c)); })) {
        const auto cp = static_cast<char32_t>(std::stoul(digits, nullptr, hex ? 16 : 10));
        NSString::appendCharacter(out, cp == 0 ? U'\uFFFD' : cp);
        done = true;
      }
    } else {
      for (const auto& [n, cp] : kNamed)
        if (name == n) {
          NSString::appendCharacter(out, cp);
          done = true;
        }
    }
    // Jumping to the semicolon means decoded output is not scanned again: "&amp;lt;" becomes
    // "&lt;" and stays so.
    if (done) i = semi;
    else out += s[i];
  }
  return out;
}

// The value of one attribute of a tag's inside ("a href='x' class=y"); "" when absent.
std::string attribute(std::string_view tag, std::string_view name) {
  // Names are matched in the lowered copy, so name must be lower case, while the value is cut from
  // the original and keeps its case.
  const std::string low = lower(tag);
  std::size_t at = 0;
  while ((at = low.find(name, at)) != std::string::npos) {
    // White space must come before the name, so "href" does not match inside "data-href", nor the
    // tag's own name at offset 0.
    const bool startsWord = at > 0 && std::isspace(static_cast<unsigned char>(low[at - 1]));
    std::size_t p = at + name.size();
    while (p < low.size() && std::isspace(static_cast<unsigned char>(low[p]))) ++p;
    if (!startsWord || p >= low.size() || low[p] != '=') {
      at += name.size();
      continue;
    }
    ++p;
    while (p < low.size() && std::isspace(static_cast<unsigned char>(low[p]))) ++p;
    if (p >= tag.size()) return {};
    if (tag[p] == '"' || tag[p] == '\'') {
      // A quoted value with no closing quote runs to the end of the tag.
      const std::size_t close = tag.find(tag[p], p + 1);
      return decodeEntities(tag.substr(p + 1, (close == std::string_view::npos ? tag.size() : close) - p - 1));
    }
    std::size_t e = p;
    while (e < tag.size() && !std::isspace(static_cast<unsigned char>(tag[e])) && tag[e] != '>') ++e;
    return decodeEntities(tag.substr(p, e - p));
  }
  return {};
}

// Expects a name already in lower case. Closing tags count too, so a paragraph breaks the line on
// both sides.
bool isBlockTag(const std::string& name) {
  static const char* const kBlocks[] = {"p", "div", "br", "li", "tr", "ul", "ol", "table", "form", "h1", "h2",
                                        "h3", "h4", "h5", "h6", "hr", "blockquote", "pre", "section", "header",
                                        "footer", "dt", "dd", "center"};
  return std::any_of(std::begin(kBlocks), std::end(kBlocks), [&](const char* b) { return name == b; });
}

// Builds the page text: runs of white space become one space, block tags one line break.
class TextBuilder {
 public:
  std::string text;
  // A space is held back until the next word arrives, so white space on both sides of a tag
  // merges: "a <b> b" gives "a b". The state carries over between calls, and no space is written
  // at the start or after a line break.
  void addWords(const std::string& words) {
    for (char c : words) {
      if (std::isspace(static_cast<unsigned char>(c))) {
        pendingSpace_ = true;
        continue;
      }
      if (pendingSpace_ && !text.empty() && text.back() != '\n') text += ' ';
      pendingSpace_ = false;
      text += c;
    }
  }
  // Never adds a second line break in a row or one at the start, so nested blocks leave no empty
  // lines.
  void breakLine() {
    pendingSpace_ = false;
    if (!text.empty() && text.back() != '\n') text += '\n';
  }
  std::string finish() {
    while (!text.empty() && text.back() == '\n') text.pop_back();
    return text;
  }

 private:
  bool pendingSpace_ = false;
};
}  // namespace

UIWebPage UIWebPage::fromHTML(const std::string& html) {
  UIWebPage page;
  TextBuilder out;
  bool inTitle = false;
  std::string title;
  std::optional<Link> open;
  std::size_t i = 0;
  while (i < html.size()) {
    const std::size_t lt = html.find('<', i);
    const std::string run = decodeEntities(std::string_view(html).substr(i, (lt == std::string::npos ? html.size() : lt) - i));
    if (inTitle) title += run;
    else out.addWords(run);
    if (lt == std::string::npos) break;
    // An unclosed comment swallows the rest of the page.
    if (html.compare(lt, 4, "<!--") == 0) {
      const std::size_t end = html.find("-->", lt + 4);
      i = end == std::string::npos ? html.size() : end + 3;
      continue;
    }
    const std::size_t gt = html.find('>', lt + 1);
    if (gt == std::string::npos) break;
    const std::string_view inside = std::string_view(html).substr(lt + 1, gt - lt - 1);
    i = gt + 1;
    const bool closing = !inside.empty() && inside[0] == '/';
    // The name ends at the first character that is no letter or digit, so "br/" reads as "br" and
    // a doctype gives an empty name that matches nothing.
    std::size_t n = closing ? 1 : 0;
    while (n < inside.size() && (std::isalnum(static_cast<unsigned char>(inside[n])))) ++n;
    const std::string name = lower(inside.substr(closing ? 1 : 0, n - (closing ? 1 : 0)));
    if (!closing && (name == "script" || name == "style")) {
      // Their content is no text: skip to the closing tag.
      const std::size_t end = lower(std::string_view(html).substr(i)).find("</" + name);
      // Stops at the closing tag itself, which the next round reads as an ordinary tag with no
      // effect.
      i = end == std::string::npos ? html.size() : i + end;
      continue;
    }
    if (name == "title") {
      inTitle = !closing;
      continue;
    }
    if (name == "a") {
      // An opening or closing anchor ends the link before it, so links never overlap; one that
      // gathered no text is dropped.
      if (open) {
        open->end = out.text.size();
        if (open->end > open->begin) page.links.push_back(*open);
        open.reset();
      }
      if (!closing) {
        const std::string href = attribute(inside, "href");
        if (!href.empty()) {
          // The link starts where its first word will.
          out.addWords("");
          open = Link{out.text.size(), 0, href};
        }
      }
      continue;
    }
    if (isBlockTag(name)) out.breakLine();
  }
  // A link still open at the end of the page runs to the end of the text.
  if (open) {
    open->end = out.text.size();
    if (open->end > open->begin) page.links.push_back(*open);
  }
  page.text = out.finish();
  // A link's start may sit on the space before its first word.
  for (Link& l : page.links) {
    while (l.begin < l.end && (page.text[l.begin] == ' ' || page.text[l.begin] == '\n')) ++l.begin;
    // In "Go <a href=x>home</a>" the link opens at 2, before the held-back space is written, and
    // moves to 3, giving 3 to 7 in "Go home". The end is capped because finish may have removed a
    // trailing line break the link had counted.
    l.end = std::min(l.end, page.text.size());
  }
  // Drops links that held nothing but white space or line breaks.
  std::erase_if(page.links, [](const Link& l) { return l.begin >= l.end; });
  // The title passes through its own builder to get the same white space treatment as the text.
  TextBuilder t;
  t.addWords(title);
  page.title = t.finish();
  return page;
}

std::string UIWebPage::resolve(const std::string& base, const std::string& href) {
  // "scheme:" — letters, digits, + - . before the first colon.
  const std::size_t colon = href.find(':');
  // A slash before the colon fails this test, so "/a:b" is still taken as relative.
  if (colon != std::string::npos && colon > 0 &&
      std::all_of(href.begin(), href.begin() + static_cast<long>(colon), [](char c) {
        return std::isalnum(static_cast<unsigned char>(c)) || c == '+' || c == '-' || c == '.';
      }))
    return href;
  const std::size_t schemeEnd = base.find("://");
  if (schemeEnd == std::string::npos) return href;
  if (href.rfind("//", 0) == 0) return base.substr(0, schemeEnd + 1) + href;
  const std::size_t hostEnd = base.find_first_of("/?#", schemeEnd + 3);
  const std::string origin = base.substr(0, hostEnd);
  if (href.rfind('/', 0) == 0) return origin + href;
  if (href.empty()) return base;
  if (href[0] == '#') return base.substr(0, base.find('#')) + href;
  if (href[0] == '?') return base.substr(0, base.find_first_of("?#", schemeEnd + 3)) + href;
  const std::string path = hostEnd == std::string::npos ? "/" : base.substr(hostEnd, base.find_first_of("?#", hostEnd) - hostEnd);
  return origin + path.substr(0, path.rfind('/') + 1) + href;
}
