// The tutorial guides (29, 30 and the two-player 86, 87, 88): a list of pages turned with Next,
// Back and Skip; the first pages play a looping demonstration, made once per page and played
// only while the page shows.
#include <array>

#include "DialogScreens.h"
#include "DialogSound.h"
#include "UIFont.h"
#include "common/AnalyticsFacade.h"
#include "common/ImageCache.h"
#include "common/imgAnimView.h"
#include "board/DialogNumbers.h"

namespace {
// Wait before the first page turn of the two in-game guides, which do not start from the open
// delegate.
constexpr double kFirstTurnDelay = 0.3;

// The order is the reading order. The one-player guides use the first six entries, the full
// two-player guides all eight.
constexpr std::array<DialogOutlet, 8> kPages = {
    DialogOutlet::tutorial_page1, DialogOutlet::tutorial_page2, DialogOutlet::tutorial_page3,
    DialogOutlet::tutorial_page4, DialogOutlet::tutorial_page5, DialogOutlet::tutorial_page6,
    DialogOutlet::tutorial_page7, DialogOutlet::tutorial_page8};
constexpr std::array<DialogOutlet, 5> kUpdatePages = {DialogOutlet::tutorial_page1U, DialogOutlet::tutorial_page2U,
                                                      DialogOutlet::tutorial_page3U, DialogOutlet::tutorial_page4U,
                                                      DialogOutlet::tutorial_page5U};

// Ties a page to its demonstration. The member pointer names the dialog field that keeps the view,
// so one loop can create, start and stop them all.
struct AnimatedPage {
  DialogOutlet page, placeholder;
  const char* prefix;
  int frames;
  Ref<imgAnimView> dialog::*field;
  // True where the placeholder must vanish once the animation covers it; otherwise it stays
  // visible under the view.
  bool hidesPlaceholder;
};
constexpr std::array<AnimatedPage, 5> kAnimatedPages = {{
    {DialogOutlet::tutorial_page1, DialogOutlet::tutorial_page1_anim, "tutorial-anim-basic", 131,
     &dialog::tutorial_page1_animView, true},
    {DialogOutlet::tutorial_page1U, DialogOutlet::tutorial_page1U_anim, "tutorial-anim-basic", 131,
     &dialog::tutorial_page1U_animView, true},
    {DialogOutlet::tutorial_page2, DialogOutlet::tutorial_page2_anim, "tutorial-anim-blank", 68,
     &dialog::tutorial_page2_animView, false},
    {DialogOutlet::tutorial_page3, DialogOutlet::tutorial_page3_anim, "tutorial-anim-four", 80,
     &dialog::tutorial_page3_animView, false},
    {DialogOutlet::tutorial_page4, DialogOutlet::tutorial_page4_anim, "tutorial-anim-cross", 53,
     &dialog::tutorial_page4_animView, false},
}};

// Labels directly inside the page (one level) take the dialog font at their own size.
void applyPageFont(const Ref<UIView>& page) {
  // A page outlet can be null, and callers pass it on unchecked.
  if (!page) return;
  // The size is read from the label's present font, so doing this again at every turn does not
  // change it.
  for (const Ref<UIView>& child : page->subviews())
    if (auto* label = dynamic_cast<UILabel*>(child.get()))
      label->setFont(UIFont::fontWithName_size("Interstate-Bold", label->font()->pointSize()));
}

// Every turn or skip stops every page's demonstration and lets their frames go.
void stopAnimations(dialog& d) {
  // changeTutorialPage makes no demonstrations on these devices, so there is nothing to stop.
  if (dialogscreens::isOlderDevice()) return;
  for (const AnimatedPage& a : kAnimatedPages)
    if (const Ref<imgAnimView>& v = d.*a.field) v->setIsPlaying(false);
  flushImageCache();
}

bool isFirstPage(const dialog& d, const Ref<UIView>& page) {
  // The null test comes first because a guide may lack one of these outlets: a null page would
  // otherwise equal the null outlet and pass as the first page.
  return page && (page == d.outlet(DialogOutlet::tutorial_page1) || page == d.outlet(DialogOutlet::tutorial_page1U));
}
}  // namespace

namespace dialogscreens {

// Collects the guide's pages, shows only the first and leaves the rest to changeTutorialPage,
// which runs for the first time after a short delay or when the dialog opens.
void tutorialGuide(dialog& d) {
  // Emptied first, so that setting up the same dialog again does not append the pages twice.
  d.tutorial_pageList.clear();
  using namespace dialognumber;
  if (d.screen == kTwoPlayerTutorialUpdate) {
    for (const DialogOutlet p : kUpdatePages) d.tutorial_pageList.push_back(d.outlet(p));
  } else {
    // Screens with eight pages are the two-player guide and its in-game form; the one-player
    // guides have six.
    const std::size_t count = d.screen == kTwoPlayerTutorial || d.screen == kTwoPlayerTutorialInGame ? 8 : 6;
    for (std::size_t i = 0; i < count; ++i) d.tutorial_pageList.push_back(d.outlet(kPages[i]));
  }
  // The in-game guides bind no checkbox.
  switch (d.screen) {
    case kTutorialGuide: d.bindCheckbox("checkbox_launchTutorial"); break;
    case kTwoPlayerTutorialUpdate: d.bindCheckbox("checkbox_tutorialmp_update"); break;
    case kTwoPlayerTutorial: d.bindCheckbox("checkbox_tutorialmp"); break;
    default: break;
  }
  // Null pages stay in the list so that page numbers keep their meaning.
  for (std::size_t i = 0; i < d.tutorial_pageList.size(); ++i)
    if (d.tutorial_pageList[i]) d.tutorial_pageList[i]->setHidden(i != 0);
  const Ref<UIView> first = d.tutorial_pageList.empty() ? nullptr : d.tutorial_pageList.front();
  if (first && d.subview()) d.subview()->addSubview(first);
  // Added after the page because the last subview added lies on top; the other way round the page
  // would cover the box.
  if (const Ref<UIButton> box = d.alert_checkBox(); box && d.subview()) d.subview()->addSubview(box);
  d.setHidden(DialogOutlet::tutorial_backButton, true);
  applyPageFont(first);
  // The first turn reads this number and hides the remembered page, so both are reset before it is
  // arranged.
  d.tutorial_pageNum = 0;
  d.curTutorialPage.reset();
  if (d.screen == kTutorialGuideInGame || d.screen == kTwoPlayerTutorialInGame) {
    d.after(kFirstTurnDelay, [&d] { d.changeTutorialPage(); });
  } else {
    // The dialog is its own open delegate here, and its opening triggers the first turn.
    d.onOpen = dialogSelector(&dialog::changeTutorialPage);
    d.setOpenDelagate(d.shared_from_this());
  }
}
}  // namespace dialogscreens

