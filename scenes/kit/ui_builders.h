// Scene kit, UI part: builders that create named UI objects in the 1280×720
// reference space, bound to registered operations. Every builder takes the
// parent object, the new object's name (scripts find objects by name) and its
// Place (scenes/kit/ui_layout.h), and returns what the builder made.
//
//   GameObject& canvas = kit::canvas(runtime, "Canvas");
//   GameObject& menu = kit::panel(canvas, "mainMenuPanel", kit::Place::filling());
//   kit::label(menu, "titleText", kit::Place::at(kit::Anchor::top, {0, 40}, {600, 80}), "Offroad");
//   kit::button(menu, "playButton", kit::Place::at(kit::Anchor::center, {}, {320, 96}),
//               {.label = "Play", .operation = "Gamemanager.playButtonClick"});
//   // Each level button passes its own name ("1".."10") to the operation:
//   kit::button(grid, "1", {}, {.label = "1", .operation = "levelsGameManager.levelButton",
//                              .argument = kit::PressedButton{}});
//   kit::arrangeGrid(grid, 5, {120, 120}, {20, 20});
//   kit::Dialog quit = kit::dialog(canvas, "quitPanel", {.title = "Quit?", .size = {640, 360}});
//   quit.panel.setActive(false);  // its close button hides it again; Escape presses it
//
// A panel is also a keyboard and gamepad navigation group (platform/ui/panel.h):
// arrows and the d-pad move a visible focus among the controls of the topmost
// active panel, Enter (A) presses it. Give a panel a back button with
// setBackButton, or build a dialog, and Escape (the gamepad's B, a phone's
// back button) presses that button. setDefaultControl picks where the focus
// starts; a HUD canvas built with keyNavigation = false is left out.
//
// Every look below defaults to the style sheet (scenes/kit/ui_style.h): rounded
// skins with a shade and a drop shadow, the palette and the text sizes. A
// pressed control shrinks and darkens for a moment; the key focus glows gold.
#pragma once

#include <string>
#include <vector>

#include "platform/core/runtime.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/input_field.h"
#include "platform/ui/slider.h"
#include "platform/ui/toggle.h"
#include "scenes/kit/ui_binding.h"
#include "scenes/kit/ui_layout.h"
#include "scenes/kit/ui_style.h"

