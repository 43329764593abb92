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
  // for the one before (a view tree asked after a key comes after the key).
  void pressEveryShortcut(const char* where) {
    const struct {
      const char* keysym;
      bool command;
    } keys[] = {{"z", true},    {"o", true},   {"Left", false}, {"Right", false}, {"Up", false}, {"Down", false},
                {"a", false},   {"q", false},  {"Tab", false},  {"t", true},      {"Escape", false}, {"Return", false}};
    for (const auto& k : keys) {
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
  pressEveryShortcut("the start panel");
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

}  // namespace
