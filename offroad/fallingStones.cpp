/*
 * Starts one of two timed sequences from a single trigger, chosen by the active level: treefall on
 * level 8, rockfall on the others. The once flag belongs to the rockfall alone. Both sequences
 * fetch the level controller again after waiting, because it may be gone by then.
 */
#include "offroad/fallingStones.h"

#include "offroad/levelsGameManager.h"
#include "platform/core/field_refs.h"
#include "platform/physics/rigid_body.h"
#include "platform/tween/tween.h"

namespace {

constexpr int kTreeLevel = 8;

void setHeld(const plat::Ref<plat::GameObject>& vehicle, bool held) {
  if (!vehicle) return;
  if (auto* body = vehicle->getBehaviour<plat::RigidBody>()) body->setKinematic(held);
}

void topple(const plat::Ref<plat::GameObject>& tree) {
  if (!tree) return;
  // Restarting plays the fall from its beginning, even if an earlier entry has already run it.
  if (auto* fall = tree->getBehaviour<plat::Tween>()) fall->restart();
}

}  // namespace

void fallingStones::start() {
  fallingtree1 = plat::GameObject::find("fallingtree1");
  fallingtree2 = plat::GameObject::find("fallingtree2");
}

void fallingStones::onTriggerEnter(plat::GameObject& other) {
  levelsGameManager* lg = levelsGameManager::instance.get();
  if (!lg) return;
  if (other.compareTag("Player") && lg->activeLevel != kTreeLevel && !once) {
    once = true;
    setActive(lg->warningText, true);
    setHeld(&other, true);
    startSequence(rockfall(&other));
  }
  if (lg->activeLevel == kTreeLevel) {
    setActive(lg->treewarningText, true);
    startSequence(treefall());
  }
}

// Counted from the entry, the stones and their camera appear at 1 s, the warning goes at 3 s, and
// at 8 s the stones and camera go and the vehicle is released. The vehicle is passed in so that
// the one held is the one let go.
plat::Sequence fallingStones::rockfall(plat::Ref<plat::GameObject> held) {
  co_await plat::seconds(1.0);
  setActive(fallingStone, true);
  setActive(camra, true);
  co_await plat::seconds(2.0);
  if (levelsGameManager* lg = levelsGameManager::instance.get()) setActive(lg->warningText, false);
  co_await plat::seconds(5.0);
  setActive(camra, false);
  setActive(fallingStone, false);
  setHeld(held, false);
}

// Counted from the entry, the trees topple at 0.5 s, the warning goes at 1.5 s and the trees are
// removed at 3.5 s.
plat::Sequence fallingStones::treefall() {
  co_await plat::seconds(0.5);
  topple(fallingtree1);
  topple(fallingtree2);
  co_await plat::seconds(1.0);
  if (levelsGameManager* lg = levelsGameManager::instance.get())
    setActive(lg->treewarningText, false);
  co_await plat::seconds(2.0);
  setActive(fallingtree1, false);
  setActive(fallingtree2, false);
}

void fallingStones::registerFields() {
  using self = fallingStones;
  plat::FieldRefs::addObjects<self>("fallingStone", &self::fallingStone, "fallingtree1",
                                    &self::fallingtree1, "fallingtree2", &self::fallingtree2,
                                    "camra", &self::camra);
}
