/*
 * Reads the simulation tunables from one section of the settings file, passing the struct's
 * initial values as defaults.
 */
#include "platform/ads/simulation_settings.h"

#include <algorithm>

#include "platform/ads/settings_file.h"

namespace plat::ads {

SimulationSettings readSimulationSettings(const std::filesystem::path& settingsFile) {
  const SettingsFile file = SettingsFile(settingsFile).section("adSimulation");
  const SimulationSettings d;
  SimulationSettings s;
  s.minLatencySeconds = file.number("minLatencySeconds", d.minLatencySeconds, 0.0, 60.0);
  s.maxLatencySeconds = file.number("maxLatencySeconds", d.maxLatencySeconds, 0.0, 60.0);
  // A minimum of 3 with the default maximum of 1.5 would be an inverted range, so the maximum is
  // raised to 3.
  s.maxLatencySeconds = std::max(s.maxLatencySeconds, s.minLatencySeconds);
  s.fillRate = file.number("fillRate", d.fillRate, 0.0, 1.0);
  s.rewardSeconds = file.number("rewardSeconds", d.rewardSeconds, 0.0, 600.0);
  s.admobFails = file.flag("admobFails", d.admobFails);
  s.applovinFails = file.flag("applovinFails", d.applovinFails);
  return s;
}

}  // namespace plat::ads
