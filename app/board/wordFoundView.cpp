/*
 * Builds the placards of the word tube and turns them into entries and back. Each factory passes a
 * kind, an owner, a text and a score to `build`, which stores the first two and lets
 * `setWord_andScore_mineStrike` create the subviews. The sign of the score and the presence of a
 * text choose the layout: a level picture, a header or gap, or a scored word with a button. The
 * view's final size comes from the measured content. Pressing a scored word highlights it, and
 * releasing it starts a lookup and fades the highlight.
 */
#include "board/wordFoundView.h"

#include <algorithm>
#include <cmath>

#include "NSCoder.h"
#include "NSStringFormat.h"
#include "UIColor.h"
#include "UIDevice.h"
#include "UIFont.h"
#include "UIStringDrawing.h"
#include "UIViewAnimator.h"
#include "board/PlacardLookup.h"
#include "model/gameManager.h"
#include "common/ImageCache.h"

namespace {

constexpr const char* kWordFoundFont = "CopperplateLT-ThirtyAB";
// The gap is made of real text: its measured width is the width of the empty placard.
constexpr const char* kDeadSpaceText = "                         ";  // 25 spaces
constexpr float kHighlightAlpha = 0.6f;
// Level numbers shown by a separator picture ("...-%02d.png").
constexpr int kMaxLevelShown = 99;

// The two size classes: tablet and Mac, or phone.
struct SizeClass {
  // The label frame gives the starting size, the top gap places the separator picture, and the
  // extra height is added to the measured content.
  CGRect labelFrame;
  CGFloat fontSize;
  CGFloat topGap;
  CGFloat extraHeight;
};
constexpr SizeClass kLarge = {{{0, 0}, {190, 40}}, 26, 3, 6};
constexpr SizeClass kSmall = {{{0, 0}, {95, 20}}, 14, 1, 2};

bool largeClass() {
  const int idiom = UIDevice::currentDevice()->userInterfaceIdiom();
  return idiom == UIUserInterfaceIdiomPad || idiom == UIUserInterfaceIdiomMac;
}

// The local player's blue, light enough to read where the tube is lightest behind a header
// (5:1 there, 12:1 on its black), where a deeper blue (0.035, 0.19, 0.83) read at 2.4:1 on black,
// below the 4.5:1 small text needs.
Ref<UIColor> playerColour() { return UIColor::colorWithRed_green_blue_alpha(0.62, 0.77, 1.0, 1.0); }

std::string upper(std::string text) {
  // Only the ASCII letters a-z change; other bytes, such as those of accented UTF-8 characters,
  // pass through as they are.
  for (char& c : text)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return text;
}

Ref<UILabel> makeWordFoundLabel(const SizeClass& size, const std::string& text, const Ref<UIColor>& colour) {
  auto label = UILabel::create(size.labelFrame);
  label->setFont(UIFont::fontWithName_size(kWordFoundFont, size.fontSize));
  label->setBackgroundColor(UIColor::clearColor());
  label->setTextAlignment(UITextAlignmentLeft);
  // Shrinking is off so that the drawn text keeps the size measured for the layout.
  label->setAdjustsFontSizeToFitWidth(false);
  label->setTextColor(colour);
  label->setText(text);
  return label;
}

// The level a separator stands for: its score negated, kept to what a picture can show (the
// score may come from another player's device).
int separatorLevel(float score) {
  // The range is tested before the cast, since converting a float too large for an int is
  // undefined. A score of -7 gives 7, while -150 and minus infinity both give 99.
  if (!std::isfinite(score) || -score > kMaxLevelShown) return kMaxLevelShown;
  return std::clamp(static_cast<int>(-score), 0, kMaxLevelShown);
}

bool sameSideAsPlayer(bool firstPlayerWord) {
  return firstPlayerWord == gameManager::instance()->isFirstPlayerPlaying();
}

Ref<wordFoundView> makeWordFound(int type, bool firstPlayer, const char* word, float score, bool mineStrike) {
  // The view needs a shared owner before `build` runs, because a scored word calls
  // `shared_from_this` for its button.
  auto view = std::make_shared<wordFoundView>();
  view->build(type, firstPlayer, word, score, mineStrike);
  return view;
}

}  // namespace

