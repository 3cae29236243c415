// The ad manager's unit identifiers and Applovin SDK key, and the ad settings
// read from the settings file.
#pragma once

#include <filesystem>
#include <string>

struct DataCountainer {
  std::string BannerAdmobTestID = "ca-app-pub-3940256099942544/6300978111";
  std::string MrecAdmobTestID = "ca-app-pub-3940256099942544/6300978111";
  std::string InterAdmobTestID = "ca-app-pub-3940256099942544/1033173712";
  std::string RewardAdmobTestID = "ca-app-pub-3940256099942544/5224354917";
  std::string AppOpenAdmobTestID = "ca-app-pub-3940256099942544/3419835294";
  std::string RewardedInterstitialAdmobTestID = "ca-app-pub-3940256099942544/5354046379";
  std::string Priority_bannerAdmobID;
  std::string Priority_interAdmobID;
  std::string bannerAdmobID;
  std::string interAdmobID;
  std::string rewardAdmobID;
  std::string appOpenAdmobID;
  std::string mrecAdmobID;
  std::string rewardedInterAdmobID;
  std::string bannerApplovinID;
  std::string interApplovinID;
  std::string rewardApplovinID;
  std::string mrecApplovinID;
  std::string maxSdkKey;  // a secret: never logged or shown
};

struct AdSettings {
  DataCountainer commonIds;
  std::string admobTestDeviceId;
  std::string applovinTestDeviceId;
};

// The release identifiers and the SDK key under their DataCountainer field
// names, and "admobTestDeviceId" / "applovinTestDeviceId". Missing or bad
// fields keep their defaults, with a warning naming the file and the field.
AdSettings readAdSettings(const std::filesystem::path& settingsFile);
