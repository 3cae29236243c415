/*
 * Builds the minimap and speed dial on the HUD, and the settings row that switches them. mapOf
 * reads positions from an already built level into plain map content; addDriverDisplays turns that
 * into fixed dots and gives the behaviours functions for finding the moving vehicles. The
 * HudDisplays it returns is what addDriverDisplaysSwitch needs, so the switch comes last. Route,
 * checkpoint and finish positions are copied once, so moving those objects later does not move
 * their dots.
 */
#include "scenes/kit/driver_displays.h"

#include <algorithm>
#include <string>

#include "platform/core/operations.h"
#include "scenes/kit/ui_builders.h"

namespace kit {
namespace {

using plat::Color;
using plat::GameObject;
using plat::Vec2;
using plat::Vec3;

constexpr Color kBacking{0.05f, 0.06f, 0.08f, 0.6f};
constexpr Color kRoute{1.0f, 1.0f, 1.0f, 0.55f};
constexpr Color kCheckpoint{0.35f, 0.75f, 1.0f, 1.0f};
constexpr Color kFinish{1.0f, 1.0f, 1.0f, 1.0f};
constexpr Color kPlayer{1.0f, 0.82f, 0.2f, 1.0f};
constexpr Color kOpponent{0.9f, 0.25f, 0.2f, 1.0f};
constexpr Vec2 kMapSize{180.0f, 180.0f};
constexpr float kMapMarginPx = 14.0f;
constexpr int kRouteDots = 48;
constexpr float kDialSizePx = 136.0f;
constexpr float kFullScaleKmh = 160.0f;

plat::UiRect& dot(GameObject& map, std::string name, Vec2 at, float sizePx, Color color,
                  const char* picture = "disc") {
  plat::Image& image =
      kit::image(map, std::move(name), Place::centredAt(at, {sizePx, sizePx}), picture, color);
  // The dots are for looking at only and must not catch presses meant for a control.
  image.raycastTarget = false;
  // The rect is returned so that a marker can move its dot; the fixed dots ignore it.
  return *image.gameObject().getBehaviour<plat::UiRect>();
}

// An empty route or a single point measures 0.
float lengthOf(const std::vector<Vec3>& route) {
  float metres = 0.0f;
  for (std::size_t i = 1; i < route.size(); ++i) metres += glm::length(route[i] - route[i - 1]);
  return metres;
}

GameObject& addMinimap(GameObject& hud, const DriverDisplaysSetup& setup) {
  plat::Image& backing =
      kit::image(hud, "minimap", Place::at(Anchor::topLeft, {20, 150}, kMapSize), {}, kBacking);
  backing.raycastTarget = false;
  GameObject& map = backing.gameObject();
  const plat::MapContent& content = setup.map;
  std::vector<Vec3> everything = content.routeWS;
  everything.insert(everything.end(), content.checkpointsWS.begin(), content.checkpointsWS.end());
  if (content.finishWS) everything.push_back(*content.finishWS);
  auto& minimap = map.addBehaviour<plat::Minimap>();
  // The frame is fitted to the route, checkpoints and finish together, so a checkpoint off the
  // route still lies inside the margin. It has to be set before the first dot, since each fixed
  // dot is placed through it. The vehicles are not part of the fit.
  minimap.frame = plat::MapFrame::fitting(everything, kMapSize, kMapMarginPx);
  // A 960 m route gets a dot every 20 m. A 30 m route would get one every 0.625 m and is held to 1
  // m; the same floor keeps the spacing above zero when the route is empty.
  const float spacingM = std::max(lengthOf(content.routeWS) / kRouteDots, 1.0f);
  int n = 0;
  for (const Vec3& p : plat::pointsAlong(content.routeWS, spacingM))
    dot(map, "mapRoute" + std::to_string(n++), minimap.frame.toMap(p), 5.0f, kRoute);
  n = 0;
  for (const Vec3& p : content.checkpointsWS)
    dot(map, "mapCheckpoint" + std::to_string(n++), minimap.frame.toMap(p), 12.0f, kCheckpoint);
  if (content.finishWS)
    dot(map, "mapFinish", minimap.frame.toMap(*content.finishWS), 14.0f, kFinish, "");
  // The player's dot is drawn last, over the opponent's.
  if (setup.opponent)
    minimap.markers.push_back({&dot(map, "opponentDot", {}, 14.0f, kOpponent), setup.opponent});
  // Both vehicle dots start at a default position. The function stored beside each one gives the
  // object to follow; the opponent's is optional, while the player's marker is added in any case.
  minimap.markers.push_back({&dot(map, "playerDot", {}, 16.0f, kPlayer), setup.player});
  return map;
}

// A ring whose arc fills clockwise from the top with the speed, the number in its middle.
GameObject& addSpeedDial(GameObject& hud, const DriverDisplaysSetup& setup) {
  const Vec2 size{kDialSizePx};
  plat::Image& face = kit::image(hud, "speedReadout", Place::at(Anchor::topRight, {-20, 110}, size),
                                 "disc", kBacking);
  face.raycastTarget = false;
  GameObject& dial = face.gameObject();
  plat::Image& arc = kit::image(dial, "speedArc", Place::filling(), "disc", kPlayer);
  arc.fillDirection = plat::FillDirection::radialClockwise;
  // Starts empty, so the ring does not show as full before there is a speed to show.
  arc.setFillAmount(0.0f);
  arc.raycastTarget = false;
  // Covers the middle of the arc's disc and leaves a ring: 78% of 136 px is about 106, so roughly
  // 15 px stay visible all round. It must be made after the arc to lie over it, and before the
  // number to stay under it.
  kit::image(dial, "speedHole", Place::at(Anchor::center, {}, size * 0.78f), "disc",
             {0.05f, 0.06f, 0.08f, 0.85f})
      .raycastTarget = false;
  plat::Text& number = kit::label(dial, "speedText", Place::at(Anchor::center, {0, -8}, {120, 56}),
                                  "0", {.fontSize = 46.0f});
  kit::label(dial, "speedUnit", Place::at(Anchor::center, {0, 30}, {120, 28}), "km/h",
             {.fontSize = 20.0f, .color = {1.0f, 1.0f, 1.0f, 0.7f}});
  auto& readout = dial.addBehaviour<plat::SpeedReadout>();
  readout.label = &number;
  readout.unit = "";
  readout.dial = &arc;
  readout.fullScaleKmh = kFullScaleKmh;
  // The player function is copied into the lambda because setup is only a reference and may be
  // gone when this runs. Asking for the vehicle on each call, instead of keeping a pointer, allows
  // for one that appears or changes after the HUD is built. No function, no vehicle and no
  // controller all give null.
  readout.findVehicle = [player = setup.player]() -> plat::VehicleController* {
    GameObject* vehicle = player ? player() : nullptr;
    return vehicle ? vehicle->getBehaviour<plat::VehicleController>() : nullptr;
  };
  return dial;
}

}  // namespace

plat::MapContent mapOf(const BuiltLevel& level,
                       const std::function<bool(const GameObject&)>& isFinish) {
  plat::MapContent map;
  // The line starts where the first spawn point stands, then runs through the targets in route
  // order. If that spawn point is missing, it starts at the first target that exists.
  if (!level.spawnPoints.empty() && level.spawnPoints.front())
    map.routeWS.push_back(level.spawnPoints.front()->transform().position());
  for (const auto& target : level.route)
    if (target) map.routeWS.push_back(target->transform().position());
  for (const auto& checkpoint : level.checkpoints)
    if (checkpoint) map.checkpointsWS.push_back(checkpoint->transform().position());
  // The first trigger that isFinish accepts wins, and it is not asked again after that. If none
  // matches, finishWS stays unset and the minimap draws no finish dot. An empty isFinish would
  // throw as soon as there is a trigger to test.
  for (const auto& trigger : level.triggers)
    if (trigger && !map.finishWS && isFinish(*trigger))
      map.finishWS = trigger->transform().position();
  return map;
}

HudDisplays& addDriverDisplays(GameObject& hud, const DriverDisplaysSetup& setup) {
  // On an object of its own, so the settings' switch reaches it while the HUD is hidden.
  auto& displays = hud.runtime().createObject("hudDisplays")->addBehaviour<HudDisplays>();
  // The braces evaluate in order, so the map is built before the dial. Only the two root objects
  // are listed, as their dots and labels are children of them.
  displays.displays = {&addMinimap(hud, setup), &addSpeedDial(hud, setup)};
  return displays;
}

// The row's height sets the toggle's square and the label takes the rest after a 16 px gap: a 360
// by 60 place gives a 60 px toggle and a label 284 px wide starting at 76. The place must
// therefore be wider than its height plus 16.
void addDriverDisplaysSwitch(GameObject& window, Place place, HudDisplays& displays) {
  GameObject& row = kit::group(window, "speedMapSwitch", place);
  displays.toggle = &kit::toggle(row, "speedMapToggle",
                                 Place::at(Anchor::left, {0, 0}, {place.size.y, place.size.y}),
                                 {.isOn = true, .operation = "HudDisplays.showDisplays"});
  kit::label(row, "speedMapLabel",
             Place::at(Anchor::left, {place.size.y + 16.0f, 0},
                       {place.size.x - place.size.y - 16.0f, place.size.y}),
             "Speed and map",
             {.fontSize = 30.0f, .alignment = {.horizontal = plat::HorizontalAlign::left}});
}

}  // namespace kit
