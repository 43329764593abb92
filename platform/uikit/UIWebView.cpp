/*
 * Drives page loads and shows the result as laid-out text with clickable links. An address goes
 * through navigate to the shared loader, and the answer comes back to received, which follows a
 * redirect, shows the page or fails the load. HTML given directly skips the loader and reaches
 * show on a later turn of the loop. loading_ and generation_ tie this together: a new fetch or a
 * failure takes a new generation, so an answer carrying an old number is dropped. Drawing, content
 * size and link hits share one cached layout.
 */
#include "UIWebView.h"

#include <cmath>
#include <utility>

#include "NSRunLoop.h"
#include "UITouch.h"

namespace {
constexpr int kMaxRedirects = 20;

// Shared by all web views and built on first use; a replacement serves only fetches started after
// it.
UIWebLoader& currentLoader() {
  static UIWebLoader loader = UIWebView::defaultLoader();
  return loader;
}

Ref<NSError> makeError(const char* domain, std::int64_t code, const std::string& description) {
  return NSError::errorWithDomain_code_userInfo(domain, code, Dictionary{{NSLocalizedDescriptionKey, Value(description)}});
}
}  // namespace

void UIWebView::setLoader(UIWebLoader loader) { currentLoader() = loader ? std::move(loader) : defaultLoader(); }

Ref<UIWebView> UIWebView::create(CGRect frame) {
  auto view = std::make_shared<UIWebView>();
  view->initWithFrame(frame);
  return view;
}

void UIWebView::initWithFrame(CGRect frame) {
  font_ = UIFont::systemFontOfSize(16);
  UIScrollView::initWithFrame(frame);
  setBackgroundColor(UIColor::whiteColor());
}

void UIWebView::loadRequest(const std::string& url) {
  stopLoading();
  navigate(url, UIWebViewNavigationTypeOther, false);
}

void UIWebView::loadHTMLString_baseURL(const std::string& html, const std::string& baseURL) {
  // The running load is stopped before the delegate is asked, so it stays cancelled even when the
  // new page is refused.
  stopLoading();
  const std::string url = baseURL.empty() ? "about:blank" : baseURL;
  const auto d = delegate();
  if (d && !d->webView_shouldStartLoadWithRequest_navigationType(this, url, UIWebViewNavigationTypeOther)) return;
  url_ = url;
  loading_ = true;
  const unsigned generation = ++generation_;
  if (d) d->webViewDidStartLoad(this);
  // The page "arrives" on the next turn of the loop, as a loaded one would.
  NSRunLoop::performOnMainThread([weak = WeakRef<UIWebView>(std::static_pointer_cast<UIWebView>(self())), generation, html] {
    auto view = weak.lock();
    if (view && view->generation_ == generation && view->loading_) view->show(UIWebPage::fromHTML(html));
  });
}

void UIWebView::navigate(const std::string& url, UIWebViewNavigationType type, bool redirect) {
  const auto d = delegate();
  // A refused first address ends quietly, since did-start has not been sent for it; a refused
  // redirect has to fail the load already announced.
  if (d && !d->webView_shouldStartLoadWithRequest_navigationType(this, url, type)) {
    if (redirect) fail(makeError("WebKitErrorDomain", 102, "Frame load interrupted"));
    return;
  }
  if (!redirect) {
    stopLoading();
    redirects_ = 0;
  }
  url_ = url;
  // Every hop gets its own number, while loading_ stays true across redirects, so did-start is
  // sent once per load.
  const unsigned generation = ++generation_;
  if (!loading_) {
    loading_ = true;
    if (d) d->webViewDidStartLoad(this);
  }
  // The delegate may have stopped or replaced the load meanwhile.
  if (!loading_ || generation != generation_) return;
  // The loader must answer later, not inside this call: received clears cancelFetch_, and this
  // assignment would then put back the cancel of a finished fetch.
  cancelFetch_ = currentLoader()(url, [weak = WeakRef<UIWebView>(std::static_pointer_cast<UIWebView>(self())), generation,
                        url](UIWebResponse response) {
    if (auto view = weak.lock()) view->received(generation, url, response);
  });
}

