// The chat window over the two-player screen: the typing limit, sending (one character never,
// two always, the 5,000 cap with the field cleared all the same), the bubbles on each sender's
// side, the title-light chase, and a picture of the window (VORLIX_2P_PNG_DIR keeps it).
#include <gtest/gtest.h>

#include <cairo.h>

#include <cstring>
#include <functional>
#include <vector>

#include "TwoPlayerFixture.h"
#include "../Legibility.h"
#include "UIAlertView.h"
#include "UIButton.h"
#include "UIImageView.h"
#include "UIRenderer.h"
#include "UITableView.h"
#include "UITextView.h"
#include "common/VOAvatarView.h"
#include "twoplayer/ChatLog.h"
#include "twoplayer/MPChatController.h"
#include "twoplayer/MPChatTableDelegate.h"
#include "twoplayer/iChatStyleMessageTableViewCell.h"
#include "twoplayer/titleLightsChat.h"

namespace {

using Cell = iChatStyleMessageTableViewCell;

class ChatWindowTest : public TwoPlayerTest {
 protected:
  Ref<MPChatController> open() {
    newMatch();
    visit();
    window_->makeKeyAndVisible();
    mp->busy = false;
    mp->doChat();
    return mp->chatWindow;
  }
  // The window's SEND button (null when there is none).
  static Ref<UIButton> sendButton(const Ref<UIView>& v) {
    if (auto b = std::dynamic_pointer_cast<UIButton>(v); b && b->titleForState(UIControlStateNormal) == "Send") return b;
    for (const auto& child : v->subviews())
      if (auto b = sendButton(child)) return b;
    return nullptr;
  }
  static bool alertShown() {
    const bool shown = UIAlertView::frontmostAlert() != nullptr;
    while (auto alert = UIAlertView::frontmostAlert()) alert->dismissWithClickedButtonIndex(0);
    return shown;
  }
};

TEST_F(ChatWindowTest, TypingStopsAtOneHundredCharacters) {
  auto chat = open();
  ASSERT_TRUE(chat);
  UITextField* field = chat->chatMenu_message.get();
  const std::string ninetyNine(99, 'a');
  field->setText(ninetyNine);
  EXPECT_TRUE(chat->textField_shouldChangeCharactersInRange_replacementString(field, 99, 0, "b"));  // the 100th
  field->setText(ninetyNine + "b");
  EXPECT_FALSE(chat->textField_shouldChangeCharactersInRange_replacementString(field, 100, 0, "c"));  // the 101st
  EXPECT_TRUE(alertShown());
  // A paste that would pass 100 is refused whole; replacing 10 selected characters by 5 is fine.
  field->setText(std::string(90, 'a'));
  EXPECT_FALSE(chat->textField_shouldChangeCharactersInRange_replacementString(field, 90, 0, std::string(11, 'p')));
  alertShown();
  field->setText(std::string(100, 'a'));
  EXPECT_TRUE(chat->textField_shouldChangeCharactersInRange_replacementString(field, 10, 10, "12345"));
}

TEST_F(ChatWindowTest, SendingKeepsToTwoCharactersAndTheGameCap) {
  auto chat = open();
  gameStateModel& g = *mp->gsm;
  chat->chatMenu_message->setText("");
  chat->doCHAT_sendMessage();
  EXPECT_EQ(g.gamesChatMessages.count(), 0u);
  chat->chatMenu_message->setText("k");
  chat->doCHAT_sendMessage();
  EXPECT_TRUE(alertShown());
  EXPECT_EQ(chat->chatMenu_message->text(), "k");  // the field keeps its text
  EXPECT_EQ(g.gamesChatMessages.count(), 0u);
  chat->chatMenu_message->setText("gg");
  chat->textFieldShouldReturn(chat->chatMenu_message.get());  // Return sends like the button
  ASSERT_EQ(g.gamesChatMessages.count(), 1u);
  const Value& record = g.gamesChatMessages.objectAtIndex(0);
  EXPECT_EQ(record.count(), 3u);  // no profile identifier: text, time and player
  EXPECT_EQ(record["player_name"], Value(kLocal));
  EXPECT_TRUE(chat->chatLights->isRunning());
  EXPECT_TRUE(local().sentUnreadChat);

  g.totalChatCharacters = Value(4998);
  chat->chatMenu_message->setText("ok");
  chat->doCHAT_sendMessage();  // exactly 5000
  EXPECT_EQ(ChatLog::total(g), 5000);
  chat->chatMenu_message->setText("no");
  chat->doCHAT_sendMessage();  // 5002: refused, and the field is cleared all the same
  EXPECT_TRUE(alertShown());
  EXPECT_EQ(g.gamesChatMessages.count(), 2u);
  EXPECT_EQ(chat->chatMenu_message->text(), "");
}

TEST_F(ChatWindowTest, BubblesStandOnTheSendersSide) {
  const struct {
    CGSize measured;
    bool mine;
    CGRect text, bubble;
  } cases[] = {
      // One line (18 high in the message font) in a bubble of 45; more lines 27 higher than
      // the text, so the last one ends above the picture's tail.
      {{150, 18}, true, {{65, 15}, {160, 45}}, {{55, 15}, {190, 45}}},
      {{20, 18}, true, {{65, 15}, {40, 45}}, {{55, 15}, {70, 45}}},
      {{20, 54}, false, {{175, 15}, {40, 81}}, {{165, 15}, {80, 81}}},
      {{150, 36}, false, {{55, 15}, {160, 63}}, {{45, 15}, {200, 63}}},
      {{192, 36}, false, {{13, 15}, {202, 63}}, {{3, 15}, {242, 63}}},
      {{240, 36}, false, {{10, 15}, {250, 63}}, {{0, 15}, {290, 63}}},  // never left of 10
  };
  for (const auto& c : cases) {
    const ChatBubble b = Cell::bubbleFor(c.measured, c.mine);
    EXPECT_EQ(b.text, c.text) << c.measured.width;
    EXPECT_EQ(b.bubble, c.bubble) << c.measured.width;
  }
  EXPECT_EQ(Cell::textWidthLimit(), 192);

  // The light chase: one light at a time, then dark.
  std::vector<Ref<UIView>> lights;
  for (int i = 0; i < 4; ++i) lights.push_back(UIView::create(CGRectZero));
  auto chase = titleLightsChat::initWithArray(lights);
  chase->switchAllLetters(false);
  chase->start();
  for (int step = 0; step < 4; ++step) {
    advance(0.15);
    for (int i = 0; i < 4; ++i) EXPECT_EQ(lights[i]->isHidden(), i != step) << step;
  }
  advance(0.15);
  for (const auto& light : lights) EXPECT_TRUE(light->isHidden());
  EXPECT_FALSE(chase->isRunning());
}

TEST_F(ChatWindowTest, EveryLineStandsOnItsBubbleAndEveryBubbleInItsRow) {
  newMatch();
  visit();
  gameStateModel& g = *mp->gsm;
  // One to five lines; the last wraps to one line fewer at 200 wide than at the bubble's 192.
  const char* texts[] = {"gg", "Nice weld on STONES!", "Watch out for my mines, they are everywhere this turn",
                         ("A weld of seven letters with a bonus tile in the middle and two mines going off, "
                          "what a turn that was"),
                         "Nice one, my friend Nice one, my friend Nice one, my friend"};
  MPChatTableDelegate rows;
  int row = 0;
  for (const char* text : texts) {
    for (bool mine : {true, false}) {
      SCOPED_TRACE(std::string(text) + (mine ? " (mine)" : " (theirs)"));
      ChatLog::addMessage(g, text, mine ? kLocal : kOpponent);
      const auto cell = std::dynamic_pointer_cast<Cell>(rows.tableView_cellForRowAtIndexPath(nullptr, {0, row}));
      ASSERT_TRUE(cell);
      const auto& view = *cell->messageContentView;
      // Where the lines are drawn: inside the text view's margin, as high as they lay out.
      const CGFloat textTop = view.frame().origin.y + UITextView::kInset;
      const CGFloat textBottom = view.frame().origin.y + view.contentSize().height - UITextView::kInset;
      // The bubble picture (49 by 39) has its body from its second row down to 8 points above
      // its bottom; below that only the tail.
      const CGRect bubble = cell->bgImageView->frame();
      EXPECT_GE(textTop, bubble.origin.y + 1);
      EXPECT_LE(textBottom, bubble.origin.y + bubble.size.height - 8);
      EXPECT_LE(view.frame().origin.x + view.frame().size.width, bubble.origin.x + bubble.size.width);
      EXPECT_GE(rows.tableView_heightForRowAtIndexPath(nullptr, {0, row}), bubble.origin.y + bubble.size.height);
      ++row;
    }
  }
  // The row heights of the plain cases: max(95, text height + 55).
  EXPECT_EQ(rows.tableView_heightForRowAtIndexPath(nullptr, {0, 0}), 95);
  EXPECT_EQ(rows.tableView_heightForRowAtIndexPath(nullptr, {0, 4}), 4 * 18 + 55);
}

// The field takes the keys while the window is open and gives them back when it closes: kept,
// every Return and Escape of the visit went to the hidden field instead of the game's dialogs.
TEST_F(ChatWindowTest, ClosingGivesTheKeysBackToTheGame) {
  auto chat = open();
  ASSERT_TRUE(chat);
  advance(1.0);
  ASSERT_TRUE(chat->chatMenu_message->isFirstResponder());
  chat->doCHAT_closeWindow();
  advance(1.0);
  EXPECT_FALSE(chat->chatMenu_message->isFirstResponder());
}

// Focus lost while the window is open (a click on the table) comes back to the field 0.2 s
// later; not before, and not once the window closes.
TEST_F(ChatWindowTest, TheFieldTakesTheKeysBackWhileTheWindowIsOpen) {
  auto chat = open();
  ASSERT_TRUE(chat);
  advance(1.0);
  ASSERT_TRUE(chat->chatMenu_message->isFirstResponder());
  chat->chatMenu_message->resignFirstResponder();
  advance(0.1);
  EXPECT_FALSE(chat->chatMenu_message->isFirstResponder());
  advance(0.15);
  EXPECT_TRUE(chat->chatMenu_message->isFirstResponder());
  chat->doCHAT_closeWindow();
  advance(1.0);
  EXPECT_FALSE(chat->chatMenu_message->isFirstResponder());
}

// The window is one metal plate: no white shows round its edge, and SEND lies on it, not
// half off its lower right corner.
TEST_F(ChatWindowTest, TheWindowIsOnePlateWithSendOnIt) {
  auto chat = open();
  ASSERT_TRUE(chat);
  advance(1.0);
  const Ref<UIView> window = chat->view();
  ASSERT_FALSE(window->subviews().empty());
  const Ref<UIView> plate = window->subviews()[0];  // the window's backdrop picture
  const Ref<UIButton> send = sendButton(window);
  ASSERT_TRUE(send);
  EXPECT_TRUE(legibility::liesInside(*send, *plate));

  // The outermost ring of the window's pixels, as drawn over the game: nearly white nowhere.
  UIRenderer picture(1440, 810);
  picture.renderAll(*mp->view());
  const CGRect area = window->convertRect_toView(window->bounds(), mp->view().get());
  int white = 0, ring = 0;
  for (int y = static_cast<int>(area.origin.y); y < static_cast<int>(CGRectGetMaxY(area)); ++y)
    for (int x = static_cast<int>(area.origin.x); x < static_cast<int>(CGRectGetMaxX(area)); ++x) {
      const bool edge = x < area.origin.x + 3 || x >= CGRectGetMaxX(area) - 3 || y < area.origin.y + 3 || y >= CGRectGetMaxY(area) - 3;
      if (!edge) continue;
      ++ring;
      white += legibility::luminance(picture.pixelAt(x, y)) > 0.8 ? 1 : 0;
    }
  ASSERT_GT(ring, 0);
  EXPECT_EQ(white, 0) << "of " << ring << " pixels round the window's edge";
}

// Scrolled to the newest message, the window shows its bubble whole, above the lower plate
// that holds the field and SEND.
TEST_F(ChatWindowTest, TheNewestBubbleStandsClearOfTheFieldAndSend) {
  auto chat = open();
  ASSERT_TRUE(chat);
  gameStateModel& g = *mp->gsm;
  for (int i = 0; i < 6; ++i) ChatLog::addMessage(g, "Weld number " + std::to_string(i), i % 2 ? kOpponent : kLocal);
  chat->chatMenu_chatTable->reloadData();
  chat->chatMenu_message->setText("the newest one");
  chat->doCHAT_sendMessage();
  advance(1.0);
  const Ref<UIView> window = chat->view();
  const Ref<UIButton> send = sendButton(window);
  ASSERT_TRUE(send && send->superview());
  const Ref<UIView> lowerPlate = send->superview()->subviews().at(0);  // the plate behind the field and SEND
  const CGFloat plateTop = lowerPlate->convertRect_toView(lowerPlate->bounds(), window.get()).origin.y;
  UITableView& table = *chat->chatMenu_chatTable;
  const auto newest = std::dynamic_pointer_cast<Cell>(
      table.cellForRowAtIndexPath(NSIndexPath::indexPathForRow_inSection(table.numberOfRowsInSection(0) - 1, 0)));
  ASSERT_TRUE(newest) << "the newest message is on screen";
  const CGRect bubble = newest->bgImageView->convertRect_toView(newest->bgImageView->bounds(), window.get());
  EXPECT_LE(CGRectGetMaxY(bubble), plateTop);
  EXPECT_GE(bubble.origin.y, table.frame().origin.y);
}

// What a text view like a bubble's draws for the text: its pixels, row by row.
std::vector<unsigned char> drawnText(const std::string& text) {
  constexpr int kWidth = 240, kHeight = 40;
  auto view = UITextView::create(CGRectMake(0, 0, kWidth, kHeight));
  view->setFont(Cell::messageFont());
  view->setText(text);
  UIRenderer renderer(kWidth, kHeight);
  renderer.renderAll(*view);
  cairo_surface_t* surface = renderer.surface();
  cairo_surface_flush(surface);
  const unsigned char* data = cairo_image_surface_get_data(surface);
  return {data, data + static_cast<std::size_t>(cairo_image_surface_get_stride(surface)) * kHeight};
}

// A chat line either player wrote shows as it was written, on both players' screens: a
// direction control in it cannot make "HELLO ALICE" read "ECILA OLLEH".
TEST_F(ChatWindowTest, ALineShowsAsWrittenWhateverDirectionControlsItHolds) {
  open();
  gameStateModel& g = *mp->gsm;
  ChatLog::addMessage(g, "\u202eHELLO ALICE", kOpponent);
  ChatLog::addMessage(g, "\u202eHELLO ALICE", kLocal);
  // The renderer does turn text around for such a character.
  ASSERT_FALSE(drawnText("\u202eHELLO ALICE") == drawnText("HELLO ALICE"));
  MPChatTableDelegate rows;
  for (const int row : {0, 1}) {
    SCOPED_TRACE(row == 0 ? "theirs" : "mine");
    const auto cell = std::dynamic_pointer_cast<Cell>(rows.tableView_cellForRowAtIndexPath(nullptr, {0, row}));
    ASSERT_TRUE(cell);
    EXPECT_EQ(cell->messageContentView->text(), "\u2068HELLO ALICE\u2069");
    EXPECT_TRUE(drawnText(cell->messageContentView->text()) == drawnText("HELLO ALICE")) << "drawn otherwise";
  }
}

TEST_F(ChatWindowTest, TheWindowShowsBothPlayersMessages) {
  auto chat = open();
  gameStateModel& g = *mp->gsm;
  ChatLog::addMessage(g, "Nice weld on STONES!", kLocal);
  ChatLog::addMessage(g, "Watch out for my mines, they are everywhere this turn", kOpponent);
  ChatLog::addMessage(g, "gg", kLocal);
  chat->chatMenu_chatTable->reloadData();
  MPChatTableDelegate rows;
  EXPECT_EQ(rows.tableView_numberOfRowsInSection(nullptr, 0), 3);
  EXPECT_GE(rows.tableView_heightForRowAtIndexPath(nullptr, {0, 1}), 95);
  const auto mine = std::dynamic_pointer_cast<Cell>(rows.tableView_cellForRowAtIndexPath(nullptr, {0, 0}));
  const auto theirs = std::dynamic_pointer_cast<Cell>(rows.tableView_cellForRowAtIndexPath(nullptr, {0, 1}));
  ASSERT_TRUE(mine && theirs);
  EXPECT_FALSE(mine->avatarImageView_Mine->isHidden());
  EXPECT_TRUE(mine->avatarImageView_Theirs->isHidden());
  EXPECT_FALSE(theirs->avatarImageView_Theirs->isHidden());
  EXPECT_EQ(mine->bgImageView->frame().origin.x, 55);  // from the left avatar
  const CGRect b = theirs->bgImageView->frame();
  EXPECT_EQ(b.origin.x + b.size.width, 245);  // up to the right avatar

  ASSERT_TRUE(UIRenderer::renderToPNG(*mp->view(), 1440, 810, picturePath("2p-chat.png")));
}

}  // namespace
