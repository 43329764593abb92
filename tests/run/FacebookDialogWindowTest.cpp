// The social network's login page as it shows in the real program under a private X server:
// the main menu's share button, the share overlay's Facebook button (shown by the developer
// hook: this desktop hides every Facebook button a player could reach), the Facebook pane's
// login button, and the page served by a loopback server over TLS framed in the game's window.
// The page's Cancel closes it through the server's redirect, and so does the title bar's close
// button; the player stays logged out. Screenshots go to the review folder.
#include <set>
#include <string>

#include "../social/SocialFixture.h"
#include "GameWindowFlow.h"
#include "ViewTree.h"

namespace {
using namespace runflow;
using xsupport::ViewTree;
using xsupport::waitUntil;

constexpr Point kShare{795, 665};
constexpr const char* kShareFacebook = "shared-og-uni-share-popup-btn-facebook.png";

// The login page the game asks for, its parameters in the order the game writes them.
constexpr const char* kLoginQuery =
    "client_id=100000000000001&display=touch&redirect_uri=fbconnect%3A%2F%2Fsuccess"
    "&scope=read_stream%2Cpublish_stream%2Coffline_access&sdk=2&type=user_agent";
constexpr const char* kLoginTitle = "Log In | V.O.R.L.I.X. on Facebook";
constexpr const char* kLoginText = "Log in to use your Facebook account with V.O.R.L.I.X.";
// Its "Cancel" leads to the page's own address, as the network's own page sends its form back
// there: the dialog loads it in place, and the server answers with the cancel redirect.
std::string loginPage(const std::string& host) {
  std::string query = kLoginQuery;
  for (std::size_t at = 0; (at = query.find('&', at)) != std::string::npos; at += 5) query.replace(at, 1, "&amp;");
  return std::string("<html><head><title>") + kLoginTitle + "</title></head><body><h1>" + kLoginText +
         "</h1><p><a href=\"https://" + host + "/dialog/oauth?" + query + "\">Cancel</a></p></body></html>";
}

class FacebookDialogWindow : public GameWindowFlow {
 protected:
  ViewTree tree() const { return ViewTree::parse(game_->viewTree()); }
  // The index of the first shown view of the class at or after `from`; views.size() when none.
  static std::size_t shownOfClass(const ViewTree& t, const std::string& className, std::size_t from = 0) {
    for (std::size_t i = from; i < t.views.size(); ++i)
      if (t.views[i].className == className && t.shown(i)) return i;
    return t.views.size();
  }
  // Waits until the login page came over TLS: its title in the title bar, its text in the page,
  // the spinner gone and the bounce over, the dialog at its size on the surface. The tree that
  // shows it and the dialog's index there.
  bool waitForLoginPage(ViewTree& t, std::size_t& dialog) const {
    return waitUntil(
        [&] {
          t = tree();
          dialog = shownOfClass(t, "FBLoginDialog");
          return dialog < t.views.size() && t.views[dialog].width == 1420 &&
                 shownWithText(t, "UILabel", kLoginTitle, dialog) < t.views.size() &&
                 shownWithText(t, "UIWebView", kLoginText, dialog) < t.views.size() &&
                 shownOfClass(t, "UIActivityIndicatorView", dialog) == t.views.size();
        });
  }
  bool dialogGone(ViewTree& t) const {
    return waitUntil([&] { t = tree(); return t.ofClass("FBLoginDialog").empty(); });
  }
  // The first shown view of the class at or after `from` whose text holds `text`.
  static std::size_t shownWithText(const ViewTree& t, const std::string& className, const std::string& text,
                                   std::size_t from) {
    for (std::size_t i = shownOfClass(t, className, from); i < t.views.size(); i = shownOfClass(t, className, i + 1))
      if (t.views[i].text.find(text) != std::string::npos) return i;
    return t.views.size();
  }
  void clickMiddle(const ViewTree::View& v) { click({v.x + v.width / 2, v.y + v.height / 2}); }
  // Waits for the shown view showing `image` (or of class `className`) and clicks its middle;
  // a screenshot of the screen settled before the click when `name` is given.
  bool clickWhenShown(const std::string& className, const std::string& image = {}, const std::string& name = {}) {
    ViewTree t;
    std::size_t at = 0;
    const bool shown = waitUntil(
        [&] {
          t = tree();
          at = image.empty() ? shownOfClass(t, className) : t.withImage(image);
          return at < t.views.size() && t.shown(at);
        });
    if (!shown) return false;
    if (!name.empty()) {
      settled();
      shot(name);
    }
    clickMiddle(t.views[at]);
    return true;
  }
};

TEST_F(FacebookDialogWindow, TheLoginPageShowsInTheWindowAndItsCancelOrCloseButtonClosesIt) {
  social_test::SocialServer secure(true), plain(false);
  social_test::HostsFile hosts(&secure, plain);
  secure.reply("/dialog/oauth", 200, loginPage(secure.host()));
  VORLIX_REQUIRE_XVFB(startAtMenu({{"VORLIX_DEVELOPER", "1"}}));
  settled();

  click(kShare);
  ASSERT_TRUE(clickWhenShown("UIButton", kShareFacebook, "facebook-share-overlay"))
      << "the share overlay showed its Facebook button";
  ASSERT_TRUE(clickWhenShown("FBLoginButton", {}, "facebook-pane")) << "the Facebook pane showed its login button";

  ViewTree t;
  std::size_t dialog = 0;
  ASSERT_TRUE(waitForLoginPage(t, dialog)) << "the login page showed with its title";
  const Shot page = settled();
  shot("facebook-dialog-login");
  const ViewTree::View frame = t.views[dialog];
  const ViewTree::View web = t.views[shownOfClass(t, "UIWebView", dialog)];
  // Laid out on the surface, so the whole dialog and its close button are on the screen.
  EXPECT_EQ(frame.x, 10);
  EXPECT_EQ(frame.y, 10);
  EXPECT_EQ(frame.height, 790);
  const std::size_t close = t.withImage("FBDialog.bundle/images/close.png");
  ASSERT_LT(close, t.views.size());
  EXPECT_LE(t.views[close].x + t.views[close].width, 1430) << "the close button is on the screen";
  // The title bar's blue and the page's white, where the surface shows them.
  const Rgb bar = rgb(pixel(page, {700, web.y - 8}));
  EXPECT_NEAR(bar.r, 109, 12);
  EXPECT_NEAR(bar.g, 132, 12);
  EXPECT_NEAR(bar.b, 180, 12);
  EXPECT_EQ(pixel(page, {700, 600}), 0xffffffu) << "the page is white";
  // And it ends where the surface says: the page runs neither past the dialog's right edge nor
  // past its foot, as it did on the window's own pixels.
  EXPECT_NE(pixel(page, {1436, 600}), 0xffffffu) << "right of the dialog";
  EXPECT_NE(pixel(page, {700, 806}), 0xffffffu) << "below the dialog";
  const auto logins = secure.requests();
  ASSERT_EQ(logins.size(), 1u);
  EXPECT_EQ(logins[0].path, "/dialog/oauth");
  std::set<std::string> expected;
  for (std::string q = kLoginQuery;;) {
    const std::size_t amp = q.find('&');
    expected.insert(q.substr(0, amp));
    if (amp == std::string::npos) break;
    q.erase(0, amp + 1);
  }
  EXPECT_EQ(logins[0].query, expected);

  // Cancel, the second of the page's 16-point lines (18 points apart, 8 in from the edges):
  // the page again, whose answer now redirects to the cancel address, and the dialog closes.
  secure.reply("/dialog/oauth", 302, "", "fbconnect://cancel");
  click({web.x + 8 + 20, web.y + 8 + 18 * 1.5});
  ASSERT_TRUE(dialogGone(t)) << "the cancel redirect closed the dialog, which faded and left the screen";
  settled();
  shot("facebook-dialog-cancelled");
  const auto after = secure.requests();
  ASSERT_EQ(after.size(), 2u) << "the page was asked again and nothing else (no user id)";
  EXPECT_EQ(after[1].path, "/dialog/oauth");
  // Still logged out: the pane's button still offers the login.
  const std::size_t login = shownOfClass(t, "FBLoginButton");
  ASSERT_LT(login, t.views.size());
  EXPECT_EQ(t.views[login].image, "FBConnect.bundle/images/LoginNormal.png");

  // Again, closed this time by the title bar's close button, which the screen now shows.
  secure.reply("/dialog/oauth", 200, loginPage(secure.host()));
  clickMiddle(t.views[login]);
  ASSERT_TRUE(waitForLoginPage(t, dialog)) << "the login page showed a second time";
  settled();
  clickMiddle(t.views[t.withImage("FBDialog.bundle/images/close.png")]);
  ASSERT_TRUE(dialogGone(t)) << "the close button closed the dialog";
  EXPECT_EQ(secure.requests().size(), 3u) << "only the page itself was asked for";
  EXPECT_LT(shownOfClass(t, "FBLoginButton"), t.views.size()) << "the pane stays, its login offered";
  EXPECT_TRUE(game_->stop()) << "the game saves and quits";
}

}  // namespace
