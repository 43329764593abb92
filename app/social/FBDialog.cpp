/*
 * Shows a web page in a bordered pop-up and turns what the page does into an outcome for a weakly
 * held delegate. show() loads the address, lays out the parts, puts the dialog on the window's
 * view and starts listening for rotation and keyboard notifications. The page answers by
 * navigating to fbconnect: addresses, which the navigation hook turns into success, cancel or
 * error. Outcomes tell the delegate first, then pass through dismiss() to postDismissCleanup(),
 * which undoes what show() attached. A shared_ptr must own the dialog before it is initialised,
 * because set-up calls shared_from_this().
 */
#include "social/FBDialog.h"

#include <cmath>

#include "NSNotificationCenter.h"
#include "NSString.h"
#include "NSURL.h"
#include "UIApplication.h"
#include "UIGraphics.h"
#include "UIScreen.h"
#include "UIViewController.h"
#include "UIWindow.h"
#include "social/FBRequest.h"

namespace {
// Components are red, green, blue and alpha from 0 to 1. The outer border is 80% opaque, so what
// lies behind shows through it.
constexpr CGFloat kBorderGray[4] = {0.3, 0.3, 0.3, 0.8};
constexpr CGFloat kFacebookBlue[4] = {0.42578125, 0.515625, 0.703125, 1.0};
constexpr CGFloat kBorderBlue[4] = {0.23, 0.35, 0.6, 1.0};
constexpr CGFloat kBorderBlack[4] = {0.3, 0.3, 0.3, 1.0};
constexpr const char* kOrientationNotification = "UIDeviceOrientationDidChangeNotification";
constexpr const char* kKeyboardShowNotification = "UIKeyboardWillShowNotification";
constexpr const char* kKeyboardHideNotification = "UIKeyboardWillHideNotification";

// 3 and 4 are the two sideways values of the status bar orientation; 1 is upright and 2 upside
// down.
bool isLandscape(int orientation) { return orientation == 3 || orientation == 4; }

// Gives the rotation that matches the status bar: half a turn for 2, 90 degrees for 3 and 270 for
// 4. Upright and unknown values leave the dialog unrotated.
CGAffineTransform transformForOrientation() {
  switch (UIApplication::sharedApplication()->statusBarOrientation()) {
    case 2: return CGAffineTransformMakeRotation(-M_PI);
    case 3: return CGAffineTransformMakeRotation(M_PI / 2);
    case 4: return CGAffineTransformMakeRotation(M_PI * 1.5);
    default: return CGAffineTransformIdentity;
  }
}

// Scales the context by the radius so that each corner is an arc of radius 1: a rect 101 wide with
// radius 10 is inset to 100, so fw is 10 units. Points are transformed as they are added, so
// restoring the state at the end resets the scale but keeps the path for the caller to fill. The
// radius divides the size and must not be 0; fillRect draws that case as a plain rectangle.
void addRoundedRectToPath(CGContextRef c, CGRect rect, float radius) {
  CGContextBeginPath(c);
  CGContextSaveGState(c);
  rect = CGRectOffset(CGRectInset(rect, 0.5, 0.5), 0.5, 0.5);
  CGContextTranslateCTM(c, CGRectGetMinX(rect) - 0.5, CGRectGetMinY(rect) - 0.5);
  CGContextScaleCTM(c, radius, radius);
  const CGFloat fw = rect.size.width / radius, fh = rect.size.height / radius;
  CGContextMoveToPoint(c, fw, fh / 2);
  CGContextAddArcToPoint(c, fw, fh, fw / 2, fh, 1);
  CGContextAddArcToPoint(c, 0, fh, 0, fh / 2, 1);
  CGContextAddArcToPoint(c, 0, 0, fw / 2, 0, 1);
  CGContextAddArcToPoint(c, fw, 0, fw, fh / 2, 1);
  CGContextClosePath(c);
  CGContextRestoreGState(c);
}

void fillRect(CGContextRef c, CGRect rect, const CGFloat* color, CGFloat radius) {
  if (!color) return;
  CGContextSaveGState(c);
  CGContextSetRGBFillColor(c, color[0], color[1], color[2], color[3]);
  if (radius == 0) {
    CGContextFillRect(c, rect);
  } else {
    addRoundedRectToPath(c, rect, static_cast<float>(radius));
    CGContextFillPath(c);
  }
  CGContextRestoreGState(c);
}

void strokeLines(CGContextRef c, CGRect r, const CGFloat* color) {
  CGContextSaveGState(c);
  CGContextSetRGBStrokeColor(c, color[0], color[1], color[2], color[3]);
  CGContextSetLineWidth(c, 1);
  const CGFloat x = r.origin.x, y = r.origin.y, w = r.size.width, h = r.size.height;
  // Each pair of points is a separate line, so 8 points give 4 edges. The half offsets put the
  // middle of a 1-wide line in the middle of a pixel row: for y = 10 the top line runs at 9.5 and
  // covers 9 to 10, just above the rectangle, while the bottom line lies just inside it.
  const CGPoint segments[] = {
      {x + 0.5, y - 0.5},     {x + w, y - 0.5},           // top
      {x + 0.5, y + h - 0.5}, {x + w - 0.5, y + h - 0.5},  // bottom
      {x + w - 0.5, y},       {x + w - 0.5, y + h},        // right
      {x + 0.5, y},           {x + 0.5, y + h},            // left
  };
  CGContextStrokeLineSegments(c, segments, 8);
  CGContextRestoreGState(c);
}
}  // namespace