Ref<wordFoundView> wordFoundView::initWithWord_andScore_mineStrike(const char* word, float score, bool mineStrike) {
  return makeWordFound(kWordOrSeparator, false, word, score, mineStrike);
}

// The score of -1 together with a text leads to the label layout, not to a level picture.
Ref<wordFoundView> wordFoundView::initWithDeadSpace() { return makeWordFound(kDeadSpace, false, kDeadSpaceText, -1, false); }

Ref<wordFoundView> wordFoundView::initWithPlayerName(const std::string& name) {
  // The owner is the side playing locally at this moment, so the header starts in the player's
  // colour.
  return makeWordFound(kPlayerName, gameManager::instance()->isFirstPlayerPlaying(), name.c_str(), -1, false);
}

Ref<wordFoundView> wordFoundView::initWithEntry(const TubeEntry& entry) {
  auto view = std::make_shared<wordFoundView>();
  view->buildFrom(entry);
  return view;
}

Ref<TubeEntry> wordFoundView::entry() const {
  return std::make_shared<TubeEntry>(placardType, wordStr, wordScore, firstPlayerWord, minedWord);
}

void wordFoundView::build(int type, bool firstPlayer, const char* word, float score, bool mineStrike) {
  // Kind and owner must be set before the subviews are made, since they decide the separator and
  // the text colour. The 10 by 10 frame is provisional.
  placardType = type;
  firstPlayerWord = firstPlayer;
  initWithFrame(CGRectMake(0, 0, 10, 10));
  setWord_andScore_mineStrike(word, score, mineStrike);
}

void wordFoundView::buildFrom(const TubeEntry& entry) {
  // A missing word is passed as null, not as an empty string: with a negative score, null means a
  // level separator and an empty string would make a header.
  build(entry.placardType, entry.firstPlayerWord, entry.wordStr ? entry.wordStr->c_str() : nullptr, entry.wordScore,
        entry.minedWord);
}

void wordFoundView::setWord_andScore_mineStrike(const char* word, float score, bool mineStrike) {
  minedWord = mineStrike;
  wordScore = score;
  wordStr = word ? std::optional<std::string>(word) : std::nullopt;
  const bool large = largeClass();
  const SizeClass& size = large ? kLarge : kSmall;
  CGFloat width = 0, height = 0;

  // A negative score without a text is a level separator, a negative score with a text is a header
  // or gap, and anything else is a scored word, for which the text must not be null.
  if (score < 0 && !word) {
    const auto image = GetUIImageNamed(NSString::stringWithFormat("wv-ui-ipad-vert-lvl-sep-%02d.png", separatorLevel(score)));
    const CGSize natural = image ? image->size() : CGSizeMake(0, 0);
    // The picture starts 8 points left of the view and the width is trimmed, so it overlaps its
    // neighbours. On a large layout a 100 by 80 picture is drawn at 50 by 40, and the view becomes
    // 33 wide and 46 high.
    const CGFloat scale = large ? 0.5 : 0.25, trim = large ? 17 : 12;
    spacerImg = UIImageView::create(CGRectMake(-8, size.topGap, natural.width * scale, natural.height * scale));
    spacerImg->setImage(image);
    addSubview(spacerImg);
    width = natural.width * scale - trim;
    height = natural.height * scale;
  } else if (score < 0) {
    wordLabel = makeWordFoundLabel(size, upper(NSString::stringWithFormat("  %s  ", word)),
                          sameSideAsPlayer(firstPlayerWord) ? playerColour() : UIColor::redColor());
    const CGSize measured = sizeWithUIFont(wordLabel->text(), wordLabel->font());
    CGRect f = wordLabel->frame();
    f.size.width = measured.width;
    wordLabel->setFrame(f);
    addSubview(wordLabel);
    // The gap stands at the head of the tube and has nothing before it to be divided from.
    if (placardType != kDeadSpace) addTubeSeparator(size.topGap);
    width = measured.width;
    height = measured.height;
  } else {
    wordLabel = makeWordFoundLabel(size, upper(NSString::stringWithFormat("  %s ", word)),
                          minedWord ? UIColor::redColor() : UIColor::whiteColor());
    addSubview(wordLabel);
    const CGSize measured = sizeWithUIFont(wordLabel->text(), wordLabel->font());
    const CGFloat w = static_cast<float>(measured.width);
    scoreLabel =
        makeWordFoundLabel(size, NSString::stringWithFormat("%.f  ", static_cast<double>(score)), UIColor::redColor());
    // The score begins where the measured word ends, so the two labels read as one line.
    scoreLabel->setFrame(CGRectMake(w, 0, size.labelFrame.size.width, size.labelFrame.size.height));
    addSubview(scoreLabel);
    const CGFloat s = sizeWithUIFont(scoreLabel->text(), scoreLabel->font()).width;
    addTubeSeparator(size.topGap);
    width = w + s;
    height = measured.height;
  }

  const CGRect own = CGRectMake(0, 0, width, height + size.extraHeight);
  setFrame(own);
  bgView = UIView::create(own);
  bgView->setBackgroundColor(UIColor::redColor());
  bgView->setAlpha(0);
  // The highlight goes to the very back, behind the labels, and stays invisible until a press.
  insertSubview_atIndex(bgView, 0);
  // Only scored words can be looked up. The button is added last and covers the whole placard, so
  // touches reach it rather than the labels.
  if (score >= 0) {
    auto button = UIButton::buttonWithType(UIButtonTypeCustom);
    button->setFrame(own);
    auto self = std::static_pointer_cast<wordFoundView>(shared_from_this());
    button->addTarget_action_forControlEvents(self, &wordFoundView::buttonDown, UIControlEventTouchDown);
    button->addTarget_action_forControlEvents(self, &wordFoundView::buttonUp_event,
                                              UIControlEventTouchUpInside | UIControlEventTouchUpOutside);
    addSubview(button);
  }
}

