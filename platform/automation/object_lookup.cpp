#include "platform/automation/object_lookup.h"

#include <typeinfo>

#include "platform/core/type_name.h"
#include "platform/ui/ui_lookup.h"

namespace plat::automation {

GameObject* findByPath(const Runtime& runtime, std::string_view path) {
  GameObject* inactiveMatch = nullptr;
  for (GameObject* o : runtime.allObjects()) {
    if (!objectMatchesPath(*o, path)) continue;
    if (o->activeInHierarchy()) return o;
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
      break;
    }
  }
  return nullptr;
}

}  // namespace plat::automation
