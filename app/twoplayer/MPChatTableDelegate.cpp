#include "twoplayer/MPChatTableDelegate.h"

#include <algorithm>

#include "GKPeerText.h"
#include "NSDate.h"
#include "UIFont.h"
#include "UIStringDrawing.h"
#include "model/gameManager.h"
#include "model/gameStateModel.h"
#include "model/playerManager.h"
#include "model/playerModel.h"
#include "common/BGLocalizedString.h"
#include "common/Localization.h"
#include "common/NSDateSSToolkitAdditions.h"
#include "twoplayer/ChatLog.h"
#include "twoplayer/iChatStyleMessageTableViewCell.h"

namespace {
// A row is measured at the width its bubble wraps the text to: measured wider, a text that
// takes one line fewer there would get a row shorter than its bubble, whose tail then ran
// into the next message.
constexpr CGFloat kMeasureWidth = iChatStyleMessageTableViewCell::textWidthLimit();
constexpr CGFloat kMinRow = 95;
constexpr CGFloat kRowPadding = 55;

// A record of the list, null for a row beyond it (a negative row wraps out of range too).
const Value& recordAt(const Value& messages, int row) { return messages.objectAtIndex(static_cast<std::size_t>(row)); }
}  // namespace

Value MPChatTableDelegate::chatMessages() {
  const auto game = gameManager::instance()->gameInProgress();
  return game ? game->gamesChatMessages : Value(Array{});
}

std::string MPChatTableDelegate::myPlayerID() {
  const auto me = playerManager::instance()->localPlayer();
  return me ? me->gameCenterPlayerID : std::string();
}

std::string MPChatTableDelegate::aliasForPlayerID(const std::string& playerID) {
  const auto player = playerManager::instance()->getPlayerWithID(playerID);
  return player ? player->gameCenterAlias : std::string();
}

std::string MPChatTableDelegate::shownText(const Value& record) {
  return GKPeerText::isolated(record["message_text"].string());
}

int MPChatTableDelegate::tableView_numberOfRowsInSection(UITableView*, int) {
  const Value messages = chatMessages();
  return messages.isArray() ? static_cast<int>(messages.count()) : 0;
}

CGFloat MPChatTableDelegate::tableView_heightForRowAtIndexPath(UITableView*, NSIndexPath indexPath) {
  // The list is held here: a record read from a temporary list would outlive it.
  const Value messages = chatMessages();
  const std::string text = shownText(recordAt(messages, indexPath.row));
  const CGSize size = sizeWithFont_constrainedToSize_lineBreakMode(text, iChatStyleMessageTableViewCell::messageFont(),
                                                                   CGSizeMake(kMeasureWidth, 10000), UILineBreakModeWordWrap);
  return std::max(kMinRow, size.height + kRowPadding);
}

Ref<UITableViewCell> MPChatTableDelegate::tableView_cellForRowAtIndexPath(UITableView*, NSIndexPath indexPath) {
  const Value messages = chatMessages();
  const Value& record = recordAt(messages, indexPath.row);
  auto cell = iChatStyleMessageTableViewCell::cellFromXibh();
  const std::string& sender = record["player_name"].string();
  const std::string text = shownText(record);
  const std::string when =
      record["time_sent"].isDate() ? NSDateSSToolkitAdditions::timeInWords(record["time_sent"].date()) : std::string();
  cell->showMessage(text, sender == myPlayerID(), aliasForPlayerID(sender), when + " " + BGLocalizedString("ago"));
  return cell;
}

void MPChatTableDelegate::scrollToLastRowIn(UITableView& table) {
  const int count = tableView_numberOfRowsInSection(&table, 0);
  if (count == 0 || table.numberOfRowsInSection(0) != count) return;
  table.scrollToRowAtIndexPath_atScrollPosition_animated(NSIndexPath::indexPathForRow_inSection(count - 1, 0),
                                                         UITableViewScrollPositionBottom, false);
}

bool MPChatTableDelegate::addMessage(const std::string& text) {
  const auto game = gameManager::instance()->gameInProgress();
  if (!game) return false;
  const auto me = playerManager::instance()->localPlayer();
  if (ChatLog::addMessage(*game, text, myPlayerID(), me ? me->vorlixProfilePlayerID : Value())) return true;
  showAlert("%@", getTranslation("alert_chat_string_too_chatty"));
  return false;
}
