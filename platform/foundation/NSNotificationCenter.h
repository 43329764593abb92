#pragma once
// Named notifications between subsystems.
//
//   auto& center = NSNotificationCenter::defaultCenter();
//   center.addObserver(this, [this](const NSNotification& n) { wattsChanged(n); }, "wattsChanged");
//   center.postNotificationName_object("wattsChanged", shared_from_this());
//   center.removeObserver(this);   // in the observer's teardown or destructor
//
// Delivery is synchronous, on the posting thread (which, by the rule of NSRunLoop.h, is the
// main thread for everything of the game), to every matching registration in the order they
// were made. A registration matches a notification when its name is empty or equal, and its
// object is null or the sender: an object sender must be the same object (identity), any other
// value an equal value.
//
// Observers are not retained. An observer that is an NSObject owned by a Ref is also tracked
// weakly: once it is gone its registrations are skipped and dropped, even if it never removed
// itself. Any other observer pointer is only an identity and must be removed before it dies.
//
// A post works on the registrations that match when it starts: one removed during the post is
// not called afterwards, one added during the post hears only later posts. Registration is
// thread-safe; callbacks run without the centre's lock, so they may post, add and remove.
#include <atomic>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

#include "NSNotification.h"
#include "NSObject.h"
#include "Value.h"

// Posted by the user defaults after they change.
inline constexpr char NSUserDefaultsDidChangeNotification[] = "NSUserDefaultsDidChangeNotification";

class NSNotificationCenter {
 public:
  using Handler = std::function<void(const NSNotification& notification)>;

  // The process-wide centre; never destroyed, so observers torn down at exit can still remove
  // themselves.
  static NSNotificationCenter& defaultCenter();

  NSNotificationCenter() = default;
  NSNotificationCenter(const NSNotificationCenter&) = delete;
  NSNotificationCenter& operator=(const NSNotificationCenter&) = delete;

  // Registers `handler` for notifications named `name` (empty: any name) from `object` (null:
  // any sender). The observer identifies the registration for removal.
  void addObserver(NSObject* observer, Handler handler, std::string_view name, Value object = {});
  void addObserver(const void* observer, Handler handler, std::string_view name, Value object = {});

  // Drops every registration of the observer.
  void removeObserver(const void* observer);
  // Drops the observer's registrations for that name (empty: any) and object (null: any).
  void removeObserver_name_object(const void* observer, std::string_view name, const Value& object);

  void postNotificationName_object(std::string_view name, Value object);
  void postNotificationName_object_userInfo(std::string_view name, Value object, Value userInfo);

 private:
  struct Registration {
    const void* observer;
    // Set for an observer owned by a Ref: a registration whose observer expired is skipped.
    WeakRef<NSObject> life;
    bool tracked;
    std::string name;
    Value object;
    Handler handler;
    std::atomic<bool> removed{false};
  };
  using RegistrationList = std::vector<std::shared_ptr<Registration>>;

  void add(const void* observer, WeakRef<NSObject> life, Handler handler, std::string_view name,
           Value object);
  // Takes out every registration the predicate picks; the caller destroys them unlocked.
  template <class Predicate>
  RegistrationList extract(Predicate picks);
  void post(const NSNotification& notification);

  std::mutex mutex_;
  RegistrationList registrations_;
};
