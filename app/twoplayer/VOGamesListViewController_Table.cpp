// The games list's table: four sections made by the sort rule, a header for each section that
// has matches, and one cell per match coloured by its section.
#include <algorithm>

#include "GKLocalPlayer.h"
#include "NSDate.h"
#include "NSString.h"
#include "UIActivityIndicatorView.h"
#include "UIColor.h"
#include "UIFont.h"
#include "UIImageView.h"
#include "UILabel.h"
#include "gamecenter/GameCenterManager.h"
#include "gamecenter/MatchGroups.h"
#include "common/NSDateSSToolkitAdditions.h"
#include "common/UIImageMac.h"
#include "common/ViewUtils.h"
#include "sound/SoundFacade.h"
#include "twoplayer/VOGamesListCell.h"
#include "twoplayer/VOGamesListViewController.h"

namespace {

constexpr CGFloat kHeaderHeight = 40;
constexpr const char* kHeaderImage = "shared-og-2p-launchscreen-table-header-bg.png";
constexpr const char* kAutoMatchName = "AUTO-MATCH PLAYER";
// configureCell gives this colour to every row's avatar, open seats included.
constexpr int kRed = 1;

// The look of one section and the parts of a cell it uses. configureCell sets all the cell fields
// every time, because a reused cell may last have served another section.
struct SectionLook {
  const char* title;
  CGColor titleColor;
  CGColor cell, mainText, secondaryText;
  bool lastPlayed, wonOrLost, lightsUp, nudge;
};

constexpr CGColor kWhite = {1, 1, 1, 1};
constexpr CGColor kHeaderText = {0.23, 0.17, 0.13, 1};

// Indexed directly by section number, so the entries must stand in the order of kRequests,
// kYourTurn, kTheirTurn and kPastGames. The past games' cell colour has zero alpha, so those rows
// get no fill of their own.
constexpr SectionLook kLooks[VOGamesListViewController::kSectionCount] = {
    {"REQUESTS:", kHeaderText, {0.89, 0.72, 0.04, 1}, {0.2314, 0.1686, 0.1294, 1}, {0.498, 0.3921, 0.1059, 1},
     true, false, true, false},
    {"YOUR TURN:", kHeaderText, {0.5215, 0.0902, 0.098, 1}, kWhite, {0.83137, 0.78431, 0.78431, 1},
     true, false, true, false},
    {"THEIR TURN:", kHeaderText, {0.58039, 0.46666, 0.46274, 1}, kWhite, {0.6353, 0.7686, 0.6314, 1},
     true, false, true, true},
    {"PAST GAMES:", {0.2314, 0.1686, 0.1294, 1}, {0, 0, 0, 0}, {0.39, 0.39, 0.39, 1}, {0.57, 0.56, 0.54, 1},
     false, true, false, false},
};

Ref<UIColor> color(const CGColor& c) { return UIColor::colorWithCGColor(c); }

}  // namespace

// Hands out the member list itself, not a copy: its contents change with the next sortSections, so
// a reference to one of its elements must not be kept across that call. An unknown section gets a
// shared empty list, which the table methods below read as no rows and a header of height 0.
const std::vector<Ref<GKTurnBasedMatch>>& VOGamesListViewController::matchesInSection(int section) const {
  static const std::vector<Ref<GKTurnBasedMatch>> none;
  switch (section) {
    case kRequests: return invitedMatches;
    case kYourTurn: return yourTurnMatches;
    case kTheirTurn: return theirTurnMatches;
    case kPastGames: return pastMatches;
    default: return none;
  }
}

// Rebuilds all four lists from matches, replacing what the table methods read. The sorts are
// stable, so matches that compare as equal stay in the order sortMatches gave them.
void VOGamesListViewController::sortSections() {
  const std::string local = GKLocalPlayer::localPlayer()->playerID();
  MatchGroups groups = MatchGroups::sortMatches(matches, local);
  const auto oldestFirst = [&](const Ref<GKTurnBasedMatch>& a, const Ref<GKTurnBasedMatch>& b) {
    return MatchGroups::matchesDateSort(*a, *b, local);
  };
  const auto newestFirst = [&](const Ref<GKTurnBasedMatch>& a, const Ref<GKTurnBasedMatch>& b) {
    return MatchGroups::matchesDateSortYoungToOld(*a, *b, local);
  };
  // The two lists that wait for the local player put the oldest match first, so the one left
  // longest leads; the other two start with the newest.
  std::stable_sort(groups.invited.begin(), groups.invited.end(), oldestFirst);
  std::stable_sort(groups.yourTurn.begin(), groups.yourTurn.end(), oldestFirst);
  std::stable_sort(groups.theirTurn.begin(), groups.theirTurn.end(), newestFirst);
  std::stable_sort(groups.past.begin(), groups.past.end(), newestFirst);
  invitedMatches = std::move(groups.invited);
  yourTurnMatches = std::move(groups.yourTurn);
  theirTurnMatches = std::move(groups.theirTurn);
  pastMatches = std::move(groups.past);
}

int VOGamesListViewController::tableView_numberOfRowsInSection(UITableView*, int section) {
  return static_cast<int>(matchesInSection(section).size());
}

CGFloat VOGamesListViewController::tableView_heightForRowAtIndexPath(UITableView*, NSIndexPath) {
  return VOGamesListCell::kHeight;
}

// Every header is kHeaderHeight high: no need to build one to measure it.
CGFloat VOGamesListViewController::tableView_heightForHeaderInSection(UITableView*, int section) {
  return matchesInSection(section).empty() ? 0 : kHeaderHeight;
}

