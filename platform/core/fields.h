// Public fields by name ("Class.field"), so that scenario scripts can read
// them on the first live instance of their class. A behaviour registers the
// fields it exposes, once, beside its operations: a data member or a const
// getter holding a number, a bool or text. Registering a name again replaces it.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

#include "platform/core/runtime.h"
#include "platform/core/type_name.h"

namespace plat {

class Fields {
 public:
  using Value = std::variant<double, bool, std::string>;
  using Reader = std::function<std::optional<Value>(const Runtime&)>;

  // Registered under the class T names (by default the one declaring the member).
  template <class T = void, class C, class V>
  static void add(std::string_view field, V C::*member) {
    using Target = std::conditional_t<std::is_void_v<T>, C, T>;
    static_assert(std::is_base_of_v<C, Target>);
    addTyped<Target>(field, [member](const Target& t) { return t.*member; });
  }
  template <class T = void, class C, class V>
  static void add(std::string_view field, V (C::*getter)() const) {
    using Target = std::conditional_t<std::is_void_v<T>, C, T>;
    static_assert(std::is_base_of_v<C, Target>);
    addTyped<Target>(field, [getter](const Target& t) { return (t.*getter)(); });
  }

  // nullopt with `error` set when the name is unknown or no instance is live.
  static std::optional<Value> read(const Runtime& runtime, std::string_view fullName,
                                   std::string& error);
  static std::string describe(const Value& value);

 private:
  template <class T, class Get>
  static void addTyped(std::string_view field, Get get) {
    using V = std::decay_t<decltype(get(std::declval<const T&>()))>;
    static_assert(std::is_arithmetic_v<V> || std::is_convertible_v<V, std::string>,
                  "a field reads as a number, a bool or text");
    addReader(typeName<T>() + "." + std::string(field),
              [get](const Runtime& rt) -> std::optional<Value> {
                const T* t = rt.findObjectOfType<T>();
                if (!t) return std::nullopt;
                const V v = get(*t);
                if constexpr (std::is_same_v<V, bool>)
                  return Value(v);
                else if constexpr (std::is_arithmetic_v<V>)
                  return Value(static_cast<double>(v));
                else
                  return Value(std::string(v));
              });
  }
  static void addReader(std::string fullName, Reader reader);
};

}  // namespace plat