Ref<FBDialog> FBDialog::initWithURL_params_delegate(const std::string& url, Dictionary params,
                                                    const std::weak_ptr<FBDialogDelegate>& delegate) {
  auto dialog = std::make_shared<FBDialog>();
  dialog->setUpWithURL(url, std::move(params));
  dialog->delegate_ = delegate;
  return dialog;
}

void FBDialog::setUpWithURL(const std::string& url, Dictionary params) {
  initWithFrame(CGRectZero);
  serverURL_ = url;
  params_ = std::move(params);
}

void FBDialog::initWithFrame(CGRect frame) {
  UIView::initWithFrame(frame);
  setBackgroundColor(UIColor::clearColor());
  setAutoresizesSubviews(true);
  setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);
  // A size change redraws the view instead of stretching the old picture, since drawRect derives
  // the border and title bar from the current sizes.
  setContentMode(UIViewContentModeRedraw);

  iconView_ = UIImageView::createWithImage(UIImage::imageNamed("FBDialog.bundle/images/fbicon.png"));

  closeButton_ = UIButton::buttonWithType(UIButtonTypeCustom);
  closeButton_->setImage_forState(UIImage::imageNamed("FBDialog.bundle/images/close.png"), UIControlStateNormal);
  closeButton_->setTitleColor_forState(UIColor::colorWithRed_green_blue_alpha(167.0 / 255, 184.0 / 255, 216.0 / 255, 1),
                                       UIControlStateNormal);
  closeButton_->setTitleColor_forState(UIColor::whiteColor(), UIControlStateHighlighted);
  closeButton_->titleLabel()->setFont(UIFont::boldSystemFontOfSize(12));
  closeButton_->setShowsTouchWhenHighlighted(true);
  // Flexible left and bottom margins keep the button in the top right corner when the dialog is
  // resized; the title's right and bottom ones keep it at the top left.
  closeButton_->setAutoresizingMask(UIViewAutoresizingFlexibleLeftMargin | UIViewAutoresizingFlexibleBottomMargin);
  closeButton_->addTarget_action_forControlEvents(std::dynamic_pointer_cast<FBDialog>(shared_from_this()),
                                                  &FBDialog::cancel, UIControlEventTouchUpInside);

  titleLabel_ = UILabel::create(CGRectZero);
  titleLabel_->setText("Connect to Facebook");
  titleLabel_->setBackgroundColor(UIColor::clearColor());
  titleLabel_->setTextColor(UIColor::whiteColor());
  titleLabel_->setFont(UIFont::boldSystemFontOfSize(14));
  titleLabel_->setAutoresizingMask(UIViewAutoresizingFlexibleRightMargin | UIViewAutoresizingFlexibleBottomMargin);

  // This size is provisional: show() sets the real frame once the height of the title is known.
  webView_ = UIWebView::create(CGRectMake(10, 10, 480, 480));
  webView_->setAutoresizingMask(UIViewAutoresizingFlexibleWidth | UIViewAutoresizingFlexibleHeight);

  spinner_ = UIActivityIndicatorView::initWithActivityIndicatorStyle(UIActivityIndicatorViewStyleWhiteLarge);
  spinner_->setAutoresizingMask(UIViewAutoresizingFlexibleTopMargin | UIViewAutoresizingFlexibleBottomMargin |
                                UIViewAutoresizingFlexibleLeftMargin | UIViewAutoresizingFlexibleRightMargin);

  modalBackgroundView_ = UIView::create(CGRectZero);

  addSubview(iconView_);
  addSubview(closeButton_);
  addSubview(titleLabel_);
  addSubview(webView_);
  addSubview(spinner_);
}

