// Fields of a JSON settings file, read through the content reader: a missing
// or unusable file gives one warning naming it; a field that is absent, of the
// wrong type or out of range gives a warning naming the file, the field and
// the value found. Either way the caller's default is used.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "platform/content/content_reader.h"

namespace plat::ads {

class SettingsFile {
 public:
  explicit SettingsFile(const std::filesystem::path& path);

  std::string text(std::string_view field, const std::string& fallback) const;
  double number(std::string_view field, double fallback, double min, double max) const;
  bool flag(std::string_view field, bool fallback) const;
  // A nested object; its fields are named "outer.inner" in warnings.
  SettingsFile section(std::string_view field) const;

 private:
  explicit SettingsFile(content::Field field) : field_(std::move(field)) {}
  content::Field field_;
};

}  // namespace plat::ads
