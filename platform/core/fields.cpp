/*
 * Keeps a map from full field name to reader function, and turns the values read into text. An
 * unknown name and an absent instance both give nullopt, told apart by the error text.
 */
#include "platform/core/fields.h"

#include <map>
#include <sstream>

namespace plat {
namespace {

// Built on first use, so registering works even during static initialisation.
std::map<std::string, Fields::Reader, std::less<>>& registry() {
  static std::map<std::string, Fields::Reader, std::less<>> r;
  return r;
}

}  // namespace

void Fields::addReader(std::string fullName, Reader reader) {
  registry()[std::move(fullName)] = std::move(reader);
}

std::optional<Fields::Value> Fields::read(const Runtime& runtime, std::string_view fullName,
                                          std::string& error) {
  const auto it = registry().find(fullName);
  if (it == registry().end()) {
    error = "no field named " + std::string(fullName);
    return std::nullopt;
  }
  auto value = it->second(runtime);
  if (!value) error = "no live instance for " + std::string(fullName);
  return value;
}

std::string Fields::describe(const Value& value) {
  if (const auto* b = std::get_if<bool>(&value)) return *b ? "true" : "false";
  if (const auto* s = std::get_if<std::string>(&value)) return '"' + *s + '"';
  std::ostringstream out;
  // The stream's default is six significant digits: 0.1234567 reads as 0.123457.
  out << std::get<double>(value);
  return out.str();
}

}  // namespace plat
