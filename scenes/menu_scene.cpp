/*
 * Puts the main menu scene together: it creates the menu's central behaviours, then passes them to
 * the stage, cut-scene and UI builders, which fill in their fields.
 */
#include "scenes/menu_scene.h"

#include "platform/audio/audio_source.h"
#include "scenes/link_settings.h"
#include "scenes/menu_scene_parts.h"

namespace menu_scene {

MenuSettings readMenuSettings() {
  return {linkSetting("privacyPolicyLink", "https://offroad4x4.example/privacy"),
          linkSetting("storePageLink", "https://offroad4x4.example/store")};
}

}  // namespace menu_scene

void buildMenuScene(plat::Runtime& runtime) {
  using namespace menu_scene;
  const MenuSettings links = readMenuSettings();
  // The garage registers before the menu controller wakes and shows its vehicle.
  auto& garage = runtime.createObject("carselection")->addBehaviour<carselection>();
  auto& menu = runtime.createObject("Gamemanager")->addBehaviour<Gamemanager>();
  auto& settings =
      runtime.createObject("mainmenusettingpanel")->addBehaviour<mainmenusettingpanel>();
  auto& click = runtime.createObject("btnSound")->addBehaviour<plat::AudioSource>();
  click.clip = "click";
  menu.btnSound = &click;

  buildGarageStage(runtime, menu, garage);
  buildHeroCutScene(runtime, menu);
  // MenuUi only refers to links, a local here, so anything the UI keeps past this call has to copy
  // the strings.
  buildMenuUi(runtime, {menu, garage, settings, links});
}
