#include "GKTurnBasedMatchmakerViewController.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "GKLocalPlayer.h"
#include "GKPanel.h"
#include "GKPeerText.h"
#include "GKPlayer.h"
#include "GKService.h"
#include "GKStore.h"
#include "UIColor.h"
#include "UIFont.h"
#include "UIStringDrawing.h"

namespace {
constexpr CGFloat kWidth = 560, kHeight = 460, kRowHeight = 44;
constexpr CGFloat kNoteSize = 14, kNoteGap = 6;

using RowFacts = GKTurnBasedMatchmakerViewController::RowFacts;

std::string stateText(const GKTurnBasedMatch& match, const std::string& me, const RowFacts& facts) {
  if (match.status() == GKTurnBasedMatch::GKTurnBasedMatchStatusEnded || facts.endedHere) return "Ended";
  for (const auto& p : match.participants())
    if (p->playerID() == me && p->matchOutcome() == GKTurnBasedParticipant::GKTurnBasedMatchOutcomeQuit) return "You quit";
  const auto current = match.currentParticipant();
  if (!current) return "Waiting";
  // The turn passed to a seat nobody has taken yet: the next player to ask for a match takes it.
  if (current->playerID().empty()) return GKTurnBasedMatchmakerViewController::kOpenSeatText;
  if (current->playerID() != me) return "Their turn";
  if (facts.turnWaiting) return GKTurnBasedMatchmakerViewController::kTurnWaitingText;
  return current->status() == GKTurnBasedParticipant::GKTurnBasedParticipantStatusInvited ? "Invited" : "Your turn";
}
}  // namespace

Ref<GKTurnBasedMatchmakerViewController> GKTurnBasedMatchmakerViewController::initWithMatchRequest(
    const Ref<GKMatchRequest>& request) {
  if (!request) return nullptr;
  auto screen = std::make_shared<GKTurnBasedMatchmakerViewController>();
  screen->request_ = request;
  screen->init();
  return screen;
}

std::string GKTurnBasedMatchmakerViewController::rowText(const GKTurnBasedMatch& match, const std::string& me,
                                                         const std::map<std::string, std::string>& aliases,
                                                         const RowFacts& facts) {
  std::string opponent = kNoOpponent;
  for (const auto& p : match.participants()) {
    if (p->playerID() == me || p->playerID().empty()) continue;
    const auto alias = aliases.find(p->playerID());
    opponent = "vs " + (alias != aliases.end() && !alias->second.empty() ? GKPeerText::isolated(alias->second)
                                                                         : std::string(kUnnamedRival));
  }
  if (facts.sameRivalNumber > 0) opponent += " #" + std::to_string(facts.sameRivalNumber);
  const std::string state = stateText(match, me, facts);
  std::string text = opponent + " - " + state;
  // A match's message is written for the other seat ("... Your move!", "You beat ..."): it
  // shows to the player whose turn it now is, and on an ended match to the one who did not
  // end it.
  const auto current = match.currentParticipant();
  const bool addressed = match.status() == GKTurnBasedMatch::GKTurnBasedMatchStatusEnded
                             ? match.lastWriter() != me
                             : current && current->playerID() == me && state != kTurnWaitingText && !facts.endedHere;
  if (addressed && !match.message().empty()) text += " - " + GKPeerText::isolated(match.message());
  return text;
}

std::string GKTurnBasedMatchmakerViewController::rowText(const GKTurnBasedMatch& match, const std::string& me,
                                                         const std::map<std::string, std::string>& aliases) {
  return rowText(match, me, aliases, RowFacts{});
}

