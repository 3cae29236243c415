/*
 * Reduces a runtime type to its demangled name without the enclosing scopes.
 */
#include "platform/core/type_name.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace plat {

std::string plainTypeName(const std::type_info& type) {
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> demangled(
      abi::__cxa_demangle(type.name(), nullptr, nullptr, &status), std::free);
  std::string name = status == 0 && demangled ? demangled.get() : type.name();
  const auto template_start = name.find('<');
  // Starting at the first '<' keeps scopes inside template arguments out of the search: a::B<c::D>
  // gives B<c::D>.
  const auto scope = name.rfind("::", template_start);
  return scope == std::string::npos ? name : name.substr(scope + 2);
}

}  // namespace plat
