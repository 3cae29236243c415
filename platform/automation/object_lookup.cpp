/*
 * Resolves the names and classes used in scripts to live scene objects by scanning the runtime's
 * objects in order. Nothing is cached, so every lookup sees the scene as it is at that moment.
 * Several objects may fit, and the order of the scan then decides which one is taken.
 */
#include "platform/automation/object_lookup.h"

#include <typeinfo>

#include "platform/core/type_name.h"
#include "platform/ui/button.h"
#include "platform/ui/toggle.h"
#include "platform/ui/ui_lookup.h"

namespace plat::automation {

GameObject* findByPath(const Runtime& runtime, std::string_view path) {
  GameObject* inactiveMatch = nullptr;
  for (GameObject* o : runtime.allObjects()) {
    if (!objectMatchesPath(*o, path)) continue;
    if (o->activeInHierarchy()) return o;
    // The first inactive match is only a fallback, since an active one may still follow.
    if (!inactiveMatch) inactiveMatch = o;
  }
  return inactiveMatch;
}

GameObject* findPlayer(const Runtime& runtime) {
  for (GameObject* o : runtime.allObjects())
    if (o->activeInHierarchy() && o->compareTag("Player")) return o;
  return nullptr;
}

// Without an active player the word is looked up as an ordinary object name.
GameObject* findNamed(const Runtime& runtime, std::string_view name) {
  if (name == "player")
    if (GameObject* player = findPlayer(runtime)) return player;
  return findByPath(runtime, name);
}

GameObject* findCarrying(const Runtime& runtime, std::string_view className, int n) {
  int seen = 0;
  for (GameObject* o : runtime.allObjects()) {
    if (!o->activeInHierarchy()) continue;
    for (const auto& b : o->behaviours()) {
      // The exact dynamic type is compared, so a derived class does not count under its base's
      // name.
      if (plainTypeName(typeid(*b)) != className) continue;
      if (++seen == n) return o;
      // An object counts once even when it carries the class twice.
      break;
    }
  }
  return nullptr;
}

std::vector<Selectable*> findPressable(const Runtime& runtime, std::string_view operationName,
                                       std::string_view objectPath) {
  std::vector<Selectable*> found;
  for (GameObject* object : runtime.allObjects()) {
    if (!objectPath.empty() && !objectMatchesPath(*object, objectPath)) continue;
    for (Selectable* s : object->getBehaviours<Selectable>()) {
      // Activity is not tested separately here; acceptsPointer is the only gate.
      if (!s->acceptsPointer()) continue;
      const auto* button = dynamic_cast<const Button*>(s);
      const auto* toggle = dynamic_cast<const Toggle*>(s);
      if ((button && button->isBoundTo(operationName)) ||
          (toggle && toggle->onValueChanged.hasOperation(operationName)))
        found.push_back(s);
    }
  }
  return found;
}

}  // namespace plat::automation
