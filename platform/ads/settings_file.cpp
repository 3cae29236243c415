#include "platform/ads/settings_file.h"

#include <fstream>

#include "platform/core/log.h"

namespace plat::ads {
namespace {

nlohmann::json readJson(const std::filesystem::path& path, bool& readable) {
  std::ifstream in(path);
  nlohmann::json json = nlohmann::json::parse(in, nullptr, false);
  readable = in.good() || in.eof();
  if (!readable || json.is_discarded() || !json.is_object()) {
    Log::warning(path.filename().string() + ": cannot be read as a JSON object; defaults used");
    readable = false;
    return nlohmann::json::object();
  }
  return json;
}

}  // namespace

SettingsFile::SettingsFile(const std::filesystem::path& path)
    : fileName_(path.filename().string()) {
  json_ = readJson(path, readable_);
}

SettingsFile::SettingsFile(std::string fileName, std::string prefix, nlohmann::json json,
                           bool readable)
    : fileName_(std::move(fileName)),
      prefix_(std::move(prefix)),
      json_(std::move(json)),
      readable_(readable) {}

const nlohmann::json* SettingsFile::find(std::string_view field) const {
  const auto it = json_.find(field);
  if (it != json_.end()) return &*it;
  warn(field, "missing");
  return nullptr;
}

void SettingsFile::warn(std::string_view field, std::string_view problem) const {
  if (!readable_) return;  // the file itself was already reported
  Log::warning(fileName_ + ": field \"" + prefix_ + std::string(field) + "\" " +
               std::string(problem) + "; default used");
}

std::string SettingsFile::text(std::string_view field, const std::string& fallback) const {
  const nlohmann::json* value = find(field);
  if (!value) return fallback;
  if (value->is_string()) return value->get<std::string>();
  warn(field, "is not a string");
  return fallback;
}

double SettingsFile::number(std::string_view field, double fallback, double min, double max) const {
  const nlohmann::json* value = find(field);
  if (!value) return fallback;
  if (!value->is_number()) {
    warn(field, "is not a number");
    return fallback;
  }
  const double number = value->get<double>();
  if (number >= min && number <= max) return number;
  warn(field, "is out of range");
  return fallback;
}

bool SettingsFile::flag(std::string_view field, bool fallback) const {
  const nlohmann::json* value = find(field);
  if (!value) return fallback;
  if (value->is_boolean()) return value->get<bool>();
  warn(field, "is not true or false");
  return fallback;
}

SettingsFile SettingsFile::section(std::string_view field) const {
  const std::string prefix = prefix_ + std::string(field) + ".";
  const nlohmann::json* value = find(field);
  if (value && value->is_object()) return SettingsFile(fileName_, prefix, *value, readable_);
  if (value) warn(field, "is not an object");
  return SettingsFile(fileName_, prefix, nlohmann::json::object(), false);
}

}  // namespace plat::ads
