// Public operations by name ("Class.operation"), so that scenario scripts can
// call them on the live instance of their class. Game classes register their
// operations once, when their module starts; registering a name again replaces it.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/runtime.h"
#include "platform/core/type_name.h"

namespace plat {

class Operations {
 public:
  // Calls `operation` on the first active instance; false (with `error` set) when
  // the name is unknown or no instance is live.
  using Invoker = std::function<bool(Runtime&, const std::string& arg)>;

  template <class T>
  static void add(std::string_view operation, void (T::*op)()) {
    addInvoker(typeName<T>() + "." + std::string(operation), [op](Runtime& rt, const std::string&) {
      return callOn<T>(rt, [op](T& t) { (t.*op)(); });
    });
  }
  template <class T>
  static void add(std::string_view operation, void (T::*op)(const std::string&)) {
    addInvoker(typeName<T>() + "." + std::string(operation),
               [op](Runtime& rt, const std::string& arg) {
                 return callOn<T>(rt, [op, &arg](T& t) { (t.*op)(arg); });
               });
  }
  template <class T>
  static void add(std::string_view operation, void (T::*op)(int)) {
    addInvoker(typeName<T>() + "." + std::string(operation),
               [op](Runtime& rt, const std::string& arg) {
                 return callOn<T>(rt, [op, &arg](T& t) { (t.*op)(parseIntOrZero(arg)); });
               });
  }

  static void addInvoker(std::string fullName, Invoker invoker);
  static bool call(Runtime& runtime, std::string_view fullName, const std::string& arg,
                   std::string& error);
  static bool has(std::string_view fullName);
  static std::vector<std::string> names();

 private:
  template <class T, class F>
  static bool callOn(Runtime& runtime, F&& f) {
    T* target = runtime.findObjectOfType<T>();
    if (!target) return false;
    f(*target);
    return true;
  }
  static int parseIntOrZero(const std::string& text);
};

}  // namespace plat