void wordFoundView::addTubeSeparator(double topGap) {
  const auto image = GetUIImageNamed("wv-ui-ipad-vert-wordtube-separator.png");
  const CGSize natural = image ? image->size() : CGSizeMake(0, 0);
  // Natural size on the tablet; the phone and the Mac show it at half.
  const CGFloat scale = UIDevice::currentDevice()->userInterfaceIdiom() == UIUserInterfaceIdiomPad ? 1.0 : 0.5;
  const CGFloat w = natural.width * scale;
  // The separator is centred on the left edge, half of it over the previous placard: a 20 point
  // wide picture starts at -10.
  spacerImg = UIImageView::create(CGRectMake(-w / 2, topGap, w, natural.height * scale));
  spacerImg->setImage(image);
  addSubview(spacerImg);
}

void wordFoundView::updateColor() {
  // Scored words keep their white or red and level separators have no label, so only headers and
  // gaps get here. Calling this again picks up a change of the local side.
  if (wordScore >= 0 || !wordStr || !wordLabel) return;
  wordLabel->setTextColor(sameSideAsPlayer(firstPlayerWord) ? playerColour() : UIColor::redColor());
}

void wordFoundView::setLead() {
  // Removes the divider at the left edge and leaves the width alone. A second call finds nothing
  // to remove. On a level separator the picture itself is what goes.
  if (!spacerImg) return;
  spacerImg->removeFromSuperview();
  spacerImg = nullptr;
}

void wordFoundView::buttonDown() {
  if (scoreLabel) scoreLabel->setTextColor(UIColor::whiteColor());
  if (bgView) bgView->setAlpha(kHighlightAlpha);
}

void wordFoundView::buttonUp_event(UIControl*, UIEvent* event) {
  PlacardLookup::current().lookupWord_forEvent(*this, event);
  if (bgView) {
    // The alpha is set back to full highlight so that the fade starts from the same value each
    // time.
    bgView->setAlpha(kHighlightAlpha);
    // The fade holds the highlight view itself, so it does not depend on the placard's member
    // while it runs.
    const Ref<UIView> highlight = bgView;
    UIView::animateWithDuration_delay_options_animations_completion(
        1.0, 0, UIViewAnimationOptionCurveLinear, [highlight] { highlight->setAlpha(0); }, nullptr);
  }
  if (scoreLabel) scoreLabel->setTextColor(UIColor::redColor());
}

void wordFoundView::encodeWithCoder(NSCoder& coder) const { entry()->encodeWithCoder(coder); }

bool wordFoundView::initWithCoder(NSCoder& coder) {
  TubeEntry stored;
  stored.initWithCoder(coder);
  // This builds on the receiver, which must be new and already held by a shared pointer, as a
  // scored word needs for its button.
  buildFrom(stored);
  return true;
}
