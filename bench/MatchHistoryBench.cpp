// A player of a few years: 10,000 past matches and 1,000 in progress in a SQLite Game Center
// store, each match a full board, 60 words and 20 lines of chat, made through the game's own
// objects and the store's own calls, the matches in progress also in the saved games. Measured
// in a process of its own for each profile, the game as start-up makes it: the start up to its
// first screen drawn (`first_frame_ratio`: its time over an empty profile's, measured in the
// same run; an empty profile's first screen is the intro, a profile with a match in play starts
// at the main menu, whose full-window picture alone costs the menu's first frame several times
// the intro's, so `same_screen_ratio` also sets it over an empty profile's started straight at
// the menu, as the window tests start one: what the history itself costs), the matches panel
// opened until its rows are there (`rows_s`), then scrolled to its
// end by End, pressed until the list stands still (`scrolled_rows`, `scroll_s`), a match in progress
// opened until its board shows and a move's save and send, with the kernel's high-water mark of
// the whole (`resident_peak_MB`) and the resident memory at the end (`resident_MB`).
//
// The profile is written once (about a minute) and kept in the benchmark's build folder; each
// run works on a copy of it. VORLIX_BENCH_PG_URL (an empty database, as MatchStoreBench takes
// it) runs the same profile on PostgreSQL instead, written afresh. VORLIX_BENCH_STORE_ALONE=1
// leaves the saved games out (an empty container): what the match store and its list cost alone.
// VORLIX_BENCH_IN_PROCESS=1 runs the profile's session in the benchmark's own process, and no
// empty one, for a heap profiler that follows no child. `BM_MatchHistoryProgramStart` then
// starts the real program on the same profile (SQLite) and on an empty one under a private X
// server, and times each from its start to the frame of its first screen, as a player waits.
#include <benchmark/benchmark.h>
#include <malloc.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <optional>
#include <string>
#include <vector>

#include "../tests/gamecenter/SettleGameCenter.h"
#include "BackgroundWriter.h"
#include "BenchGame.h"
#include "GKDialogController.h"
#include "GKIdentityFile.h"
#include "GKLocalPlayer.h"
#include "GKPostgresConnection.h"
#include "GKSQLiteConnection.h"
#include "GKStore.h"
#include "GKTurnBasedMatch.h"
#include "GKTurnBasedMatchmakerViewController.h"
#include "GameProcess.h"
#include "NSKeyedArchiver.h"
#include "NSRunLoop.h"
#include "NSUserDefaults.h"
#include "Patience.h"
#include "UIApplication.h"
#include "UIRenderer.h"
#include "UIWindow.h"
#include "Xvfb.h"
#include "menu/MenuScreens.h"
#include "model/TubeEntry.h"
#include "model/gameManager.h"
#include "model/playerModel.h"
#include "startup/vorlixAppDelegate.h"

