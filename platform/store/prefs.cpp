/*
 * Forwards static calls to the progress store registered with the current runtime, looking it up
 * afresh on each call. PrefsAction instead keeps the store it started with.
 */
#include "platform/store/prefs.h"

#include <cassert>

#include "platform/core/runtime.h"

namespace plat {
namespace {

ProgressStore& store() {
  ProgressStore* inUse = Prefs::inUse();
  assert(inUse && "Prefs used before the runtime was given a progress store");
  return *inUse;
}

}  // namespace

ProgressStore* Prefs::inUse() {
  // Asking for the current runtime comes second, after the check that there is one.
  return Runtime::hasCurrent() ? Runtime::current().services().find<ProgressStore>() : nullptr;
}

int Prefs::getInt(std::string_view key) {
  return store().getInt(key);
}
void Prefs::setInt(std::string_view key, int value) {
  store().setInt(key, value);
}
std::string Prefs::getString(std::string_view key, std::string_view fallback) {
  return store().getString(key, fallback);
}
void Prefs::setString(std::string_view key, std::string_view value) {
  store().setString(key, value);
}
bool Prefs::hasKey(std::string_view key) {
  return store().hasKey(key);
}
void Prefs::deleteKey(std::string_view key) {
  store().deleteKey(key);
}
void Prefs::save() {
  store().save();
}

// The pointer is kept so that endAction reaches the store that counted beginAction; that store
// must outlive this object.
PrefsAction::PrefsAction() : store_(&store()) {
  store_->beginAction();
}

PrefsAction::~PrefsAction() {
  store_->endAction();
}

}  // namespace plat
