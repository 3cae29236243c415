/*
 * Delivers events to listeners tied to a behaviour, and runs ordered call lists. Both walk a copy,
 * so a callback may add or remove entries freely. Event also discards listeners whose owner is
 * destroyed, while EventList leaves such calls stored and skips them, so its size still counts
 * them.
 */
#include "platform/core/event.h"

#include <algorithm>

#include "platform/core/behaviour.h"

namespace plat {

bool Event::samePair(const Listener& a, const Listener& b) {
  return a.ownerAddress == b.ownerAddress && a.type == b.type && a.key == b.key;
}

bool Event::ownerGone(const Listener& l) {
  const auto owner = l.owner.lock();
  return !owner || owner->isDestroyed();
}

void Event::removeMatching(const Listener& pattern) {
  std::erase_if(listeners_, [&](const Listener& l) { return samePair(l, pattern); });
}

void Event::raise() {
  ++raises_;
  std::erase_if(listeners_, ownerGone);
  const std::vector<Listener> snapshot = listeners_;
  for (const Listener& l : snapshot) {
    // An earlier listener may have destroyed this one's owner.
    if (ownerGone(l)) continue;
    l.call();
  }
  // Drops listeners whose owners were destroyed by the calls just made.
  std::erase_if(listeners_, ownerGone);
}

void EventList::add(const Behaviour& owner, std::function<void()> call) {
  calls_.push_back({owner.weakSelf(), true, std::move(call)});
}

void EventList::invoke() const {
  const std::vector<Call> snapshot = calls_;
  for (const Call& c : snapshot) {
    if (c.owned) {
      const auto owner = c.owner.lock();
      if (!owner || owner->isDestroyed()) continue;
    }
    c.call();
  }
}

}  // namespace plat
