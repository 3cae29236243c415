// The fields and handlers that tell the twin Admob units apart, so that one
// piece of code serves both units of a pair, and the handler sets shared by
// formats with the same callbacks. Private to VelnorSDK's sources.
#pragma once

#include <algorithm>
#include <cmath>

#include "ads/VelnorSDK.h"

// Delay before an Applovin reload after `attempt` consecutive failures: 2, 4, 8,
// 16, 32, then 64 seconds for every later one.
inline float applovinRetryDelaySeconds(std::int32_t attempt) {
  return static_cast<float>(std::pow(2.0, std::min(6, attempt)));
}

struct VelnorSDK::AdHandlers {
  void (VelnorSDK::*loaded)();
  void (VelnorSDK::*failed)(const AdError&);
  void (VelnorSDK::*opening)();
  void (VelnorSDK::*closed)();
};

struct VelnorSDK::InterstitialUnit {
  std::shared_ptr<plat::ads::admob::InterstitialAd> VelnorSDK::*ad;
  bool VelnorSDK::*loaded;
  bool VelnorSDK::*requested;
  std::string DataCountainer::*releaseId;
  plat::ads::Subscription VelnorSDK::*events;
  void (VelnorSDK::*create)();
  AdHandlers handlers;
  const char* shownLog;
};

struct VelnorSDK::BannerUnit {
  std::shared_ptr<plat::ads::admob::BannerView> VelnorSDK::*view;
  bool VelnorSDK::*loaded;
  bool VelnorSDK::*requested;
  bool VelnorSDK::*shown;
  std::string DataCountainer::*releaseId;
  plat::ads::Subscription VelnorSDK::*events;
  AdHandlers handlers;
  // The other banner of the pair, which a failure falls back to.
  void (VelnorSDK::*showOther)();
  const char* loadedLog;
};

struct VelnorSDK::FullScreenHandlers {
  void (VelnorSDK::*loaded)(const std::string&, const AdInfo&);
  void (VelnorSDK::*loadFailed)(const std::string&, const ErrorInfo&);
  void (VelnorSDK::*displayed)(const std::string&, const AdInfo&);
  void (VelnorSDK::*displayFailed)(const std::string&, const ErrorInfo&, const AdInfo&);
  void (VelnorSDK::*clicked)(const std::string&, const AdInfo&);
  void (VelnorSDK::*hidden)(const std::string&, const AdInfo&);
};

struct VelnorSDK::AdViewHandlers {
  void (VelnorSDK::*loaded)(const std::string&, const AdInfo&);
  void (VelnorSDK::*loadFailed)(const std::string&, const ErrorInfo&);
  void (VelnorSDK::*clicked)(const std::string&, const AdInfo&);
  void (VelnorSDK::*revenuePaid)(const std::string&, const AdInfo&);
  void (VelnorSDK::*expanded)(const std::string&, const AdInfo&);
  void (VelnorSDK::*collapsed)(const std::string&, const AdInfo&);
};

template <class Ad>
void VelnorSDK::addAdCallbacks(Ad& adObject, plat::ads::Subscription& events,
                               const AdHandlers& handlers) {
  events.open();
  adObject.onAdLoaded.add(events.deliver(*this, handlers.loaded));
  adObject.onAdFailedToLoad.add(events.deliver(*this, handlers.failed));
  adObject.onAdOpening.add(events.deliver(*this, handlers.opening));
  adObject.onAdClosed.add(events.deliver(*this, handlers.closed));
}

template <class Ad>
void VelnorSDK::removeAdCallbacks(Ad* adObject, plat::ads::Subscription& events) {
  events.close();
  if (!adObject) return;
  adObject->onAdLoaded.remove();
  adObject->onAdFailedToLoad.remove();
  adObject->onAdOpening.remove();
  adObject->onAdClosed.remove();
}
