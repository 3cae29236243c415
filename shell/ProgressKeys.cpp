/*
 * Builds each family key from a fixed prefix and n in decimal without padding, so unlockKey(3)
 * gives "unlock3" and racingunlockKey(10) gives "racingunlock10".
 */
#include "shell/ProgressKeys.h"

namespace ProgressKeys {
namespace {

std::string familyKey(const char* prefix, int n) {
  return prefix + std::to_string(n);
}

}  // namespace

std::string unlockKey(int n) {
  return familyKey("unlock", n);
}
std::string racingunlockKey(int n) {
  return familyKey("racingunlock", n);
}
std::string adunlockKey(int n) {
  return familyKey("adunlock", n);
}
std::string racingadunlockKey(int n) {
  return familyKey("racingadunlock", n);
}
std::string purchasedKey(int n) {
  return familyKey("purchased", n);
}

}  // namespace ProgressKeys