namespace kit {

struct CanvasStyle {
  int sortOrder = 0;
  // Anchored elements follow the window's edges; the reference rect stays centred.
  plat::CanvasArea area = plat::CanvasArea::wholeWindow;
  bool keyNavigation = true;
  // False: the first frame does not wait for the UI art, whose skins and icons show once
  // style::publishUiAtlasIfDrawn has published them (until then controls are plain rects).
  bool waitForUiArt = true;
};
plat::GameObject& canvas(plat::Runtime& runtime, std::string name, CanvasStyle look = {});

// A bare layout container: a rect without a look (rows, grids, groups to show or hide).
plat::GameObject& group(plat::GameObject& parent, std::string name, Place place);

struct PanelStyle {
  plat::Color color = style::panel;  // alpha 0: invisible yet still blocks the pointer
  // Empty: the panel skin, or a plain rect for a panel that fills its parent (a dimmer).
  std::string picture{};
};
// A navigation group with a background that takes the pointer, so what lies below stays untouched.
plat::GameObject& panel(plat::GameObject& parent, std::string name, Place place,
                        PanelStyle look = {});
// Escape on the panel presses `button`; on a HUD's group that the keys leave alone, Escape
// presses it while no panel holds the keys (a pause button).
void setBackButton(plat::GameObject& panel, plat::Selectable& button);
// The keys' focus starts on `control` (the panel's main action) instead of its first control.
void setDefaultControl(plat::GameObject& panel, plat::Selectable& control);

struct LabelStyle {
  float fontSize = style::textSize.body;
  plat::Color color = style::text;
  plat::TextAlignment alignment{};
  // A number drawn counting up when it grows; the text holds the final number at once.
  plat::RunUp runUp = plat::RunUp::none;
  plat::Color shadow = style::clear;  // style::textShadow for words straight over the game
};
plat::Text& label(plat::GameObject& parent, std::string name, Place place, std::string text,
                  LabelStyle look = {});

// picture: a texture name; empty draws a plain rect of `color`.
plat::Image& image(plat::GameObject& parent, std::string name, Place place,
                   std::string picture = {}, plat::Color color = {});

struct ButtonStyle {
  std::string label{};      // shown by a child object "Text"; empty: no label
  std::string operation{};  // "Class.operation"; empty: bind later
  Argument argument{};
  std::string picture{};  // empty: the button skin; "disc": the round skin
  plat::Color color = style::primary;
  LabelStyle labelStyle{};
  // A sprite (style::icon) in a child "Icon": left of the label on a wide button, above it as
  // a caption on a squarer one.
  std::string icon{};
  // False with an icon: the icon alone shows; the label keeps its text (scripts read it) unseen.
  bool showLabel = true;
};
plat::Button& button(plat::GameObject& parent, std::string name, Place place, ButtonStyle look);

struct SliderStyle {
  float minValue = 0.0f;
  float maxValue = 1.0f;
  float value = 0.0f;
  std::string operation{};  // called with each new value
  plat::Color trackColor = style::inset;
  plat::Color fillColor = style::accent;
};
// A track with a child "Fill" image that grows from the left with the value.
plat::Slider& slider(plat::GameObject& parent, std::string name, Place place, SliderStyle look);

struct ToggleStyle {
  bool isOn = false;
  std::string operation{};  // called with "1" or "0" on each change
  plat::ToggleGroup* group = nullptr;
  plat::Color boxColor = style::inset;
  plat::Color checkColor = style::text;  // the tick's own gold, untinted
};
// A box with a child "Checkmark", the gold tick, shown while on.
plat::Toggle& toggle(plat::GameObject& parent, std::string name, Place place, ToggleStyle look);

struct TextFieldStyle {
  std::string placeholder{};
  int characterLimit = 0;
  std::string operation{};  // called with the text when an edit ends
  plat::Color color = style::field;
  LabelStyle textStyle{.color = style::textDark};
};
// Shows its text in a child "Text", and the placeholder in "Placeholder" while empty.
plat::InputField& textField(plat::GameObject& parent, std::string name, Place place,
                            TextFieldStyle look);

struct ImageRowStyle {
  plat::Vec2 itemSize{64.0f};
  float gap = 8.0f;
  plat::Color color{};
};
// One image per picture, named `name` plus its index from 0, in a row centred in the container.
std::vector<plat::Image*> imageRow(plat::GameObject& parent, std::string name, Place place,
                                   const std::vector<std::string>& pictures,
                                   ImageRowStyle look = {});

struct StarRowStyle {
  int count = 3;
  std::string picture = "star";
  plat::Color lit = style::accent;
  plat::Color unlit{0.3f, 0.3f, 0.3f, 0.6f};
  ImageRowStyle row{};
};
std::vector<plat::Image*> starRow(plat::GameObject& parent, std::string name, Place place,
                                  StarRowStyle look = {});
// Lights the first `earned` stars of a row and dims the rest.
void showStars(const std::vector<plat::Image*>& stars, int earned, const StarRowStyle& look = {});

// The game's logo, as wide as `width` and as tall as its proportions make it.
plat::Image& logo(plat::GameObject& parent, std::string name, Anchor anchor, plat::Vec2 offset,
                  float width);

struct LoadingScreen {
  plat::GameObject& panel;  // "loadingScreen", hidden
  plat::Slider& bar;        // "loadingbar", not interactable
};
// The whole-window screen a scene switch shows: the logo, the caption ("loadingText") and the bar.
LoadingScreen loadingScreen(plat::GameObject& canvas, std::string caption, plat::Color background);

struct DialogStyle {
  std::string title{};
  plat::Vec2 size{720.0f, 420.0f};
  // Called by the close button; empty: the close button just hides the dialog.
  std::string closeOperation{};
  Argument closeArgument{};
  plat::Color dim = style::dim;
  PanelStyle window{.color = style::window};
};
struct Dialog {
  plat::GameObject& panel;  // the whole-window dimmer, named as asked; a navigation group
  plat::GameObject& body;   // "Window": the centred box; put the dialog's content here
  plat::Button& close;      // "CloseButton", top-right of the box; Escape presses it
};
Dialog dialog(plat::GameObject& parent, std::string name, DialogStyle look);

}  // namespace kit
