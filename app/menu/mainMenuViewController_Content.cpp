// The statistics menu and the content panel: high scores, the previous game, the historical
// statistics, tips and credits.
#include <cctype>

#include "NSCalendar.h"
#include "UIFont.h"
#include "UIStringDrawing.h"
#include "dialogs/dialogManager.h"
#include "gamecenter/GameKitHelper.h"
#include "mainMenuViewController.h"
#include "menu/MenuRecord.h"
#include "model/ResourceManager.h"
#include "model/highScoreRecord.h"
#include "common/Localization.h"
#include "common/UIImageMac.h"
#include "common/ViewUtils.h"

using menu::Slot;

namespace {
// Builds and fills the pages of the content panel and slides the panel in. A button handler first
// rebuilds the page's rows, which leaves fresh labels both on screen and in the table members;
// showContent_animated then writes the present data into those labels, notes the current menu in
// prevMenu_ and changes to the panel. Building must come before showing, as the filling code
// reaches the rows through the tables alone. Tips and credits need no building: they share one
// label and one scroll view. doBack_CONTENT returns to the menu noted in prevMenu_.
constexpr const char* kTableFont = "CopperplateLT-ThirtyAB";

// Removes a container's old rows: its subviews, and theirs before them.
void clearContainer(UIView& container) {
  // The lists are copied before the loops, since removing a view changes the list it came from.
  // Two levels are enough here: the statistics rows sit in a scroll view inside the container, the
  // high score rows directly in it.
  const auto parts = container.subviews();
  for (const auto& part : parts) {
    const auto children = part->subviews();
    for (const auto& child : children) child->removeFromSuperview();
    part->removeFromSuperview();
  }
}

// Makes one white cell on a clear background. The text starts as "0", so a cell that is not filled
// later shows a zero. The smallest size follows from the font size: 22 may shrink to 12.1 and 18
// to 9.9.
Ref<UILabel> tableLabel(CGRect frame, double fontSize, UITextAlignment align, double alpha) {
  auto label = UILabel::create(frame);
  label->setFont(UIFont::fontWithName_size(kTableFont, fontSize));
  label->setBackgroundColor(UIColor::clearColor());
  label->setTextColor(UIColor::whiteColor());
  // A long title ("BROKEN TILE CHALLENGES COMPLETED") or date shrinks to its column rather than
  // being cut short.
  label->setAdjustsFontSizeToFitWidth(true);
  label->setMinimumFontSize(fontSize * 0.55);
  label->setTextAlignment(align);
  label->setAlpha(alpha);
  label->setText("0");
  return label;
}

Ref<UIImageView> picture(CGRect frame, const std::string& name) {
  auto view = UIImageView::create(frame);
  view->setImage(UIImageMac::macImageNamed(name));
  return view;
}

// The two statistics tables: the historical one is the previous game's scaled by 0.7, with its
// columns moved right.
struct StatsGeometry {
  // The rectangles give the x position and size for the left column of rows; buildStatsView
  // supplies each row's y and moves the right column across.
  int rows;
  CGRect background, title, value;
  double fontSize, pitch;
};
StatsGeometry statsGeometry(bool historical) {
  if (!historical) return {10, {{111, 0}, {564, 59}}, {{139, 0}, {377, 45}}, {{546, 0}, {129, 45}}, 22, 60};
  // The three rectangles start 180 further right than the previous game's, with the same sizes,
  // and are then scaled together so that titles and values keep their places on the backdrop. The
  // two shifts after that bring both texts left, the value by more, which closes the gap between
  // them.
  CGRect bg{{291, 0}, {564, 59}}, title{{319, 0}, {377, 45}}, value{{726, 0}, {129, 45}};
  for (CGRect* r : {&bg, &title, &value}) ViewUtils::scaleRect_withScale(r, 0.7f);
  title.origin.x -= 10;
  value.origin.x -= 120;
  return {21, bg, title, value, 16, 40};
}

// The tables read in capitals, the best word too (the game keeps its words in lower case).
std::string upperCase(std::string text) {
  // The cast to unsigned char is needed because toupper is undefined for negative values, which a
  // plain char can hold for bytes beyond ASCII.
  for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return text;
}

std::string levelText(int level) { return getTranslation("LEVEL") + " " + std::to_string(level); }
}  // namespace

