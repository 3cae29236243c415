#include "platform/core/operations.h"

#include <charconv>
#include <map>

namespace plat {
namespace {

std::map<std::string, Operations::Invoker, std::less<>>& registry() {
  static std::map<std::string, Operations::Invoker, std::less<>> r;
  return r;
}

}  // namespace

void Operations::addInvoker(std::string fullName, Invoker invoker) {
  registry()[std::move(fullName)] = std::move(invoker);
}

bool Operations::call(Runtime& runtime, std::string_view fullName, const std::string& arg,
                      std::string& error) {
  const auto it = registry().find(fullName);
  if (it == registry().end()) {
    error = "no operation named " + std::string(fullName);
    return false;
  }
  if (!it->second(runtime, arg)) {
    error = "no live instance for " + std::string(fullName);
    return false;
  }
  return true;
}

bool Operations::has(std::string_view fullName) {
  return registry().contains(fullName);
}

std::vector<std::string> Operations::names() {
  std::vector<std::string> out;
  for (const auto& [name, invoker] : registry()) out.push_back(name);
  return out;
}

int Operations::parseIntOrZero(const std::string& text) {
  int value = 0;
  std::from_chars(text.data(), text.data() + text.size(), value);
  return value;
}

}  // namespace plat
