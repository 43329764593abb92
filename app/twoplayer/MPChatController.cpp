/*
 * Builds the chat window's views in code and runs the window from opening to closing.
 * `chatController` prepares the controller with its views, lights and animator, and must come
 * before `openDialog`, which uses the animator without a test. A sent text goes through the
 * table's data source into the game, and the table is then read anew from there. The flag
 * `closing` ties the field to the window's state: until it is set, a field that loses the keys
 * asks for them back.
 */
#include "twoplayer/MPChatController.h"

#include "Clock.h"
#include "NSRunLoop.h"
#include "UIApplication.h"
#include "UIButton.h"
#include "UIColor.h"
#include "UIFont.h"
#include "UIImageView.h"
#include "UITableView.h"
#include "UIWindow.h"
#include "common/Animator_PanelDims.h"
#include "common/ImageCache.h"
#include "common/Localization.h"
#include "common/ViewUtils.h"
#include "sound/SoundFacade.h"
#include "twoplayer/ChatLog.h"
#include "twoplayer/MPChatTableDelegate.h"
#include "twoplayer/titleLightsChat.h"

namespace {
constexpr double kRefocusSeconds = 0.2;
// In the window: the band holding the field and SEND, and the plate behind them, which reaches
// above the band.
constexpr CGFloat kLowerBandTop = 440, kLowerPlateTop = 371;

// Each call adds its view on top of those already in the parent, so the order of calls is the
// order of the layers.
Ref<UIImageView> imageView(const Ref<UIView>& parent, CGRect frame, const char* name, bool hidden = false) {
  auto view = ViewUtils::newImageViewWithFrame_andImageName(frame, name);
  view->setHidden(hidden);
  parent->addSubview(view);
  return view;
}

Ref<UIButton> chatControllerButton(const Ref<UIView>& parent, CGRect frame, const char* image) {
  auto b = ViewUtils::newButtonWithFrame_andImageName(frame, image);
  b->setTitleColor_forState(UIColor::colorWithRed_green_blue_alpha(0.196, 0.31, 0.522, 1), UIControlStateNormal);
  b->setTitleColor_forState(UIColor::whiteColor(), UIControlStateHighlighted);
  parent->addSubview(b);
  return b;
}

}  // namespace

// The order matters: `loadView` calls shared_from_this, so the object must already be owned by a
// shared pointer, and the animator and the lights need the views that `view()` builds. The host
// view is still null here; `openDialog` supplies it.
Ref<MPChatController> MPChatController::chatController() {
  auto chat = std::make_shared<MPChatController>();
  chat->init();
  chat->view();  // builds the window
  const auto self = std::static_pointer_cast<AnimatorDelegate>(chat);
  chat->animator = Animator_PanelDims::initView_over_delegate(chat->view(), chat->hostView, self);
  chat->animator->setViewFrame(kWindowFrame);
  chat->chatLights = titleLightsChat::initWithArray({chat->chatLight1, chat->chatLight2, chat->chatLight3, chat->chatLight4});
  return chat;
}

void MPChatController::loadView() {
  // Clear round the backdrop plate, so only the plate's own edge and shadow show over the game.
  auto window = UIView::create(CGRectMake(0, 0, 320, 480));
  window->setBackgroundColor(UIColor::clearColor());
  setView(window);
  imageView(window, CGRectMake(0, 0, 320, 480), "iphone-gs-uni-keyboard-bkg.png");

  auto top = UIView::create(CGRectMake(0, 0, 320, 35));
  top->setBackgroundColor(UIColor::clearColor());
  window->addSubview(top);
  imageView(top, CGRectMake(0, 0, 320, 50), "shared-ig-2p-chat-bkg-top.png");
  const auto self = std::static_pointer_cast<MPChatController>(shared_from_this());
  chatControllerButton(top, CGRectMake(278, 6, 32, 34), "shared-ig-2p-chat-btn-close.png")
      ->addTarget_action_forControlEvents(self, &MPChatController::doCHAT_closeWindow, UIControlEventTouchUpInside);
  imageView(top, CGRectMake(64, 5, 192, 37), "ipad-gs-uni-title-bg.png");
  imageView(top, CGRectMake(115, 10, 91, 17), "shared-ig-2p-chat-chatHeaderTxt.png");
  // The lights are numbered by their place in the word, left to right (x = 111, 135, 160, 183),
  // not by the order they are added. They start hidden over the header's lettering.
  chatLight3 = imageView(top, CGRectMake(160, 6, 31, 23), "shared-ig-2p-chat-lighted-title-a.png", true);
  chatLight2 = imageView(top, CGRectMake(135, 6, 31, 23), "shared-ig-2p-chat-lighted-title-h.png", true);
  chatLight1 = imageView(top, CGRectMake(111, 6, 31, 24), "shared-ig-2p-chat-lighted-title-c.png", true);
  chatLight4 = imageView(top, CGRectMake(183, 6, 27, 23), "shared-ig-2p-chat-lighted-title-t.png", true);

  auto bottom = UIView::create(CGRectMake(0, kLowerBandTop, 320, 75));
  bottom->setBackgroundColor(UIColor::clearColor());
  window->addSubview(bottom);
  // The plate's frame is relative to the band: 371 - 440 puts its top at -69, and its height of
  // 109 brings its foot to 480, the window's lower edge.
  imageView(bottom, CGRectMake(0, kLowerPlateTop - kLowerBandTop, 320, 109), "shared-ig-2p-chat-bkg-bottom.png");
  // The field and SEND sit side by side on the lower plate, inside the window.
  auto send = chatControllerButton(bottom, CGRectMake(238, -5, 70, 36), "shared-ig-2p-chat-btn-send.png");
  send->setTitle_forState("Send", UIControlStateNormal);
  send->addTarget_action_forControlEvents(self, &MPChatController::doCHAT_sendMessage, UIControlEventTouchUpInside);
  // Added before the text field so that it lies behind it; the field itself has no border and a
  // frame inset within this picture.
  imageView(bottom, CGRectMake(10, -5, 222, 36), "shared-ig-2p-chat-textField.png");
  chatMenu_message = UITextField::create(CGRectMake(17, -1, 208, 28));
  chatMenu_message->setFont(UIFont::fontWithName_size("Copperplate", 20));
  chatMenu_message->setTextColor(UIColor::blackColor());
  chatMenu_message->setBorderStyle(UITextBorderStyleNone);
  chatMenu_message->setAdjustsFontSizeToFitWidth(true);
  chatMenu_message->setMinimumFontSize(17);
  chatMenu_message->setDelegate(std::static_pointer_cast<UITextFieldDelegate>(self));
  bottom->addSubview(chatMenu_message);

  // The table ends where the lower plate (the field and SEND) begins, so the newest bubble,
  // scrolled to the table's foot, stands clear of it.
  chatMenu_chatTable = UITableView::create(CGRectMake(12, 38, 297, kLowerPlateTop - 38), UITableViewStylePlain);
  chatMenu_chatTable->setBackgroundColor(UIColor::clearColor());
  chatMenu_chatTable->setSeparatorStyle(UITableViewCellSeparatorStyleNone);
  chatMenu_chatTable->setRowHeight(44);
  chatMenu_chatTable->setSectionHeaderHeight(2);
  chatMenu_chatTable->setSectionFooterHeight(2);
  // One object is both data source and delegate. It is kept in a member because sending and
  // scrolling call it directly.
  chatMenu_datasource = std::make_shared<MPChatTableDelegate>();
  chatMenu_chatTable->setDataSource(chatMenu_datasource);
  chatMenu_chatTable->setDelegate(chatMenu_datasource);
  window->addSubview(chatMenu_chatTable);
}

