// The simulated Admob network used when the game is played: loads finish after
// a latency with the fill rate of the settings (or as SimulationControl says),
// callbacks fire on the simulation's worker thread, every device is served alike, and ads that are
// up appear in the overlay model. Ad objects keep the control and the overlay alive, so the game
// may hold them after the networks are gone.
#pragma once

#include <memory>

#include "platform/ads/admob.h"
#include "platform/ads/overlay.h"
#include "platform/ads/simulation_control.h"
#include "platform/core/runtime.h"

namespace plat::ads {

class SimulatedAdmob final : public admob::Network {
 public:
  SimulatedAdmob(Runtime& runtime, std::shared_ptr<SimulationControl> control,
                 std::shared_ptr<Overlay> overlay);

  void setRequestConfiguration(const admob::RequestConfiguration& configuration) override;
  void initialize(std::function<void(const admob::InitializationStatus&)> onComplete) override;
  void executeOnMainThread(std::function<void()> action) override;
  std::shared_ptr<admob::BannerView> createBannerView(const std::string& adUnitId,
                                                      admob::AdSize size,
                                                      admob::AdPosition position) override;
  std::shared_ptr<admob::InterstitialAd> createInterstitialAd(const std::string& adUnitId) override;
  std::shared_ptr<admob::RewardedAd> createRewardedAd(const std::string& adUnitId) override;
  void loadRewardedInterstitialAd(const std::string& adUnitId, const admob::AdRequest& request,
                                  admob::RewardedInterstitialLoaded onLoaded) override;
  void loadAppOpenAd(const std::string& adUnitId, admob::ScreenOrientation orientation,
                     const admob::AdRequest& request, admob::AppOpenLoaded onLoaded) override;

 private:
  Runtime& runtime_;
  const std::shared_ptr<SimulationControl> control_;
  const std::shared_ptr<Overlay> overlay_;
};

}  // namespace plat::ads
