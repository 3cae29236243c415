// The scenario commands and conditions that reach the ad networks and the
// analytics journal: `ads ...`, `ad-on-screen`, `event` and `no-event`.
#pragma once

#include "platform/ads/simulation_control.h"
#include "platform/automation/scenario_runner.h"

namespace app {

// Also puts the simulated networks in script mode, as every script starts.
void addGameScriptExtensions(plat::automation::ScenarioRunner& runner,
                             plat::ads::SimulationControl& ads);

}  // namespace app
