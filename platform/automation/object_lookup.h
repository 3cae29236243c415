// Finding scene objects the way scripts name them: by name, or Parent/Child
// where a name is not unique; active objects are preferred over inactive ones;
// `player` names the player's vehicle (the first active object tagged "Player").
#pragma once

#include <string_view>
#include <vector>

#include "platform/core/runtime.h"
#include "platform/ui/selectable.h"

namespace plat::automation {

GameObject* findByPath(const Runtime& runtime, std::string_view path);
// As findByPath, with `player` for the player's vehicle while one is in play.
GameObject* findNamed(const Runtime& runtime, std::string_view name);
GameObject* findPlayer(const Runtime& runtime);
// The n-th (1-based) active object that carries a behaviour of the named class.
GameObject* findCarrying(const Runtime& runtime, std::string_view className, int n);
// Active, interactable buttons and toggles bound to operationName, in object
// order; with a non-empty objectPath, only those on an object it names.
std::vector<Selectable*> findPressable(const Runtime& runtime, std::string_view operationName,
                                       std::string_view objectPath = {});

}  // namespace plat::automation
