// Draws the software centres' screenshots: the game's own screens, brought up by the game's own
// code in a window of the design size without a display, and written as PNG pictures.
//
//   vorlix_screenshot_tool BUNDLE FOLDER NAME...   -> FOLDER/NAME.png for each NAME
//
// The game runs as a first start would, in a throwaway profile (removed at the end) with its
// chance seeded and a manual clock, offline and silent, so every build draws the same pixels
// and nothing of the builder's own game, network or sound is touched. The screens come in a
// fixed order, each from where the one before left the game; each is checked to be in front
// before it is drawn, so a change in the game's flow stops the build instead of shipping a
// picture of the wrong screen.
#include <stdlib.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "Clock.h"
#include "GKLocalPlayer.h"
#include "NSBundle.h"
#include "NSPathUtilities.h"
#include "NSRunLoop.h"
#include "RandomSource.h"
#include "UIApplication.h"
#include "UIRenderer.h"
#include "UIViewAnimator.h"
#include "UIWindow.h"
#include "board/GameControllers.h"
#include "board/gameViewController.h"
#include "dialogs/dialog.h"
#include "dialogs/dialogManager.h"
#include "economy/gigawattManager.h"
#include "economy/powerPlantView.h"
#include "menu/MenuScreens.h"
#include "menu/mainMenuLayout.h"
#include "menu/mainMenuViewController.h"
#include "model/gameManager.h"
#include "model/gameStateModel.h"
#include "model/playerManager.h"
#include "model/playerModel.h"
#include "startup/vorlixAppDelegate.h"
#include "twoplayer/multiplayerGameController.h"