Ref<UIView> VOGamesListViewController::tableView_viewForHeaderInSection(UITableView* table, int section) {
  if (section < 0 || section >= kSectionCount) return nullptr;
  // The origin has to stay at 0, 0. The same frame places the header and then the title inside it,
  // so an offset would move the title twice. Without a table the width falls back to that of a
  // cell.
  const CGRect frame = CGRectMake(0, 0, table ? table->bounds().size.width : VOGamesListCell::kWidth, kHeaderHeight);
  auto header = ViewUtils::newImageViewWithFrame_andImageName(frame, kHeaderImage);
  header->setBackgroundColor(UIColor::clearColor());
  auto title = UILabel::create(frame);
  title->setFont(UIFont::fontWithName_size("Interstate-Bold", 18));
  title->setBackgroundColor(UIColor::clearColor());
  title->setTextColor(color(kLooks[section].titleColor));
  title->setTextAlignment(UITextAlignmentCenter);
  title->setText(kLooks[section].title);
  header->addSubview(title);
  return header;
}

Ref<UITableViewCell> VOGamesListViewController::tableView_cellForRowAtIndexPath(UITableView* table, NSIndexPath path) {
  // The cast gives null both when there is no cell to reuse and when the reused one is of another
  // class; either way a new cell is made.
  auto cell = std::dynamic_pointer_cast<VOGamesListCell>(table->dequeueReusableCellWithIdentifier(kCellIdentifier));
  if (!cell) cell = VOGamesListCell::create(kCellIdentifier);
  const auto& section = matchesInSection(path.section);
  // An unknown section has an empty list and fails this test, so configureCell can index kLooks
  // without a check of its own.
  if (path.row >= 0 && path.row < static_cast<int>(section.size()) && section[path.row])
    configureCell(*cell, path.section, section[path.row]);
  return cell;
}

// Needs a valid section number and a match that is not null. The cell may still hold another
// match's state, so nearly everything is set in both directions, on as well as off.
void VOGamesListViewController::configureCell(VOGamesListCell& cell, int section, const Ref<GKTurnBasedMatch>& entry) {
  const GKTurnBasedMatch& match = *entry;
  const SectionLook& look = kLooks[section];
  const std::string local = GKLocalPlayer::localPlayer()->playerID();
  cell.setCellColor(color(look.cell));
  cell.setMainTextColor_secondaryColor(color(look.mainText), color(look.secondaryText));
  cell.setUseLastPlayedLabel(look.lastPlayed);
  cell.setUseWonOrLost(look.wonOrLost);
  cell.setShouldLightUp(look.lightsUp);
  cell.setShowNudgeButton(look.nudge);

  Ref<GKTurnBasedParticipant> opponent, mine;
  // Sorts the seats by player ID. An open seat with an empty ID counts as the opponent, and with
  // several other seats the last one wins.
  for (const auto& p : match.participants()) (p->playerID() == local ? mine : opponent) = p;
  if (section == kPastGames) {
    cell.removeMatchFromNudges(match.matchID());
    // With no local seat the cell keeps the mark it had.
    if (mine) cell.setYouWon(mine->matchOutcome() == GKTurnBasedParticipant::GKTurnBasedMatchOutcomeWon);
  }

  // An opponent who is missing from gkplayers, or has no alias there, is shown just like an open
  // seat: the auto-match name and an avatar without a letter.
  const auto player = opponent ? gkplayers.find(opponent->playerID()) : gkplayers.end();
  const std::string alias = player != gkplayers.end() && player->second ? player->second->alias() : std::string();
  const std::string name = NSString::uppercaseString(alias);
  cell.nameLabel->setText(alias.empty() ? kAutoMatchName : name);
  cell.setAvatarColor_letter(kRed, alias.empty() ? Value() : Value(name));

  const NSDate last = MatchGroups::lastTurnDateForMatch(match, local);
  cell.lastPlayedLabel->setText(
      NSString::uppercaseString("LAST MOVE: " + NSDateSSToolkitAdditions::timeInWords(last) + " AGO"));

  const auto gc = GameCenterManager::instance();
  const bool unsent = gc && gc->hasUnsentTurnForMatch(entry);
  // The stop is needed as well as the start: a reused cell may still be spinning for its former
  // match or from a tap in tableView_didSelectRowAtIndexPath.
  if (unsent) cell.spinner->startAnimating();
  else cell.spinner->stopAnimating();
  cell.spinner->setHidden(!unsent);

  cell.setMatchID(match.matchID());
  // The interval to a past date is negative, so the minus sign gives the seconds since the last
  // move: -3600 becomes 3600, one hour. This can only take the button away, so it must follow the
  // section's setting above.
  if (-last.timeIntervalSinceNow() < kNudgeAfterSeconds) cell.setShowNudgeButton(false);
}

void VOGamesListViewController::tableView_didSelectRowAtIndexPath(UITableView* table, NSIndexPath path) {
  // Past games cannot be opened, and once a match is being entered further taps are ignored, so
  // two games are not started at once.
  if (enteringGame || path.section == kPastGames) return;
  const auto& section = matchesInSection(path.section);
  if (path.row < 0 || path.row >= static_cast<int>(section.size())) return;
  SoundFacade::sharedEngine()->playEffect("restartButtonDown.caf");
  // The table may have no cell for this row, for instance when it is scrolled out of view; the
  // game is entered all the same, just without the spinner.
  if (const auto cell = std::dynamic_pointer_cast<VOGamesListCell>(table->cellForRowAtIndexPath(path))) {
    cell->spinner->setHidden(false);
    cell->spinner->startAnimating();
  }
  enteringGame = true;
  if (const auto gc = GameCenterManager::instance()) gc->turnBasedMatchmakerViewController_didFindMatch(nullptr, section[path.row]);
}
