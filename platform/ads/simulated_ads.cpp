/*
 * Builds both simulated networks on one shared clock, overlay and control, and provides them to
 * the runtime while the object lives.
 */
#include "platform/ads/simulated_ads.h"

#include "platform/ads/networks.h"
#include "platform/core/assets.h"

namespace plat::ads {

SimulatedAds::SimulatedAds(Runtime& runtime)
    : SimulatedAds(runtime, readSimulationSettings(assetPath("settings.json"))) {}

SimulatedAds::SimulatedAds(Runtime& runtime, const SimulationSettings& settings)
    : runtime_(runtime),
      clock_(std::make_shared<SimulationClock>(runtime)),
      overlay_(std::make_shared<Overlay>()),
      control_(std::make_shared<SimulationControl>(clock_, overlay_, settings)),
      hold_(runtime, overlay_),
      admob_(runtime, control_, overlay_),
      applovin_(control_, overlay_) {
  Networks::provide(runtime, admob_, applovin_);
}

SimulatedAds::~SimulatedAds() {
  Networks::withdraw(runtime_, admob_, applovin_);
  // Stopped explicitly, because ad objects the game still holds can keep the control, and through
  // it the clock, alive beyond this destructor.
  clock_->stop();
}

}  // namespace plat::ads
