/*
 * Finds buttons by scanning the runtime's objects, matching paths from the last part upwards.
 */
#include "platform/ui/ui_lookup.h"

namespace plat {

bool objectMatchesPath(const GameObject& object, std::string_view path) {
  const GameObject* o = &object;
  while (true) {
    const std::size_t slash = path.rfind('/');
    const std::string_view last = slash == std::string_view::npos ? path : path.substr(slash + 1);
    // Running out of parents while path parts remain is a mismatch.
    if (!o || o->name() != last) return false;
    // Ancestors above the path's first part are not checked, so "Menu/Play" matches Play under
    // Menu at any depth.
    if (slash == std::string_view::npos) return true;
    path = path.substr(0, slash);
    o = o->parent();
  }
}

std::vector<Button*> findButtonsBoundTo(const Runtime& runtime, std::string_view operationName,
                                        std::string_view objectPath) {
  std::vector<Button*> found;
  for (GameObject* object : runtime.allObjects()) {
    if (!objectPath.empty() && !objectMatchesPath(*object, objectPath)) continue;
    for (Button* b : object->getBehaviours<Button>())
      if (b->acceptsPointer() && b->isBoundTo(operationName)) found.push_back(b);
  }
  return found;
}

}  // namespace plat
