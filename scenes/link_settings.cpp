/*
 * Reads one text value from settings.json, opening the settings anew for each call.
 */
#include "scenes/link_settings.h"

#include "platform/ads/settings_file.h"
#include "platform/core/assets.h"

std::string linkSetting(const char* key, const char* fallback) {
  const plat::ads::SettingsFile settings(plat::assetPath("settings.json"));
  return settings.text(key, fallback);
}
