// Fields of a JSON settings file. A missing or unreadable file gives one warning
// naming it; a field that is absent, of the wrong type or out of range gives a
// warning naming the file and the field. Either way the caller's default is used.
#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include <nlohmann/json.hpp>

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
  SettingsFile(std::string fileName, std::string prefix, nlohmann::json json, bool readable);
  const nlohmann::json* find(std::string_view field) const;
  void warn(std::string_view field, std::string_view problem) const;

  std::string fileName_;
  std::string prefix_;
  nlohmann::json json_;
  bool readable_ = false;
};

}  // namespace plat::ads
