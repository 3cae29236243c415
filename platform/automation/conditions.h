// The runner's own conditions, in groups; each group registers itself.
#pragma once

#include <optional>
#include <string>

#include "platform/automation/object_lookup.h"
#include "platform/automation/scenario_runner.h"

namespace plat::automation {

// store, scene, timescale, volume, field
void addStateConditions(ScenarioRunner& runner);
// active, text, pressable, value, alpha, picture, same-picture, interactable, tweening
void addUiConditions(ScenarioRunner& runner);
// body, near, heading, upright, emitting, playing, played
void addWorldConditions(ScenarioRunner& runner);

// Whether `value` compares to `wanted` as `op` says ("==" within 0.001, "<", ">");
// nullopt when `op` is none of them.
std::optional<bool> compare(double value, std::string_view op, double wanted);
inline constexpr double kTolerance = 0.001;

// `flag OBJECT true|false` over what `read` finds on the object; nullopt: nothing to read.
template <class Read>
Outcome flagOn(const Runtime& rt, const ScenarioRunner::Args& a, const char* name,
               const char* holder, const char* saying, Read read) {
  bool wanted = false;
  if (a.size() != 2 || !readFlag(a[1], wanted))
    return Outcome::usage(std::string(name) + " OBJECT true|false");
  GameObject* o = findNamed(rt, a[0].text);
  const std::optional<bool> value = o ? read(*o) : std::nullopt;
  if (!value) return Outcome::missing("no " + std::string(holder) + " on " + quoted(a[0].text));
  if (*value == wanted) return Outcome::pass();
  return Outcome::fail(quoted(a[0].text) + (*value ? " is " : " is not ") + saying);
}

}  // namespace plat::automation
