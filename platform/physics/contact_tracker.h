// Turns the touching pairs found after each step into enter and leave
// notices, by comparing them with the pairs of the step before (internal).
#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include "platform/core/game_object.h"

namespace plat {

enum class NoticeKind { triggerEnter, triggerExit, collisionEnter };

// `first` is the trigger's object for trigger notices.
struct ContactNotice {
  NoticeKind kind;
  std::shared_ptr<GameObject> first;
  std::shared_ptr<GameObject> second;
};

class ContactTracker {
 public:
  void addTriggerPair(std::uint64_t triggerSerial, std::uint64_t bodySerial, GameObject& trigger,
                      GameObject& body);
  void addCollisionPair(std::uint64_t serialA, std::uint64_t serialB, GameObject& a, GameObject& b);
  // Compares this step's pairs with the last step's and queues the notices.
  void endStep();
  // Ends every pair of something that left the world: trigger pairs with a leave notice.
  void forget(std::uint64_t serial);
  std::vector<ContactNotice> takeNotices();

 private:
  struct Found {
    std::uint64_t a, b;
    GameObject* first;
    GameObject* second;
  };
  struct Pair {
    std::uint64_t a, b;
    std::shared_ptr<GameObject> first;
    std::shared_ptr<GameObject> second;
  };
  void merge(std::vector<Found>& found, std::vector<Pair>& pairs, NoticeKind enter,
             bool noticeLeaves);

  std::vector<Found> foundTriggers_;
  std::vector<Found> foundCollisions_;
  std::vector<Pair> triggers_;
  std::vector<Pair> collisions_;
  std::vector<Pair> scratch_;  // the next list of pairs, kept to reuse its storage
  std::vector<ContactNotice> notices_;
};

}  // namespace plat