namespace {
namespace fs = std::filesystem;

// The game's design surface, 16:9, drawn at its own size.
constexpr int kWidth = 1440, kHeight = 810;
// Any fixed seed and time give the same pictures on every build; these give a board with a
// few special tiles on it.
constexpr std::uint64_t kSeed = 2026;
constexpr double kStartTime = 400000000;  // 2013-09-04
// Longer than any slide, count-up or falling of tiles the screens start with.
constexpr double kSettleSeconds = 3;
// The two-player match shown: the profile's signed-in player against a friend.
constexpr const char* kMatch = "M:1";
constexpr const char* kFriend = "G:bob";

struct Game {
  Ref<UIWindow> window;
  std::shared_ptr<vorlixAppDelegate> shell;
};

void settle() {
  NSRunLoop::mainRunLoop().advanceBy(kSettleSeconds);
  UIViewAnimator::shared().finishAll();
}

// Closes the panels a screen opens with (a new game's level card and first tutorial, the
// two-player game's welcome), as a player reading them would.
void closePanels() {
  // More than any screen stacks; a panel that kept coming back would otherwise never end.
  for (int panel = 0; panel < 8; ++panel) {
    const Ref<dialog> open = dialogManager::instance()->currentDialog();
    if (!open) return;
    open->closeDialog();
    settle();
  }
}

template <class Screen>
bool inFront(const Game& game) {
  return std::dynamic_pointer_cast<Screen>(game.window->rootViewController()) != nullptr &&
         !dialogManager::instance()->currentDialog();
}

bool showMainMenu(Game& game) {
  game.shell->application_didFinishLaunchingWithOptions(UIApplication::sharedApplication().get(), {});
  settle();
  return inFront<mainMenuViewController>(game);
}

// The power plant over the main menu, on its first page (what earns Gigawatts).
bool showPowerPlant(Game& game) {
  const auto menu = std::dynamic_pointer_cast<mainMenuViewController>(game.window->rootViewController());
  if (!menu) return false;
  mainMenuViewController::dispatch(*menu, menu::Act::doPowerplant_HOME);
  settle();
  const auto plant = gigawattManager::instance()->ppView();
  return plant && plant->isViewLoaded() && plant->view()->window() == game.window;
}

// A new one-player game at its first level, the board filled.
bool showOnePlayerGame(Game& game) {
  if (const auto plant = gigawattManager::instance()->ppView()) plant->done();
  settle();
  const auto menu = std::dynamic_pointer_cast<mainMenuViewController>(game.window->rootViewController());
  if (!menu) return false;
  mainMenuViewController::dispatch(*menu, menu::Act::doPlay);
  settle();
  const auto board = std::dynamic_pointer_cast<gameViewController>(game.window->rootViewController());
  if (!board) return false;
  // What the start panel's NEW GAME does: the panel goes and a new game begins.
  closePanels();
  board->doPLAY_newGame();
  settle();
  closePanels();
  return inFront<gameViewController>(game);
}

// The signed-in player's first turn of a match against a friend.
bool showTwoPlayerGame(Game& game) {
  GKLocalPlayer::localPlayer()->setAuthenticatedPlayer("G:alice", "ALICE");
  auto opponent = std::make_shared<playerModel>();
  opponent->gameCenterPlayerID = kFriend;
  opponent->gameCenterAlias = "BOB";
  playerManager::instance()->players.push_back(opponent);
  // The signed-in player's own record, as start-up makes it for a player signed in at launch.
  playerManager::instance()->localPlayer();
  const auto games = gameManager::instance();
  const auto match = games->createMultiplayerGameWithGameID_andPlayerID(kMatch, kFriend);
  games->storeMultiplayerGame(match);
  game.shell->setPreferences(gameStateModel::kTwoPlayer);
  game.shell->gotoGameWithUserInfo({{Value("gameStateModel"), Value(match)}, {Value("matchID"), Value(kMatch)}});
  settle();
  closePanels();
  return inFront<multiplayerGameController>(game);
}

struct Screen {
  std::string_view name;
  bool (*show)(Game&);
};
// In the order they are brought up.
constexpr Screen kScreens[] = {{"main-menu", &showMainMenu},
                               {"power-plant", &showPowerPlant},
                               {"one-player-game", &showOnePlayerGame},
                               {"two-player-game", &showTwoPlayerGame}};

// A profile of its own, the game's sound going nowhere and its network down.
fs::path makeProfile() {
  std::string pattern = (fs::temp_directory_path() / "vorlix-screenshots-XXXXXX").string();
  if (!mkdtemp(pattern.data())) return {};
  const fs::path profile = pattern;
  std::ofstream(profile / "alsoft.conf") << "[wave]\n";
  setenv("ALSOFT_CONF", (profile / "alsoft.conf").c_str(), 1);
  setenv("ALSOFT_DRIVERS", "wave", 1);
  setenv("XDG_CACHE_HOME", (profile / "cache").c_str(), 1);
  setenv("XDG_CONFIG_HOME", (profile / "config").c_str(), 1);
  setenv("VORLIX_GC_STORE", (profile / "matches.sqlite").c_str(), 1);
  setenv("VORLIX_OFFLINE", "1", 1);
  // Straight to the main menu: the intro's logo is not a screen worth a screenshot.
  setenv("VORLIX_FAST_START", "1", 1);
  setContainerDirectory(profile.string());
  return profile;
}

// Brings the screens up in order and draws the ones asked for; false on the first that fails.
bool drawScreens(const fs::path& folder, const std::vector<std::string>& wanted) {
  Clock::install(std::make_shared<ManualClock>(kStartTime));
  RandomSource::seed(kSeed);
  registerMenuScreens();
  registerGameControllers();
  registerTwoPlayerControllers();
  Game game{UIWindow::create(CGRectMake(0, 0, kWidth, kHeight)), std::make_shared<vorlixAppDelegate>()};
  game.window->makeKeyAndVisible();
  game.shell->setWindow(game.window);
  game.shell->setViewController(UIViewController::create());
  UIApplication::sharedApplication()->setDelegate(game.shell);
  for (const Screen& screen : kScreens) {
    if (!screen.show(game)) {
      std::fprintf(stderr, "screenshots: the %s did not come up\n", std::string(screen.name).c_str());
      return false;
    }
    if (std::find(wanted.begin(), wanted.end(), screen.name) == wanted.end()) continue;
    const fs::path file = folder / (std::string(screen.name) + ".png");
    if (!UIRenderer::renderToPNG(*game.window, kWidth, kHeight, file.string())) {
      std::fprintf(stderr, "screenshots: %s could not be written\n", file.c_str());
      return false;
    }
  }
  return true;
}
}  // namespace

int main(int argc, char** argv) {
  if (argc < 4) {
    std::fprintf(stderr, "usage: %s BUNDLE FOLDER NAME...\n", argv[0]);
    return 2;
  }
  const std::vector<std::string> wanted(argv + 3, argv + argc);
  for (const std::string& name : wanted)
    if (std::none_of(std::begin(kScreens), std::end(kScreens), [&](const Screen& s) { return s.name == name; })) {
      std::fprintf(stderr, "screenshots: no screen is called %s\n", name.c_str());
      return 2;
    }
  const fs::path folder = argv[2];
  std::error_code made;
  fs::create_directories(folder, made);
  const fs::path profile = makeProfile();
  if (profile.empty() || made) {
    std::perror("screenshots: a folder could not be made");
    return 1;
  }
  NSBundle::setMainBundlePath(argv[1]);
  const bool drawn = drawScreens(folder, wanted);
  std::error_code ignored;
  fs::remove_all(profile, ignored);
  return drawn ? 0 : 1;
}
