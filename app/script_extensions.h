// The scenario commands and conditions that reach the ad networks, the ad
// manager and the analytics journal: `ads ...`, `ad-on-screen`, `rewards`,
// `event` and `no-event`.
#pragma once

#include "platform/ads/simulation_control.h"
#include "platform/automation/scenario_runner.h"

namespace app {

// Also puts the simulated networks in script mode, as every script starts, and
// tells them which units are the manager's priority units.
void addGameScriptExtensions(plat::automation::ScenarioRunner& runner,
                             plat::ads::SimulationControl& ads);

}  // namespace app
