// How well each of the seven opponents drives: opponent 0 is the gentlest,
// 6 the fastest, and all of them finish every track well inside its race
// time yet lose narrowly to a player who drives the default race vehicle
// cleanly.
#pragma once

#include "platform/vehicle/computer_driver.h"

namespace race {

plat::ComputerDriverSettings opponentDriving(int opponent);

}  // namespace race
