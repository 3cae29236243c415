// The Admob network as the game sees it: start-up, ad requests and the five ad
// formats with their callbacks. Callbacks may fire on any thread; the
// main-thread executor runs an action on the main thread during the next frame.
#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/ads/callback.h"

namespace plat::ads::admob {

struct AdRequest {
  std::map<std::string, std::string> extras;
};

class AdRequestBuilder {
 public:
  AdRequestBuilder& addExtra(std::string key, std::string value) {
    request_.extras[std::move(key)] = std::move(value);
    return *this;
  }
  AdRequest build() const { return request_; }

 private:
  AdRequest request_;
};

struct RequestConfiguration {
  std::vector<std::string> testDeviceIds;
};

struct InitializationStatus {};

struct AdError {
  std::string message;
  int code = 0;
};

struct AdValue {
  std::string currencyCode;
  std::int64_t value = 0;  // micros of the currency
};

struct Reward {
  std::string type;
  double amount = 0.0;
};

enum class AdPosition { top, bottom, topLeft, topRight, bottomLeft, bottomRight, center };

struct AdSize {
  int width = 0;
  int height = 0;
  friend bool operator==(const AdSize&, const AdSize&) = default;
};
inline constexpr AdSize bannerSize{320, 50};
inline constexpr AdSize mediumRectangleSize{300, 250};

enum class ScreenOrientation { portrait, landscape };

// What banners, MRECs, interstitials and rewarded ads share: a load, a show,
// a release, and the events of the load and of the ad's time on screen.
class AdObject {
 public:
  virtual ~AdObject() = default;
  virtual void loadAd(const AdRequest& request) = 0;
  virtual void show() = 0;
  virtual void destroy() = 0;

  Callback<> onAdLoaded;
  Callback<const AdError&> onAdFailedToLoad;
  Callback<> onAdOpening;
  Callback<> onAdClosed;
};

// A banner or MREC view: visible by itself once loaded, until hidden.
class BannerView : public AdObject {
 public:
  virtual void hide() = 0;
};

class InterstitialAd : public AdObject {};

// Within one showing, onUserEarnedReward comes before onAdClosed.
class RewardedAd : public AdObject {
 public:
  Callback<const AdError&> onAdFailedToShow;
  Callback<const Reward&> onUserEarnedReward;
};

class RewardedInterstitialAd {
 public:
  virtual ~RewardedInterstitialAd() = default;
  // `onReward` runs when the reward is granted, on any thread.
  virtual void show(std::function<void(const Reward&)> onReward) = 0;

  Callback<const AdError&> onAdFailedToPresentFullScreenContent;
  Callback<> onAdDidPresentFullScreenContent;
  Callback<> onAdDidDismissFullScreenContent;
  Callback<const AdValue&> onPaidEvent;
};

// onAdDidPresentFullScreenContent comes before onAdDidDismissFullScreenContent.
class AppOpenAd {
 public:
  virtual ~AppOpenAd() = default;
  virtual void show() = 0;

  Callback<> onAdDidDismissFullScreenContent;
  Callback<const AdError&> onAdFailedToPresentFullScreenContent;
  Callback<> onAdDidPresentFullScreenContent;
  Callback<> onAdDidRecordImpression;
  Callback<const AdValue&> onPaidEvent;
};

// Exactly one of the ad and the error is present.
using RewardedInterstitialLoaded =
    std::function<void(std::shared_ptr<RewardedInterstitialAd>, std::optional<AdError>)>;
using AppOpenLoaded = std::function<void(std::shared_ptr<AppOpenAd>, std::optional<AdError>)>;

class Network {
 public:
  virtual ~Network() = default;

  virtual void setRequestConfiguration(const RequestConfiguration& configuration) = 0;
  // `onComplete` is called once, when initialisation has finished.
  virtual void initialize(std::function<void(const InitializationStatus&)> onComplete) = 0;
  virtual void executeOnMainThread(std::function<void()> action) = 0;

  virtual std::shared_ptr<BannerView> createBannerView(const std::string& adUnitId, AdSize size,
                                                       AdPosition position) = 0;
  virtual std::shared_ptr<InterstitialAd> createInterstitialAd(const std::string& adUnitId) = 0;
  virtual std::shared_ptr<RewardedAd> createRewardedAd(const std::string& adUnitId) = 0;
  virtual void loadRewardedInterstitialAd(const std::string& adUnitId, const AdRequest& request,
                                          RewardedInterstitialLoaded onLoaded) = 0;
  virtual void loadAppOpenAd(const std::string& adUnitId, ScreenOrientation orientation,
                             const AdRequest& request, AppOpenLoaded onLoaded) = 0;
};

}  // namespace plat::ads::admob
