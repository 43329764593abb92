/*
 * Builds a scrolling news page in code and closes it again. loadView lays out the views with
 * system fonts and hands over the finished tree; viewDidLoad then relies on that tree to set the
 * scroll range, swap the typeface and fit the news label. The fonts given in loadView matter only
 * for their sizes, which viewDidLoad carries over. The Done button leads to done, which leaves the
 * screen in the way that suits the device.
 */
#include "newsView.h"

#include "DeveloperLayout.h"
#include "UIColor.h"
#include "UIDevice.h"
#include "UIFont.h"
#include "UIStringDrawing.h"

namespace {
constexpr int kNewsViewPortrait = 1;
constexpr const char* kFace = "Interstate-Bold";

// The layout: a title and the news text in a content taller than the visible page, and a
// button to close.
constexpr CGRect kNewsViewView = CGRectMake(0, 0, 768, 810);
constexpr CGRect kScroll = CGRectMake(84, 60, 600, 680);
// The content is 1000 high in a 680 high window, which leaves 320 to scroll; the widths match, so
// it does not move sideways.
constexpr CGRect kContent = CGRectMake(0, 0, 600, 1000);
constexpr CGRect kNewsViewTitle = CGRectMake(20, 10, 560, 36);
constexpr CGRect kNews = CGRectMake(20, 60, 560, 900);
// Centred in the 768 wide view, (768 - 100) / 2 = 334, and below the scroll area, which ends at
// 740.
constexpr CGRect kDone = CGRectMake(334, 755, 100, 37);

constexpr const char* kTitleText = "WHAT'S NEW";
constexpr const char* kNewsText =
    "The foundry runs on the desktop.\n\n"
    "Swap tiles to weld words of four to eight letters. Longer words and cascades earn more, and "
    "Gigawatts buy the power plant's upgrades.\n\n"
    "Challenge a friend in a two-player match: turns wait for each other, so play when it suits you.";
}  // namespace

// loadView calls shared_from_this, so the object has to be created as a shared pointer.
Ref<newsView> newsView::create() { return std::make_shared<newsView>(); }

void newsView::loadView() {
  auto view = UIView::create(kNewsViewView);
  view->setBackgroundColor(UIColor::colorWithWhite_alpha(0.12, 1));
  scrollView = UIScrollView::create(kScroll);
  contentView = UIView::create(kContent);
  auto title = UILabel::create(kNewsViewTitle);
  title->setFont(UIFont::systemFontOfSize(28));
  title->setText(kTitleText);
  newsLabel = UILabel::create(kNews);
  newsLabel->setFont(UIFont::systemFontOfSize(20));
  // Zero lines means no limit, so the text wraps to as many as it needs.
  newsLabel->setNumberOfLines(0);
  newsLabel->setLineBreakMode(UILineBreakModeWordWrap);
  newsLabel->setText(kNewsText);
  for (const Ref<UILabel>& label : {title, newsLabel}) {
    label->setBackgroundColor(UIColor::clearColor());
    label->setTextColor(UIColor::whiteColor());
    contentView->addSubview(label);
  }
  scrollView->addSubview(contentView);
  view->addSubview(scrollView);
  auto close = DeveloperLayout::makeButton("Done", kDone);
  close->addTarget_action_forControlEvents(std::static_pointer_cast<newsView>(shared_from_this()), &newsView::done,
                                           UIControlEventTouchUpInside);
  view->addSubview(close);
  // Set last, once the tree is complete: asking for view() inside loadView before this would start
  // loading again.
  setView(view);
}

void newsView::viewDidLoad() {
  UIViewController::viewDidLoad();
  scrollView->setContentSize(contentView->frame().size);
  // Replaces the typeface but keeps each label's size, 28 for the title and 20 for the news. It
  // must come before the measuring below, which uses the new font.
  for (const Ref<UIView>& child : contentView->subviews())
    if (auto label = std::dynamic_pointer_cast<UILabel>(child))
      label->setFont(UIFont::fontWithName_size(kFace, label->font()->pointSize()));
  // Fitted within its layout size: it may shrink to its text, never grow.
  const CGRect frame = newsLabel->frame();
  const CGSize fitted =
      sizeWithFont_constrainedToSize_lineBreakMode(newsLabel->text(), newsLabel->font(), frame.size, UILineBreakModeWordWrap);
  newsLabel->setFrame(CGRectMake(frame.origin.x, frame.origin.y, fitted.width, fitted.height));
}

bool newsView::shouldAutorotateToInterfaceOrientation(int orientation) { return orientation == kNewsViewPortrait; }

void newsView::done(UIControl*) {
  const int idiom = UIDevice::currentDevice()->userInterfaceIdiom();
  // On these devices the page is taken down as a plain subview; elsewhere it is dismissed as a
  // modal screen.
  if (idiom == UIUserInterfaceIdiomPad || idiom == UIUserInterfaceIdiomMac)
    view()->removeFromSuperview();
  else
    dismissModalViewControllerAnimated(true);
}