void GKTurnBasedMatchmakerViewController::loadView() {
  auto panel = GKPanel::plate(CGSizeMake(kWidth, kHeight), "Two-Player Matches");
  list_ = UIView::create(CGRectMake(16, 50, kWidth - 32, kHeight - 120));
  list_->setBackgroundColor(UIColor::colorWithWhite_alpha(0, 0.25));
  list_->setClipsToBounds(true);
  panel->addSubview(list_);
  const auto self = std::static_pointer_cast<GKTurnBasedMatchmakerViewController>(shared_from_this());
  struct Action {
    const char* title;
    void (GKTurnBasedMatchmakerViewController::*action)();
  };
  static constexpr Action kActions[] = {
      {"New", &GKTurnBasedMatchmakerViewController::newMatch},
      {"Invite", &GKTurnBasedMatchmakerViewController::inviteFriend},
      {"Play", &GKTurnBasedMatchmakerViewController::play},
      {"Quit", &GKTurnBasedMatchmakerViewController::quit},
      {"Cancel", &GKTurnBasedMatchmakerViewController::cancel},
  };
  const CGFloat buttonWidth = (kWidth - 32 - 4 * 10) / 5;
  for (std::size_t i = 0; i < std::size(kActions); ++i) {
    auto b = GKPanel::button(kActions[i].title,
                             CGRectMake(16 + i * (buttonWidth + 10), kHeight - 56, buttonWidth, 40));
    b->addTarget_action_forControlEvents(self, kActions[i].action, UIControlEventTouchUpInside);
    panel->addSubview(b);
    if (kActions[i].action == &GKTurnBasedMatchmakerViewController::newMatch) newButton_ = b;
    if (kActions[i].action == &GKTurnBasedMatchmakerViewController::inviteFriend) inviteButton_ = b;
    if (kActions[i].action == &GKTurnBasedMatchmakerViewController::play) playButton_ = b;
    if (kActions[i].action == &GKTurnBasedMatchmakerViewController::quit) quitButton_ = b;
  }
  setView(panel);
  layoutRows();
}

void GKTurnBasedMatchmakerViewController::viewDidAppear(bool) {
  if (!showExistingMatches) return;
  const WeakRef<GKTurnBasedMatchmakerViewController> weak =
      std::static_pointer_cast<GKTurnBasedMatchmakerViewController>(shared_from_this());
  GKTurnBasedMatch::loadMatchListWithCompletionHandler(
      [weak](const std::vector<Ref<GKTurnBasedMatch>>& matches, const GKTurnBasedMatch::Unreadable& unreadable,
             const Ref<NSError>& error) {
        const auto self = weak.lock();
        if (!self) return;
        self->loadError_ = error ? error->localizedFailureReason() : std::string();
        self->loaded_ = true;
        self->unreadable_.clear();
        for (const auto& [id, why] : unreadable) self->unreadable_.push_back(why);
        self->setMatches(matches);
        std::vector<std::string> opponents;
        for (const auto& m : matches)
          for (const auto& p : m->participants())
            if (!p->playerID().empty()) opponents.push_back(p->playerID());
        GKPlayer::loadPlayersForIdentifiers_withCompletionHandler(
            opponents, [weak](const std::vector<Ref<GKPlayer>>& players, const Ref<NSError>&) {
              const auto again = weak.lock();
              if (!again) return;
              for (const auto& p : players) again->aliases_[p->playerID()] = p->alias();
              again->layoutRows();
            });
      });
}

void GKTurnBasedMatchmakerViewController::setMatches(std::vector<Ref<GKTurnBasedMatch>> matches) {
  matches_ = std::move(matches);
  facts_.clear();
  const std::string me = GKLocalPlayer::localPlayer()->playerID();
  const auto rivalOf = [&me](const GKTurnBasedMatch& m) {
    for (const auto& p : m.participants())
      if (p->playerID() != me && !p->playerID().empty()) return p->playerID();
    return std::string();
  };
  // The rows come oldest first: each opponent's matches are numbered in that order.
  std::map<std::string, int> rowsOfRival, seen;
  for (const auto& m : matches_) ++rowsOfRival[rivalOf(*m)];
  for (const auto& m : matches_) {
    RowFacts facts;
    if (turnBasedMatchmakerDelegate) {
      facts.turnWaiting = turnBasedMatchmakerDelegate->turnBasedMatchmakerViewController_hasTurnWaitingToBeSent(this, m);
      facts.endedHere = turnBasedMatchmakerDelegate->turnBasedMatchmakerViewController_hasEndedHere(this, m);
    }
    // The matches no opponent has joined yet are numbered alike.
    const std::string rival = rivalOf(*m);
    if (rowsOfRival[rival] > 1) facts.sameRivalNumber = ++seen[rival];
    facts_.push_back(facts);
  }
  selected_ = matches_.empty() ? -1 : 0;
  layoutRows();
}

