#include "platform/automation/object_lookup.h"

#include <typeinfo>

#include "platform/core/type_name.h"

namespace plat::automation {
namespace {

bool matchesPath(const GameObject& object, std::string_view path) {
  const auto slash = path.rfind('/');
  if (slash == std::string_view::npos) return object.name() == path;
  if (object.name() != path.substr(slash + 1)) return false;
  const GameObject* parent = object.parent();
  return parent && matchesPath(*parent, path.substr(0, slash));
}

}  // namespace

GameObject* findByPath(const Runtime& runtime, std::string_view path) {
  GameObject* inactiveMatch = nullptr;
  for (GameObject* o : runtime.allObjects()) {
    if (!matchesPath(*o, path)) continue;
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
