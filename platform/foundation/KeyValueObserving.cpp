/*
 * Keeps a list of registrations and calls a key's observers when a setter or a will/did pair
 * announces it. Both routes end in notifyObserversForKey, which drops registrations whose observer
 * has died, then walks a copy of the matching ones. Each registration carries an id, which shows
 * whether it is still listed, and a weak token that expires with its observer.
 */
#include "KeyValueObserving.h"

#include <algorithm>

#include "NSObject.h"

void NSKeyValueObservable::addObserver_forKeyPath_options_context(NSKeyValueObserver* observer,
                                                                  std::string_view keyPath,
                                                                  NSKeyValueObservingOptions options, void* context) {
  if (!observer) return;
  // Ids are not reused, so a registration removed and added again during a notification is a new
  // one and is not told in that round.
  observations_.push_back({nextId_++, observer, observer->lifetime_, std::string(keyPath), options, context});
}

void NSKeyValueObservable::removeObserver_forKeyPath(NSKeyValueObserver* observer, std::string_view keyPath) {
  const auto last = std::find_if(observations_.rbegin(), observations_.rend(), [&](const Observation& o) {
    return o.observer == observer && o.keyPath == keyPath;
  });
  // A reverse iterator's base() lies one past its element, so stepping on first gives the element
  // itself: with A, B, A listed, removing A erases the third entry.
  if (last != observations_.rend()) observations_.erase(std::next(last).base());
}

Value NSKeyValueObservable::valueForKey(std::string_view) const { return {}; }

void NSKeyValueObservable::willChangeValueForKey(std::string_view key) {
  // The old value must be read here, before the change. Entries are taken back latest first, so
  // nested pairs for one key match up.
  pendingOldValues_.emplace_back(std::string(key), valueForKey(key));
}

void NSKeyValueObservable::didChangeValueForKey(std::string_view key) {
  // Stays null when no willChangeValueForKey came before; observers are told all the same.
  Value oldValue;
  const auto pending = std::find_if(pendingOldValues_.rbegin(), pendingOldValues_.rend(),
                                    [&](const auto& p) { return p.first == key; });
  if (pending != pendingOldValues_.rend()) {
    oldValue = std::move(pending->second);
    pendingOldValues_.erase(std::next(pending).base());
  }
  notifyObserversForKey(key, oldValue, valueForKey(key));
}

bool NSKeyValueObservable::hasObserversForKey(std::string_view key) const {
  return std::any_of(observations_.begin(), observations_.end(), [&](const Observation& o) { return o.keyPath == key; });
}

bool NSKeyValueObservable::isRegistered(std::uint64_t id) const {
  return std::any_of(observations_.begin(), observations_.end(), [&](const Observation& o) { return o.id == id; });
}

void NSKeyValueObservable::notifyObserversForKey(std::string_view key, const Value& oldValue,
                                                 const Value& newValue) {
  // Observers that died without removing themselves go first, so nothing calls through them.
  std::erase_if(observations_, [](const Observation& o) { return o.lifetime.expired(); });

  // The list may change under the callbacks: walk a copy and check each entry is still there.
  std::vector<Observation> toTell;
  for (const Observation& o : observations_) {
    if (o.keyPath == key) toTell.push_back(o);
  }
  if (toTell.empty()) return;

  // An observer may drop the last reference to this object from its callback.
  Ref<NSObject> keepAlive;
  if (auto* object = dynamic_cast<NSObject*>(this)) keepAlive = object->weak_from_this().lock();

  const std::string keyPath(key);
  for (const Observation& o : toTell) {
    if (!isRegistered(o.id)) continue;
    // The token shows that the observer still exists before the call; holding it does not keep the
    // observer itself alive.
    const auto observerAlive = o.lifetime.lock();
    if (!observerAlive) continue;
    Value change(Dictionary{{NSKeyValueChangeKindKey, NSKeyValueChangeSetting}});
    if (o.options & NSKeyValueObservingOptionNew) change.setObjectForKey(newValue, NSKeyValueChangeNewKey);
    if (o.options & NSKeyValueObservingOptionOld) change.setObjectForKey(oldValue, NSKeyValueChangeOldKey);
    o.observer->observeValueForKeyPath_ofObject_change_context(keyPath, this, change, o.context);
  }
}
