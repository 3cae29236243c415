#include "scenes/boot_scene.h"

#include <string>

#include "ads/VelnorSDK.h"
#include "analytics/FirebaseManager.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/ui_rect.h"
#include "scenes/kit/ui_style.h"
#include "scenes/link_settings.h"
#include "shell/Loading.h"
#include "shell/TaskHandler.h"

namespace {

using plat::GameObject;
using plat::Ref;
using plat::Vec2;

constexpr const char* defaultPrivacyPolicyLink = "https://offroad4x4.example/privacy";

Ref<GameObject> makeRect(plat::Runtime& runtime, const char* name, GameObject& parent, Vec2 centre,
                         Vec2 size) {
  auto object = runtime.createObject(name, &parent);
  object->addBehaviour<plat::UiRect>().place(centre, size);
  return object;
}

void makeLabel(plat::Runtime& runtime, GameObject& parent, const char* text, float fontSize) {
  auto label = runtime.createObject("Text", &parent);
  label->addBehaviour<plat::UiRect>().fillParent = true;
  auto& t = label->addBehaviour<plat::Text>();
  t.text = text;
  t.fontSize = fontSize;
}

Ref<GameObject> makePanel(plat::Runtime& runtime, const char* name, GameObject& canvas,
                          const char* text) {
  auto panel = runtime.createObject(name, &canvas);
  panel->addBehaviour<plat::UiRect>().fillParent = true;
  panel->addBehaviour<plat::Image>().color = plat::Color{0.08f, 0.1f, 0.12f, 0.92f};
  makeLabel(runtime, *panel, text, 32.0f);
  panel->setActive(false);
  return panel;
}

void addButton(plat::Runtime& runtime, GameObject& popup, Loading& loading, const char* name,
               const char* text, float x, const char* operation, void (Loading::*op)()) {
  auto object = makeRect(runtime, name, popup, Vec2{x, 520.0f}, Vec2{260.0f, 80.0f});
  object->addBehaviour<plat::Image>().color = plat::Color{0.85f, 0.55f, 0.1f, 1.0f};
  object->addBehaviour<plat::Button>().bind(loading, operation, op);
  makeLabel(runtime, *object, text, 26.0f);
}

Ref<GameObject> makeConsentPopup(plat::Runtime& runtime, GameObject& canvas, Loading& loading) {
  auto popup = makePanel(runtime, "GDPR_Popup", canvas,
                         "We show ads to keep this game free.\n"
                         "May our ad partners personalise them for you?");
  addButton(runtime, *popup, loading, "acceptButton", "Accept", 340.0f, "OnUserClickAccept",
            &Loading::OnUserClickAccept);
  addButton(runtime, *popup, loading, "cancelButton", "Decline", 640.0f, "OnUserClickCancel",
            &Loading::OnUserClickCancel);
  addButton(runtime, *popup, loading, "privacyPolicyButton", "Privacy policy", 940.0f,
            "OnUserClickPrivacyPolicy", &Loading::OnUserClickPrivacyPolicy);
  return popup;
}

// One handler for the whole run: it must outlive this scene for the delayed
// analytics events, and a second one would run every task check twice.
void ensurePersistentTaskHandler(plat::Runtime& runtime) {
  if (runtime.findObjectOfType<TaskHandler>()) return;
  auto object = runtime.createObject("TaskHandler");
  object->addBehaviour<TaskHandler>();
  runtime.dontDestroyOnLoad(*object);
}

}  // namespace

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
  auto canvas = runtime.createObject("Canvas");
  canvas->addBehaviour<plat::Canvas>();
  loading.GDPR_Popup = makeConsentPopup(runtime, *canvas, loading);
  loading.LoadingPanel = makePanel(runtime, "LoadingPanel", *canvas, "Loading...");
  loading.privacyPolicyLink = linkSetting("privacyPolicyLink", defaultPrivacyPolicyLink);
  addServiceStart(loading);
}
