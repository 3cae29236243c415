/*
 * Fills a bar frame by frame, asks for an interstitial and then switches its own object off.
 * Enabling the object starts the run, and the final switch-off leads to onDisable(), which takes
 * the MREC down again.
 */
#include "rewards/Fake_Loading_Ad.h"

#include <algorithm>

#include "ads/VelnorSDK.h"
#include "platform/core/field_refs.h"
#include "platform/core/runtime.h"

void Fake_Loading_Ad::onEnable() {
  VelnorSDK::Instance().ShowMREC();
  VelnorSDK::Instance().HideBanner();
  if (fillImage) fillImage->setFillAmount(0.0f);
  startSequence(fill());
}

void Fake_Loading_Ad::onDisable() {
  VelnorSDK::Instance().HideMREC();
}

plat::Sequence Fake_Loading_Ad::fill() {
  // The divisor's floor keeps a tiny or zero loading time from dividing by it.
  const float divisor = std::max(LoadingTime, SmallEpsilon);
  float t = 0.0f;
  // With the default 2 seconds, t = 0.5 draws a quarter of the bar; a loading time of 0 skips the
  // loop and goes straight to the interstitial.
  while (t < LoadingTime) {
    if (fillImage) fillImage->setFillAmount(t / divisor);
    t += static_cast<float>(plat::Time::deltaTime());
    co_await plat::endOfFrame();
  }
  VelnorSDK::Instance().ShowInterstitial();
  co_await plat::seconds(0.2);
  gameObject().setActive(false);
}

void Fake_Loading_Ad::registerFields() {
  using self = Fake_Loading_Ad;
  plat::FieldRefs::addObjects<self>("fillImage", &self::fillImage);
}
