// The pieces the menu scene is built from: the garage stage with its display
// vehicles and cameras, the hero cut-scene, and the UI panels. Each fills the
// fields of the menu behaviours it makes objects for.
#pragma once

#include <string>

#include "menu/Gamemanager.h"
#include "menu/carselection.h"
#include "menu/mainmenusettingpanel.h"
#include "platform/core/runtime.h"
#include "rewards/RewardedCoinsManager.h"

namespace menu_scene {

// Links and prices the scene is given, read from the content files.
struct MenuSettings {
  std::string privacyPolicyLink;
  std::string storePageLink;
};
MenuSettings readMenuSettings();

// Pictures drawn in code for the menu's UI, added to the texture library once.
void addMenuPictures();
inline constexpr const char* levelPicture = "menu_level";
inline constexpr const char* playedPicture = "menu_played";
inline constexpr const char* lockPicture = "menu_lock";
inline constexpr const char* videoPicture = "menu_video";
inline constexpr const char* starLitPicture = "menu_star_lit";
inline constexpr const char* starDarkPicture = "menu_star_dark";
inline constexpr const char* coinPicture = "menu_coin";
inline constexpr int avatarCount = 4;
std::string avatarPicture(int avatar);

// The lit stage, the 16 display vehicles, prices, paints and both cameras.
void buildGarageStage(plat::Runtime& runtime, Gamemanager& menu, carselection& garage);
// Vehicle 0 driven onto the brake point, with its own camera.
void buildHeroCutScene(plat::Runtime& runtime, Gamemanager& menu);

struct MenuUi {
  Gamemanager& menu;
  carselection& garage;
  mainmenusettingpanel& settings;
  const MenuSettings& links;
};
void buildMenuUi(plat::Runtime& runtime, const MenuUi& ui);

}  // namespace menu_scene
