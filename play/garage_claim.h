// Gives a free vehicle to the player: through the garage of the last menu
// visit when one lives, else by rewriting the whole "purchased" family in the
// store, keeping every stored price and the vehicle definitions' prices
// where nothing is stored yet. Used by both play scenes.
#pragma once

namespace playflow {

void claimVehicle(int car);

}  // namespace playflow