// The observers capture a raw this, so they must be gone before the dialog is, even if it was
// never dismissed.
FBDialog::~FBDialog() {
  if (webView_) webView_->setDelegate(nullptr);
  NSNotificationCenter::defaultCenter().removeObserver(static_cast<const void*>(this));
}

// --- Drawing ---------------------------------------------------------------------------------

void FBDialog::drawRect(CGRect rect) {
  // Paints the rounded border first, then the title bar over it, then the outline of the web area.
  // The bar takes its height from the title label and the web area begins where the bar ends, so
  // the drawing matches the frames set in show(). The outline is 1 taller than the web view, which
  // puts its bottom line below the page.
  CGContextRef c = UIGraphicsGetCurrentContext();
  fillRect(c, CGRectOffset(rect, -0.5, -0.5), kBorderGray, 10);
  const CGRect titleBar = CGRectMake(std::ceil(rect.origin.x + kBorderWidth), std::ceil(rect.origin.y + kBorderWidth),
                                     rect.size.width - kBorderWidth * 2, titleLabel_->frame().size.height);
  fillRect(c, titleBar, kFacebookBlue, 0);
  strokeLines(c, titleBar, kBorderBlue);
  const CGRect webArea = CGRectMake(std::ceil(rect.origin.x + kBorderWidth), titleBar.origin.y + titleBar.size.height,
                                    rect.size.width - kBorderWidth * 2, webView_->frame().size.height + 1);
  strokeLines(c, webArea, kBorderBlack);
}

// --- Addresses ----------------------------------------------------------------------------------

std::string FBDialog::generateURL_params(const std::string& baseURL, const Dictionary& params) {
  // Only values are escaped; keys go in as they are. The "?" is added without looking for one in
  // baseURL, which must therefore come without a query. A key a with the value "x y" turns "u"
  // into "u?a=x%20y".
  if (params.empty()) return baseURL;
  std::string pairs;
  for (const auto& [key, value] : params) {
    if (!pairs.empty()) pairs += '&';
    pairs += key.stringValue() + "=" + CFURLCreateStringByAddingPercentEscapes(value.stringValue(), FBRequest::kEscaped);
  }
  return baseURL + "?" + pairs;
}

std::optional<std::string> FBDialog::getStringFromUrl_needle(const std::string& url, const std::string& needle) {
  const std::size_t at = url.find(needle);
  if (at == std::string::npos) return std::nullopt;
  const std::size_t start = at + needle.size();
  const std::size_t end = url.find('&', start);
  const std::string raw = url.substr(start, end == std::string::npos ? std::string::npos : end - start);
  return NSString::stringByReplacingPercentEscapesUsingEncoding(raw).value_or(raw);
}

// --- Showing -------------------------------------------------------------------------------------

void FBDialog::load() { loadURL_get(serverURL_, params_); }

void FBDialog::loadURL_get(const std::string& url, const Dictionary& getParams) {
  // The address and the delegate are set before the request starts, because the navigation hook
  // recognises the dialog's own page by comparing it with loadingURL_.
  loadingURL_ = generateURL_params(url, getParams);
  webView_->setDelegate(std::dynamic_pointer_cast<FBDialog>(shared_from_this()));
  webView_->loadRequest(loadingURL_);
}

