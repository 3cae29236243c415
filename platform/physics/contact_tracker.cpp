/*
 * Compares the pairs touching in this step with those of the last and queues notices of the
 * changes. The add methods fill the found lists, endStep merges them into the remembered pairs,
 * and takeNotices hands over the queue. Triggers report enter and exit, collisions only enter.
 */
#include "platform/physics/contact_tracker.h"

#include <algorithm>
#include <tuple>

namespace plat {
namespace {

template <class A, class B>
bool keyLess(const A& x, const B& y) {
  return std::tie(x.a, x.b) < std::tie(y.a, y.b);
}

}  // namespace

void ContactTracker::addTriggerPair(std::uint64_t triggerSerial, std::uint64_t bodySerial,
                                    GameObject& trigger, GameObject& body) {
  foundTriggers_.push_back({triggerSerial, bodySerial, &trigger, &body});
}

void ContactTracker::addCollisionPair(std::uint64_t serialA, std::uint64_t serialB, GameObject& a,
                                      GameObject& b) {
  // The lower serial goes first, so (7, 3) and (3, 7) share one key; the objects swap along with
  // their serials.
  if (serialA < serialB) {
    foundCollisions_.push_back({serialA, serialB, &a, &b});
  } else {
    foundCollisions_.push_back({serialB, serialA, &b, &a});
  }
}

void ContactTracker::endStep() {
  merge(foundTriggers_, triggers_, NoticeKind::triggerEnter, true);
  merge(foundCollisions_, collisions_, NoticeKind::collisionEnter, false);
}

// Both lists are kept sorted by key, so one walk finds what began and what ended;
// a pair found by several manifolds counts once.
void ContactTracker::merge(std::vector<Found>& found, std::vector<Pair>& pairs, NoticeKind enter,
                           bool noticeLeaves) {
  std::sort(found.begin(), found.end(), keyLess<Found, Found>);
  found.erase(std::unique(found.begin(), found.end(),
                          [](const Found& x, const Found& y) { return x.a == y.a && x.b == y.b; }),
              found.end());
  std::vector<Pair>& next = scratch_;
  next.clear();
  auto old = pairs.begin();
  for (const Found& f : found) {
    // Old keys below the found one have ended. With old 1, 2, 4 and found 2, 3: 1 ends, 2 carries
    // over, 3 begins, and 4 ends in the last loop.
    for (; old != pairs.end() && keyLess(*old, f); ++old)
      if (noticeLeaves) notices_.push_back({NoticeKind::triggerExit, old->first, old->second});
    if (old != pairs.end() && !keyLess(f, *old)) {
      next.push_back(std::move(*old++));
      continue;
    }
    // The found pointers are followed here, so both objects must still exist when endStep runs.
    Pair pair{f.a, f.b, f.first->shared(), f.second->shared()};
    notices_.push_back({enter, pair.first, pair.second});
    next.push_back(std::move(pair));
  }
  for (; old != pairs.end(); ++old)
    if (noticeLeaves) notices_.push_back({NoticeKind::triggerExit, old->first, old->second});
  pairs.swap(next);
  found.clear();
}

void ContactTracker::forget(std::uint64_t serial) {
  const auto involves = [serial](const Pair& p) { return p.a == serial || p.b == serial; };
  // Exits are queued before the pairs are erased, since the notices need their objects.
  for (const Pair& p : triggers_)
    if (involves(p)) notices_.push_back({NoticeKind::triggerExit, p.first, p.second});
  std::erase_if(triggers_, involves);
  std::erase_if(collisions_, involves);
}

std::vector<ContactNotice> ContactTracker::takeNotices() {
  std::vector<ContactNotice> taken;
  // The swap empties the queue, so a notice is handed over once.
  taken.swap(notices_);
  return taken;
}

}  // namespace plat
