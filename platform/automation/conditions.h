// The runner's own conditions, in groups; each group registers itself.
#pragma once

#include "platform/automation/scenario_runner.h"

namespace plat::automation {

// store, scene, timescale, volume, field
void addStateConditions(ScenarioRunner& runner);
// active, text, pressable, value, alpha, picture
void addUiConditions(ScenarioRunner& runner);
// body, near, played
void addWorldConditions(ScenarioRunner& runner);

// Whether `value` compares to `wanted` as `op` says ("==" within 0.001, "<", ">");
// nullopt when `op` is none of them.
std::optional<bool> compare(double value, std::string_view op, double wanted);
inline constexpr double kTolerance = 0.001;

}  // namespace plat::automation