std::string GKTurnBasedMatchmakerViewController::keptTurnText(
    const GKTurnBasedMatchmakerViewControllerDelegate::KeptTurn& turn) {
  const std::string rival = turn.openMatch             ? std::string(kNoOpponent)
                            : turn.rivalAlias.empty() ? "vs " + std::string(kUnnamedRival)
                                                      : "vs " + GKPeerText::isolated(turn.rivalAlias);
  return rival + " - " + kTurnWaitingText;
}

CGFloat GKTurnBasedMatchmakerViewController::addNote(const std::string& text, CGFloat y) {
  const CGFloat width = list_->bounds().size.width - 20;
  auto note = GKPanel::text(text, CGRectMake(10, y, width, kRowHeight - 2), kNoteSize);
  note->setNumberOfLines(0);
  note->setLineBreakMode(UILineBreakModeWordWrap);
  const CGFloat height = std::ceil(sizeWithFont_constrainedToSize(text, note->font(), {width, 4000}).height);
  note->setFrame(CGRectMake(10, y, width, std::max<CGFloat>(height, 28)));
  list_->addSubview(note);
  return y + note->frame().size.height + kNoteGap;
}

std::string GKTurnBasedMatchmakerViewController::unreadableText(const std::vector<std::string>& reasons) {
  if (reasons.empty()) return {};
  if (reasons.size() == 1) return "One of your matches cannot be read: " + reasons.front() + ".";
  return std::to_string(reasons.size()) + " of your matches cannot be read; the first: " + reasons.front() + ".";
}

void GKTurnBasedMatchmakerViewController::selectMatchAt(int row) {
  if (row < 0 || row >= static_cast<int>(matches_.size())) return;
  selected_ = row;
  layoutRows();
}

void GKTurnBasedMatchmakerViewController::rowTapped(UIControl* row) {
  if (row) selectMatchAt(row->tag());
}

bool GKTurnBasedMatchmakerViewController::selectedIsMyTurn() const {
  if (selected_ < 0) return false;
  return stateText(*matches_[selected_], GKLocalPlayer::localPlayer()->playerID(), facts_[selected_]) == "Your turn";
}

