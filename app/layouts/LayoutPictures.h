#pragma once
// Pictures that many layouts share.
namespace layouts {

inline constexpr const char* kCardPicture = "wv-ui-ipad-vert-tutorial-bg.png";
inline constexpr const char* kHeaderPicture = "wv-ui-ipad-vert-eol-header.png";
inline constexpr const char* kPanelPicture = "wv-dialog-bg.png";
inline constexpr const char* kCheckboxPicture = "checkbox_off.png";
inline constexpr const char* kCancelPicture = "wv-ui-ipad-vert-btn-cancel.png";
inline constexpr const char* kOkPicture = "wv-ui-ipad-vert-eol-btn-ok.png";
inline constexpr const char* kSmallOkPicture = "wv-ui-ipad-vert-btn-ok-sm.png";
inline constexpr const char* kActivatePicture = "button-ipad-activate.png";
inline constexpr const char* kShopPicture = "button-ipad-gw-shop.png";
inline constexpr const char* kDoNotShow = "Do not show again";
// The body of the generic popups before the content step writes the screen's own text.
// The placeholder of the two-player power-up popups and the sandbox confirmations.
inline constexpr const char* kSandboxPlaceholder = "YOU HAVE UNLIMITED APOCALYPSE SWAPS IN THE V.O.R.L.I.X. SANDBOX!";
inline constexpr const char* kPlaceholder = "QWXZJKVBPYGFMWUCLDRHSNIOATE";

}  // namespace layouts
