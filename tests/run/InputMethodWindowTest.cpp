// The desktop's input method sees the keys only while a text field takes them. While it sees
// them, the game hears only the keys it declines, so one that takes them all (composing text,
// switched to another mode, or stuck) would leave every key dead, Quit's too, while clicks work
// on. Here an input method that takes every key stands in for the desktop's: the Game Center
// sign-in's alias field, focused at start, hands it what is typed; once the sign-in is cancelled
// by a click, the menu hears Control-Q, Escape and Return, and the input method hears none of
// them. What it composes shows in the field, underlined, until it commits or drops it.
#include <sys/wait.h>

#include <gtest/gtest.h>

#include <array>
#include <memory>
#include <optional>
#include <string>

#include "../ScratchFolder.h"
#include "GameInput.h"
#include "GameProcess.h"
#include "InputMethodStandIn.h"
#include "Patience.h"
#include "ViewTree.h"
#include "Xvfb.h"

namespace {

using xsupport::GameProcess;
using xsupport::ViewTree;
using xsupport::waitUntil;

class InputMethodWindow : public ::testing::Test {
 protected:
  // The shown view carrying the text, once there is one; none when none came by the deadline.
  std::optional<ViewTree::View> waitForText(const std::string& text) {
    std::optional<ViewTree::View> found;
    waitUntil([&] { return (found = shown(text)).has_value(); });
    return found;
  }
  std::optional<ViewTree::View> shown(const std::string& text) {
    const ViewTree t = ViewTree::parse(game_->viewTree());
    const std::size_t at = t.shownWithText(text);
    return at < t.views.size() ? std::optional(t.views[at]) : std::nullopt;
  }

  // Starts the game with no alias and Game Center reachable: the sign-in asks for one, its
  // field focused; true once the game made an input context.
  bool startAtTheSignIn(const xsupport::InputMethodStandIn& method) {
    GameProcess::Environment environment = method.environment();
    environment.push_back({"VORLIX_GC_ALIAS", ""});
    environment.push_back({"VORLIX_OFFLINE", ""});
    game_ = std::make_unique<GameProcess>(VORLIX_GAME_BINARY, xvfb_.display(), environment, scratch_ / "game",
                                          scratch_ / "game.log");
    return waitForText("Choose the name other players will see") && waitUntil([&] { return method.contexts() > 0; });
  }

  testsupport::ScratchFolder scratch_{"vorlix input method"};
  xsupport::Xvfb xvfb_;
  std::unique_ptr<GameProcess> game_;
};

TEST_F(InputMethodWindow, TakesWhatIsTypedInTheAliasFieldAndNoKeyOfTheMenu) {
  VORLIX_REQUIRE_XVFB(xvfb_.start());
  xsupport::InputMethodStandIn method(scratch_.path(), xvfb_.display());
  ASSERT_TRUE(method.ok()) << method.failure();
  ASSERT_TRUE(startAtTheSignIn(method)) << "the sign-in asks for an alias, and the game made an input context";
  xsupport::GameInput input(xvfb_.display());
  // Typed again should the field not have the focus yet (the keys then went to the menu).
  ASSERT_TRUE(xsupport::repeatUntil([&] { input.type("abc"); }, [&] { return method.keysAsked() >= 3; }))
      << "the alias field's keys went to the input method";
  EXPECT_FALSE(shown("abc")) << "the input method took them: no text reached the field";

  const std::optional<ViewTree::View> cancel = waitForText("Cancel");
  ASSERT_TRUE(cancel);
  input.click(cancel->x + cancel->width / 2, cancel->y + cancel->height / 2);
  ASSERT_TRUE(waitUntil([&] {
    const ViewTree menu = ViewTree::parse(game_->viewTree());
    return !shown("Choose the name") && menu.shown(menu.withImage("shared-og-uni-btn-red-1player.png"));
  })) << "a click cancelled the sign-in and left the menu";
  const int asked = method.keysAsked();

  input.key("q", true);
  ASSERT_TRUE(waitForText("Quit VORLIX?")) << "Control-Q asked the quit question";
  input.key("Escape");
  ASSERT_TRUE(waitUntil([&] { return !shown("Quit VORLIX?"); })) << "Escape answered it";
  input.key("q", true);
  ASSERT_TRUE(waitForText("Quit VORLIX?")) << "Control-Q asked again";
  input.key("Return");
  int status = -1;
  ASSERT_TRUE(game_->waitForExit(&status)) << "Return on the question ended the game";
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  EXPECT_EQ(method.keysAsked(), asked) << "the input method heard none of the menu's keys";
}

// A name typed through the input method (kana composed into kanji) shows in the alias field as
// it is composed, underlined, before the input method commits it; the committed text takes its
// place, and a composition dropped goes. The input method hears where the field is, so that
// its list of candidates opens beside it.
TEST_F(InputMethodWindow, ShowsTextBeingComposedInTheAliasFieldUntilItIsCommitted) {
  VORLIX_REQUIRE_XVFB(xvfb_.start());
  xsupport::InputMethodStandIn method(scratch_.path(), xvfb_.display());
  ASSERT_TRUE(method.ok()) << method.failure();
  ASSERT_TRUE(startAtTheSignIn(method)) << "the sign-in asks for an alias, and the game made an input context";
  xsupport::GameInput input(xvfb_.display());
  // A key the input method is asked about: the field has the keys, and typed text is on.
  ASSERT_TRUE(xsupport::repeatUntil([&] { input.type("k"); }, [&] { return method.keysAsked() >= 1; }));

  ASSERT_TRUE(method.compose("\u304B\u306A", 2)) << method.failure();
  const std::optional<ViewTree::View> composing = waitForText("\u304B\u306A");
  ASSERT_TRUE(composing) << "the text being composed shows in the field";
  EXPECT_EQ(composing->underlined, "\u304B\u306A") << "underlined";

  ASSERT_TRUE(method.commit("\u4EEE\u540D")) << method.failure();
  std::optional<ViewTree::View> committed;
  EXPECT_TRUE(waitUntil([&] { return (committed = shown("\u4EEE\u540D")) && committed->underlined.empty(); }))
      << "the committed text took the composition's place";
  EXPECT_FALSE(shown("\u304B\u306A"));

  ASSERT_TRUE(method.compose("\u3072", 1)) << method.failure();
  ASSERT_TRUE(waitForText("\u4EEE\u540D\u3072")) << "a second composition after the committed text";
  ASSERT_TRUE(method.cancel()) << method.failure();
  EXPECT_TRUE(waitUntil([&] { return !shown("\u3072") && shown("\u4EEE\u540D"); })) << "a dropped composition goes";

  const std::array<int, 4> where = method.cursorLocation();
  EXPECT_TRUE(where[2] > 0 && where[3] > 0) << "the input method heard where the field is: " << where[0] << ","
                                            << where[1] << " " << where[2] << "x" << where[3];
}

}  // namespace