namespace {

constexpr int kPastMatches = 10000;
constexpr int kMatchesInProgress = 1000;
constexpr int kRivals = 400;
constexpr int kWordsPerMatch = 60;
constexpr int kChatLines = 20;
constexpr const char* kMe = "G:ME";
// Raised when the profile's making changes, so that a kept one of an earlier making is not used.
constexpr const char* kProfileVersion = "1";

std::string rival(int m) { return "G:rival" + std::to_string(m % kRivals); }
std::string pastID(int m) { return "P:" + std::to_string(m); }
std::string playingID(int m) { return "M:" + std::to_string(m); }

// A match as play leaves it: a full board, words on the tube, a chat, a score.
Ref<gameStateModel> playedMatch(gameManager& games, const std::string& id, int m) {
  const auto match = games.createMultiplayerGameWithGameID_andPlayerID(id, rival(m));
  benchgame::playOut(*match, m, kWordsPerMatch, kChatLines);
  return match;
}

// The match's data as a turn sends it: the game and the sender's record.
Data turnData(const Ref<gameStateModel>& game, const std::string& sender) {
  auto player = std::make_shared<playerModel>();
  player->gameCenterPlayerID = sender;
  player->isLocalPlayer = true;
  return NSKeyedArchiver::archivedDataWithRootObject(
      Value(Dictionary{{Value("gameSave"), Value(NSKeyedArchiver::archivedDataWithRootObject(Value(game)))},
                       {Value("playerData"), Value(NSKeyedArchiver::archivedDataWithRootObject(Value(player)))}}));
}

std::unique_ptr<GKStoreConnection> connect(const std::string& store) {
  if (store.rfind("postgresql:", 0) == 0) return std::make_unique<GKPostgresConnection>(store);
  return std::make_unique<GKSQLiteConnection>(store);
}

// Writes the profile: the saved games into the container, the matches into the store.
void writeProfile(const std::filesystem::path& container, const std::string& storeAt) {
  benchgame::startFreshGame(container);
  ResourceManager::end();
  ResourceManager::initialize();
  GKStore store(connect(storeAt));
  store.savePlayer(kMe, "Me");
  for (int r = 0; r < kRivals; ++r) store.savePlayer(rival(r), "Rival " + std::to_string(r));
  const auto games = gameManager::create();
  double when = 1e6;
  for (int m = 0; m < kPastMatches; ++m) {
    const auto game = playedMatch(*games, pastID(m), m);
    store.findMatch(kMe, rival(m), pastID(m), when += 60);
    store.endTurn(pastID(m), kMe, 1, turnData(game, kMe), "", when += 60);
    store.endMatch(pastID(m), rival(m), {GKMatchRecord::kLost, GKMatchRecord::kWon}, turnData(game, rival(m)), "",
                   when += 60);
  }
  for (int m = 0; m < kMatchesInProgress; ++m) {
    const auto game = playedMatch(*games, playingID(m), m);
    // Every other match waits for the player, the rest for the rival.
    const bool mine = m % 2 == 0;
    if (mine) game->currentPlayerID = kMe;
    else game->currentPlayerID = rival(m);
    const std::string first = mine ? rival(m) : kMe, second = mine ? kMe : rival(m);
    store.findMatch(first, second, playingID(m), when += 60);
    store.endTurn(playingID(m), first, 1, turnData(game, first), "", when += 60);
    games->addGame(game);
  }
  games->saveGames();
  NSUserDefaults::resetStandardUserDefaults();
}

// Runs `work` in a child process; its figures come back through a file. False when it failed.
template <class Work>
bool inChild(const std::filesystem::path& figures, Work work) {
  const pid_t child = ::fork();
  if (child == 0) {
    std::ofstream out(figures);
    out << work() << "\n";
    out.close();
    std::_Exit(out ? 0 : 1);
  }
  int status = 0;
  return child > 0 && ::waitpid(child, &status, 0) == child && WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

double seconds(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

double highWaterMark() {
  std::ifstream status("/proc/self/status");
  for (std::string line; std::getline(status, line);)
    if (line.rfind("VmHWM:", 0) == 0) return std::atof(line.c_str() + 6) / 1024;
  return 0;
}

struct Figures {
  double firstFrame = 0, rows = 0, peak = 0, resident = 0, listed = 0, opened = 0, started = 0, panel = 0,
         scrolledRows = 0, scroll = 0;
};

std::ostream& operator<<(std::ostream& out, const Figures& f) {
  return out << f.firstFrame << " " << f.rows << " " << f.peak << " " << f.resident << " " << f.listed << " "
             << f.opened << " " << f.started << " " << f.panel << " " << f.scrolledRows << " " << f.scroll;
}

Ref<UITableView> tableIn(const Ref<UIView>& root) {
  if (auto table = std::dynamic_pointer_cast<UITableView>(root)) return table;
  for (const auto& child : root->subviews())
    if (auto table = tableIn(child)) return table;
  return nullptr;
}

// The start as the game makes it, signed in, up to its first screen drawn; then, with
// `playOn`, the matches panel, a match in progress opened and a move saved and sent.
Figures session(const std::filesystem::path& container, const std::string& storeAt, bool playOn) {
  // As the game's entry sets it: each block of a quarter megabyte or more in a mapping of its
  // own, returned to the system when it is freed.
  mallopt(M_MMAP_THRESHOLD, 256 * 1024);
  setenv("ALSOFT_DRIVERS", "null", 1);
  setenv("VORLIX_GC_STORE", storeAt.c_str(), 1);
  setContainerDirectory(container.string());
  NSBundle::setMainBundlePath(VORLIX_BUNDLE_DIR);
  Clock::install(std::make_shared<ManualClock>(2e6));
  RandomSource::seed(7);
  registerMenuScreens();
  NSUserDefaults::standardUserDefaults()->registerDefaults(Dictionary{{Value("wantsGameCenter"), Value(true)}});
  GKLocalPlayer::localPlayer()->setAuthenticatedPlayer(kMe, "Me");
  const auto window = UIWindow::create(CGRectMake(0, 0, 1440, 810));
  window->makeKeyAndVisible();
  GKDialogController::sharedDialogController()->setParentWindow(window);
  const auto delegate = std::make_shared<vorlixAppDelegate>();
  delegate->setWindow(window);
  delegate->setViewController(UIViewController::create());
  UIRenderer renderer(1440, 810);
  Figures f;
  auto began = std::chrono::steady_clock::now();
  delegate->application_didFinishLaunchingWithOptions(UIApplication::sharedApplication().get(), {});
  NSRunLoop::mainRunLoop().advanceBy(1.0);
  renderer.renderAll(*window);
  f.firstFrame = seconds(began);
  settleGameCenter();
  // The writes the start handed over (the kept copy of the saved games, 6 MB, when it left a
  // match for the menu) are done before a player's first click, and are not the store's memory
  // with the panel open, which the figures below are.
  BackgroundWriter::drain();
  f.started = benchgame::residentMegabytes();
  f.peak = highWaterMark();
  if (!playOn) return f;
  const auto gc = GameCenterManager::instance();
  began = std::chrono::steady_clock::now();
  gc->findMatchWithMinPlayers_maxPlayers_viewController(2, 2, nullptr);
  NSRunLoop::mainRunLoop().advanceBy(0.5);
  settleGameCenter();
  renderer.renderAll(*window);
  f.rows = seconds(began);
  f.panel = benchgame::residentMegabytes();
  // The panel scrolled to its end: each End shows the last row read, and the list reads its
  // next page as that row nears.
  const auto panel = std::dynamic_pointer_cast<GKTurnBasedMatchmakerViewController>(
      GKDialogController::sharedDialogController()->presented());
  if (const auto table = panel ? tableIn(panel->view()) : nullptr) {
    constexpr unsigned short kEndKey = 119;
    began = std::chrono::steady_clock::now();
    for (std::size_t rows = 0; rows != panel->matches().size();) {
      rows = panel->matches().size();
      window->sendKey(kEndKey, false);
      table->layoutIfNeeded();
      settleGameCenter();
    }
    renderer.renderAll(*window);
    f.scroll = seconds(began);
    f.scrolledRows = static_cast<double>(panel->matches().size());
  }
  // A match in progress whose turn is the player's, as a row of the panel gives it.
  std::vector<Ref<GKTurnBasedMatch>> listed;
  GKTurnBasedMatch::loadMatchesWithCompletionHandler(
      [&](const std::vector<Ref<GKTurnBasedMatch>>& all, const Ref<NSError>&) { listed = all; });
  settleGameCenter();
  f.listed = static_cast<double>(listed.size());
  Ref<GKTurnBasedMatch> chosen;
  for (const auto& m : listed)
    if (m->matchID() == playingID(0)) chosen = m;
  if (chosen) {
    gc->turnBasedMatchmakerViewController_didFindMatch(nullptr, chosen);
    NSRunLoop::mainRunLoop().advanceBy(1.0);
    settleGameCenter();
    renderer.renderAll(*window);
    const auto game = gameManager::instance()->matchWithMatchID(playingID(0));
    f.opened = game ? 1 : 0;
    if (game) {
      // The move's save and send, as the board makes them when a word is welded.
      game->numTurns += 1;
      gameManager::instance()->saveGames();
      gc->endTurnWithGameData_isSubTurn(turnData(game, kMe), false, playingID(0));
      NSRunLoop::mainRunLoop().advanceBy(1.0);
      settleGameCenter();
      renderer.renderAll(*window);
    }
  }
  f.peak = highWaterMark();
  f.resident = benchgame::residentMegabytes();
  return f;
}

Figures readFigures(const std::filesystem::path& file) {
  Figures f;
  std::ifstream in(file);
  in >> f.firstFrame >> f.rows >> f.peak >> f.resident >> f.listed >> f.opened >> f.started >> f.panel >>
      f.scrolledRows >> f.scroll;
  return f;
}

void BM_MatchHistorySession(benchmark::State& state) {
  const char* pg = std::getenv("VORLIX_BENCH_PG_URL");
  const bool postgres = pg && *pg;
  const auto kept = std::filesystem::canonical("/proc/self/exe").parent_path() /
                    (std::string("match-history-profile-") + kProfileVersion);
  const auto work = benchgame::scratchFolder("match-history");
  std::filesystem::remove_all(work);
  std::filesystem::create_directories(work);
  // A PostgreSQL profile is written afresh each time, into the run's own folder.
  const auto source = postgres ? work / "profile" : kept;
  if (postgres) {
    if (!inChild(work / "written", [&] { return writeProfile(source / "container", pg), 1; })) {
      state.SkipWithError("the profile could not be written");
      return;
    }
  } else if (!std::filesystem::exists(kept / "done")) {
    std::filesystem::remove_all(kept);
    std::filesystem::create_directories(kept);
    const auto write = [&] { return writeProfile(kept / "container", (kept / "store.sqlite").string()), 1; };
    if (!inChild(work / "written", write)) {
      state.SkipWithError("the profile could not be written");
      return;
    }
    std::ofstream(kept / "done") << kProfileVersion << "\n";
  }
  Figures empty, full, menu;
  for (auto _ : state) {
    std::filesystem::remove_all(work / "empty");
    std::filesystem::remove_all(work / "full");
    std::filesystem::create_directories(work / "empty");
    std::filesystem::create_directories(work / "full");
    std::filesystem::remove_all(work / "menu");
    std::filesystem::create_directories(work / "menu");
    if (const char* alone = std::getenv("VORLIX_BENCH_STORE_ALONE"); !alone || std::string(alone) != "1")
      std::filesystem::copy(source / "container", work / "full" / "container",
                            std::filesystem::copy_options::recursive);
    std::string storeAt = postgres ? std::string(pg) : (work / "full" / "store.sqlite").string();
    if (!postgres) std::filesystem::copy_file(kept / "store.sqlite", storeAt);
    const auto emptySession = [&] {
      return session(work / "empty" / "container", (work / "empty" / "store.sqlite").string(), false);
    };
    // The same empty profile started at the main menu, the full one's first screen.
    const auto emptyAtMenu = [&] {
      setenv("VORLIX_FAST_START", "1", 1);
      return session(work / "menu" / "container", (work / "menu" / "store.sqlite").string(), false);
    };
    const auto fullSession = [&] { return session(work / "full" / "container", storeAt, true); };
    if (const char* here = std::getenv("VORLIX_BENCH_IN_PROCESS"); here && std::string(here) == "1") {
      full = fullSession();
      continue;
    }
    const bool ran = inChild(work / "empty.figures", emptySession) && inChild(work / "full.figures", fullSession) &&
                     inChild(work / "menu.figures", emptyAtMenu);
    if (!ran) {
      state.SkipWithError("a session failed");
      return;
    }
    empty = readFigures(work / "empty.figures");
    full = readFigures(work / "full.figures");
    menu = readFigures(work / "menu.figures");
  }
  state.counters["first_frame_ratio"] = full.firstFrame / empty.firstFrame;
  state.counters["first_frame_s"] = full.firstFrame;
  state.counters["empty_first_frame_s"] = empty.firstFrame;
  state.counters["same_screen_ratio"] = full.firstFrame / menu.firstFrame;
  state.counters["empty_menu_first_frame_s"] = menu.firstFrame;
  state.counters["rows_s"] = full.rows;
  state.counters["resident_peak_MB"] = full.peak;
  state.counters["resident_MB"] = full.resident;
  state.counters["started_MB"] = full.started;
  state.counters["empty_started_MB"] = empty.started;
  state.counters["empty_peak_MB"] = empty.peak;
  state.counters["panel_MB"] = full.panel;
  state.counters["scrolled_rows"] = full.scrolledRows;
  state.counters["scroll_s"] = full.scroll;
  state.counters["matches_listed"] = full.listed;
  state.counters["match_opened"] = full.opened;
  state.SetLabel(postgres ? "PostgreSQL" : "SQLite");
  std::filesystem::remove_all(work);
}
BENCHMARK(BM_MatchHistorySession)->Unit(benchmark::kSecond)->Iterations(1);

// The real program on a private X server, from its start to the frame that first shows its
// first screen (VORLIX_FIRST_SCREEN_STAMP): its launch pause, its intro or menu, as a player
// meets them. Seconds, or nothing when that frame did not come.
std::optional<double> programFirstScreen(const std::string& display, const std::filesystem::path& container) {
  const auto stamp = container.parent_path() / "first-screen";
  std::filesystem::remove(stamp);
  const double began = std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
  xsupport::GameProcess game(VORLIX_GAME_BINARY, display,
                             {{"VORLIX_FAST_START", ""}, {"VORLIX_FIRST_SCREEN_STAMP", stamp.string()}}, container,
                             container.parent_path() / "game.log");
  if (!xsupport::waitUntil([&] { return std::filesystem::exists(stamp); })) return std::nullopt;
  double shown = 0;
  if (!(std::ifstream(stamp) >> shown)) return std::nullopt;
  game.stop();
  return shown - began;
}

// The start as a player waits for it: the real program's first screen over an empty profile
// (the intro) and over this one (the main menu), in turn, `kProgramStarts` each;
// `program_first_screen_ratio` is the ratio of their medians. Both wait the launch's pause; the
// empty one then draws its intro at once, the history its menu once its saved games are read.
constexpr int kProgramStarts = 3;
void BM_MatchHistoryProgramStart(benchmark::State& state) {
  const auto kept = std::filesystem::canonical("/proc/self/exe").parent_path() /
                    (std::string("match-history-profile-") + kProfileVersion);
  if (!std::filesystem::exists(kept / "done")) {
    state.SkipWithError("no profile: BM_MatchHistorySession writes it");
    return;
  }
  xsupport::Xvfb x;
  if (!x.start("1440x900x24")) {
    state.SkipWithError("Xvfb did not start");
    return;
  }
  const auto work = benchgame::scratchFolder("match-history-program");
  std::vector<double> empty, full;
  for (auto _ : state) {
    for (int round = 0; round < kProgramStarts; ++round) {
      std::filesystem::remove_all(work);
      std::filesystem::create_directories(work / "empty" / "container");
      std::filesystem::create_directories(work / "full");
      std::filesystem::copy(kept / "container", work / "full" / "container", std::filesystem::copy_options::recursive);
      // The store's own player, signed in as the profile was written.
      std::filesystem::copy_file(kept / "store.sqlite", work / "full" / "container" / "gamecenter.sqlite");
      GKIdentityFile::Contents none;
      GKIdentityFile::write((work / "full" / "container" / "Library/Application Support/GameCenter/Identity.plist").string(),
                            kMe, "Me", none);
      const std::optional<double> e = programFirstScreen(x.display(), work / "empty" / "container");
      const std::optional<double> f = programFirstScreen(x.display(), work / "full" / "container");
      if (!e || !f) {
        state.SkipWithError("a start showed no first screen");
        return;
      }
      empty.push_back(*e);
      full.push_back(*f);
    }
  }
  const auto median = [](std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v[v.size() / 2];
  };
  state.counters["program_first_screen_ratio"] = median(full) / median(empty);
  state.counters["program_first_screen_s"] = median(full);
  state.counters["program_empty_first_screen_s"] = median(empty);
  std::filesystem::remove_all(work);
}
BENCHMARK(BM_MatchHistoryProgramStart)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
