/*
 * Registers the three effect lists in one call, each name followed by its member pointer.
 */
#include "shell/muidparticles.h"

#include "platform/core/field_refs.h"

void muidparticles::registerFields() {
  using self = muidparticles;
  plat::FieldRefs::addObjects<self>("mudParticles", &self::mudParticles, "waterParticles",
                                    &self::waterParticles, "flames", &self::flames);
}
