#pragma once
// The chat window: a 320 by 480 window over a dimmed game screen (at 560, 165 in the design
// space), with the match's messages as bubbles, a one-line field (focused at once) and a send
// button. Messages go into the game, which carries them to the opponent with the next turn.
#include <string>

#include "UITextField.h"
#include "UIViewController.h"
#include "common/AnimatorDelegate.h"

class Animator_PanelDims;
class MPChatTableDelegate;
class UIButton;
class UIImageView;
class UITableView;
class titleLightsChat;

class MPChatController : public UIViewController, public AnimatorDelegate, public UITextFieldDelegate {
 public:
  static constexpr std::size_t kMaxLength = 100;
  static constexpr CGRect kWindowFrame = {{560, 165}, {320, 480}};

  static Ref<MPChatController> chatController();
  std::string className() const override { return "MPChatController"; }

  void loadView() override;
  void viewDidLoad() override;
  void openDialog();
  void closeDialog();
  void dialogDidOpen() override;
  void dialogDidClose() override {}

  // The typing limit: the length after the edit, in characters, must stay below 101.
  bool textField_shouldChangeCharactersInRange_replacementString(UITextField* field, std::size_t location,
                                                                 std::size_t length, const std::string& text) override;
  bool textFieldShouldReturn(UITextField* field) override;
  // While the window is open the field keeps the keys: 0.2 s after it lost them (a click
  // elsewhere in the window) it takes them back.
  void textFieldDidEndEditing(UITextField* field) override;
  void doCHAT_sendMessage();
  void doCHAT_closeWindow() { closeDialog(); }

  Ref<UITextField> chatMenu_message;
  Ref<UITableView> chatMenu_chatTable;
  std::shared_ptr<MPChatTableDelegate> chatMenu_datasource;
  Ref<UIImageView> chatLight1, chatLight2, chatLight3, chatLight4;
  Ref<titleLightsChat> chatLights;
  Ref<Animator_PanelDims> animator;
  Ref<UIView> hostView;
  bool closing = false;
};
