/*
 * Puts one carsdrag and two PedalTriggers on the same object: gas keeps the trigger's default
 * pedal and direction, while brake sets both.
 */
#include "scenes/play_hud.h"

#include "offroad/PedalTrigger.h"
#include "offroad/carsdrag.h"

namespace play_hud {

void addPedals(plat::GameObject& owner) {
  auto& pedals = owner.addBehaviour<carsdrag>();
  auto& gas = owner.addBehaviour<PedalTrigger>();
  gas.target = &pedals;
  auto& brake = owner.addBehaviour<PedalTrigger>();
  brake.pedal = PedalTrigger::Pedal::brake;
  brake.direction = -1;
  brake.target = &pedals;
}

}  // namespace play_hud
