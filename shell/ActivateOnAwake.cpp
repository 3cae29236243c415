/*
 * Activates each object in the wired list on awake, skipping empty references, and registers the
 * list for scripts.
 */
#include "shell/ActivateOnAwake.h"
#include "platform/core/field_refs.h"

void ActivateOnAwake::awake() {
  for (const auto& object : Enviro)
    if (object) object->setActive(true);
}

void ActivateOnAwake::registerFields() {
  using self = ActivateOnAwake;
  plat::FieldRefs::addObjects<self>("Enviro", &self::Enviro);
}