void FBDialog::sizeToFitOrientation(bool transform) {
  // A view's frame is only meaningful under the identity transform, so an earlier rotation is
  // taken off before the frame is set and a new one applied after it.
  if (transform) setTransform(CGAffineTransformIdentity);
  const Ref<UIScreen> screen = UIScreen::mainScreen();
  const CGRect frame = screen ? screen->applicationFrame() : CGRectZero;
  const CGPoint center = CGPointMake(std::ceil(frame.size.width / 2) + frame.origin.x,
                                     std::ceil(frame.size.height / 2) + frame.origin.y);
  // Remembered so that the rotation observer can tell a real change from a repeated notification.
  orientation_ = UIApplication::sharedApplication()->statusBarOrientation();
  const CGFloat width = std::floor(frame.size.width) - kBorderWidth * 2;
  const CGFloat height = std::floor(frame.size.height) - kBorderWidth * 2;
  // Sideways, width and height change places because the rotation swaps them back on the screen.
  // Setting the frame also moves the centre, so setCenter has to follow; an area of 1440 x 810 at
  // the origin gives the centre (720, 405).
  setFrame(isLandscape(orientation_) ? CGRectMake(kBorderWidth, kBorderWidth, height, width)
                                     : CGRectMake(kBorderWidth, kBorderWidth, width, height));
  setCenter(center);
  if (transform) setTransform(transformForOrientation());
}

void FBDialog::show() {
  load();
  sizeToFitOrientation(false);

  const CGFloat innerWidth = frame().size.width - (kBorderWidth + 1) * 2;
  iconView_->sizeToFit();
  titleLabel_->sizeToFit();
  closeButton_->sizeToFit();

  const CGSize icon = iconView_->frame().size;
  const CGFloat fitted = titleLabel_->frame().size.height;
  // The width leaves room for the icon, two margins and a square as high as the fitted text, where
  // the close button goes.
  titleLabel_->setFrame(CGRectMake(kBorderWidth + kTitleMarginX + icon.width + kTitleMarginX, kBorderWidth,
                                   innerWidth - (fitted + icon.width + kTitleMarginX * 2), fitted + kTitleMarginX));
  // H is the height of the title bar, the fitted text plus one margin: text 17 high and a margin
  // of 8 would give 25. It is also the side of the square close button, and it places the icon's
  // middle and the web view's top.
  const CGFloat H = titleLabel_->frame().size.height;
  iconView_->setFrame(CGRectMake(kBorderWidth + kTitleMarginX, kBorderWidth + std::floor(H / 2 - icon.height / 2),
                                 icon.width, icon.height));
  closeButton_->setFrame(CGRectMake(frame().size.width - (H + kBorderWidth), kBorderWidth, H, H));
  // The web view gets what is left below the title bar, less both borders and 1 for the outline
  // that drawRect puts under it.
  webView_->setFrame(CGRectMake(kBorderWidth + 1, kBorderWidth + H, innerWidth,
                                frame().size.height - (H + 1 + kBorderWidth * 2)));

  spinner_->sizeToFit();
  spinner_->startAnimating();
  spinner_->setCenter(webView_->center());

  auto app = UIApplication::sharedApplication();
  // Without a key window the first window serves. With no window at all the dialog is still laid
  // out and marked as shown, but stands on no view.
  Ref<UIWindow> window = app->keyWindow();
  if (!window && !app->windows().empty()) window = app->windows().front();
  if (window) {
    // The layout above is on the game's 1440 x 810 surface, so the dialog stands on the screen's
    // root view, which is that surface scaled to the screen; the window itself counts in the
    // screen's pixels, where a dialog of the surface's size would run off a smaller screen.
    Ref<UIView> host = window;
    if (const auto root = window->rootViewController(); root && root->isViewLoaded()) host = root->view();
    auto self = std::dynamic_pointer_cast<FBDialog>(shared_from_this());
    modalBackgroundView_->setFrame(host->bounds());
    // A view has one parent, so the later host->addSubview(self) takes the dialog out of the
    // background view and puts it in front of it, as a sibling.
    modalBackgroundView_->addSubview(self);
    host->addSubview(modalBackgroundView_);
    host->addSubview(self);
  }
  shown_ = true;
  dialogWillAppear();

  // The dialog starts at a thousandth of its size and bounces to 1.1, then 0.9, then 1, each stage
  // started by the end of the one before. The scale is applied on top of the orientation's
  // rotation, so a turned dialog stays turned. The completions hold the dialog weakly, and the
  // chain ends if it has gone.
  setTransform(CGAffineTransformScale(transformForOrientation(), 0.001, 0.001));
  auto weak = std::weak_ptr<FBDialog>(std::dynamic_pointer_cast<FBDialog>(shared_from_this()));
  UIView::animateWithDuration_animations_completion(
      kTransitionDuration / 1.5, [this] { setTransform(CGAffineTransformScale(transformForOrientation(), 1.1, 1.1)); },
      [weak](bool) {
        if (auto d = weak.lock()) d->bounce1AnimationStopped();
      });
  addObservers();
}

