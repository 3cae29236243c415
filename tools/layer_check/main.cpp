// layer_check ROOT: lists every include under ROOT that points up or
// sideways against the layer order, and every mutable process-wide static
// that is not allowed; exits 1 when there is one.
#include <iostream>

#include "tools/layer_check/layer_rules.h"
#include "tools/layer_check/static_rules.h"

int main(int argc, char** argv) {
  if (argc != 2) {
    std::cerr << "usage: layer_check SOURCE_ROOT\n";
    return 2;
  }
  auto violations = layer_check::checkTree(argv[1]);
  const auto statics = layer_check::checkStatics(argv[1]);
  violations.insert(violations.end(), statics.begin(), statics.end());
  for (const auto& v : violations)
    std::cerr << v.file.string() << ":" << v.line << ": " << v.message << "\n";
  if (violations.empty()) std::cout << "layers are clean and no process-wide state is left\n";
  return violations.empty() ? 0 : 1;
}
