// The pedal buttons of both play scenes. A press lets the vehicle roll freely
// (low drag) and, in off-road four-wheel drive, starts the push force in the
// button's direction; a release raises the drag by 2 and stops the push.
// The stored "mode" picks the vehicle: 0 the off-road player, 1 the race's.
#pragma once

#include <functional>

#include "platform/core/behaviour.h"

class carsdrag : public plat::Behaviour {
 public:
  void ondown(int d);
  void onup();

  // The race scene's player vehicle, which the race scene's builder supplies.
  // Empty or returning nullptr: the pedals do nothing in mode 1.
  std::function<plat::GameObject*()> racePlayer;

  static void registerOperations();
};
