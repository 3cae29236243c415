/*
 * Runs the boot flow: a consent question if it is still unanswered, then the start of services,
 * then a timed loading panel that leads to the menu. Both answers and the already-answered case
 * end in the same Initialize and StartGame pair.
 */
#include "shell/Loading.h"

#include "platform/ads/networks.h"
#include "platform/core/app_services.h"
#include "platform/core/field_refs.h"
#include "platform/core/operations.h"
#include "platform/core/runtime.h"
#include "platform/store/prefs.h"
#include "shell/ProgressKeys.h"

void Loading::CheckForGDPR() {
  // A missing answer reads as the boot default.
  const std::string answer =
      plat::Prefs::getString(ProgressKeys::npa, ProgressKeys::npaBootDefault);
  if (answer == ProgressKeys::npaNeverAsked) {
    GDPR_Popup->setActive(true);
    // Freezes game time behind the popup; closePopup sets it back to 1 for either answer.
    plat::Time::setTimeScale(0.0);
    return;
  }
  Initialize();
  StartGame();
}

void Loading::OnUserClickAccept() {
  plat::Prefs::setString(ProgressKeys::npa, ProgressKeys::npaAccepted);
  closePopup();
  Initialize();
  StartGame();
}

void Loading::OnUserClickCancel() {
  // The refusal reaches the ad network and is stored before Initialize starts the services.
  plat::ads::Networks::applovin().setHasUserConsent(false);
  plat::Prefs::setString(ProgressKeys::npa, ProgressKeys::npaDeclined);
  closePopup();
  Initialize();
  StartGame();
}

void Loading::OnUserClickPrivacyPolicy() {
  plat::App::openLink(privacyPolicyLink);
}

void Loading::Initialize() {
  startServices.invoke();
}

void Loading::StartGame() {
  LoadingPanel->setActive(true);
  // The wait runs as a sequence, so StartGame returns at once and the panel stays up meanwhile.
  startSequence(WaitBeforeInitialize());
}

void Loading::closePopup() {
  GDPR_Popup->setActive(false);
  plat::Time::setTimeScale(1.0);
}

plat::Sequence Loading::WaitBeforeInitialize() {
  co_await plat::seconds(loadingDelay);
  gameObject().runtime().loadSceneAsync(menuSceneIndex);
}

// Buttons and scripts reach these methods by string, so renaming one breaks its callers.
void Loading::registerOperations() {
  using plat::Operations;
  Operations::add<Loading>("CheckForGDPR", &Loading::CheckForGDPR);
  Operations::add<Loading>("OnUserClickAccept", &Loading::OnUserClickAccept);
  Operations::add<Loading>("OnUserClickCancel", &Loading::OnUserClickCancel);
  Operations::add<Loading>("OnUserClickPrivacyPolicy", &Loading::OnUserClickPrivacyPolicy);
  Operations::add<Loading>("Initialize", &Loading::Initialize);
  Operations::add<Loading>("StartGame", &Loading::StartGame);
  using ld = Loading;
  plat::FieldRefs::addObjects<ld>("GDPR_Popup", &ld::GDPR_Popup, "LoadingPanel", &ld::LoadingPanel);
}
