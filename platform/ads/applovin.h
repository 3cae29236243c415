// The Applovin network as the game sees it: SDK start-up and consent, and one
// set of callbacks per ad kind for the whole network. The network holds loaded
// ads per unit identifier. Callbacks may fire on any thread.
#pragma once

#include <string>
#include <vector>

#include "platform/ads/callback.h"

namespace plat::ads::applovin {

struct SdkConfiguration {};

struct AdInfo {
  std::string adUnitId;
  std::string networkName;
  double revenue = 0.0;
};

struct ErrorInfo {
  int code = 0;
  std::string message;
};

struct Reward {
  std::string label;
  int amount = 0;
};

enum class AdViewPosition { topCenter, bottomCenter, topLeft, bottomLeft, centered };

using UnitCallback = Callback<const std::string&, const AdInfo&>;
using UnitErrorCallback = Callback<const std::string&, const ErrorInfo&>;

// Interstitials, and the part of the rewarded callbacks they share.
struct FullScreenCallbacks {
  UnitCallback onAdLoaded;
  UnitErrorCallback onAdLoadFailed;
  UnitCallback onAdDisplayed;
  Callback<const std::string&, const ErrorInfo&, const AdInfo&> onAdDisplayFailed;
  UnitCallback onAdClicked;
  UnitCallback onAdHidden;
};
using InterstitialCallbacks = FullScreenCallbacks;

// A granted reward comes before the hidden callback of its showing.
struct RewardedCallbacks : FullScreenCallbacks {
  UnitCallback onAdRevenuePaid;
  Callback<const std::string&, const Reward&, const AdInfo&> onAdReceivedReward;
};

// Banners and MRECs.
struct AdViewCallbacks {
  UnitCallback onAdLoaded;
  UnitErrorCallback onAdLoadFailed;
  UnitCallback onAdClicked;
  UnitCallback onAdRevenuePaid;
  UnitCallback onAdExpanded;
  UnitCallback onAdCollapsed;
};

class Network {
 public:
  virtual ~Network() = default;

  Callback<const SdkConfiguration&> onSdkInitialized;
  InterstitialCallbacks interstitial;
  RewardedCallbacks rewarded;
  AdViewCallbacks mrec;
  AdViewCallbacks banner;

  virtual void setSdkKey(const std::string& sdkKey) = 0;
  virtual void setTestDeviceAdvertisingIdentifiers(const std::vector<std::string>& ids) = 0;
  virtual void setHasUserConsent(bool consent) = 0;
  virtual bool hasUserConsent() const = 0;
  // Completion is reported through onSdkInitialized.
  virtual void initializeSdk() = 0;

  virtual void loadInterstitial(const std::string& adUnitId) = 0;
  virtual bool isInterstitialReady(const std::string& adUnitId) const = 0;
  virtual void showInterstitial(const std::string& adUnitId, const std::string& placement = {},
                                const std::string& customData = {}) = 0;

  virtual void loadRewardedAd(const std::string& adUnitId) = 0;
  virtual bool isRewardedAdReady(const std::string& adUnitId) const = 0;
  virtual void showRewardedAd(const std::string& adUnitId, const std::string& placement = {},
                              const std::string& customData = {}) = 0;

  // An MREC loads once created and stays hidden until shown.
  virtual void createMRec(const std::string& adUnitId, AdViewPosition position) = 0;
  virtual void showMRec(const std::string& adUnitId) = 0;
  virtual void hideMRec(const std::string& adUnitId) = 0;

  virtual void createBanner(const std::string& adUnitId, AdViewPosition position) = 0;
  virtual void setBannerExtraParameter(const std::string& adUnitId, const std::string& key,
                                       const std::string& value) = 0;
  virtual void showBanner(const std::string& adUnitId) = 0;
  virtual void hideBanner(const std::string& adUnitId) = 0;
};

}  // namespace plat::ads::applovin
