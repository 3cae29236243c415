// The simulated Applovin network used when the game is played: it holds loaded
// interstitial and rewarded ads per unit, loads with the settings' latency and
// fill rate (or as SimulationControl says), fires its callbacks on the
// simulation's worker thread and puts what is shown into the overlay model. It
// starts without checking the SDK key and serves test devices like any other.
#pragma once

#include <map>
#include <memory>
#include <mutex>

#include "platform/ads/applovin.h"
#include "platform/ads/overlay.h"
#include "platform/ads/simulation_control.h"

namespace plat::ads {

class SimulatedApplovin final : public applovin::Network {
 public:
  SimulatedApplovin(std::shared_ptr<SimulationControl> control, std::shared_ptr<Overlay> overlay);

  void setSdkKey(const std::string& sdkKey) override;
  void setTestDeviceAdvertisingIdentifiers(const std::vector<std::string>& ids) override;
  void setHasUserConsent(bool consent) override;
  bool hasUserConsent() const override;
  void initializeSdk() override;

  void loadInterstitial(const std::string& adUnitId) override;
  bool isInterstitialReady(const std::string& adUnitId) const override;
  void showInterstitial(const std::string& adUnitId, const std::string& placement,
                        const std::string& customData) override;

  void loadRewardedAd(const std::string& adUnitId) override;
  bool isRewardedAdReady(const std::string& adUnitId) const override;
  void showRewardedAd(const std::string& adUnitId, const std::string& placement,
                      const std::string& customData) override;

  void createMRec(const std::string& adUnitId, applovin::AdViewPosition position) override;
  void showMRec(const std::string& adUnitId) override;
  void hideMRec(const std::string& adUnitId) override;

  void createBanner(const std::string& adUnitId, applovin::AdViewPosition position) override;
  void setBannerExtraParameter(const std::string& adUnitId, const std::string& key,
                               const std::string& value) override;
  void showBanner(const std::string& adUnitId) override;
  void hideBanner(const std::string& adUnitId) override;

 private:
  struct FullScreenUnit {
    bool loading = false;
    bool ready = false;
  };
  using Units = std::map<std::string, FullScreenUnit>;
  using Views = std::map<std::string, std::shared_ptr<OverlayView>>;

  template <class Callbacks>
  void load(Units& units, Callbacks& callbacks, const std::string& adUnitId);
  bool isReady(const Units& units, const std::string& adUnitId) const;
  bool takeReady(Units& units, const std::string& adUnitId);
  // Shows the unit's ready ad: displayed when it is up, hidden when it closes,
  // display failed when it is not ready or the screen is taken.
  void show(Units& units, applovin::FullScreenCallbacks& callbacks, FullScreenShow show);
  void createView(Views& views, applovin::AdViewCallbacks& callbacks, AdKind kind,
                  const std::string& adUnitId, applovin::AdViewPosition position);
  void setVisible(Views& views, const std::string& adUnitId, bool visible);

  const std::shared_ptr<SimulationControl> control_;
  const std::shared_ptr<Overlay> overlay_;
  mutable std::mutex mutex_;
  bool userConsent_ = true;
  Units interstitials_;
  Units rewardedAds_;
  Views mrecs_;
  Views banners_;
  std::map<std::string, std::map<std::string, std::string>> bannerExtras_;
};

}  // namespace plat::ads
