#include "scenes/boot_scene.h"

#include <string>
#include <vector>

#include "ads/VelnorSDK.h"
#include "analytics/FirebaseManager.h"
#include "platform/core/sequence.h"
#include "scenes/kit/ui_builders.h"
#include "scenes/link_settings.h"
#include "shell/Loading.h"
#include "shell/OmniMessege.h"
#include "shell/TaskHandler.h"

namespace {

using kit::Anchor;
using kit::Place;
using plat::GameObject;

constexpr const char* defaultPrivacyPolicyLink = "https://offroad4x4.example/privacy";
constexpr plat::Color kBackdrop{0.04f, 0.05f, 0.08f, 1.0f};
constexpr float kLogoWidth = 560.0f;

// A whole-window screen with the logo near its top; the logo waits for the UI art.
GameObject& screen(GameObject& canvas, const char* name, std::vector<GameObject*>& logos) {
  GameObject& panel = kit::panel(canvas, name, Place::filling(), {.color = kBackdrop});
  GameObject& logo =
      kit::logo(panel, std::string(name) + "Logo", Anchor::center, {0.0f, -170.0f}, kLogoWidth)
          .gameObject();
  logo.setActive(false);
  logos.push_back(&logo);
  panel.setActive(false);
  return panel;
}

GameObject& makeConsentPopup(GameObject& canvas, Loading& loading,
                             std::vector<GameObject*>& logos) {
  GameObject& popup = screen(canvas, "GDPR_Popup", logos);
  GameObject& box =
      kit::panel(popup, "Window", Place::at(Anchor::center, {0.0f, 110.0f}, {980.0f, 300.0f}),
                 {.color = kit::style::window});
  kit::label(box, "Text", Place::at(Anchor::top, {0.0f, 24.0f}, {920.0f, 130.0f}),
             "We show ads to keep this game free.\n"
             "May our ad partners personalise them for you?");
  // Bound to this scene's Loading itself, which answers whether or not its operations are
  // registered for scripts.
  struct Choice {
    const char* name;
    const char* text;
    const char* operation;
    void (Loading::*answer)();
    plat::Color color;
  };
  const Choice choices[] = {
      {"acceptButton", "Accept", "OnUserClickAccept", &Loading::OnUserClickAccept, kit::style::go},
      {"cancelButton", "Decline", "OnUserClickCancel", &Loading::OnUserClickCancel,
       kit::style::neutral},
      {"privacyPolicyButton", "Privacy policy", "OnUserClickPrivacyPolicy",
       &Loading::OnUserClickPrivacyPolicy, kit::style::neutral}};
  GameObject& row =
      kit::group(box, "consentButtons", Place::at(Anchor::bottom, {0.0f, -28.0f}, {920.0f, 84.0f}));
  for (const Choice& c : choices)
    kit::button(row, c.name, Place::at(Anchor::center, {}, {280.0f, 84.0f}),
                {.label = c.text, .color = c.color})
        .bind(loading, c.operation, c.answer);
  kit::arrangeRow(row, kit::style::spacing.medium);
  kit::setDefaultControl(popup, *row.child("acceptButton")->getBehaviour<plat::Button>());
  return popup;
}

GameObject& makeLoadingPanel(GameObject& canvas, std::vector<GameObject*>& logos) {
  GameObject& panel = screen(canvas, "LoadingPanel", logos);
  kit::label(panel, "Text", Place::at(Anchor::center, {0.0f, 20.0f}, {600.0f, 70.0f}), "Loading...",
             {.fontSize = kit::style::textSize.heading, .color = kit::style::textMuted});
  return panel;
}

// The boot's first frame does not wait for the UI art the worker draws; the screens take on
// the style's skins, and show the logo, in the first frame after it is done.
plat::Sequence showUiArtOnceDrawn(std::vector<GameObject*> logos) {
  while (!kit::style::publishUiAtlasIfDrawn()) co_await plat::nextFrame();
  for (GameObject* logo : logos) logo->setActive(true);
}

// One handler for the whole run: it must outlive this scene for the delayed
// analytics events, and a second one would run every task check twice.
void ensurePersistentTaskHandler(plat::Runtime& runtime) {
  // A second visit to the boot scene finds the handler kept from the first and adds none.
  if (runtime.findObjectOfType<TaskHandler>()) return;
  auto object = runtime.createObject("TaskHandler");
  object->addBehaviour<TaskHandler>();
  runtime.dontDestroyOnLoad(*object);
}

}  // namespace

// The lambdas capture nothing and fetch the two managers when they run, so adding them here does
// not create a manager early.
void addServiceStart(Loading& loading) {
  loading.startServices.add([] { VelnorSDK::Instance().ServerInitialized(); });
  loading.startServices.add([] { FirebaseManager::Instance().InstantiateFirebase(); });
}

void buildBootScene(plat::Runtime& runtime) {
  ensurePersistentTaskHandler(runtime);
  // The menu's style art is drawn while the boot scene asks for consent and loads.
  kit::style::startUiAtlas();

  auto loadingObject = runtime.createObject("Loading");
  Loading& loading = loadingObject->addBehaviour<Loading>();
  GameObject& canvas = kit::canvas(runtime, "Canvas", {.waitForUiArt = false});
  std::vector<GameObject*> logos;
  loading.GDPR_Popup = &makeConsentPopup(canvas, loading, logos);
  loading.LoadingPanel = &makeLoadingPanel(canvas, logos);
  auto& art = canvas.addBehaviour<OmniMessege>();
  art.events.onStart.add(art, [&art, logos] { art.startSequence(showUiArtOnceDrawn(logos)); });
  loading.privacyPolicyLink = linkSetting("privacyPolicyLink", defaultPrivacyPolicyLink);
  addServiceStart(loading);
}
