/*
 * Resolves the names used in scripts to scene objects by scanning the runtime's object list, where
 * the first match in list order wins. ObjectNames gathers the field names and the player once when
 * it is built, and findNamed and findPressable then test each object against that one snapshot.
 * The snapshot keys objects by address, so it must not be kept across a change of the scene.
 */
#include "platform/automation/object_lookup.h"

#include <algorithm>
#include <typeinfo>

#include "platform/core/field_refs.h"
#include "platform/core/type_name.h"
#include "platform/ui/button.h"
#include "platform/ui/toggle.h"

namespace plat::automation {

ObjectNames::ObjectNames(const Runtime& runtime) : player_(findPlayer(runtime)) {
  for (const GameObject* o : runtime.allObjects())
    for (const auto& b : o->behaviours())
      FieldRefs::visitObjects(*b, [this](const std::string& name, GameObject& held) {
        fieldNames_[&held].push_back(name);
      });
}

bool ObjectNames::answersTo(const GameObject& object, std::string_view name) const {
  if (object.name() == name || (name == "player" && &object == player_)) return true;
  const auto it = fieldNames_.find(&object);
  return it != fieldNames_.end() &&
         std::find(it->second.begin(), it->second.end(), name) != it->second.end();
}

// Works from the last part upwards: for "Car/Wheel" the object must answer to "Wheel" and its
// direct parent to "Car". No level may be skipped, but the first part need not be a root object.
bool ObjectNames::matchesPath(const GameObject& object, std::string_view path) const {
  const GameObject* o = &object;
  while (true) {
    const std::size_t slash = path.rfind('/');
    const std::string_view last = slash == std::string_view::npos ? path : path.substr(slash + 1);
    // o is null here when the path has more parts than the object has ancestors.
    if (!o || !answersTo(*o, last)) return false;
    if (slash == std::string_view::npos) return true;
    path = path.substr(0, slash);
    o = o->parent();
  }
}

GameObject* findPlayer(const Runtime& runtime) {
  for (GameObject* o : runtime.allObjects())
    if (o->activeInHierarchy() && o->compareTag("Player")) return o;
  return nullptr;
}

GameObject* findNamed(const Runtime& runtime, std::string_view path) {
  const ObjectNames names(runtime);
  GameObject* inactiveMatch = nullptr;
  for (GameObject* o : runtime.allObjects()) {
    if (!names.matchesPath(*o, path)) continue;
    if (o->activeInHierarchy()) return o;
    // Kept only as a fallback; the scan goes on because a later active match still wins.
    if (!inactiveMatch) inactiveMatch = o;
  }
  return inactiveMatch;
}

GameObject* findCarrying(const Runtime& runtime, std::string_view className, int n) {
  int seen = 0;
  for (GameObject* o : runtime.allObjects()) {
    if (!o->activeInHierarchy()) continue;
    for (const auto& b : o->behaviours()) {
      if (plainTypeName(typeid(*b)) != className) continue;
      if (++seen == n) return o;
      // Leaves the object after its first match, so n counts objects, not behaviours.
      break;
    }
  }
  return nullptr;
}

std::vector<Selectable*> findPressable(const Runtime& runtime, std::string_view operationName,
                                       std::string_view objectPath) {
  const ObjectNames names(runtime);
  std::vector<Selectable*> found;
  for (GameObject* object : runtime.allObjects()) {
    if (!objectPath.empty() && !names.matchesPath(*object, objectPath)) continue;
    for (Selectable* s : object->getBehaviours<Selectable>()) {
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
