// The boot flow: asks for advertising consent once, starts the services (the
// ad and analytics managers, as the scene builder lists them), shows the
// loading panel and requests the main menu after a delay.
#pragma once

#include <string>

#include "platform/core/behaviour.h"
#include "platform/core/event.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"
#include "platform/core/sequence.h"

class Loading : public plat::Behaviour {
 public:
  static constexpr int menuSceneIndex = 1;

  // Scene data.
  float loadingDelay = 2.0f;  // scaled seconds between the services' start and the menu request
  plat::Ref<plat::GameObject> GDPR_Popup;
  plat::Ref<plat::GameObject> LoadingPanel;
  std::string privacyPolicyLink;  // a setting
  plat::EventList startServices;  // run in order by Initialize

  void CheckForGDPR();
  void OnUserClickAccept();
  void OnUserClickCancel();
  void OnUserClickPrivacyPolicy();
  void Initialize();
  void StartGame();

  static void registerOperations();

 protected:
  void start() override { CheckForGDPR(); }

 private:
  void closePopup();
  plat::Sequence WaitBeforeInitialize();
};
