#pragma once
// The sign-in panel: asks once for the alias this profile plays under. Sign In (or Return in
// the field, which has the keys as soon as the panel shows) hands the typed alias on, or, for
// an alias GKAlias refuses, says why under the field and waits for another; Cancel hands on an
// empty one. A notice, when given, stands above the field (what became of the player's earlier
// identity, or of the alias kept), and the panel grows to hold it.
#include <functional>
#include <string>

#include "GKPanelController.h"
#include "UILabel.h"
#include "UITextField.h"

class GKSignInViewController : public GKPanelController {
 public:
  using Answer = std::function<void(const std::string& alias)>;
  // Shows the panel through the dialog controller; false when there is no window to show it in.
  // `refused`, when given, is why the alias typed before was refused (the store found it taken):
  // the panel opens saying so. `notice` opens above the field; `alias` is the field's text.
  static bool present(Answer answer, const std::string& refused = {}, const std::string& notice = {},
                      const std::string& alias = {});
  static Ref<GKSignInViewController> create(Answer answer, const std::string& refused = {},
                                            const std::string& notice = {}, const std::string& alias = {});

  std::string className() const override { return "GKSignInViewController"; }
  void loadView() override;

  const Ref<UITextField>& aliasField() const { return aliasField_; }
  // Why the last alias typed was refused (GKAlias); empty until one is.
  const Ref<UILabel>& refusalLabel() const { return refusalLabel_; }
  // The notice above the field; null when the panel opened without one.
  const Ref<UILabel>& noticeLabel() const { return noticeLabel_; }
  void signIn();
  void cancel();
  void cancelPanel() override { cancel(); }
  void confirmPanel() override { signIn(); }

 private:
  void answer(const std::string& alias);
  void showRefusal(const std::string& why);

  Answer answer_;
  std::string refused_;
  std::string notice_;
  std::string alias_;
  Ref<UITextField> aliasField_;
  Ref<UILabel> noticeLabel_;
  Ref<UILabel> refusalLabel_;
};