void FBDialog::bounce1AnimationStopped() {
  auto weak = std::weak_ptr<FBDialog>(std::dynamic_pointer_cast<FBDialog>(shared_from_this()));
  UIView::animateWithDuration_animations_completion(
      kTransitionDuration / 2, [this] { setTransform(CGAffineTransformScale(transformForOrientation(), 0.9, 0.9)); },
      [weak](bool) {
        if (auto d = weak.lock()) d->bounce2AnimationStopped();
      });
}

void FBDialog::bounce2AnimationStopped() {
  // The last stage ends on the plain rotation without a scale, the same state that
  // sizeToFitOrientation(true) leaves.
  UIView::animateWithDuration_animations(kTransitionDuration / 2, [this] { setTransform(transformForOrientation()); });
}

void FBDialog::addObservers() {
  auto& center = NSNotificationCenter::defaultCenter();
  // The dialog's address is the key for all three observers; removeObservers() and the destructor
  // pass the same one to drop them together.
  const void* self = this;
  center.addObserver(self, [this](const NSNotification&) {
    const int now = UIApplication::sharedApplication()->statusBarOrientation();
    // The layout stays as it is while the keyboard is up, when the orientation is the one already
    // laid out, and when the value is outside 1 to 4.
    if (showingKeyboard_ || now == orientation_ || now < 1 || now > 4) return;
    UIView::animateWithDuration_animations(UIApplication::sharedApplication()->statusBarOrientationAnimationDuration(),
                                           [this] { sizeToFitOrientation(true); });
  }, kOrientationNotification);
  // Only in landscape does a keyboard cover the page; the web view then takes the whole dialog.
  const auto resize = [this](bool show) {
    // Recorded before the landscape test, so an open keyboard holds off turning in the upright
    // position too.
    showingKeyboard_ = show;
    if (!isLandscape(UIApplication::sharedApplication()->statusBarOrientation())) return;
    // A negative inset grows the frame. With a border of 10 and a title 30 high, dy is 50: showing
    // the keyboard makes the web view 40 wider and 100 taller, and hiding it takes the same
    // amounts off again.
    const CGFloat dy = kBorderWidth * 2 + titleLabel_->frame().size.height;
    const CGFloat s = show ? -1 : 1;
    webView_->setFrame(CGRectInset(webView_->frame(), s * kBorderWidth * 2, s * dy));
  };
  center.addObserver(self, [resize](const NSNotification&) { resize(true); }, kKeyboardShowNotification);
  center.addObserver(self, [resize](const NSNotification&) { resize(false); }, kKeyboardHideNotification);
}

void FBDialog::removeObservers() { NSNotificationCenter::defaultCenter().removeObserver(static_cast<const void*>(this)); }

// --- Navigation --------------------------------------------------------------------------------

