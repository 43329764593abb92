/*
 * Drives the social views through their public calls and compares what they answer, pay and show.
 * The like view and the login button are checked directly, without the main loop. The friend
 * picture downloads from the plain server, so that test turns the loop until an answer has changed
 * the frame. Ending the gigawatt manager before and after each test keeps a like paid in one from
 * counting in the next.
 */
#include <gtest/gtest.h>

#include <cairo.h>

#include <string>
#include <vector>

#include "CGImage.h"
#include "FacebookGameFixture.h"
#include "economy/EconomyHost.h"
#include "economy/gigawattManager.h"
#include "social/FBLoginButton.h"
#include "social/FacebookFriendListCell.h"
#include "social/VOFBLikeView.h"

using social_test::runUntil;
using social_test::settle;

class SocialViews : public social_test::FacebookGameFixture {
 protected:
  void SetUp() override {
    FacebookGameFixture::SetUp();
    g_ResManager->tuning = PreferenceSet::builtIn(4);
    gigawattManager::end();
    EconomyHost::install(nullptr);
  }
  void TearDown() override {
    gigawattManager::end();
    FacebookGameFixture::TearDown();
  }
};

TEST_F(SocialViews, LikeViewPaysForATapOnItsButtonOnce) {
  auto like = VOFBLikeView::create(CGRectMake(0, 0, 200, 40));
  struct Case {
    CGPoint at;
    bool inside;
  };
  // The accepted area ends before x 68 and y 34: (67, 33) is its last corner, while one step right
  // or down is refused.
  for (const Case& c : {Case{{67, 33}, true}, Case{{0, 0}, true}, Case{{68, 10}, false}, Case{{10, 34}, false}})
    EXPECT_EQ(like->gestureRecognizerShouldBegin(c.at), c.inside) << c.at.x << "," << c.at.y;
  auto gw = gigawattManager::instance();
  const int before = gw->numWatts();
  like->handleTap(1);  // a tap still in progress
  EXPECT_EQ(gw->numWatts(), before);
  // State 3 is UIKit's ended state, the one that pays. The same call again leaves the balance
  // alone, so the payment is remembered beyond the gesture.
  like->handleTap(3);
  const int paid = gw->numWatts();
  EXPECT_GT(paid, before);
  like->handleTap(3);
  EXPECT_EQ(gw->numWatts(), paid);
}

TEST_F(SocialViews, LikeViewSendsTheDialogToTheLogin) {
  auto like = VOFBLikeView::create(CGRectMake(0, 0, 200, 40));
  const std::string web = "http://" + plain->namedHost();
  // True lets the view load the address itself; false means the address was turned away and the
  // login dialog opened in its place.
  EXPECT_TRUE(like->loadURLRequestOrPresentLogin(web + "/plugins/like.php?href=x"));
  EXPECT_FALSE(fbManager::instance()->facebook()->loginDialog());
  EXPECT_FALSE(like->loadURLRequestOrPresentLogin(web + "/dialog/plugin.optin?x=1"));
  ASSERT_TRUE(fbManager::instance()->facebook()->loginDialog());
  fbManager::instance()->facebook()->loginDialog()->dismiss(false);
  // Nine characters are just "localhost". The colon and port after it are left out, as the port
  // differs from run to run.
  EXPECT_NE(VOFBLikeView::likePage().find("/plugins/like.php?href=http%3A%2F%2F" + plain->namedHost().substr(0, 9)),
            std::string::npos);
  EXPECT_NE(VOFBLikeView::likePage().find("&amp;colorscheme=light&amp;font&amp;height=21\" scrolling=\"no\""),
            std::string::npos);
}

TEST_F(SocialViews, LoginButtonPicturesFollowItsFlag) {
  auto button = FBLoginButton::create(CGRectMake(0, 0, 100, 40));
  EXPECT_EQ(button->buttonImage(), "FBConnect.bundle/images/LoginNormal.png");
  EXPECT_EQ(button->buttonHighlightedImage(), "FBConnect.bundle/images/LoginPressed.png");
  button->setIsLoggedIn(true);
  EXPECT_EQ(button->buttonImage(), "FBConnect.bundle/images/LogoutNormal.png");
  EXPECT_EQ(button->buttonHighlightedImage(), "FBConnect.bundle/images/LogoutPressed.png");
}

TEST_F(SocialViews, FriendPictureTakesTheLatestDownloadsSize) {
  const auto png = [](int size) {
    return CGImage(cairo_image_surface_create(CAIRO_FORMAT_ARGB32, size, size)).pngData();
  };
  plain->reply("/old.png", 200, png(30));
  plain->reply("/new.png", 200, png(48));
  auto cell = FacebookFriendListCell::create("friend");
  auto picture = cell->asyncImageView();
  EXPECT_EQ(picture->frame(), CGRectMake(10, 5, 50, 50));
  picture->setImageURL("http://" + plain->host() + "/old.png");
  // Set before the loop turns, so both downloads are asked for before either answer is handled.
  picture->setImageURL("http://" + plain->host() + "/new.png");
  ASSERT_TRUE(runUntil([&] { return picture->frame().size.width != 50; }));
  // Gives a late answer for the old picture time to arrive. If it were applied, the frame would be
  // 30 wide instead of 48.
  settle();
  EXPECT_EQ(picture->frame(), CGRectMake(10, 5, 48, 48));

  cell->setNameLabelText("Ada Vorlix");
  // The name starts at 70 (10 + 50 + 10) although the loaded picture is only 48 wide. Its top is
  // cut to a whole number: a label 21 high gives 19.5, so 19.
  const CGRect name = cell->nameLabel()->frame();
  EXPECT_EQ(name.origin.x, 70);
  EXPECT_EQ(name.origin.y, static_cast<int>((60 - name.size.height) / 2));
  cell->prepareForReuse();
  EXPECT_FALSE(picture->imageURL());
  EXPECT_FALSE(picture->image());
}
