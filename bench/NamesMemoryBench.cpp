// The resident memory of the real game process while its player reads Two-Player Matches with a
// rival in every script an alias may be written in, and one whose name is emoji: the program
// under a private X server, signed in to a store of its own, its matches made in that store by
// the rivals' side: as many rivals as the list shows rows at once. The rivals first bear Latin
// names; the list is read and closed, then read again and again, the rivals taking names of the
// next scripts each time, until a name of every script has been laid out and drawn in the fonts
// of its script (Chinese, Japanese, Korean among them), and last a name of colour emoji.
//
// The figures, in megabytes from the kernel's account of the child process: the high-water mark
// once the list of Latin names has shown (`latin_MB`), the high-water mark once the list of every
// script has shown (`resident_MB`: what the session has needed at most), and how far it lies
// above the first (`scripts_rise_MB`: what loading and holding the fonts of every script costs);
// `names` counts the names of other scripts shown. The log splits the resident memory into its kinds of pages.
#include <benchmark/benchmark.h>
#include <unicode/uniset.h>
#include <unicode/unistr.h>
#include <unicode/uscript.h>

#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "../tests/run/NormalGame.h"
#include "Clock.h"
#include "GKAlias.h"
#include "GKSQLiteConnection.h"
#include "GKStore.h"
#include "NSUUID.h"
#include "ProcessResident.h"

namespace {
using namespace normalgame;

// The main menu's way into Two-Player Matches, on the design surface.
constexpr double kTwoPlayerX = 476.5, kTwoPlayerY = 347;
// A name of emoji alone, as a rival may take one.
constexpr const char* kEmojiName = "\U0001F642\U0001F389\U0001F31F";
// How many letters of its script make a rival's name.
constexpr int kLettersOfAName = 4;
// The rows the list shows whole at once: as many rivals, named a group of scripts at a time.
constexpr int kRowsShown = 7;

using Resident = ProcessResident;

// A name in the script (an ISO 15924 code): `kLettersOfAName` of its letters, taken `stride`
// apart among those the alias rules take, from the `first`-th; empty when the script has too few.
std::string nameIn(const std::string& script, int first, int stride) {
  UErrorCode status = U_ZERO_ERROR;
  icu::UnicodeSet letters(icu::UnicodeString::fromUTF8("[[:Script=" + script + ":]&[:L:]]"), status);
  if (U_FAILURE(status)) return {};
  icu::UnicodeString name;
  for (int32_t n = 0, i = first; n < kLettersOfAName; ++n, i += stride) {
    if (i >= letters.size()) return {};
    name.append(letters.charAt(i));
  }
  std::string utf8;
  name.toUTF8String(utf8);
  return utf8;
}

class NamesSession : public NormalGameFixture {
 public:
  NamesSession() {
    container_ = std::filesystem::temp_directory_path() / ("vorlix-names-bench-" + std::to_string(getpid()));
    // Game Center reachable: the store is the one in the container.
    environment_ = {{"VORLIX_OFFLINE", ""}};
  }
  void TestBody() override {}
  bool start() {
    SetUp();
    return game_ && game_->started() && input_->ok() && waitUntil([&] { return tree().views.size() > 50; });
  }
  void end() {
    if (game_) game_->stop();
    TearDown();
  }
  GKStore store() { return GKStore(std::make_unique<GKSQLiteConnection>((container_ / "gamecenter.sqlite").string())); }
  Resident resident(const std::string& where) {
    const Resident r = ProcessResident::of(game_->pid());
    std::fprintf(stderr, "%s: %.1f MB (anonymous %.1f, files %.1f; at most %.1f)\n", where.c_str(), r.total, r.anonymous,
                 r.file, r.peak);
    return r;
  }