bool FBDialog::webView_shouldStartLoadWithRequest_navigationType(UIWebView*, const std::string& address,
                                                                 UIWebViewNavigationType type) {
  // An address without a colon gets an empty scheme and is treated as ordinary navigation.
  const std::size_t colon = address.find(':');
  const std::string scheme = colon == std::string::npos ? "" : address.substr(0, colon);
  if (scheme == "fbconnect") {
    const std::string rest = address.substr(colon + 1);
    if (rest.rfind("//cancel", 0) == 0) {
      const auto code = getStringFromUrl_needle(address, "error_code=");
      const auto message = getStringFromUrl_needle(address, "error_msg=");
      if (code) {
        Dictionary info;
        if (message) info["error_msg"] = *message;
        dismissWithError_animated(
            NSError::errorWithDomain_code_userInfo(FBRequest::kErrorDomain, Value(*code).intValue(), info), true);
      } else {
        dialogDidCancel(address);
      }
    } else {
      dialogDidSucceed(address);
    }
    return false;
  }
  if (address == loadingURL_) return true;
  // Navigation other than a clicked link, such as a redirect or a form being sent, stays in the
  // web view. A clicked link opens outside unless the delegate refuses; without a delegate it
  // opens.
  if (type != UIWebViewNavigationTypeLinkClicked) return true;
  auto d = delegate();
  if (d && !d->dialog_shouldOpenURLInExternalBrowser(this, address)) return false;
  UIApplication::sharedApplication()->openURL(address);
  return false;
}

void FBDialog::webViewDidFinishLoad(UIWebView*) {
  spinner_->stopAnimating();
  spinner_->setHidden(true);
  setTitle(webView_->stringByEvaluatingJavaScriptFromString("document.title"));
  // The page is told of landscape; scripts don't run here, so it is asked and nothing more.
  webView_->stringByEvaluatingJavaScriptFromString(isLandscape(UIApplication::sharedApplication()->statusBarOrientation())
                                                       ? "document.body.setAttribute('orientation', 90);"
                                                       : "document.body.removeAttribute('orientation');");
}

void FBDialog::webView_didFailLoadWithError(UIWebView*, const Ref<NSError>& error) {
  // WebKit reports 102 when a load is broken off by the navigation decision, as when the hook
  // above returns false. The page has not failed then, so the dialog stays open; other errors
  // close it.
  if (error && error->domain() == "WebKitErrorDomain" && error->code() == 102) return;
  dismissWithError_animated(error, true);
}

// --- Outcomes ------------------------------------------------------------------------------------

void FBDialog::dialogDidSucceed(const std::string& url) {
  // The delegate hears of success twice, here with the address and then from
  // dismissWithSuccess_animated() without it. It is fetched anew each time, so the dialog still
  // closes if the delegate has gone.
  if (auto d = delegate()) d->dialogCompleteWithUrl(url);
  dismissWithSuccess_animated(true, true);
}

void FBDialog::dialogDidCancel(const std::optional<std::string>& url) {
  // The close button comes here through cancel() with no address, which the delegate receives as
  // an empty string.
  if (auto d = delegate()) d->dialogDidNotCompleteWithUrl(url.value_or(""));
  dismissWithSuccess_animated(false, true);
}

void FBDialog::cancel() { dialogDidCancel(std::nullopt); }

void FBDialog::dismissWithSuccess_animated(bool success, bool animated) {
  if (auto d = delegate()) {
    if (success) d->dialogDidComplete(this);
    else d->dialogDidNotComplete(this);
  }
  dismiss(animated);
}

void FBDialog::dismissWithError_animated(const Ref<NSError>& error, bool animated) {
  if (auto d = delegate()) d->dialog_didFailWithError(this, error);
  dismiss(animated);
}

void FBDialog::dismiss(bool animated) {
  dialogWillDisappear();
  loadingURL_.clear();
  // Without animation the clean-up is done before dismiss() returns; otherwise it waits for the
  // end of the fade.
  if (!animated) {
    postDismissCleanup();
    return;
  }
  // The completion holds the dialog strongly, so it outlives the fade and can clean up even if its
  // owner lets go of it meanwhile.
  auto self = std::dynamic_pointer_cast<FBDialog>(shared_from_this());
  UIView::animateWithDuration_animations_completion(kTransitionDuration, [this] { setAlpha(0); },
                                                    [self](bool) { self->postDismissCleanup(); });
}

void FBDialog::postDismissCleanup() {
  // Observers go first, so that no rotation or keyboard notification changes the layout of a
  // dialog that is off the screen. The background hangs on the host separately and needs its own
  // removal.
  removeObservers();
  removeFromSuperview();
  modalBackgroundView_->removeFromSuperview();
  shown_ = false;
}
