// Finding scene objects the way scripts name them: by name, or Parent/Child
// where a name is not unique; active objects are preferred over inactive ones.
#pragma once

#include <string_view>

#include "platform/core/runtime.h"

namespace plat::automation {

GameObject* findByPath(const Runtime& runtime, std::string_view path);
// The n-th (1-based) active object that carries a behaviour of the named class.
GameObject* findCarrying(const Runtime& runtime, std::string_view className, int n);

}  // namespace plat::automation
