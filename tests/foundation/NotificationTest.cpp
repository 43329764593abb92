/*
 * Exercises NSNotificationCenter: which observers a post reaches, what a removal matches, and what
 * holds when registrations change during a post or an observer dies. Handlers registered through
 * listen append their label to heard_; post clears that list, posts, and returns what was
 * gathered, so comparisons cover order as well as membership. This works because delivery is
 * finished before the posting call returns.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <thread>
#include <vector>

#include "NSNotificationCenter.h"

namespace {
// Each test uses a centre of its own, so observers left in the default one by other code
// cannot interfere.
class NotificationTest : public ::testing::Test {
 protected:
  // Registers an observer token that logs its label when called.
  void listen(const void* observer, std::string label, std::string_view name, Value object = {}) {
    // The handler owns a copy of the label but reaches heard_ through this. An empty name or a
    // null object places no restriction on what the observer hears.
    center_.addObserver(observer, [this, label](const NSNotification&) { heard_.push_back(label); }, name,
                        std::move(object));
  }
  std::vector<std::string> post(std::string_view name, Value object = {}) {
    heard_.clear();
    center_.postNotificationName_object(name, std::move(object));
    return heard_;
  }

  NSNotificationCenter center_;
  std::vector<std::string> heard_;
  // Only the addresses serve, as distinct observer identities; the values are not used.
  int tokens_[8] = {};
};

using Heard = std::vector<std::string>;
}  // namespace

TEST_F(NotificationTest, ObserversHearByNameAndSender) {
  const auto manager = std::make_shared<NSObject>();
  const auto otherManager = std::make_shared<NSObject>();
  listen(&tokens_[0], "anything", "");
  listen(&tokens_[1], "any wattsChanged", "wattsChanged");
  listen(&tokens_[2], "wattsChanged from manager", "wattsChanged", manager);
  listen(&tokens_[3], "anything from manager", "", manager);
  listen(&tokens_[4], "letter a", "CustomKeyboardDidHideNotification", 'a');

  // Expected labels stand in registration order. A post without a sender does not reach the
  // observer bound to manager: a null object is a wildcard when registering, not when posting.
  const struct {
    std::string name;
    Value object;
    Heard expected;
  } cases[] = {
      {"wattsChanged", manager, {"anything", "any wattsChanged", "wattsChanged from manager", "anything from manager"}},
      {"wattsChanged", otherManager, {"anything", "any wattsChanged"}},
      {"wattsChanged", {}, {"anything", "any wattsChanged"}},
      {"GC_MATCHES_CHANGED", manager, {"anything", "anything from manager"}},
      {"CustomKeyboardDidHideNotification", 'a', {"anything", "letter a"}},
      {"CustomKeyboardDidHideNotification", 'b', {"anything"}},
  };
  for (const auto& c : cases) EXPECT_EQ(post(c.name, c.object), c.expected) << c.name;
}

TEST_F(NotificationTest, TheNotificationCarriesNameObjectAndUserInfo) {
  const auto manager = std::make_shared<NSObject>();
  // Holds copies, so the notification can be examined after the post has ended.
  std::vector<NSNotification> received;
  center_.addObserver(&tokens_[0], [&](const NSNotification& n) { received.push_back(n); }, "playMultiplayer");
  center_.postNotificationName_object_userInfo("playMultiplayer", manager, Dictionary{{"matchID", "m-17"}});
  ASSERT_EQ(received.size(), 1u);
  EXPECT_EQ(received[0].name(), "playMultiplayer");
  EXPECT_EQ(received[0].object().object(), manager);
  EXPECT_EQ(received[0].userInfo()["matchID"].string(), "m-17");
}

TEST_F(NotificationTest, RemovalDropsEveryOrSomeRegistrations) {
  const auto manager = std::make_shared<NSObject>();
  const void* observer = &tokens_[0];
  auto registerAll = [&] {
    // Clears what the previous case left, otherwise surviving registrations would be doubled and
    // their labels heard twice.
    center_.removeObserver(observer);
    listen(observer, "a", "a");
    listen(observer, "a from manager", "a", manager);
    listen(observer, "b", "b");
  };
  // Removal matches by the same wildcards. Removing "a" with no object drops both "a"
  // registrations, while an empty name with manager drops only the one made for manager, so "a"
  // and "b" stay.
  const struct {
    const char* removeName;
    Value removeObject;
    Heard heardOnA;
    Heard heardOnB;
  } cases[] = {
      {"a", {}, {}, {"b"}},
      {"a", manager, {"a"}, {"b"}},
      {"", manager, {"a"}, {"b"}},
      {"b", {}, {"a", "a from manager"}, {}},
  };
  for (const auto& c : cases) {
    registerAll();
    center_.removeObserver_name_object(observer, c.removeName, c.removeObject);
    EXPECT_EQ(post("a", manager), c.heardOnA) << c.removeName;
    EXPECT_EQ(post("b", manager), c.heardOnB) << c.removeName;
  }
  registerAll();
  listen(&tokens_[1], "someone else", "a");
  center_.removeObserver(observer);
  EXPECT_EQ(post("a", manager), Heard{"someone else"});
}

TEST_F(NotificationTest, ObserversRemovedOrAddedDuringAPostAreHandledSafely) {
  // During the first post tokens_[1] is removed before its turn and is skipped, although it was
  // registered when the post began. The observer added by the handler waits for the next post,
  // where "first", having removed itself, is gone.
  center_.addObserver(
      &tokens_[0],
      [&](const NSNotification&) {
        heard_.push_back("first");
        center_.removeObserver(&tokens_[1]);
        center_.removeObserver(&tokens_[0]);
        listen(&tokens_[3], "added during the post", "n");
      },
      "n");
  listen(&tokens_[1], "removed by first", "n");
  listen(&tokens_[2], "third", "n");
  EXPECT_EQ(post("n"), (Heard{"first", "third"}));
  EXPECT_EQ(post("n"), (Heard{"third", "added during the post"}));
}

TEST_F(NotificationTest, AHandlerMayDropRegistrationsWhoseCapturesRemoveOthers) {
  // The captured object removes another observer when destroyed: removal must not hold the
  // centre's lock while handlers are destroyed.
  struct RemovesOnDestruction {
    NSNotificationCenter* center;
    const void* other;
    ~RemovesOnDestruction() { center->removeObserver(other); }
  };
  auto captured = std::shared_ptr<RemovesOnDestruction>(new RemovesOnDestruction{&center_, &tokens_[1]});
  center_.addObserver(&tokens_[0], [captured](const NSNotification&) {}, "n");
  // Leaves the registered handler as the last owner, so removing tokens_[0] runs the destructor,
  // which calls back into the centre to remove tokens_[1].
  captured.reset();
  listen(&tokens_[1], "other", "n");
  center_.removeObserver(&tokens_[0]);
  EXPECT_TRUE(post("n").empty());
}

TEST_F(NotificationTest, AnObserverThatDiedWithoutRemovingItselfIsNotCalled) {
  auto screen = std::make_shared<NSObject>();
  int calls = 0;
  center_.addObserver(screen.get(), [&calls](const NSNotification&) { ++calls; }, "GC_MATCHES_CHANGED");
  center_.postNotificationName_object("GC_MATCHES_CHANGED", {});
  // No removeObserver call is made: the observer was given as an NSObject pointer, and the centre
  // must notice by itself that the object is gone.
  screen.reset();
  center_.postNotificationName_object("GC_MATCHES_CHANGED", {});
  EXPECT_EQ(calls, 1);
}

TEST_F(NotificationTest, DeliveryIsOnThePostingThread) {
  std::thread::id heardOn;
  center_.addObserver(&tokens_[0], [&](const NSNotification&) { heardOn = std::this_thread::get_id(); }, "n");
  std::thread poster([&] { center_.postNotificationName_object("n", {}); });
  // The id must be taken before join, after which the thread object no longer identifies a thread.
  // The join also ensures that heardOn has been written before it is read.
  const auto posterId = poster.get_id();
  poster.join();
  EXPECT_EQ(heardOn, posterId);
}
