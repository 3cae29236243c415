/*
 * Invokes onClick from code, but only while acceptsPointer() holds.
 */
#include "platform/ui/button.h"

namespace plat {

void Button::click() {
  if (acceptsPointer()) onClick.invoke();
}

}  // namespace plat