// Lays out ten places in two columns of five and keeps their labels in highScoreTable_, replacing
// those of an earlier visit. The labels hold placeholders until showContent_animated(0) fills
// them.
void mainMenuViewController::buildHighScoreView() {
  const auto container = view(Slot::CONTENT_highscores);
  clearContainer(*container);
  double imageY = 9, labelY = 20, dx = 0;
  for (int r = 1; r <= 10; ++r) {
    // The sixth place starts the right column: both heights go back to the top and everything
    // moves 530 right. Place 7, for example, has its number picture at x 719 and y 69.
    if (r == 6) imageY = 9, labelY = 20, dx = 530;
    container->addSubview(picture(CGRectMake(189 + dx, imageY, 58, 60), "wv-ui-ipad-vert-menu-stats-hs-" + std::to_string(r) + ".png"));
    container->addSubview(picture(CGRectMake(250 + dx, imageY, 430, 59), "wv-ui-ipad-vert-menu-stats-hs-data-bg.png"));
    auto score = tableLabel(CGRectMake(273 + dx, labelY, 103, 34), 18, UITextAlignmentRight, 1);
    auto level = tableLabel(CGRectMake(413 + dx, labelY, 116, 34), 18, UITextAlignmentLeft, 0.6);
    level->setText(levelText(0));
    // 125 wide rather than 103: a date such as "12/31/2013" fits within the row's backdrop
    // (which ends at 680) in our font instead of being cut.
    auto date = tableLabel(CGRectMake(550 + dx, labelY, 125, 34), 18, UITextAlignmentLeft, 0.6);
    for (const auto& l : {score, level, date}) container->addSubview(l);
    highScoreTable_[static_cast<std::size_t>(r - 1)] = {score, level, date};
    imageY += 60;
    labelY += 60;
  }
}

// Builds either statistics table, 10 rows for the previous game or 21 for the historical one,
// inside a new scroll view that fills the container. The rows are kept as title and value pairs in
// the order in which the data is later read.
void mainMenuViewController::buildStatsView(bool historical) {
  const auto container = view(historical ? Slot::CONTENT_stats_historical : Slot::CONTENT_stats_previous);
  clearContainer(*container);
  auto scroll = UIScrollView::create(CGRectMake(0, 0, container->frame().size.width, container->frame().size.height));
  scroll->setShowsHorizontalScrollIndicator(false);
  scroll->setShowsVerticalScrollIndicator(false);
  container->addSubview(scroll);
  const StatsGeometry g = statsGeometry(historical);
  auto& table = historical ? statsHistoricalTable_ : statsPreviousTable_;
  // Without this the pairs of the last visit would stay in front, and the new data would go into
  // labels already taken off the screen.
  table.clear();
  double rowY = 8, labelY = 13, dx = 0;
  for (int i = 0; i < g.rows; ++i) {
    // Integer division puts the extra row of an odd count on the right: 21 rows give 10 on the
    // left and 11 on the right, while 10 rows give 5 and 5. For the previous game the right column
    // is moved by 564 + 50 = 614.
    if (i == g.rows / 2) rowY = 8, labelY = 13, dx = g.background.size.width + 50;
    auto at = [&](CGRect r, double y) { return CGRectMake(r.origin.x + dx, y, r.size.width, r.size.height); };
    scroll->addSubview(picture(at(g.background, rowY), "wv-ui-ipad-vert-menu-stats-pg-hist-data-bg.png"));
    auto title = tableLabel(at(g.title, labelY), g.fontSize, UITextAlignmentRight, 0.6);
    auto value = tableLabel(at(g.value, labelY), g.fontSize, UITextAlignmentLeft, 1);
    scroll->addSubview(title);
    scroll->addSubview(value);
    value->setAdjustsFontSizeToFitWidth(true);
    table.push_back({title, value});
    rowY += g.pitch;
    labelY += g.pitch;
  }
  // After the loop labelY stands one pitch below the last row of the right column, which is never
  // the shorter one. That makes the height 13 + 11 * 40 = 453 for the historical table and 13 + 5
  // * 60 = 313 for the previous game.
  scroll->setContentSize(CGSizeMake(scroll->frame().size.width, labelY));
}