// Shows the page that tutorial_pageNum names; callers set the number first. The buttons are put in
// their middle-page state, then corrected for the first and last page, so no state carries over
// from the page before.
void dialog::changeTutorialPage() {
  if (const Ref<UIButton> next = tutorial_nextButton())
    next->setImage_forState(GetUIImageNamed("wv-ui-ipad-vert-tutorial-btn-next.png"), UIControlStateNormal);
  setHidden(DialogOutlet::tutorial_backButton, false);
  setHidden(DialogOutlet::tutorial_skipButton, false);
  stopAnimations(*this);
  if (const Ref<UIView> previous = curTutorialPage.lock()) previous->setHidden(true);
  // Also covers an empty list. The page before is already hidden at this point.
  if (tutorial_pageNum < 0 || tutorial_pageNum >= static_cast<int>(tutorial_pageList.size())) return;
  const Ref<UIView> page = tutorial_pageList[static_cast<std::size_t>(tutorial_pageNum)];
  curTutorialPage = page;
  applyPageFont(page);
  if (page) {
    page->setHidden(false);
    // Adding it again brings the page to the front, hence the checkbox is added again after it.
    if (subview()) subview()->addSubview(page);
  }
  if (const Ref<UIButton> box = alert_checkBox(); box && subview()) subview()->addSubview(box);
  if (isFirstPage(*this, page)) setHidden(DialogOutlet::tutorial_backButton, true);
  if (!dialogscreens::isOlderDevice())
    for (const AnimatedPage& a : kAnimatedPages) {
      if (!page || outlet(a.page) != page) continue;
      // A reference to the dialog's field, so the view made below is kept for later visits.
      Ref<imgAnimView>& view = this->*a.field;
      if (!view) {
        // Made on the first visit at the placeholder's frame; coming back to the page only starts
        // it again.
        view = imgAnimView::initWithPrefix_numFrames_atRect(a.prefix, a.frames, frameOf(a.placeholder));
        page->addSubview(view);
        if (a.hidesPlaceholder) setHidden(a.placeholder, true);
      }
      view->setIsPlaying(true);
    }
  // With six pages this is number 5: nothing is left to skip, and Next shows the play image
  // because pressing it now closes the guide.
  if (tutorial_pageNum == static_cast<int>(tutorial_pageList.size()) - 1) {
    setHidden(DialogOutlet::tutorial_skipButton, true);
    if (const Ref<UIButton> next = tutorial_nextButton())
      next->setImage_forState(GetUIImageNamed("wv-ui-btn-play.png"), UIControlStateNormal);
  }
}

void dialog::doTutorialNext() {
  AnalyticsFacade::logEvent("Tutorial_Next");
  dialogsound::playClick("nextButton.caf");
  // Past the last page the number equals the page count, and the guide closes instead of turning.
  ++tutorial_pageNum;
  if (tutorial_pageNum < static_cast<int>(tutorial_pageList.size()))
    changeTutorialPage();
  else
    closeDialog();
}

// Returns true when the key is used up here, false to let others have it.
bool dialog::answerPagingKey(int keyCode) {
  // A tutorial pages by the arrows, and Return takes NEXT, the button it rims: Return as the
  // other dialogs' OK closed the whole tutorial from its first page.
  const Ref<UIButton> next = tutorial_nextButton();
  // The closing test keeps a repeated key from turning pages or closing again while the dialog
  // goes away.
  if (!next || next->isHidden() || isClosing) return false;
  if (keyCode == kMacKeyRightArrow || keyCode == kMacKeyReturn) {
    doTutorialNext();
    return true;
  }
  if (keyCode != kMacKeyLeftArrow) return false;
  // On the first page Back is hidden and nothing turns, but the key still counts as taken.
  if (const Ref<UIButton> back = tutorial_backButton(); back && !back->isHidden()) doTutorialBack();
  return true;
}

void dialog::doTutorialBack() {
  AnalyticsFacade::logEvent("Tutorial_Back");
  dialogsound::playClick("backButton.caf");
  // Held at 0, so going back from the first page shows it again.
  tutorial_pageNum = std::max(0, tutorial_pageNum - 1);
  changeTutorialPage();
}

void dialog::doTutorialSkip() {
  dialogsound::playClick("backButton.caf");
  AnalyticsFacade::logEvent("Tutorial Skipped");
  stopAnimations(*this);
  closeDialog();
}