  // The rivals, under Latin names ("Rival 1", ...), each with a match in which he invited the
  // player. False when the player never signed in.
  bool makeRivals() {
    if (!waitUntil([&] {
          try {
            me_ = store().playerIDForAlias("Tester");
          } catch (const std::exception&) {
          }
          return !me_.empty();
        }))
      return false;
    GKStore s = store();
    for (int i = 1; i <= kRowsShown; ++i) {
      s.savePlayer(rivalID(i), latinName(i));
      s.findMatch(rivalID(i), me_, NSUUID::UUID().UUIDString(), Clock::current().now());
    }
    return true;
  }
  // The rivals take the names of the round: the `round`-th group of kRowsShown scripts of the
  // alias rules (and emoji after the last), each a name of its script's letters that the store
  // takes (the next letters of it where the first ones look like another's name). The last of
  // them, empty when the scripts have run out.
  std::string nameRivals(int round) {
    GKStore s = store();
    std::vector<std::string> scripts = GKAlias::scripts();
    std::string last;
    for (int i = 1; i <= kRowsShown; ++i) s.savePlayer(rivalID(i), latinName(i));
    for (int i = 1; i <= kRowsShown; ++i) {
      const std::size_t at = static_cast<std::size_t>(round * kRowsShown + i - 1);
      if (at > scripts.size()) break;
      if (at == scripts.size()) {
        s.savePlayer(rivalID(i), kEmojiName);
        last = kEmojiName;
        ++named;
        break;
      }
      for (int first = 0; first < 40; ++first) {
        const std::string name = nameIn(scripts[at], first * 3, 7);
        if (name.empty()) break;
        if (!GKAlias::refusal(name).empty() || !s.aliasRefusal(rivalID(i), name).empty()) continue;
        s.savePlayer(rivalID(i), name);
        last = name;
        ++named;
        break;
      }
    }
    return last;
  }
  // Opens Two-Player Matches from the main menu and waits until its rows show (a row names its
  // rival after "vs ") with the rival named `shown`.
  bool readList(const std::string& shown) {
    if (!xsupport::repeatUntil([&] { input_->click(kTwoPlayerX, kTwoPlayerY); },
                               [&] { return tree().shownWithText("Two-Player Matches") < tree().views.size(); }))
      return false;
    return waitUntil([&] {
      const ViewTree t = tree();
      return t.shownWithText("vs ") < t.views.size() && t.shownWithText(shown) < t.views.size();
    });
  }
  // Closes the list (Escape) and waits for the main menu.
  bool closeList() {
    return xsupport::repeatUntil([&] { input_->key("Escape"); },
                                 [&] { return tree().shownWithText("Two-Player Matches") == tree().views.size(); });
  }
  void keepScreen(const std::string& name) { shot(name); }

  static std::string rivalID(int i) { return "P-RIVAL-" + std::to_string(i); }
  static std::string latinName(int i) { return "Rival " + std::to_string(i); }

  // The names in scripts of the alias rules (and of emoji) the rivals have taken.
  int named = 0;

 private:
  std::string me_;
};

void BM_NamesOfEveryScript(benchmark::State& state) {
  const auto began = std::chrono::steady_clock::now();
  NamesSession session;
  if (!session.start()) {
    session.end();
    state.SkipWithError("the game did not start");
    return;
  }
  const char* failure = nullptr;
  double latin = 0, every = 0;
  if (!session.makeRivals()) failure = "the player never signed in";
  if (!failure && !session.readList(NamesSession::latinName(kRowsShown))) failure = "the list of Latin names did not show";
  if (!failure) {
    latin = session.resident("the list of Latin names").peak;
    if (!session.closeList()) failure = "the list did not close";
  }
  for (int round = 0; !failure; ++round) {
    const std::string last = session.nameRivals(round);
    if (last.empty()) break;
    if (!session.readList(last)) failure = "a list of names in other scripts did not show";
    if (!failure && last == kEmojiName) session.keepScreen("names-of-every-script");
    if (!failure) every = session.resident("the list of names of round " + std::to_string(round + 1)).peak;
    if (!failure && !session.closeList()) failure = "the list did not close";
  }
  if (failure) session.keepScreen("names-bench-failure");
  session.end();
  if (failure) {
    state.SkipWithError(failure);
    return;
  }
  for (auto _ : state) {
  }
  state.counters["latin_MB"] = latin;
  state.counters["resident_MB"] = every;
  state.counters["scripts_rise_MB"] = every - latin;
  state.counters["names"] = session.named;
  state.counters["session_s"] = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
}
BENCHMARK(BM_NamesOfEveryScript)->Unit(benchmark::kSecond)->Iterations(1);

}  // namespace

BENCHMARK_MAIN();
