#pragma once
// Key-value observation with explicit observable properties: an observed class mixes in
// NSKeyValueObservable and its setters announce every set; an observer mixes in
// NSKeyValueObserver and receives observeValueForKeyPath_ofObject_change_context.
//
//   class ScoreRecord : public NSObject, public NSKeyValueObservable {
//    public:
//     int score() const { return score_; }
//     void setScore(int score) {
//       const int old = score_;
//       score_ = score;
//       notifyObserversForKey("score", old, score);   // on every set, equal or not
//     }
//     void loadScore(int score) { score_ = score; }    // a plain store tells nobody
//    private:
//     int score_ = 0;
//   };
//
//   class ScoreView : public NSObject, public NSKeyValueObserver {
//     void observeValueForKeyPath_ofObject_change_context(const std::string& keyPath,
//                                                         NSKeyValueObservable* object,
//                                                         const Value& change, void* context) override {
//       if (keyPath == "score") show(change[NSKeyValueChangeNewKey].intValue());
//     }
//   };
//
//   record->addObserver_forKeyPath_options_context(view, "score",
//       NSKeyValueObservingOptionNew | NSKeyValueObservingOptionOld, nullptr);
//   record->setScore(record->score());   // redraws: observers hear a set of the same value
//   record->removeObserver_forKeyPath(view, "score");
//
// Rules the game relies on:
//   - A setter notifies on every call, also when the new value equals the old one: screens
//     redraw a counter by setting a property to its own value.
//   - Only the setter notifies; stores straight into the field (defaults, decoding) tell no one.
//   - willChangeValueForKey / didChangeValueForKey pairs notify at didChange; the old and new
//     values come from valueForKey, which a class overrides for the keys it announces so.
//   - Observers are not retained and are tracked: one destroyed without removing itself is
//     dropped silently. The observed object is held through a notification when a Ref owns it,
//     so an observer may release it from its callback.
//   - Observers are told in the order they were added; one removed during a notification is not
//     told afterwards. The same observer added twice for a key is told twice, and each removal
//     takes away the most recent of its registrations. Removing an observer that is not
//     registered does nothing (the platform raises).
//
// A key path here is a single key. Main thread only, like everything that touches game state.
#include <cstdint>
#include <memory>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "Value.h"

using NSKeyValueObservingOptions = unsigned;
inline constexpr NSKeyValueObservingOptions NSKeyValueObservingOptionNew = 1;
inline constexpr NSKeyValueObservingOptions NSKeyValueObservingOptionOld = 2;

// Keys of the change dictionary, and the one kind of change there is here.
inline constexpr char NSKeyValueChangeKindKey[] = "kind";
inline constexpr char NSKeyValueChangeNewKey[] = "new";
inline constexpr char NSKeyValueChangeOldKey[] = "old";
inline constexpr int NSKeyValueChangeSetting = 1;

class NSKeyValueObservable;

class NSKeyValueObserver {
 public:
  virtual ~NSKeyValueObserver() = default;

  // `change` is a dictionary: "kind" 1, and "new" / "old" when the options asked for them.
  virtual void observeValueForKeyPath_ofObject_change_context(const std::string& keyPath,
                                                              NSKeyValueObservable* object, const Value& change,
                                                              void* context) = 0;

 protected:
  NSKeyValueObserver() = default;
  // A copy is a different observer with its own lifetime and no registrations.
  NSKeyValueObserver(const NSKeyValueObserver&) {}
  NSKeyValueObserver& operator=(const NSKeyValueObserver&) { return *this; }

 private:
  friend class NSKeyValueObservable;
  // Expires with the observer; observed objects hold it weakly to tell a live observer from a
  // dangling pointer.
  std::shared_ptr<char> lifetime_ = std::make_shared<char>();
};

class NSKeyValueObservable {
 public:
  virtual ~NSKeyValueObservable() = default;

  void addObserver_forKeyPath_options_context(NSKeyValueObserver* observer, std::string_view keyPath,
                                              NSKeyValueObservingOptions options, void* context);
  void removeObserver_forKeyPath(NSKeyValueObserver* observer, std::string_view keyPath);

  // A manual announcement around a change that no setter covers.
  void willChangeValueForKey(std::string_view key);
  void didChangeValueForKey(std::string_view key);

  // The current value of a key, for manual announcements; null unless a class says otherwise.
  virtual Value valueForKey(std::string_view key) const;

 protected:
  NSKeyValueObservable() = default;
  // A copy is not observed: observers registered with the original stay with it.
  NSKeyValueObservable(const NSKeyValueObservable&) {}
  NSKeyValueObservable& operator=(const NSKeyValueObservable&) { return *this; }

  // Called by a property's setter after storing the value.
  void notifyObserversForKey(std::string_view key, const Value& oldValue, const Value& newValue);
  // Whether anyone observes the key: a class whose value is costly to build asks first.
  bool hasObserversForKey(std::string_view key) const;

 private:
  struct Observation {
    std::uint64_t id;
    NSKeyValueObserver* observer;
    std::weak_ptr<char> lifetime;
    std::string keyPath;
    NSKeyValueObservingOptions options;
    void* context;
  };

  bool isRegistered(std::uint64_t id) const;

  std::vector<Observation> observations_;
  std::uint64_t nextId_ = 1;
  // Old values taken by willChangeValueForKey, waiting for their didChangeValueForKey.
  std::vector<std::pair<std::string, Value>> pendingOldValues_;
};
