/*
 * Checks that change notices reach registered observers with the right key, object, context and
 * values, and that delivery copes with observers or the observed object going away midway. Record
 * is the observed side: its setters store a value and then notify, while appendError brackets its
 * change with a will and a did call. Watcher stores every notice in a list that the tests count,
 * then runs an optional callback through which a test can change registrations during delivery.
 * The tests read that list straight after the setter returns, so delivery has to happen inside the
 * call.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "KeyValueObserving.h"
#include "NSObject.h"

namespace {
class Record : public NSObject, public NSKeyValueObservable {
 public:
  int score() const { return score_; }
  // Stores first and notifies last, so an observer that calls score() already sees the new value.
  // There is no test for equality: setting 5 over 5 still sends a notice.
  void setScore(int score) {
    const int old = score_;
    score_ = score;
    notifyObserversForKey("score", old, score);
  }
  void setLevel(int level) {
    const int old = level_;
    level_ = level;
    notifyObserversForKey("level", old, level);
  }
  // A plain store, as defaults and decoding do.
  void loadScore(int score) { score_ = score; }

  // A list announced by hand around its changes.
  void appendError(std::string error) {
    // The order matters: the list as it stands at this call becomes the old value and the list at
    // the did call the new one, so the change has to lie between them.
    willChangeValueForKey("errorTrace");
    errors_.addObject(std::move(error));
    didChangeValueForKey("errorTrace");
  }
  // Answers only for the key announced by hand. The setters pass their old and new values along
  // themselves, so score and level need no entry here.
  Value valueForKey(std::string_view key) const override { return key == "errorTrace" ? errors_ : Value(); }

 private:
  int score_ = 0;
  int level_ = 0;
  Value errors_;
};

struct Change {
  std::string keyPath;
  NSKeyValueObservable* object;
  Value change;
  void* context;
};

class Watcher : public NSObject, public NSKeyValueObserver {
 public:
  void observeValueForKeyPath_ofObject_change_context(const std::string& keyPath, NSKeyValueObservable* object,
                                                      const Value& change, void* context) override {
    // Recorded before the callback runs, so the notice is kept even if the callback removes
    // observers or releases the object.
    changes.push_back({keyPath, object, change, context});
    if (onChange) onChange();
  }
  std::vector<Change> changes;
  std::function<void()> onChange;
};

constexpr auto kOldAndNew = NSKeyValueObservingOptionNew | NSKeyValueObservingOptionOld;
}  // namespace

TEST(KVO, EverySetterCallNotifiesWithOldAndNewEvenWhenEqual) {
  auto record = std::make_shared<Record>();
  Watcher watcher;
  // Only its address matters: it has to come back unchanged with each notice.
  int context = 0;
  record->addObserver_forKeyPath_options_context(&watcher, "score", kOldAndNew, &context);
  record->setScore(5);
  record->setScore(record->score());  // how a screen redraws its counter
  record->loadScore(9);               // no setter, no notice
  record->setLevel(2);                // not observed

  ASSERT_EQ(watcher.changes.size(), 2u);
  const struct {
    int oldValue, newValue;
  } expected[] = {{0, 5}, {5, 5}};
  for (std::size_t i = 0; i < 2; ++i) {
    const Change& c = watcher.changes[i];
    EXPECT_EQ(c.keyPath, "score");
    EXPECT_EQ(c.object, record.get());
    EXPECT_EQ(c.context, &context);
    EXPECT_EQ(c.change[NSKeyValueChangeKindKey].intValue(), NSKeyValueChangeSetting);
    EXPECT_EQ(c.change[NSKeyValueChangeOldKey].intValue(), expected[i].oldValue);
    EXPECT_EQ(c.change[NSKeyValueChangeNewKey].intValue(), expected[i].newValue);
  }
}

TEST(KVO, OptionsChooseTheValuesInTheChange) {
  const struct {
    NSKeyValueObservingOptions options;
    bool hasNew, hasOld;
  } cases[] = {{0, false, false},
               {NSKeyValueObservingOptionNew, true, false},
               {NSKeyValueObservingOptionOld, false, true},
               {kOldAndNew, true, true}};
  for (const auto& c : cases) {
    Record record;
    // Set before the observer is registered, so it sends no notice here and serves as the old
    // value, 3, of the change to 4.
    record.setScore(3);
    Watcher watcher;
    record.addObserver_forKeyPath_options_context(&watcher, "score", c.options, nullptr);
    record.setScore(4);
    ASSERT_EQ(watcher.changes.size(), 1u);
    const Value& change = watcher.changes[0].change;
    EXPECT_EQ(change[NSKeyValueChangeNewKey].isNull(), !c.hasNew) << c.options;
    EXPECT_EQ(change[NSKeyValueChangeOldKey].isNull(), !c.hasOld) << c.options;
    // The kind is there whatever the options, even when neither value was asked for.
    EXPECT_EQ(change[NSKeyValueChangeKindKey].intValue(), 1);
  }
}

TEST(KVO, ManualAnnouncementsCarryTheValuesBeforeAndAfter) {
  Record record;
  Watcher watcher;
  record.addObserver_forKeyPath_options_context(&watcher, "errorTrace", kOldAndNew, nullptr);
  record.appendError("timeout");
  record.appendError("refused");
  ASSERT_EQ(watcher.changes.size(), 2u);
  EXPECT_TRUE(watcher.changes[0].change[NSKeyValueChangeOldKey].isNull());
  // Read after the second append, so the first notice must hold the list as it was then, not one
  // that goes on growing.
  EXPECT_EQ(watcher.changes[0].change[NSKeyValueChangeNewKey], Value(Array{"timeout"}));
  EXPECT_EQ(watcher.changes[1].change[NSKeyValueChangeOldKey], Value(Array{"timeout"}));
  EXPECT_EQ(watcher.changes[1].change[NSKeyValueChangeNewKey], Value(Array{"timeout", "refused"}));
}

TEST(KVO, RemovalIsByKeyPathAndTakesTheMostRecentRegistration) {
  Record record;
  Watcher watcher;
  record.addObserver_forKeyPath_options_context(&watcher, "score", NSKeyValueObservingOptionNew, nullptr);
  // The two registrations for "score" differ in their options, so the content of a later notice
  // reveals which of them is left.
  record.addObserver_forKeyPath_options_context(&watcher, "score", NSKeyValueObservingOptionOld, nullptr);
  record.addObserver_forKeyPath_options_context(&watcher, "level", NSKeyValueObservingOptionNew, nullptr);

  record.setScore(1);
  EXPECT_EQ(watcher.changes.size(), 2u);  // registered twice, told twice

  // Takes away the later registration, the one for old values; a new value of 2 in the next notice
  // proves that the earlier one remains.
  record.removeObserver_forKeyPath(&watcher, "score");
  watcher.changes.clear();
  record.setScore(2);
  ASSERT_EQ(watcher.changes.size(), 1u);
  EXPECT_EQ(watcher.changes[0].change[NSKeyValueChangeNewKey].intValue(), 2);  // the first one stayed

  record.removeObserver_forKeyPath(&watcher, "score");
  record.removeObserver_forKeyPath(&watcher, "score");  // not registered any more: ignored
  watcher.changes.clear();
  record.setScore(3);
  record.setLevel(1);
  // Both registrations for "score" are gone, so setScore(3) is silent, while the one for "level"
  // was never touched.
  ASSERT_EQ(watcher.changes.size(), 1u);
  EXPECT_EQ(watcher.changes[0].keyPath, "level");
}

TEST(KVO, AnObserverDestroyedWithoutRemovingItselfIsDropped) {
  Record record;
  Watcher survivor;
  {
    // Goes out of scope while still registered; the second setScore would reach a dead object if
    // its registration stayed behind.
    Watcher careless;
    record.addObserver_forKeyPath_options_context(&careless, "score", NSKeyValueObservingOptionNew, nullptr);
    record.addObserver_forKeyPath_options_context(&survivor, "score", NSKeyValueObservingOptionNew, nullptr);
    record.setScore(1);
    EXPECT_EQ(careless.changes.size(), 1u);
  }
  record.setScore(2);
  EXPECT_EQ(survivor.changes.size(), 2u);
}

TEST(KVO, ObserversMayRemoveOrDestroyOthersDuringANotification) {
  Record record;
  Watcher first;
  Watcher removed;
  auto destroyed = std::make_unique<Watcher>();
  Watcher last;
  // The order of registration counts: the first watcher is told first and acts while the other
  // three are still waiting for the same notice.
  for (NSKeyValueObserver* w : std::initializer_list<NSKeyValueObserver*>{&first, &removed, destroyed.get(), &last})
    record.addObserver_forKeyPath_options_context(w, "score", NSKeyValueObservingOptionNew, nullptr);
  first.onChange = [&] {
    record.removeObserver_forKeyPath(&removed, "score");
    destroyed.reset();
  };
  record.setScore(1);
  EXPECT_EQ(first.changes.size(), 1u);
  // Removed before its turn came, so it hears nothing, although it was registered when the change
  // happened.
  EXPECT_TRUE(removed.changes.empty());
  EXPECT_EQ(last.changes.size(), 1u);
}

TEST(KVO, AnObserverMayReleaseTheObservedObjectFromItsCallback) {
  auto record = std::make_shared<Record>();
  // Watches the record without owning it, so the test can tell when it is really gone.
  std::weak_ptr<Record> watch = record;
  Watcher releaser;
  Watcher next;
  record->addObserver_forKeyPath_options_context(&releaser, "score", NSKeyValueObservingOptionNew, nullptr);
  record->addObserver_forKeyPath_options_context(&next, "score", NSKeyValueObservingOptionNew, nullptr);
  releaser.onChange = [&] { record.reset(); };  // the screen moves on to another game record
  // A plain pointer, since the shared one is emptied in the middle of the call and a second owner
  // would defeat the test.
  Record* raw = record.get();
  raw->setScore(1);
  // The second watcher is still told although the test's only reference has gone by then, and
  // afterwards nothing may keep the record alive.
  EXPECT_EQ(next.changes.size(), 1u);
  EXPECT_TRUE(watch.expired());
}
