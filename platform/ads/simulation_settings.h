// Tunables of the simulated networks, read from the "adSimulation" object of
// the settings file.
#pragma once

#include <filesystem>

namespace plat::ads {

struct SimulationSettings {
  double minLatencySeconds = 0.3;  // real seconds from a load request to its outcome
  double maxLatencySeconds = 1.5;
  double fillRate = 0.9;       // share of loads that succeed
  double rewardSeconds = 5.0;  // real seconds a rewarded ad must stay up to earn its reward
  bool admobFails = false;     // every Admob load fails
  bool applovinFails = false;  // every Applovin load fails
};

SimulationSettings readSimulationSettings(const std::filesystem::path& settingsFile);

}  // namespace plat::ads
