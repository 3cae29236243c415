// Finding scene objects the way scripts name them. An object answers to its
// own name, to the name of every behaviour field that holds it (a list's
// entries as the field's name plus their index from 0), and, for the player's
// vehicle (the first active object tagged "Player"), to `player`; a path
// Parent/Child names an object whose ancestors answer to the parts before.
// Active objects are preferred over inactive ones.
#pragma once

#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "platform/core/runtime.h"
#include "platform/ui/selectable.h"

namespace plat::automation {

// The names the objects of one moment answer to; cheap to build, so built per lookup.
class ObjectNames {
 public:
  explicit ObjectNames(const Runtime& runtime);
  bool answersTo(const GameObject& object, std::string_view name) const;
  bool matchesPath(const GameObject& object, std::string_view path) const;

 private:
  std::unordered_map<const GameObject*, std::vector<std::string>> fieldNames_;
  const GameObject* player_ = nullptr;
};

GameObject* findNamed(const Runtime& runtime, std::string_view path);
GameObject* findPlayer(const Runtime& runtime);
// The n-th (1-based) active object that carries a behaviour of the named class.
GameObject* findCarrying(const Runtime& runtime, std::string_view className, int n);
// Active, interactable buttons and toggles bound to operationName, in object
// order; with a non-empty objectPath, only those on an object it names.
std::vector<Selectable*> findPressable(const Runtime& runtime, std::string_view operationName,
                                       std::string_view objectPath = {});

}  // namespace plat::automation
