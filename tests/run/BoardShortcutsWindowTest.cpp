// The desktop's shortcuts pressed by a new player on every screen on the way to the board (the
// main menu, the start panel, a level panel, the board itself): the game keeps running, and it
// saves when told to quit. On the board the Leaderboard and Achievements buttons open Game
// Center's panels in the window. Screenshots are kept in the build's review folder.
#include "NormalGame.h"

namespace {
using namespace normalgame;

class BoardShortcutsWindow : public NormalGameFixture {
 protected:
  // Game Center is reachable: its panels open.
  BoardShortcutsWindow() { environment_.push_back({"VORLIX_OFFLINE", ""}); }

  // Every shortcut once, the ones that answer a dialog last, each once the game has answered
  // for the one before (a view tree asked after a key comes after the key). On the start panel
  // MENU takes its way back to the main menu, which the start-choice case plays: there `ways` is
  // false and it is left out (Return and Escape do nothing there).
  void pressEveryShortcut(const char* where, bool ways = true) {
    const struct {
      const char* keysym;
      bool command;
      bool way;
    } keys[] = {{"z", true, false},     {"o", true, true},      {"Left", false, false}, {"Right", false, false},
                {"Up", false, false},   {"Down", false, false}, {"a", false, false},    {"q", false, false},
                {"Tab", false, false},  {"t", true, false},     {"Escape", false, false}, {"Return", false, false}};
    for (const auto& k : keys) {
      if (k.way && !ways) continue;
      input_->key(k.keysym, k.command);
      tree();
    }
    stillShot("");
    EXPECT_TRUE(game_->running()) << "the game survived the shortcuts on " << where;
  }
  // Clicks a button of the command column and waits for the Game Center panel with the heading.
  bool opensPanel(double y, const std::string& heading, const std::string& shotName) {
    input_->click(1168 + 49, y + 30);
    if (waitForText(heading) == std::string::npos) return failed("the Game Center panel opened");
    stillShot(shotName);
    ViewTree t;
    const std::size_t done = waitForText("Done", &t);
    if (done == std::string::npos) return failed("the panel has its Done button");
    // The panel stands in the window itself, framed in the screen's points rather than on the
    // design surface: its middle is taken back to the surface for the click.
    const auto& button = t.views[done];
    const auto origin = input_->toScreen(0, 0), end = input_->toScreen(1440, 810);
    input_->click((button.x + button.width / 2 - origin.x) * 1440 / (end.x - origin.x),
                  (button.y + button.height / 2 - origin.y) * 810 / (end.y - origin.y));
    return waitUntil([&] { return !showsText(tree(), heading); }) || failed("the panel closed");
  }
};

TEST_F(BoardShortcutsWindow, ShortcutsEverywhereLeaveTheGameRunningTheGameCenterButtonsOpenTheirPanels) {
  ASSERT_TRUE(game_->started());
  ASSERT_TRUE(input_->ok());
  shotPrefix_ = "run-shortcuts-";
  ASSERT_TRUE(waitUntil([&] { return tree().views.size() > 50; })) << "the main menu showed";
  stillShot("");  // the menu's panels have slid in
  pressEveryShortcut("the main menu");

  input_->click(475, 263);
  ViewTree t;
  ASSERT_TRUE(waitUntil([&] { t = tree(); return t.withImage("button new game.png") < t.views.size(); }))
      << "the start panel opened";
  stillShot("");
  pressEveryShortcut("the start panel", false);
  t = tree();
  ASSERT_LT(t.withImage("button new game.png"), t.views.size()) << "the start panel stays";
  shot("start-panel");
  clickView(t.views[t.withImage("button new game.png")]);

  ASSERT_NE(waitForText("LEVEL 1"), std::string::npos) << "the level panel opened";
  stillShot("");
  pressEveryShortcut("the level panel");
  ASSERT_TRUE(answerDialogs());

  ASSERT_TRUE(waitUntil([&] { return boardFull(tree()); })) << "a tile in every cell";
  pressEveryShortcut("the board");
  ASSERT_TRUE(answerDialogs());

  EXPECT_TRUE(opensPanel(40, "Leaderboards", "leaderboard"));
  EXPECT_TRUE(opensPanel(110, "Achievements", "achievements"));

  EXPECT_TRUE(game_->stop()) << "the game saves and quits on SIGTERM";
  const Value saved = storedDefaults(container_);
  EXPECT_FALSE(saved["savedGames"].isNull()) << "the game in progress was saved";
}

// The start choices as a returning player meets them, the last level stored on disk: Return,
// Escape and MENU on the start panel (which ignores Return and Escape) and on the level choice,
// with nothing saved and over a saved game. Each row goes on from where the one before ended,
// and ends where a player has a way on: the main menu, the start panel or the level choice
// answering again, or a board with its tiles that opens the game menu.
TEST_F(BoardShortcutsWindow, TheStartChoicesAnswerTheirKeysWithAWayOn) {
  ASSERT_TRUE(game_->started());
  ASSERT_TRUE(input_->ok());
  shotPrefix_ = "run-start-choices-";
  ASSERT_TRUE(waitUntil([&] { return tree().views.size() > 50; })) << "the main menu showed";
  ASSERT_TRUE(game_->stop());
  // The seventh level played: NEW GAME offers the last level or the beginning.
  editDefaults([](Dictionary& d) { d["lastLevelPlayed"] = Value(6); });
  launch();

  enum class Step { onePlayer, newGame, continueGame, menu, ret, esc, panels, quit };
  enum class Where { mainMenu, startPanel, levelChoice, board };
  const struct {
    const char* what;
    std::vector<Step> steps;
    Where where;
    bool saved;  // a game in progress: the start panel offers CONTINUE
  } rows[] = {
      {"escape-start", {Step::onePlayer, Step::esc}, Where::startPanel, false},
      {"return-start", {Step::ret}, Where::startPanel, false},
      {"menu-start", {Step::menu}, Where::mainMenu, false},
      {"new-game-start", {Step::onePlayer, Step::newGame}, Where::levelChoice, false},
      {"escape-choice", {Step::esc}, Where::startPanel, false},
      {"escape-start-again", {Step::esc}, Where::startPanel, false},
      {"return-choice", {Step::newGame, Step::ret, Step::panels}, Where::board, true},
      {"quit", {Step::quit}, Where::mainMenu, true},
      {"escape-choice-saved", {Step::onePlayer, Step::newGame, Step::esc}, Where::startPanel, true},
      {"return-start-saved", {Step::ret}, Where::startPanel, true},
      {"continue-saved", {Step::continueGame}, Where::board, true},
  };
  const auto showing = [](const ViewTree& t, const char* image) {
    return t.withImage(image) < t.views.size() && t.shown(t.withImage(image));
  };
  const auto at = [&](Where where, bool saved) {
    const ViewTree t = tree();
    switch (where) {
      case Where::mainMenu: return showing(t, "shared-og-uni-btn-red-1player.png");
      case Where::startPanel:
        return showing(t, "button new game.png") && showing(t, "button continue game.png") == saved &&
               !showing(t, "ui-btn-play-from-last-level.png");
      case Where::levelChoice: return showing(t, "ui-btn-play-from-last-level.png");
      case Where::board: return boardFull(t) && !dialogOpen(t);
    }
    return false;
  };
  for (const auto& row : rows) {
    SCOPED_TRACE(row.what);
    for (const Step step : row.steps) switch (step) {
        case Step::onePlayer:
          ASSERT_TRUE(waitUntil([&] { return at(Where::mainMenu, false); })) << "the main menu shows";
          stillShot("");  // its panels have slid in
          input_->click(475, 263);
          ASSERT_TRUE(waitUntil([&] { return at(Where::startPanel, row.saved); })) << "the start panel opened";
          break;
        case Step::newGame: ASSERT_TRUE(clickImage("button new game.png", "NEW GAME shows")); break;
        case Step::continueGame: ASSERT_TRUE(clickImage("button continue game.png", "CONTINUE shows")); break;
        case Step::menu:
          stillShot("");
          input_->click(1174 + 37, 660 + 37);
          break;
        case Step::ret: input_->key("Return"); break;
        case Step::esc: input_->key("Escape"); break;
        case Step::panels:
          ASSERT_TRUE(waitUntil([&] { return dialogOpen(tree()); })) << "the level panel opened";
          ASSERT_TRUE(answerDialogs());
          break;
        case Step::quit:
          input_->key("o", true);
          ASSERT_TRUE(clickImage("wv-ui-ipad-vert-in-game-menu-btn-quit.png", "the game menu's QUIT shows"));
          break;
      }
    ASSERT_TRUE(waitUntil([&] { return at(row.where, row.saved); })) << "a way on";
    stillShot(row.what);
    if (row.where != Where::board) continue;
    // The board takes commands: MENU opens the game menu, and Escape closes it again.
    input_->key("o", true);
    ASSERT_TRUE(waitUntil([&] { return showing(tree(), "wv-ui-ipad-vert-in-game-menu-btn-quit.png"); }))
        << "the game menu opened";
    input_->key("Escape");
    ASSERT_TRUE(waitUntil([&] { return at(Where::board, true); })) << "back on the board";
  }
}

}  // namespace