void GKTurnBasedMatchmakerViewController::layoutRows() {
  if (!list_) return;
  for (const auto& v : std::vector<Ref<UIView>>(list_->subviews())) v->removeFromSuperview();
  const std::string me = GKLocalPlayer::localPlayer()->playerID();
  const CGFloat width = list_->bounds().size.width;
  const auto self = std::static_pointer_cast<GKTurnBasedMatchmakerViewController>(shared_from_this());
  for (std::size_t i = 0; i < matches_.size(); ++i) {
    auto row = UIButton::create(CGRectMake(0, i * kRowHeight, width, kRowHeight - 2));
    row->setBackgroundColor(static_cast<int>(i) == selected_ ? UIColor::colorWithRed_green_blue_alpha(0.55, 0.38, 0.12, 0.9)
                                                             : UIColor::colorWithWhite_alpha(1, 0.06));
    row->setTag(static_cast<int>(i));
    row->addTarget_action_forControlEvents(self, &GKTurnBasedMatchmakerViewController::rowTapped,
                                           UIControlEventTouchUpInside);
    row->addSubview(GKPanel::text(rowText(*matches_[i], me, aliases_, facts_[i]),
                                  CGRectMake(10, 0, width - 20, kRowHeight - 2), 14));
    list_->addSubview(row);
  }
  // A store that cannot be read, or is still being read (a locked store keeps the one worker
  // waiting for seconds), is not an empty one: the player is told which it is, and is offered no
  // new match beside matches that may be waiting for him.
  const bool reading = showExistingMatches && !loaded_;
  // Matches that cannot be read are told under the ones that can, never hidden behind "none".
  if (const std::string damaged = unreadableText(unreadable_); !damaged.empty()) {
    addNote(damaged, matches_.size() * kRowHeight + 8);
  } else if (matches_.empty()) {
    CGFloat y = addNote(reading                ? "Reading your matches..."
                        : !loadError_.empty() ? "Your matches cannot be read: " + loadError_
                                              : "No matches yet: New finds an opponent.",
                        8);
    // The store cannot be read, but the turns the player played here are not lost: they are
    // listed under the reason, waiting with it.
    if (!loadError_.empty() && turnBasedMatchmakerDelegate)
      for (const auto& kept : turnBasedMatchmakerDelegate->turnBasedMatchmakerViewController_keptTurns(this))
        y = addNote(keptTurnText(kept), y);
  }
  const bool offersNew = !reading && loadError_.empty();
  if (newButton_) newButton_->setEnabled(offersNew);
  if (inviteButton_) inviteButton_->setEnabled(offersNew);
  if (playButton_) playButton_->setEnabled(selected_ >= 0);
  if (quitButton_) quitButton_->setEnabled(selectedIsMyTurn());
}

void GKTurnBasedMatchmakerViewController::findMatch(const Ref<GKMatchRequest>& request) {
  const WeakRef<GKTurnBasedMatchmakerViewController> weak =
      std::static_pointer_cast<GKTurnBasedMatchmakerViewController>(shared_from_this());
  GKTurnBasedMatch::findMatchForRequest_withCompletionHandler(
      request, [weak](const Ref<GKTurnBasedMatch>& match, const Ref<NSError>& error) {
        const auto self = weak.lock();
        if (!self || !self->turnBasedMatchmakerDelegate) return;
        if (error) self->turnBasedMatchmakerDelegate->turnBasedMatchmakerViewController_didFailWithError(self.get(), error);
        else self->turnBasedMatchmakerDelegate->turnBasedMatchmakerViewController_didFindMatch(self.get(), match);
      });
}

void GKTurnBasedMatchmakerViewController::newMatch() {
  auto quick = request_->copy();
  quick->playersToInvite.clear();
  findMatch(quick);
}

void GKTurnBasedMatchmakerViewController::inviteFriend() {
  auto invite = request_->copy();
  if (invite->playersToInvite.empty()) {
    const auto& friends = GKLocalPlayer::localPlayer()->friends();
    if (friends.empty()) {
      if (turnBasedMatchmakerDelegate)
        turnBasedMatchmakerDelegate->turnBasedMatchmakerViewController_didFailWithError(
            this, NSError::errorWithDomain_code_userInfo(
                      "GKErrorDomain", GKStore::kInvalidParameter,
                      Dictionary{{Value(NSLocalizedFailureReasonErrorKey), Value("You have no friends to invite yet.")}}));
      return;
    }
    invite->playersToInvite = {friends.front()};
  }
  findMatch(invite);
}

void GKTurnBasedMatchmakerViewController::play() {
  if (selected_ < 0 || !turnBasedMatchmakerDelegate) return;
  turnBasedMatchmakerDelegate->turnBasedMatchmakerViewController_didFindMatch(this, matches_[selected_]);
}

void GKTurnBasedMatchmakerViewController::quit() {
  if (!selectedIsMyTurn() || !turnBasedMatchmakerDelegate) return;
  turnBasedMatchmakerDelegate->turnBasedMatchmakerViewController_playerQuitForMatch(this, matches_[selected_]);
}

void GKTurnBasedMatchmakerViewController::cancel() {
  if (turnBasedMatchmakerDelegate) turnBasedMatchmakerDelegate->turnBasedMatchmakerViewControllerWasCancelled(this);
}
