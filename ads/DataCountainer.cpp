/*
 * Fills an AdSettings from the settings file by walking a table that pairs a key with a pointer to
 * the string member it sets. The test unit identifiers are not in the table, so the file cannot
 * replace them.
 */
#include "ads/DataCountainer.h"

#include <array>
#include <utility>

#include "platform/ads/settings_file.h"

namespace {

using Field = std::string DataCountainer::*;

// The size must match the rows: 14 with these 13 rows would leave a null name to be passed to
// file.text, and 12 would not compile.
constexpr std::array<std::pair<const char*, Field>, 13> settingsFields{{
    {"Priority_bannerAdmobID", &DataCountainer::Priority_bannerAdmobID},
    {"Priority_interAdmobID", &DataCountainer::Priority_interAdmobID},
    {"bannerAdmobID", &DataCountainer::bannerAdmobID},
    {"interAdmobID", &DataCountainer::interAdmobID},
    {"rewardAdmobID", &DataCountainer::rewardAdmobID},
    {"appOpenAdmobID", &DataCountainer::appOpenAdmobID},
    {"mrecAdmobID", &DataCountainer::mrecAdmobID},
    {"rewardedInterAdmobID", &DataCountainer::rewardedInterAdmobID},
    {"bannerApplovinID", &DataCountainer::bannerApplovinID},
    {"interApplovinID", &DataCountainer::interApplovinID},
    {"rewardApplovinID", &DataCountainer::rewardApplovinID},
    {"mrecApplovinID", &DataCountainer::mrecApplovinID},
    {"maxSdkKey", &DataCountainer::maxSdkKey},
}};

}  // namespace

AdSettings readAdSettings(const std::filesystem::path& settingsFile) {
  const plat::ads::SettingsFile file(settingsFile);
  AdSettings settings;
  // The member's current value is passed as its own fallback, so a default written in the struct
  // survives a missing key.
  for (const auto& [name, field] : settingsFields)
    settings.commonIds.*field = file.text(name, settings.commonIds.*field);
  settings.admobTestDeviceId = file.text("admobTestDeviceId", "");
  settings.applovinTestDeviceId = file.text("applovinTestDeviceId", "");
  return settings;
}