void MPChatController::viewDidLoad() {
  UIViewController::viewDidLoad();
  chatMenu_chatTable->reloadData();
  // Comes after the reload because the data source scrolls only when the table's row count equals
  // that of the chat list, and does nothing for an empty chat.
  chatMenu_datasource->scrollToLastRowIn(*chatMenu_chatTable);
}

void MPChatController::openDialog() {
  // The host is looked up at each opening, since the root controller changes with the screen.
  // Without a window or a root view nothing opens.
  const auto window = UIApplication::sharedApplication()->keyWindow();
  const auto root = window ? window->rootViewController() : nullptr;
  hostView = root ? root->view() : nullptr;
  if (!hostView) return;
  animator->setHostView(hostView);
  animator->openDialog();
}

void MPChatController::closeDialog() {
  // The field took the keys when the window opened; closed, it gives them back to the game,
  // or Return and Escape would go on reaching a field no longer shown for the rest of the visit.
  closing = true;
  // `closing` has to be set by now: giving up the keys ends the editing, and
  // `textFieldDidEndEditing` would otherwise schedule the field to take them back.
  if (chatMenu_message) chatMenu_message->resignFirstResponder();
  if (animator) animator->closeDialog();
}

void MPChatController::textFieldDidEndEditing(UITextField*) {
  if (closing) return;
  const WeakRef<MPChatController> weak = std::static_pointer_cast<MPChatController>(shared_from_this());
  // The block holds the controller weakly, so a pending refocus does not keep it alive, and it
  // tests `closing` again because the window may be closed during the delay.
  NSRunLoop::mainRunLoop().scheduleAt(Clock::current().now() + kRefocusSeconds, [weak] {
    const auto self = weak.lock();
    if (self && !self->closing && self->chatMenu_message) self->chatMenu_message->becomeFirstResponder();
  });
}

void MPChatController::dialogDidOpen() { chatMenu_message->becomeFirstResponder(); }

bool MPChatController::textField_shouldChangeCharactersInRange_replacementString(UITextField* field,
                                                                                 std::size_t location,
                                                                                 std::size_t length,
                                                                                 const std::string& text) {
  const std::string& current = field ? field->text() : std::string();
  // Location and length index bytes, while the limit counts characters. Both are held within the
  // text, since substr throws for a start past the end. With 98 characters in the field and 3 of
  // them selected, inserting 5 gives 98 - 3 + 5 = 100 and is allowed; inserting 6 gives 101 and
  // brings the alert.
  const std::size_t at = std::min(location, current.size());
  const std::size_t replaced = ChatLog::length(current.substr(at, std::min(length, current.size() - at)));
  const std::size_t after = ChatLog::length(current) - replaced + ChatLog::length(text);
  if (after <= kMaxLength) return true;
  showAlert("%@", getTranslation("alert_chat_string_too_long"));
  return false;
}

bool MPChatController::textFieldShouldReturn(UITextField*) {
  doCHAT_sendMessage();
  return true;
}

void MPChatController::doCHAT_sendMessage() {
  const std::string text = chatMenu_message->text();
  if (text.empty()) return;
  // Counted in characters, so a lone "é" is too short despite its two bytes. An empty field is
  // passed over without an alert.
  if (ChatLog::length(text) == 1) {
    showAlert("%@", getTranslation("alert_chat_string_too_short"));
    return;
  }
  chatLights->start();
  chatMenu_datasource->addMessage(text);
  chatMenu_message->setText("");
  // Needed before the scroll below: after a seventh message a table still counting six rows would
  // not match the list and would stay where it was.
  chatMenu_chatTable->reloadData();
  SoundFacade::sharedEngine()->playEffect("morse.caf");
  chatMenu_datasource->scrollToLastRowIn(*chatMenu_chatTable);
}
