// The state rule over the source tree: no mutable process-wide state in the
// platform, the game folders, the scenes or the samples, beyond the runtime's one pointer
// to itself and the few allowed (listed in static_rules.cpp with why). A
// mutable variable at namespace scope, a static data member or a static local
// that is neither const nor constexpr is reported; state belongs to a runtime
// and is found through Runtime::services().
#pragma once

#include <filesystem>
#include <string>
#include <vector>

#include "tools/layer_check/layer_rules.h"

namespace layer_check {

// The name of each mutable static a source text declares, with its line.
struct StaticDeclaration {
  int line = 0;
  std::string name;
};
std::vector<StaticDeclaration> mutableStatics(const std::string& sourceText);

// Every mutable static under the checked folders of root that is not allowed.
std::vector<Violation> checkStatics(const std::filesystem::path& root);

}  // namespace layer_check
