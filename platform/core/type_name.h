// Plain class names (no namespace) for objects named after their behaviour and
// for the operation names that scenario scripts use.
#pragma once

#include <string>
#include <typeinfo>

namespace plat {

std::string plainTypeName(const std::type_info& type);

template <class T>
const std::string& typeName() {
  static const std::string name = plainTypeName(typeid(T));
  return name;
}

}  // namespace plat
