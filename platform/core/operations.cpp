/*
 * Keeps invokers in a map ordered by full name and runs them on text arguments. Both call forms
 * end in callWith, which looks up the name and reports an unknown one. The typed invokers then
 * check the argument count, read the values and find the instance, in that order.
 */
#include "platform/core/operations.h"

#include <map>

namespace plat {
namespace {

struct Entry {
  std::size_t parameters = 0;
  Operations::Invoker invoker;
};

std::map<std::string, Entry, std::less<>>& registry() {
  static std::map<std::string, Entry, std::less<>> r;
  return r;
}

}  // namespace

void Operations::addInvoker(std::string fullName, std::size_t parameters, Invoker invoker) {
  registry()[std::move(fullName)] = {parameters, std::move(invoker)};
}

bool Operations::callWith(Runtime& runtime, std::string_view fullName,
                          std::span<const std::string> args, std::string& error) {
  const auto it = registry().find(fullName);
  if (it == registry().end()) {
    error = "no operation named " + std::string(fullName);
    return false;
  }
  return it->second.invoker(runtime, args, error);
}

bool Operations::call(Runtime& runtime, std::string_view fullName, const std::string& arg,
                      std::string& error) {
  const auto it = registry().find(fullName);
  // The single text is dropped for an operation without parameters. With two parameters it is
  // still passed, and a typed invoker reports that one argument was given. An unknown name goes on
  // to callWith for its error.
  const std::string one[] = {arg};
  const bool takesNone = it != registry().end() && it->second.parameters == 0;
  return callWith(runtime, fullName, takesNone ? std::span<const std::string>{} : one, error);
}

bool Operations::has(std::string_view fullName) {
  return registry().contains(fullName);
}

std::vector<std::string> Operations::names() {
  std::vector<std::string> out;
  for (const auto& [name, entry] : registry()) out.push_back(name);
  return out;
}

bool Operations::read(bool& out, const std::string& text, std::size_t index,
                      const std::string& name, std::string& error) {
  if (text == "true" || text == "1") return out = true, true;
  if (text == "false" || text == "0") return out = false, true;
  return badArgument(index, name, "true or false", text, error);
}

// Returns false in all cases, so a reader can report and fail in one statement; readAll counts
// index from 1.
bool Operations::badArgument(std::size_t index, const std::string& name, const char* wanted,
                             const std::string& text, std::string& error) {
  error = "argument " + std::to_string(index) + " of " + name + " must be " + wanted + ", not \"" +
          text + "\"";
  return false;
}

}  // namespace plat
