/*
 * Activates the listed objects in list order, skipping any empty reference.
 */
#include "shell/ActivateOnAwake.h"

void ActivateOnAwake::awake() {
  for (const auto& object : Enviro)
    if (object) object->setActive(true);
}
