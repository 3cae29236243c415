#include "scenes/kit/vehicle_controls.h"

#include <string>

#include "platform/core/operations.h"
#include "scenes/kit/ui_builders.h"

using namespace plat;

namespace kit {
namespace {

// Rounded HUD pieces are discs; the rest are plain rects.
GameObject& hudImage(GameObject& parent, const std::string& name, Place place, Color color,
                     const char* picture = "") {
  return image(parent, name, place, picture, color).gameObject();
}

// The pedals are pictures of pedals; the steering arrows sit on round backings. Each keeps its
// word ("GAS") unseen, for whoever reads it. The controls dim them while they are not held.
void addTouchButtons(GameObject& canvas, OnScreenControls& controls) {
  GameObject& buttons = group(canvas, "TouchButtons", Place::filling());
  struct ButtonLayout {
    const char* name;
    const char* label;
    Place place;
    Color color;
    const char* picture;
    const char* arrow;  // drawn over a round backing; empty: the picture is the control
  };
  const ButtonLayout layouts[4] = {
      {"LeftButton", "<", Place::centredFrom(Anchor::bottomLeft, {110, -100}, {150, 150}),
       style::hudBacking, style::kRoundSkin, "back"},
      {"RightButton", ">", Place::centredFrom(Anchor::bottomLeft, {280, -100}, {150, 150}),
       style::hudBacking, style::kRoundSkin, "next"},
      {"GasButton",
       "GAS",
       Place::centredFrom(Anchor::bottomRight, {-110, -130}, {150, 210}),
       {0.8f, 1.0f, 0.8f, 0.6f},
       "pedal-gas",
       ""},
      {"BrakeButton",
       "BRAKE",
       Place::centredFrom(Anchor::bottomRight, {-280, -95}, {160, 140}),
       {1.0f, 0.8f, 0.8f, 0.6f},
       "pedal-brake",
       ""},
  };
  for (std::size_t i = 0; i < 4; ++i) {
    // The wheel mode drives with the same pedals, so they stay outside the group.
    const auto button = static_cast<TouchButton>(i);
    const bool pedal = button == TouchButton::gas || button == TouchButton::brake;
    GameObject& parent = pedal ? canvas : buttons;
    const ButtonLayout& l = layouts[i];
    const std::string picture = *l.arrow ? std::string(l.picture) : style::icon(l.picture);
    // A pedal stands on a dark backing of its own, so it reads on snow and sand.
    if (pedal)
      image(parent, std::string(l.name) + "Backing", l.place, style::kFieldSkin, style::hudBacking)
          .raycastTarget = false;
    GameObject& b = hudImage(parent, l.name, l.place, l.color, picture.c_str());
    if (*l.arrow)
      image(b, b.name() + "Arrow", Place::at(Anchor::center, {}, {84, 84}), style::icon(l.arrow))
          .raycastTarget = false;
    label(b, b.name() + "Label", Place::filling(), l.label,
          {.fontSize = 44.0f, .color = style::clear});
    controls.buttons[i] = b.getBehaviour<Image>();
  }
  controls.buttonGroup = &buttons;
}

void addSteeringWheel(GameObject& canvas, OnScreenControls& controls) {
  GameObject& wheelGroup = group(canvas, "SteeringWheel", Place::filling());
  const std::string rim = style::icon("steering-wheel");
  GameObject& wheel =
      hudImage(wheelGroup, "Wheel", Place::centredFrom(Anchor::bottomLeft, {200, -180}, {280, 280}),
               {1.0f, 1.0f, 1.0f, 0.8f}, rim.c_str());
  // The picture has its own hub; the knob on the rim shows how far the wheel is turned.
  hudImage(wheel, "Hub", Place::centredAt({140, 140}, {90, 90}), style::clear);
  GameObject& knob =
      hudImage(wheel, "Knob", Place::centredAt({140, 34}, {56, 56}), style::accent, "disc");
  controls.wheel = wheel.getBehaviour<Image>();
  controls.wheelKnob = knob.getBehaviour<UiRect>();
  controls.wheelGroup = &wheelGroup;
}

}  // namespace

OnScreenControls& addDrivingControls(GameObject& canvas) {
  auto& controls = canvas.addBehaviour<OnScreenControls>();
  addTouchButtons(canvas, controls);
  addSteeringWheel(canvas, controls);
  return controls;
}

void addControlModeButton(GameObject& canvas, OnScreenControls& controls) {
  Operations::add("switchMode", &OnScreenControls::switchMode);
  Button& mode =
      button(canvas, "ModeButton", Place::centredFrom(Anchor::topRight, {-140, 56}, {230, 72}),
             {.label = "Wheel",
              .operation = "OnScreenControls.switchMode",
              .color = {0.95f, 0.7f, 0.15f, 1},
              .labelStyle = {.fontSize = 34.0f, .color = {0, 0, 0, 1}}});
  // The caption is looked up by child name, so "Text" has to stay the name that button() gives it.
  controls.modeLabel = mode.gameObject().child("Text")->getBehaviour<Text>();
}

SpeedReadout& addSpeedReadout(GameObject& canvas, const Ref<GameObject>& vehicle) {
  GameObject& speed =
      hudImage(canvas, "Speed", Place::centredAt({170, 56}, {300, 72}), {0, 0, 0, 0.45f});
  Text& speedText = label(speed, "SpeedLabel", Place::filling(), "0 km/h", {.fontSize = 40.0f});
  auto& readout = canvas.addBehaviour<SpeedReadout>();
  readout.label = &speedText;
  // An empty vehicle reference is allowed; the readout then keeps its default vehicle field.
  if (vehicle) readout.vehicle = vehicle->getBehaviour<VehicleController>();
  return readout;
}

}  // namespace kit
