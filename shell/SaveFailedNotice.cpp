/*
 * Polls the store on every update and shows or hides the notice to match.
 */
#include "shell/SaveFailedNotice.h"

#include "platform/store/prefs.h"

void SaveFailedNotice::update() {
  const plat::ProgressStore* store = plat::Prefs::inUse();
  // With no store in use there is no failure to report, so the notice hides.
  setActive(notice, store && store->savingFails());
}
