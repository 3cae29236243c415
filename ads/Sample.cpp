/*
 * Turns named button operations into calls on the VelnorSDK singleton and holds no state of its
 * own. registerOperations publishes the table's names with their member pointers; an operation
 * fetches Instance() when it runs and forwards one call. The result of a load changes flags inside
 * the manager and is not reported here.
 */
#include "ads/Sample.h"

#include "ads/VelnorSDK.h"
#include "platform/core/operations.h"

// Scripts use these names, so renaming one breaks its callers. With fewer than twelve rows the
// rest would be null entries, which registerOperations would still pass on.
const Sample::NamedOperation Sample::operations[12] = {
    {"RequestBanner", &Sample::RequestBanner}, {"ShowBanner", &Sample::ShowBanner},
    {"HideBanner", &Sample::HideBanner},       {"RequestAppOpen", &Sample::RequestAppOpen},
    {"ShowAppOpen", &Sample::ShowAppOpen},     {"RequestInter", &Sample::RequestInter},
    {"ShowInter", &Sample::ShowInter},         {"RequestReward", &Sample::RequestReward},
    {"ShowReward", &Sample::ShowReward},       {"RequestMrec", &Sample::RequestMrec},
    {"ShowMrec", &Sample::ShowMrec},           {"HideMrec", &Sample::HideMrec},
};

void Sample::registerOperations() {
  for (const auto& [name, operation] : operations) plat::Operations::add<Sample>(name, operation);
}

void Sample::RequestBanner() {
  VelnorSDK::Instance().RequestBannerSample();
}
void Sample::ShowBanner() {
  VelnorSDK::Instance().ShowBanner();
}
void Sample::HideBanner() {
  VelnorSDK::Instance().HideBanner();
}
void Sample::RequestAppOpen() {
  VelnorSDK::Instance().LoadAppOpenAd();
}
void Sample::ShowAppOpen() {
  VelnorSDK::Instance().ShowAppOpenAd();
}
void Sample::RequestInter() {
  VelnorSDK::Instance().RequestInterSample();
}
void Sample::ShowInter() {
  VelnorSDK::Instance().ShowInterstitial();
}
// Loads only from a network that has no rewarded ad ready, so repeated presses keep a loaded one.
void Sample::RequestReward() {
  VelnorSDK::Instance().LoadRewardedAd();
}
void Sample::ShowReward() {
  VelnorSDK::Instance().ShowRewardedAd();
}
void Sample::RequestMrec() {
  VelnorSDK::Instance().RequestBannerSample();
}
void Sample::ShowMrec() {
  VelnorSDK::Instance().ShowBanner();
}
void Sample::HideMrec() {
  VelnorSDK::Instance().HideBanner();
}
