/*
 * Keeps a mutex-guarded list of shared registrations and calls the matching handlers on the
 * posting thread. Both ways of adding end in add, and both ways of posting end in post. The
 * removals and post's sweep of expired observers share extract, which flags entries and unlinks
 * them under the lock. Handlers run from a copied list once the lock is released.
 */
#include "NSNotificationCenter.h"

#include <algorithm>
#include <utility>

namespace {
// Objects are the same when they are one object, as the platform compares sender pointers;
// numbers and other plain values when they are equal.
bool sameSender(const Value& a, const Value& b) {
  // isEqual is reached only when neither side is an object, so an object never matches a plain
  // value.
  if (a.isObject() || b.isObject()) return a.isObject() && b.isObject() && a.object() == b.object();
  return a.isEqual(b);
}

bool senderMatches(const Value& filter, const Value& sender) { return filter.isNull() || sameSender(filter, sender); }

bool nameMatches(const std::string& filter, std::string_view name) { return filter.empty() || filter == name; }
}  // namespace

NSNotificationCenter& NSNotificationCenter::defaultCenter() {
  static NSNotificationCenter* const center = new NSNotificationCenter;
  return *center;
}

void NSNotificationCenter::addObserver(NSObject* observer, Handler handler, std::string_view name, Value object) {
  // With no Ref owning the observer, weak_from_this gives an empty reference, and add stores the
  // registration as untracked.
  add(observer, observer ? observer->weak_from_this() : WeakRef<NSObject>(), std::move(handler), name,
      std::move(object));
}

void NSNotificationCenter::addObserver(const void* observer, Handler handler, std::string_view name, Value object) {
  add(observer, {}, std::move(handler), name, std::move(object));
}

void NSNotificationCenter::add(const void* observer, WeakRef<NSObject> life, Handler handler, std::string_view name,
                               Value object) {
  // An empty handler is dropped here because calling an empty std::function in post would throw.
  if (!observer || !handler) return;
  auto registration = std::make_shared<Registration>();
  registration->observer = observer;
  // Read before the move below empties life. It tells an observer that has died from one that
  // never had an owner.
  registration->tracked = !life.expired();
  registration->life = std::move(life);
  registration->name = std::string(name);
  registration->object = std::move(object);
  registration->handler = std::move(handler);
  std::lock_guard lock(mutex_);
  registrations_.push_back(std::move(registration));
}

template <class Predicate>
NSNotificationCenter::RegistrationList NSNotificationCenter::extract(Predicate picks) {
  RegistrationList taken;
  std::lock_guard lock(mutex_);
  // Stable, because delivery follows list order: taking B out of A, B, C must leave A before C.
  const auto kept = std::stable_partition(registrations_.begin(), registrations_.end(),
                                          [&](const auto& r) { return !picks(*r); });
  // A post under way may hold these same entries, and the flag is what makes it skip them.
  for (auto it = kept; it != registrations_.end(); ++it) {
    (*it)->removed = true;
    taken.push_back(std::move(*it));
  }
  registrations_.erase(kept, registrations_.end());
  return taken;
}

void NSNotificationCenter::removeObserver(const void* observer) {
  // What the handlers capture is destroyed when `taken` goes, after the lock is released: a
  // destructor in there may well remove another observer.
  const RegistrationList taken = extract([&](const Registration& r) { return r.observer == observer; });
}

void NSNotificationCenter::removeObserver_name_object(const void* observer, std::string_view name,
                                                      const Value& object) {
  // Compares with the name as registered: asking for "wattsChanged" leaves a registration made for
  // any name in place.
  const RegistrationList taken = extract([&](const Registration& r) {
    if (r.observer != observer) return false;
    if (!name.empty() && r.name != name) return false;
    return object.isNull() || sameSender(r.object, object);
  });
}

void NSNotificationCenter::postNotificationName_object(std::string_view name, Value object) {
  post(NSNotification(std::string(name), std::move(object), {}));
}

void NSNotificationCenter::postNotificationName_object_userInfo(std::string_view name, Value object,
                                                                Value userInfo) {
  post(NSNotification(std::string(name), std::move(object), std::move(userInfo)));
}

void NSNotificationCenter::post(const NSNotification& notification) {
  const RegistrationList gone =
      extract([](const Registration& r) { return r.tracked && r.life.expired(); });
  RegistrationList matching;
  {
    // Only the copying is locked: std::mutex is not recursive, so a handler that adds or removes
    // would otherwise deadlock.
    std::lock_guard lock(mutex_);
    for (const auto& r : registrations_) {
      if (nameMatches(r->name, notification.name()) && senderMatches(r->object, notification.object()))
        matching.push_back(r);
    }
  }
  for (const auto& r : matching) {
    if (r->removed) continue;
    // Holding the observer keeps it alive through its own handler.
    const Ref<NSObject> observer = r->life.lock();
    // An untracked registration also locks to null, yet must still be called.
    if (r->tracked && !observer) continue;
    r->handler(notification);
  }
}
