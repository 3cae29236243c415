// Public operations by name ("Class.operation"), so that buttons and scenario
// scripts can call them on the live instance of their class. Game classes
// register their operations once, when their module starts; registering a
// name again replaces it. Arguments arrive as text and are read as the
// operation's parameter types (whole numbers, numbers, true/false or 1/0,
// text); a value the operation returns is dropped.
#pragma once

#include <charconv>
#include <cmath>
#include <functional>
#include <span>
#include <string>
#include <string_view>
#include <tuple>
#include <type_traits>
#include <utility>
#include <vector>

#include "platform/core/runtime.h"
#include "platform/core/type_name.h"

namespace plat {

class Operations {
 public:
  // False with `error` set when no instance is live or an argument does not fit.
  using Invoker =
      std::function<bool(Runtime&, std::span<const std::string> args, std::string& error)>;

  // Registered under the class T names (by default the one declaring the
  // operation), so a base's operation can be registered for each derived class.
  template <class T = void, class C, class R, class... P>
  static void add(std::string_view operation, R (C::*op)(P...)) {
    using Target = std::conditional_t<std::is_void_v<T>, C, T>;
    static_assert(std::is_base_of_v<C, Target>);
    addTyped<Target, P...>(operation, [op](Target& t, P... p) { (t.*op)(std::forward<P>(p)...); });
  }
  template <class T = void, class C, class R, class... P>
  static void add(std::string_view operation, R (C::*op)(P...) const) {
    using Target = std::conditional_t<std::is_void_v<T>, C, T>;
    static_assert(std::is_base_of_v<C, Target>);
    addTyped<Target, P...>(operation, [op](Target& t, P... p) { (t.*op)(std::forward<P>(p)...); });
  }

  static void addInvoker(std::string fullName, std::size_t parameters, Invoker invoker);
  // As a script's `call` does: one text per parameter.
  static bool callWith(Runtime& runtime, std::string_view fullName,
                       std::span<const std::string> args, std::string& error);
  // As a bound control does: an operation without parameters ignores `arg`;
  // one with a parameter receives it.
  static bool call(Runtime& runtime, std::string_view fullName, const std::string& arg,
                   std::string& error);
  static bool has(std::string_view fullName);
  static std::vector<std::string> names();

 private:
  // A persistent singleton (one with a static Instance()) is created on demand,
  // as the game's own calls do; other classes need a live instance.
  template <class T>
  static T* target(Runtime& runtime) {
    if constexpr (requires { T::Instance(); })
      return &T::Instance();
    else
      return runtime.findObjectOfType<T>();
  }

  template <class T, class... P, class F>
  static void addTyped(std::string_view operation, F call) {
    std::string fullName = typeName<T>() + "." + std::string(operation);
    addInvoker(
        fullName, sizeof...(P),
        [call, fullName](Runtime& rt, std::span<const std::string> args, std::string& error) {
          if (args.size() != sizeof...(P)) {
            error = fullName + " takes " + std::to_string(sizeof...(P)) + " argument(s), " +
                    std::to_string(args.size()) + " given";
            return false;
          }
          std::tuple<Stored<P>...> values;
          if (!readAll(values, args, fullName, error, std::index_sequence_for<P...>{}))
            return false;
          T* t = target<T>(rt);
          if (!t) {
            error = "no live instance for " + fullName;
            return false;
          }
          std::apply([&](auto&... v) { call(*t, static_cast<P>(v)...); }, values);
          return true;
        });
  }

  // What a parameter is read into: text for every string-like parameter.
  template <class P>
  using Stored = std::conditional_t<std::is_convertible_v<std::string, std::decay_t<P>> ||
                                        std::is_same_v<std::decay_t<P>, std::string_view>,
                                    std::string, std::decay_t<P>>;

  template <class Tuple, std::size_t... I>
  static bool readAll([[maybe_unused]] Tuple& values,
                      [[maybe_unused]] std::span<const std::string> args,
                      [[maybe_unused]] const std::string& name, [[maybe_unused]] std::string& error,
                      std::index_sequence<I...>) {
    return (read(std::get<I>(values), args[I], I + 1, name, error) && ...);
  }

  static bool read(std::string& out, const std::string& text, std::size_t, const std::string&,
                   std::string&) {
    out = text;
    return true;
  }
  static bool read(bool& out, const std::string& text, std::size_t index, const std::string& name,
                   std::string& error);
  template <class N>
  requires std::is_arithmetic_v<N>
  static bool read(N& out, const std::string& text, std::size_t index, const std::string& name,
                   std::string& error) {
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, out);
    if (ec == std::errc{} && ptr == end && !text.empty()) {
      if constexpr (std::is_floating_point_v<N>)
        if (!std::isfinite(out)) return badArgument(index, name, "a finite number", text, error);
      return true;
    }
    return badArgument(index, name, std::is_integral_v<N> ? "a whole number" : "a number", text,
                       error);
  }
  static bool badArgument(std::size_t index, const std::string& name, const char* wanted,
                          const std::string& text, std::string& error);
};

}  // namespace plat
