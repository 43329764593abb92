/*
 * Carries out the dialogs' requests by handing them on to the shared social and Game Center
 * managers or, for the feedback form, to the application's URL opener; it keeps no state of its
 * own.
 */
#include "startup/GameDialogServices.h"

#include "GKFriendRequestComposeViewController.h"
#include "HostList.h"
#include "UIApplication.h"
#include "gamecenter/GameCenterManager.h"
#include "gamecenter/GameKitHelper.h"
#include "social/fbManager.h"
#include "social/twitManager.h"

void GameDialogServices::tweet(const std::string& text) { twitManager::instance()->tweet(text); }

void GameDialogServices::publishFeed(const std::string& text) { fbManager::instance()->publishFeed_withString(true, text); }

void GameDialogServices::showAchievements() { GameKitHelper::sharedGameKitHelper()->showAchievements(); }

void GameDialogServices::showLeaderboard() { GameKitHelper::sharedGameKitHelper()->showLeaderboard(); }

void GameDialogServices::presentFriendRequest(const std::string& playerId) {
  const auto composer = GKFriendRequestComposeViewController::create();
  // The Game Center manager lives as long as the game and dismisses the composer when it is done.
  composer->composeViewDelegate = GameCenterManager::instance().get();
  // The recipient and the delegate are both set before the composer is handed over to be
  // presented.
  composer->addRecipientsWithPlayerIDs({playerId});
  GameKitHelper::sharedGameKitHelper()->presentViewController(composer);
}

void GameDialogServices::openFeedbackForm() {
  const std::string url = HostList::shared().url("studioSite", "http", "/WordVorlix/survey.html");
  // When the host list gives an empty address, the request ends here and nothing is opened.
  if (!url.empty()) UIApplication::sharedApplication()->openURL(url);
}
