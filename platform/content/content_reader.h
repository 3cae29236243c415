// The one way a JSON content file (settings, vehicles, levels, tracks) is read.
// Reading never throws: a file that is missing, unreadable, a folder or not
// valid JSON gives one warning and an empty document, so every field read
// from it takes its default. A field that is missing, of the wrong type or out
// of range warns with the file, the field path and the value found, e.g.
//   vehicles.json: vehicles[3].massKg is "heavy": must be a number from 100 to 50000; default
//   1500 used
// and the read returns the caller's default.
//
//   const content::Document doc = content::Document::read(assetPath("level3.json"));
//   const content::Field root = doc.root();
//   const double limit = root["timeLimitMinutes"].optional().number(5.0, 0.5, 60.0);
//   for (const content::Field& spawn : root["spawnPoints"].items()) {
//     const std::string name = spawn["name"].text("", content::Empty::refused);
//     const Vec3 at = spawn["positionWS"].vec3(Vec3{}, -1e4f, 1e4f);
//     const Kind kind = spawn["kind"].optional().choice(Kind::car, {{"car", Kind::car}});
//   }
//
// Fields are required unless marked optional(): a missing required field warns,
// a missing optional one (and everything under it) silently takes its default.
// Checks that no single read covers (a colour's shape, rising curve points)
// report through Field::warn. Document::warnings() counts what was reported.
#pragma once

#include <cstddef>
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <limits>
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <span>
#include <sstream>
#include <string>
#include <string_view>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/math.h"

namespace plat::content {

struct DocumentState;

enum class Empty { allowed, refused };

class Field {
 public:
  // A member of an object; absent when this is not an object or has no such key.
  Field operator[](std::string_view key) const;
  // An element of an array; absent when out of bounds or not an array.
  Field operator[](std::size_t index) const;
  // The same field, whose absence is not a problem.
  Field optional() const;

  bool present() const { return value_ != nullptr; }
  bool isObject() const;
  bool isArray() const;
  // Elements of an array or members of an object; 0 for anything else.
  std::size_t size() const;
  const std::string& path() const { return path_; }

  // The elements of a list. Anything else warns (unless absent and optional)
  // and reads as an empty list.
  std::vector<Field> items() const;
  // True for an object; anything else warns (unless absent and optional).
  bool expectObject() const;
  // Warns for each member of this object not named in `known` (a typo would
  // otherwise go unnoticed and its default be used).
  void allowOnly(std::initializer_list<std::string_view> known) const;
  void allowOnly(std::span<const std::string_view> known) const;

  template <class T>
  requires std::is_floating_point_v<T> T number(T fallback, std::type_identity_t<T> min,
                                                std::type_identity_t<T> max)
  const;
  // A whole number (1.5 and 1.0 are refused).
  template <class T>
  requires std::is_integral_v<T> T integer(T fallback, std::type_identity_t<T> min,
                                           std::type_identity_t<T> max)
  const;
  bool flag(bool fallback) const;
  std::string text(std::string_view fallback, Empty empty = Empty::allowed) const;
  // Three numbers [x, y, z], each from min to max.
  Vec3 vec3(Vec3 fallback, float min, float max) const;
  // One of the named strings, mapped to its value.
  template <class E>
  E choice(E fallback, std::initializer_list<std::pair<std::string_view, E>> names) const;

  // Reads that never warn: empty when absent, of another type or out of range.
  std::optional<double> tryNumber(double min, double max) const;
  std::optional<float> tryFloat(float min, float max) const;
  std::optional<std::int64_t> tryInteger(std::int64_t min, std::int64_t max) const;
  std::optional<std::string> tryText() const;

  // "FILE: PATH is VALUE: PROBLEM" (or "is missing"), followed by
  // "; default DEFAULT used" when `shownDefault` is given. Nothing is written
  // for an absent optional field, or when the file itself was already reported.
  void warn(std::string_view problem, std::optional<std::string_view> shownDefault = {}) const;

 private:
  friend class Document;
  Field(std::shared_ptr<DocumentState> document, const nlohmann::json* value, std::string path,
        bool optional);
  Field child(const nlohmann::json* value, std::string path) const;
  template <class T>
  static std::string show(const T& value);

  std::shared_ptr<DocumentState> document_;
  const nlohmann::json* value_ = nullptr;
  std::string path_;
  bool optional_ = false;
};

class Document {
 public:
  // `name` is how warnings call the file (its file name by default).
  static Document read(const std::filesystem::path& file, std::string name = {});
  static Document parse(std::string_view text, std::string name);

  // The file was read and is valid JSON (of any shape).
  bool readable() const;
  Field root() const;
  // Warnings written so far for this document, the file's own included.
  std::size_t warnings() const;

 private:
  explicit Document(std::shared_ptr<DocumentState> state);
  std::shared_ptr<DocumentState> state_;
};

template <class T>
std::string Field::show(const T& value) {
  std::ostringstream out;
  out << value;
  return out.str();
}

template <class T>
requires std::is_floating_point_v<T> T Field::number(T fallback, std::type_identity_t<T> min,
                                                     std::type_identity_t<T> max)
const {
  // Compared in T, so that a limit written as 0.3f accepts the 0.3 of the file.
  std::optional<T> value;
  if constexpr (std::is_same_v<T, float>)
    value = tryFloat(min, max);
  else
    value = tryNumber(static_cast<double>(min), static_cast<double>(max));
  if (value) return *value;
  warn("must be a number from " + show(min) + " to " + show(max), show(fallback));
  return fallback;
}

template <class T>
requires std::is_integral_v<T> T Field::integer(T fallback, std::type_identity_t<T> min,
                                                std::type_identity_t<T> max)
const {
  static_assert(sizeof(T) <= sizeof(std::int64_t) &&
                (std::is_signed_v<T> || sizeof(T) < sizeof(std::int64_t)));
  if (const auto value = tryInteger(static_cast<std::int64_t>(min), static_cast<std::int64_t>(max)))
    return static_cast<T>(*value);
  warn("must be a whole number from " + show(+min) + " to " + show(+max), show(+fallback));
  return fallback;
}

template <class E>
E Field::choice(E fallback, std::initializer_list<std::pair<std::string_view, E>> names) const {
  const std::optional<std::string> name = tryText();
  std::string allowed;
  std::string shownDefault;
  for (const auto& [n, value] : names) {
    if (name && *name == n) return value;
    // Appended piece by piece: GCC 12 warns falsely on "\"" + std::string at -O3.
    allowed.append(allowed.empty() ? "\"" : ", \"").append(n).append("\"");
    if (value == fallback && shownDefault.empty()) shownDefault.append("\"").append(n).append("\"");
  }
  warn("must be one of " + allowed, shownDefault);
  return fallback;
}

}  // namespace plat::content
