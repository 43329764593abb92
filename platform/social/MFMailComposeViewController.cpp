/*
 * Turns recipients, subject and body into a mailto: link and passes it to the desktop once, at the
 * first appearance, so the fields have to be set before then. HTML is reduced to plain text as
 * soon as the body is set, while line breaks and escapes are applied only as the link is built;
 * plainBody() therefore shows neither.
 */
#include "MFMailComposeViewController.h"

#include <cstddef>

#include "DesktopOpener.h"
#include "TestHookSwitch.h"
#include "UIColor.h"
#include "UIView.h"
#include "UIWebPage.h"

namespace {
// Works on bytes, not characters, so a UTF-8 character of two bytes gives two escapes: "é" is C3
// A9 and becomes "%C3%A9".
std::string escaped(const std::string& text, const char* alsoKept) {
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  // Unsigned, so that bytes above 127 stay positive and c >> 4 is an index from 0 to 15 into kHex.
  for (const unsigned char c : text) {
    const bool kept = (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') ||
                      (c && std::string_view("-._~").find(static_cast<char>(c)) != std::string_view::npos) ||
                      (c && std::string_view(alsoKept).find(static_cast<char>(c)) != std::string_view::npos);
    if (kept) {
      out += static_cast<char>(c);
    } else {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    }
  }
  return out;
}

// Mail wants CR LF line breaks; a bare CR or LF becomes one.
std::string mailLines(const std::string& text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Steps over the CR of a CR LF pair so the pair gives one break, not two.
    if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++i;
    if (text[i] == '\r' || text[i] == '\n') out += "\r\n";
    else out += text[i];
  }
  return out;
}

// The page's words, each link's address after its words unless the words are the address.
std::string plainFromHTML(const std::string& html) {
  const UIWebPage page = UIWebPage::fromHTML(html);
  std::string text = page.text;
  // Goes from the last link to the first, because an insertion shifts only the text after it and
  // the offsets count in the original page.text. With the words "See docs now" and a link to "/d"
  // on 4 to 8, the result is "See docs (/d) now".
  for (auto it = page.links.rbegin(); it != page.links.rend(); ++it) {
    if (it->href.empty() || page.text.compare(it->begin, it->end - it->begin, it->href) == 0) continue;
    text.insert(it->end, " (" + it->href + ")");
  }
  return text;
}
}  // namespace

bool MFMailComposeViewController::canSendMail() {
  return !TestHookSwitch::isOn("VORLIX_MAIL_ABSENT");
}

Ref<MFMailComposeViewController> MFMailComposeViewController::create() {
  if (!canSendMail()) return nullptr;
  auto composer = std::make_shared<MFMailComposeViewController>();
  composer->init();
  return composer;
}

void MFMailComposeViewController::setMessageBody_isHTML(const std::string& body, bool isHTML) {
  body_ = isHTML ? plainFromHTML(body) : body;
}

std::string MFMailComposeViewController::mailtoURL() const {
  std::string url = "mailto:";
  // Appended piece by piece: GCC 12 at -O3 takes the copy in `"," + escaped(...)` for an
  // overlapping one and warns (-Wrestrict, a false positive).
  for (std::size_t i = 0; i < recipients_.size(); ++i) {
    if (i > 0) url += ',';
    // A comma inside a recipient becomes "%2C", so it cannot be taken for the separator added
    // above.
    url += escaped(recipients_[i], "@");
  }
  url += "?subject=" + escaped(subject_, "") + "&body=" + escaped(mailLines(body_), "");
  return url;
}

void MFMailComposeViewController::loadView() {
  auto view = UIView::create(CGRectZero);
  view->setBackgroundColor(UIColor::clearColor());
  view->setUserInteractionEnabled(false);
  setView(view);
}

void MFMailComposeViewController::viewDidAppear(bool) {
  if (handedOn_) return;  // one message, one hand-off
  // Set before the link is opened, so a further appearance does nothing even while the answer is
  // pending.
  handedOn_ = true;
  // The callback holds the composer, so it can still report after being dismissed; the delegate is
  // looked up only then and may be gone.
  auto self = std::static_pointer_cast<MFMailComposeViewController>(UIResponder::self());
  DesktopOpener::open(mailtoURL(), [self](bool handedOn) {
    if (auto d = self->mailComposeDelegate())
      d->mailComposeController_didFinishWithResult_error(self.get(),
                                                         handedOn ? MFMailComposeResultSent : MFMailComposeResultFailed,
                                                         nullptr);
  });
}