std::string mainMenuViewController::createTips() const {
  std::string text;
  if (g_ResManager)
    for (const auto& tip : g_ResManager->tipList) text += tip + "\n\n";
  return text;
}

// Hides every page, then shows and fills the chosen one before the panel slides in. A number
// without a case returns early, with the pages hidden and the menu unchanged.
void mainMenuViewController::showContent_animated(int content, bool animated) {
  for (Slot s : {Slot::CONTENT_tips, Slot::CONTENT_highscores, Slot::CONTENT_stats_previous, Slot::CONTENT_stats_historical})
    view(s)->setHidden(true);
  const auto subplacard = outlet<UIImageView>(Slot::CONTENT_subplacard);
  // The credits page hides the heading, so it has to be shown again for the pages that have one.
  subplacard->setHidden(false);
  auto heading = [&](const char* name) { subplacard->setImage(UIImageMac::macImageNamed(name)); };
  const auto text = outlet<UILabel>(Slot::CONTENT_text);
  switch (content) {
    case 0: {
      view(Slot::CONTENT_highscores)->setHidden(false);
      heading("wv-ui-ipad-vert-menu-subhead-hs.png");
      // One branch is a temporary, so the whole expression yields a temporary vector; the const
      // reference keeps it alive to the end of the case.
      const auto& records = g_ResManager ? g_ResManager->highScores().records : std::vector<Ref<highScoreRecord>>{};
      for (std::size_t i = 0; i < highScoreTable_.size(); ++i) {
        const auto& row = highScoreTable_[i];
        // An empty row means that buildHighScoreView has not run yet, so there is no label to
        // write to.
        if (!row[0]) continue;
        if (i < records.size() && records[i]) {
          const auto& r = *records[i];
          const auto d = NSCalendar::currentCalendar().components_fromDate(
              NSCalendarUnitYear | NSCalendarUnitMonth | NSCalendarUnitDay, r.date);
          row[0]->setText(std::to_string(r.score));
          row[1]->setText(levelText(r.level));
          row[2]->setText(std::to_string(d.month) + "/" + std::to_string(d.day) + "/" + std::to_string(d.year));
        } else {
          // A place without a record is blanked, which also removes the placeholder zeros; its
          // pictures stay.
          for (const auto& label : row) label->setText("");
        }
      }
      break;
    }
    case 1: {
      view(Slot::CONTENT_stats_previous)->setHidden(false);
      heading("wv-ui-ipad-vert-menu-subhead-pg.png");
      const Array rows = g_ResManager ? g_ResManager->getPreviousGameStats() : Array{};
      // Stops at the shorter of the data and the table, so extra entries are left out.
      for (std::size_t i = 0; i < rows.size() && i < statsPreviousTable_.size(); ++i) {
        statsPreviousTable_[i][0]->setText(upperCase(rows[i]["title"].string()));
        statsPreviousTable_[i][1]->setText(rows[i]["value"].string());
      }
      break;
    }
    case 2: {
      view(Slot::CONTENT_stats_historical)->setHidden(false);
      heading("wv-ui-ipad-vert-menu-subhead-hist.png");
      const Array result = g_ResManager ? g_ResManager->getHistoricalStats() : Array{};
      // The historical data comes as two parallel arrays, titles first and values second. Any
      // other shape, such as the empty array used without a resource manager, leaves the labels as
      // they were built.
      if (result.size() == 2 && result[0].isArray() && result[1].isArray()) {
        const Array& titles = result[0].array();
        const Array& values = result[1].array();
        for (std::size_t i = 0; i < statsHistoricalTable_.size() && i < titles.size() && i < values.size(); ++i) {
          statsHistoricalTable_[i][0]->setText(upperCase(titles[i].stringValue()));
          statsHistoricalTable_[i][1]->setText(values[i].stringValue());
        }
      }
      break;
    }
    case 3:
      view(Slot::CONTENT_tips)->setHidden(false);
      heading("wv-ui-ipad-vert-menu-subhead-tnt.png");
      text->setText(createTips());
      text->setTextAlignment(UITextAlignmentLeft);
      // Keeps the label's typeface and changes only the size. Since the label is shared, each of
      // its two pages sets alignment and size anew.
      text->setFont(UIFont::fontWithName_size(text->font()->fontName(), 12));
      break;
    case 5:
      view(Slot::CONTENT_tips)->setHidden(false);
      subplacard->setHidden(true);
      text->setText(getTranslation("menu_credits"));
      text->setTextAlignment(UITextAlignmentCenter);
      text->setFont(UIFont::fontWithName_size(text->font()->fontName(), 16));
      break;
    default: return;
  }
  if (content == 3 || content == 5) {
    // The text is measured after its font is set, at the label's own width and with no limit on
    // lines. The label starts at 20 and the content is 40 taller than the text, leaving 20 above
    // and below: a text 500 high gives a content height of 540.
    text->setNumberOfLines(0);
    const CGSize size = sizeWithFont_constrainedToSize_lineBreakMode(
        text->text(), text->font(), CGSizeMake(text->frame().size.width, 9999), text->lineBreakMode());
    text->setFrame(CGRectMake(text->frame().origin.x, 20, text->frame().size.width, size.height));
    const auto scroll = outlet<UIScrollView>(Slot::CONTENT_scrollView);
    scroll->setContentSize(CGSizeMake(scroll->frame().size.width, size.height + 40));
    // The tips and the credits share the scroll view: each page opens at its top, not where
    // the other was left (beyond a short page's end, which shows nothing).
    scroll->setContentOffset(CGPointMake(0, 0));
  }
  // Has to be read before the change of menu, or Back would have no record of where the player
  // came from.
  prevMenu_ = curMenu_;
  changeMenu_fromRight_animated(kContent, true, animated);
}

