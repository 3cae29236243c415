// The game's one look, which every kit builder takes its defaults from, so a
// screen cannot drift from it: the palette, corner radii, the drop shadow,
// the text sizes (title, heading, body, caption) and the spacing. docs/style.md
// shows each control. The rounded, shaded skins are sprites of the UI atlas.
#pragma once

#include <string>

#include "platform/core/math.h"

namespace kit::style {

using plat::Color;

// Control colours; the skins are white to grey, so a control's colour tints them.
inline constexpr Color primary{0.18f, 0.48f, 0.86f, 1.0f};  // the usual button
inline constexpr Color go{0.22f, 0.70f, 0.30f, 1.0f};       // play, continue, claim
inline constexpr Color accent{1.0f, 0.76f, 0.16f, 1.0f};    // gold: coins, stars, focus
inline constexpr Color warm{0.96f, 0.54f, 0.12f, 1.0f};     // offers, shop
inline constexpr Color danger{0.86f, 0.22f, 0.20f, 1.0f};   // close, quit, brake
inline constexpr Color neutral{0.40f, 0.43f, 0.50f, 1.0f};  // secondary actions

// Surfaces.
inline constexpr Color panel{0.10f, 0.13f, 0.20f, 0.94f};
inline constexpr Color window{0.14f, 0.18f, 0.27f, 1.0f};  // a dialog's box
inline constexpr Color inset{0.07f, 0.09f, 0.14f, 1.0f};   // tracks, wells, toggle boxes
inline constexpr Color field{0.95f, 0.96f, 0.98f, 1.0f};
inline constexpr Color dim{0.0f, 0.0f, 0.0f, 0.6f};            // behind a dialog
inline constexpr Color hudBacking{0.04f, 0.05f, 0.08f, 0.7f};  // keeps HUD text readable on snow
inline constexpr Color textShadow{0.0f, 0.0f, 0.0f, 0.75f};    // under words with no backing
inline constexpr Color clear{0.0f, 0.0f, 0.0f, 0.0f};

// Text.
inline constexpr Color text{1.0f, 1.0f, 1.0f, 1.0f};
inline constexpr Color textMuted{0.74f, 0.78f, 0.86f, 1.0f};
inline constexpr Color textDark{0.06f, 0.07f, 0.10f, 1.0f};

// Reference pixels, at 1280×720.
struct TextSizes {
  float title = 64.0f;
  float heading = 44.0f;
  float body = 32.0f;
  float caption = 22.0f;
};
inline constexpr TextSizes textSize{};

struct Radii {
  float panel = 24.0f;
  float button = 18.0f;
  float field = 12.0f;
};
inline constexpr Radii radius{};

struct Shadow {
  float offsetPx = 5.0f;  // down
  float blurPx = 10.0f;
  float alpha = 0.45f;
};
inline constexpr Shadow shadow{};

struct Spacing {
  float small = 8.0f;
  float medium = 16.0f;
  float large = 32.0f;
};
inline constexpr Spacing spacing{};

// The sprites the builders draw with.
inline constexpr const char* kPanelSkin = "skin-panel";
inline constexpr const char* kButtonSkin = "skin-button";
inline constexpr const char* kRoundSkin = "skin-round";  // round buttons and HUD discs
inline constexpr const char* kFieldSkin = "skin-field";  // text fields, tracks, toggle boxes
inline constexpr const char* kFocusGlow = "focus-glow";
inline constexpr const char* kAtlasName = "ui-atlas";
// "OFFROAD 4x4" lettered over a tyre track (assets/ui/logo.svg), a texture of its own.
inline constexpr const char* kLogo = "logo";
inline constexpr float kLogoAspect = 780.0f / 240.0f;

// The sprite of an icon from assets/ui/icons: icon("pause") for pause.svg.
inline std::string icon(const char* name) {
  return std::string("icon-") + name;
}

// Starts drawing the UI art (skins, icons, logo) on a worker, so the first screen that uses
// it does not wait; the boot scene calls it.
void startUiAtlas();
// Publishes the UI atlas and the logo once a run, waiting for the worker or drawing them here;
// later calls do nothing, unless a renderer has since taken their pixels (the GPU alone keeps
// them) and another window needs them again. Every kit canvas calls it unless told not to wait.
void prepareUiAtlas();
// Publishes them if the worker has drawn them, without waiting; true once they are published.
bool publishUiAtlasIfDrawn();

}  // namespace kit::style
