/*
 * Looks up a field by name under the one it holds and hands the caller's fallback and limits to
 * the content reader. A section is the same class around a nested field, so it is read the same
 * way.
 */
#include "platform/ads/settings_file.h"

namespace plat::ads {

SettingsFile::SettingsFile(const std::filesystem::path& path)
    : field_(content::Document::read(path).root()) {}

std::string SettingsFile::text(std::string_view field, const std::string& fallback) const {
  return field_[field].text(fallback);
}

double SettingsFile::number(std::string_view field, double fallback, double min, double max) const {
  return field_[field].number(fallback, min, max);
}

bool SettingsFile::flag(std::string_view field, bool fallback) const {
  return field_[field].flag(fallback);
}

SettingsFile SettingsFile::section(std::string_view field) const {
  return SettingsFile(field_[field]);
}

}  // namespace plat::ads
