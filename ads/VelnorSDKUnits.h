// The fields and handlers that tell the twin Admob units apart, so that one
// piece of code serves both units of a pair. Private to VelnorSDK's sources.
#pragma once

#include <algorithm>
#include <cmath>

#include "ads/VelnorSDK.h"

// Delay before an Applovin reload after `attempt` consecutive failures: 2, 4, 8,
// 16, 32, then 64 seconds for every later one.
inline float applovinRetryDelaySeconds(std::int32_t attempt) {
  return static_cast<float>(std::pow(2.0, std::min(6, attempt)));
}

struct VelnorSDK::InterstitialUnit {
  std::shared_ptr<plat::ads::admob::InterstitialAd> VelnorSDK::*ad;
  bool VelnorSDK::*loaded;
  bool VelnorSDK::*requested;
  std::string DataCountainer::*releaseId;
  plat::ads::Subscription VelnorSDK::*events;
  void (VelnorSDK::*create)();
  void (VelnorSDK::*onLoaded)();
  void (VelnorSDK::*onFailed)(const AdError&);
  void (VelnorSDK::*onOpening)();
  void (VelnorSDK::*onClosed)();
  const char* shownLog;
};

struct VelnorSDK::BannerUnit {
  std::shared_ptr<plat::ads::admob::BannerView> VelnorSDK::*view;
  bool VelnorSDK::*loaded;
  bool VelnorSDK::*requested;
  bool VelnorSDK::*shown;
  std::string DataCountainer::*releaseId;
  plat::ads::Subscription VelnorSDK::*events;
  void (VelnorSDK::*onLoaded)();
  void (VelnorSDK::*onFailed)(const AdError&);
  void (VelnorSDK::*onOpened)();
  void (VelnorSDK::*onClosed)();
  // The other banner of the pair, which a failure falls back to.
  void (VelnorSDK::*showOther)();
  const char* loadedLog;
};
