// The arrow on every drivable vehicle: each frame it points at the route's
// current target of the level controller.
#pragma once

#include "platform/core/behaviour.h"
#include "platform/core/ref.h"

class levelsGameManager;

class directionarrow : public plat::Behaviour {
 public:
  plat::Ref<plat::GameObject> arrow;

  // Names scripts reach what its fields hold by.
  static void registerFields();

 protected:
  void awake() override;
  void update() override;

 private:
  plat::Ref<levelsGameManager> lg;
};
