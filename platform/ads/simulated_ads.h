// The simulated ad networks ready to play against: worker clock, overlay model,
// control, both networks, and the hold on the game while a full-screen ad is up.
// Creating one provides its networks to the runtime; destroying it stops the
// worker and withdraws them. Create it after the runtime and destroy it
// before; ad objects the game still holds stay safe to release.
#pragma once

#include <memory>

#include "platform/ads/full_screen_hold.h"
#include "platform/ads/overlay.h"
#include "platform/ads/simulated_admob.h"
#include "platform/ads/simulated_applovin.h"
#include "platform/ads/simulation_clock.h"
#include "platform/ads/simulation_control.h"
#include "platform/ads/simulation_settings.h"

namespace plat::ads {

class SimulatedAds {
 public:
  // Settings from the "adSimulation" object of assets/settings.json.
  explicit SimulatedAds(Runtime& runtime);
  SimulatedAds(Runtime& runtime, const SimulationSettings& settings);
  SimulatedAds(const SimulatedAds&) = delete;
  SimulatedAds& operator=(const SimulatedAds&) = delete;
  ~SimulatedAds();

  SimulationControl& control() { return *control_; }
  const Overlay& overlay() const { return *overlay_; }
  SimulatedAdmob& admob() { return admob_; }
  SimulatedApplovin& applovin() { return applovin_; }

 private:
  Runtime& runtime_;
  std::shared_ptr<SimulationClock> clock_;
  std::shared_ptr<Overlay> overlay_;
  std::shared_ptr<SimulationControl> control_;
  FullScreenHold hold_;
  SimulatedAdmob admob_;
  SimulatedApplovin applovin_;
};

}  // namespace plat::ads