// Passes false for fromRight, the reverse of the way the panel came in.
void mainMenuViewController::doBack_CONTENT() { changeMenu_fromRight_animated(prevMenu_, false, true); }

void mainMenuViewController::doHome_STATS() {
  MenuRecord::logEvent("Home_Stats");
  changeMenu_fromRight_animated(kHome, false, true);
}

void mainMenuViewController::doHighScores_STATS() {
  buildHighScoreView();
  showContent(0);
  MenuRecord::logEvent("Stats_HighScores");
}

void mainMenuViewController::doPrevious_STATS() {
  buildStatsView(false);
  showContent(1);
  MenuRecord::logEvent("Stats_PreviousGame");
}

void mainMenuViewController::doHistorical_STATS() {
  buildStatsView(true);
  showContent(2);
  MenuRecord::logEvent("Stats_Historical");
}

void mainMenuViewController::doLeaderBoard_STATS() {
  // Without a connection neither the event is logged nor the leaderboard opened.
  if (!g_ResManager || !g_ResManager->checkInternetStatus()) return;
  MenuRecord::logEvent("Stats_LeaderBoard");
  GameKitHelper::sharedGameKitHelper()->showLeaderboard();
}

void mainMenuViewController::do2player_STATS() {
  MenuRecord::logEvent("Stats_2Player");
  dialogManager::instance()->showScreen(129);
}

void mainMenuViewController::launchStats() { changeMenu_fromRight_animated(kStats, true, false); }

// Goes to the statistics menu first, so that showContent_animated notes it as the previous menu
// and Back leads there. Neither step is animated, so the player arrives directly at the scores.
void mainMenuViewController::launchHighScores() {
  buildHighScoreView();
  changeMenu_fromRight_animated(kStats, true, false);
  showContent_animated(0, false);
}