void UIWebView::received(unsigned generation, const std::string& url, const UIWebResponse& response) {
  if (generation != generation_ || !loading_) return;  // an abandoned load
  cancelFetch_ = nullptr;                               // this fetch is over
  if (response.error) {
    fail(response.error);
    return;
  }
  if (response.statusCode >= 300 && response.statusCode < 400 && !response.location.empty()) {
    // Twenty redirects are followed and the 21st fails the load. A 3xx answer without a location
    // is shown as a page, as a 404 is.
    if (++redirects_ > kMaxRedirects) {
      fail(makeError("NSURLErrorDomain", -1007, "too many HTTP redirects"));
      return;
    }
    navigate(UIWebPage::resolve(url, response.location), UIWebViewNavigationTypeOther, true);
    return;
  }
  show(UIWebPage::fromHTML(response.body));
}

void UIWebView::show(UIWebPage page) {
  page_ = std::move(page);
  loading_ = false;
  setContentOffset(CGPointZero);
  invalidateLayout();
  if (const auto d = delegate()) d->webViewDidFinishLoad(this);
}

void UIWebView::abandonFetch() {
  if (auto cancel = std::exchange(cancelFetch_, nullptr)) cancel();
}

void UIWebView::fail(const Ref<NSError>& error) {
  // The state is settled before the delegate is told, so a load started from its callback is not
  // undone here. The new generation drops an answer that still arrives from the cancelled fetch.
  abandonFetch();
  loading_ = false;
  ++generation_;
  if (const auto d = delegate()) d->webView_didFailLoadWithError(this, error);
}

void UIWebView::stopLoading() {
  if (!loading_) return;
  fail(makeError("NSURLErrorDomain", -999, "cancelled"));
}

std::string UIWebView::stringByEvaluatingJavaScriptFromString(const std::string& script) const {
  return script == "document.title" ? page_.title : std::string();
}

void UIWebView::clickLink(std::size_t index) {
  if (index >= page_.links.size()) return;
  navigate(UIWebPage::resolve(url_, page_.links[index].href), UIWebViewNavigationTypeLinkClicked, false);
}

// ---------------------------------------------------------------------------------------------
// Showing the text and clicking its links

void UIWebView::invalidateLayout() {
  layout_.reset();
  // Rebuilds the layout at once to size the content: a text height of 100.2 gives 101 + 16 = 117,
  // with the inset above and below.
  setContentSize({bounds().size.width, std::ceil(layout().size().height) + 2 * kInset});
  setNeedsDisplay();
}

void UIWebView::boundsSizeDidChange(CGSize oldSize) {
  if (bounds().size.width != oldSize.width) invalidateLayout();
}

const UITextLayout& UIWebView::layout() const {
  if (!layout_) {
    UITextLayout::Params p;
    p.text = page_.text;
    p.font = font_;
    // A width of 320 leaves 304 for the text; a width of 10 would give -6, so it is raised to 1.
    p.width = std::max<CGFloat>(1, bounds().size.width - 2 * kInset);
    for (const auto& link : page_.links) p.underlines.emplace_back(link.begin, link.end);
    layout_ = std::make_unique<UITextLayout>(p);
  }
  return *layout_;
}

void UIWebView::drawContent(CGContextRef context, CGFloat opacity) const {
  if (page_.text.empty()) return;
  layout().draw(context->cairo(), {kInset, kInset}, CGColor{0, 0, 0, opacity});
}

long UIWebView::linkAt(CGPoint point) const {
  // The layout's origin lies inside the inset. A link's end is exclusive: one from 5 to 9 takes
  // bytes 5 through 8.
  const long byte = layout().byteIndexAtPoint({point.x - kInset, point.y - kInset});
  if (byte < 0) return -1;
  for (std::size_t i = 0; i < page_.links.size(); ++i)
    if (static_cast<std::size_t>(byte) >= page_.links[i].begin && static_cast<std::size_t>(byte) < page_.links[i].end)
      return static_cast<long>(i);
  return -1;
}

void UIWebView::touchesBegan_withEvent(const UITouchSet& touches, UIEvent*) {
  const auto touch = touches.anyObject();
  pressedLink_ = touch ? linkAt(touch->locationInView(this)) : -1;
}

// A link is followed when the press and the release are on it.
void UIWebView::touchesEnded_withEvent(const UITouchSet& touches, UIEvent*) {
  const auto touch = touches.anyObject();
  const long released = touch && touch->phase() != UITouchPhaseCancelled ? linkAt(touch->locationInView(this)) : -1;
  // The press is forgotten before the click runs. Off any link both values are -1, which the
  // released >= 0 test keeps from counting as a match.
  const long pressed = pressedLink_;
  pressedLink_ = -1;
  if (released >= 0 && released == pressed) clickLink(static_cast<std::size_t>(released));
}
