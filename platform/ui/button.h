// Buttons: a click runs the bound calls in the order they were bound. Each
// binding is named "Class.operation" so that automation can find the button.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "platform/core/type_name.h"
#include "platform/ui/call_list.h"
#include "platform/ui/selectable.h"

namespace plat {

class Button : public Selectable {
 public:
  CallList<> onClick;

  // Binds owner's operation under "Class.operation".
  template <class T>
  void bind(T& owner, std::string_view operation, void (T::*op)()) {
    bind(owner, typeName<T>() + "." + std::string(operation), [&owner, op] { (owner.*op)(); });
  }
  void bind(const Behaviour& owner, std::string operationName, std::function<void()> call) {
    onClick.add(owner, std::move(call), std::move(operationName));
  }
  bool isBoundTo(std::string_view operationName) const {
    return onClick.hasOperation(operationName);
  }

 protected:
  void pointerClick() override { onClick.invoke(); }
};

}  // namespace plat
