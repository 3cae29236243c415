#include "offroad/directionarrow.h"

#include "offroad/levelsGameManager.h"
#include "platform/core/field_refs.h"

void directionarrow::awake() {
  lg = levelsGameManager::instance;
}

void directionarrow::update() {
  if (!arrow || !lg) return;
  const auto& targets = lg->directionobjectslist;
  const int index = lg->directionCount;
  // A route shorter than its checkpoints leaves the arrow where it last pointed.
  if (index < 0 || static_cast<std::size_t>(index) >= targets.size() || !targets[index]) return;
  arrow->transform().lookAt(targets[index]->transform().position(), plat::kUp);
}

void directionarrow::registerFields() {
  using self = directionarrow;
  plat::FieldRefs::addObjects<self>("arrow", &self::arrow);
}
