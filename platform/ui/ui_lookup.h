// Finding UI controls the way automation names them: by the operation a button
// is bound to, and optionally by the object's name or "Parent/Child" path.
#pragma once

#include <string_view>
#include <vector>

#include "platform/core/runtime.h"
#include "platform/ui/button.h"

namespace plat {

// True when the object's name is the path's last part and its ancestors match the parts before.
bool objectMatchesPath(const GameObject& object, std::string_view path);

// Active, interactable buttons bound to operationName ("Class.operation"), in object order;
// with a non-empty objectPath, only those on an object that path names.
std::vector<Button*> findButtonsBoundTo(const Runtime& runtime, std::string_view operationName,
                                        std::string_view objectPath = {});

}  // namespace plat
