// A runtime with the scripted services, a started ad manager and a wait
// dialog built as a scene would build it, for the reward dialog tests.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ads/VelnorSDK.h"
#include "platform/core/log.h"
#include "platform/core/runtime.h"
#include "platform/ui/graphic.h"
#include "rewards/RewardAdWait.h"
#include "tests/analytics/scripted_services.h"

class RewardRig : public ::testing::Test {
 protected:
  RewardRig() {
    services.handTo(runtime);
    plat::Log::clear();
    sdk = &VelnorSDK::Instance();
    sdk->ServerInitialized();
    services.admob.completeInitialization();
    services.applovin.onSdkInitialized({});
    frames(3);
    dialogObject = runtime.createObject("rewardAdswaitobj");
    auto counter = runtime.createObject("counterText", dialogObject.get());
    counter->addBehaviour<plat::UiRect>();
    counterText = &counter->addBehaviour<plat::Text>();
    loadFailed = runtime.createObject("loadFailedText", dialogObject.get());
    cross = runtime.createObject("crossButton", dialogObject.get());
    dialog = &dialogObject->addBehaviour<RewardAdWait>();
    dialog->counterText = counterText;
    dialog->loadFailedText = loadFailed;
    dialog->crossButton = cross;
    dialogObject->setActive(false);
  }

  void frames(int count = 1) {
    for (int i = 0; i < count; ++i) runtime.frame(1.0 / 60);
  }
  void seconds(double s) { frames(static_cast<int>(s * 60.0 + 0.5)); }

  // The Admob rewarded ad the dialog asked for, loaded.
  plat::ads::ScriptedRewardedAd& loadAsked() {
    frames(1);
    auto& ad = *services.admob.rewardedAds.back();
    ad.onAdLoaded();
    frames(1);
    return ad;
  }
  // The player watches the ad to its end.
  static void watch(plat::ads::ScriptedRewardedAd& ad) {
    ad.onUserEarnedReward({"coins", 1});
    ad.onAdClosed();
  }
  static int statusLines(const std::string& answer) {
    int n = 0;
    for (const auto& line : plat::Log::linesSince(0)) n += line.text == "Rewarded Status:" + answer;
    return n;
  }

  ScriptedServices services;
  plat::Runtime runtime;
  VelnorSDK* sdk = nullptr;
  plat::Ref<plat::GameObject> dialogObject, loadFailed, cross;
  plat::Text* counterText = nullptr;
  RewardAdWait* dialog = nullptr;
};
