#pragma once
// What the web view makes of a page: its title and its text with the links in it. The markup
// is read leniently and never trusted — tags are dropped, block tags break lines, scripts and
// styles vanish, entities are decoded — which is all a page needs to be read and followed.
#include <cstddef>
#include <string>
#include <vector>

struct UIWebPage {
  struct Link {
    std::size_t begin = 0;  // byte range of the link's words in `text`
    std::size_t end = 0;
    std::string href;       // as written in the page, not yet resolved
  };

  std::string title;
  std::string text;
  std::vector<Link> links;

  static UIWebPage fromHTML(const std::string& html);
  // The address a link leads to from a page at `base`: absolute addresses stay as written,
  // others are taken relative to the base's scheme, host or folder.
  static std::string resolve(const std::string& base, const std::string& href);
};
