#include "scenes/sandbox_scene.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "platform/audio/audio_source.h"
#include "platform/core/operations.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/physics/terrain.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"
#include "platform/render/render_settings.h"
#include "platform/ui/button.h"
#include "platform/ui/canvas.h"
#include "platform/ui/graphic.h"
#include "platform/ui/ui_system.h"
#include "platform/vehicle/chase_camera.h"
#include "platform/vehicle/driving_controls.h"
#include "platform/vehicle/vehicle_controller.h"
#include "scenes/kit/ui_builders.h"
#include "scenes/kit/vehicle_template.h"
#include "shell/muidparticles.h"

using namespace plat;

namespace {

struct SandboxLayout {
  int gridSamples = 129;
  float cellSizeM = 2.0f;
  float patchHalfSizeM = 7.0f;
  float mudAlongM = 75.0f;  // distance along the track, from the grid's near edge
  float waterAlongM = 120.0f;
  float startAlongM = 30.0f;
  float waterDepthM = 0.3f;
};

constexpr SandboxLayout kLayout;
constexpr float kPatchDrag = 1.5f;
constexpr float kNormalDrag = 0.01f;

// The track's x in grid space at a distance along it: a gentle S.
float trackX(float alongM) {
  const float centre = 0.5f * static_cast<float>(kLayout.gridSamples - 1) * kLayout.cellSizeM;
  return centre + 14.0f * std::sin(alongM / 45.0f);
}

Vec3 gridOriginWS() {
  const float half = 0.5f * static_cast<float>(kLayout.gridSamples - 1) * kLayout.cellSizeM;
  return {-half, 0.0f, -half};
}

Vec3 groundPointWS(const HeightGrid& grid, float xM, float zM) {
  return gridOriginWS() + Vec3{xM, grid.heightAt(xM, zM), zM};
}

std::string indexed(const char* name, int i) {
  return name + std::to_string(i);
}

// Mud sprays play and water splashes show while the tagged vehicle is inside,
// and the ground drags at it, as the level's patches do.
class SandboxPatch : public Behaviour {
 public:
  bool water = false;

 protected:
  void onTriggerEnter(GameObject& other) override { set(other, true); }
  void onTriggerExit(GameObject& other) override { set(other, false); }

 private:
  void set(GameObject& vehicle, bool inside) {
    if (!vehicle.compareTag("Player")) return;
    if (auto* body = vehicle.getBehaviour<RigidBody>())
      body->drag = inside ? kPatchDrag : kNormalDrag;
    if (auto* effects = vehicle.getBehaviour<muidparticles>()) {
      if (water) {
        for (auto& splash : effects->waterParticles)
          if (splash) splash->setActive(inside);
      } else {
        for (auto& spray : effects->mudParticles)
          if (spray) inside ? spray->play() : spray->stop();
      }
    }
    if (auto* sound = gameObject().getBehaviour<AudioSource>(); sound && inside) sound->play();
  }
};

class SpeedReadout : public Behaviour {
 public:
  Ref<VehicleController> vehicle;
  Ref<Text> label;

 protected:
  void update() override {
    if (vehicle && label)
      label->text =
          std::to_string(static_cast<int>(std::lround(std::abs(vehicle->speedKmh())))) + " km/h";
  }
};

bool heldOver(const InputState& input, const GameObject& object) {
  const Rect rect = canvasRectOf(object);
  return object.activeInHierarchy() && std::ranges::any_of(input.touches(), [&](const auto& t) {
           return t.state.held && rect.contains(t.canvas);
         });
}

// The on-screen controls: four touch buttons or a steering wheel, whichever
// mode the driving controls are in. Each is held by any finger (or the mouse)
// over it, so one thumb can hold the gas while the other steers.
class SandboxControls : public Behaviour {
 public:
  std::array<Ref<Image>, 4> buttons;  // in TouchButton order
  Ref<GameObject> buttonGroup;
  Ref<GameObject> wheelGroup;
  Ref<Image> wheel;
  Ref<UiRect> wheelKnob;
  Ref<Text> modeLabel;

  void switchMode() {
    const bool wheelMode = DrivingControls::mode() == ControlMode::steeringWheel;
    DrivingControls::setMode(wheelMode ? ControlMode::touchButtons : ControlMode::steeringWheel);
  }

 protected:
  void onDisable() override { controls().reset(); }
  void update() override {
    DrivingControls& controls = this->controls();
    controls.advance(static_cast<float>(Time::unscaledDeltaTime()));
    const bool wheelMode = DrivingControls::mode() == ControlMode::steeringWheel;
    if (buttonGroup) buttonGroup->setActive(!wheelMode);
    if (wheelGroup) wheelGroup->setActive(wheelMode);
    if (modeLabel) modeLabel->text = wheelMode ? "Buttons" : "Wheel";
    const UiSystem* ui = UiSystem::of(gameObject().runtime());
    if (!ui) return;
    const InputState& input = ui->input();
    press(controls, input);
    steer(controls, input);
    placeKnob(controls.wheelAngleDeg());
  }

 private:
  DrivingControls& controls() const { return DrivingControls::of(gameObject().runtime()); }
  void press(DrivingControls& controls, const InputState& input) {
    for (std::size_t i = 0; i < buttons.size(); ++i) {
      Image* image = buttons[i].get();
      if (!image) continue;
      const bool held = heldOver(input, image->gameObject());
      controls.setButtonHeld(static_cast<TouchButton>(i), held);
      image->color.a = held ? 1.0f : 0.6f;
    }
  }
  // The wheel follows the touch point that took hold of it until that one lifts.
  void steer(DrivingControls& controls, const InputState& input) {
    if (!wheel) return;
    const bool shown = wheel->gameObject().activeInHierarchy();
    const TouchPoint* grip = controls.wheelHeld() ? input.touch(wheelTouch_) : nullptr;
    if (shown && grip && grip->state.held) {
      controls.dragWheel(grip->windowPx);
      return;
    }
    if (controls.wheelHeld()) controls.endWheelDrag();
    if (shown) takeHold(controls, input);
  }
  void takeHold(DrivingControls& controls, const InputState& input) {
    const Rect rect = canvasRectOf(wheel->gameObject());
    for (const TouchPoint& t : input.touches()) {
      if (!t.state.wentDown || !t.state.held || !rect.contains(t.canvas)) continue;
      const CanvasMapping& mapping = UiSystem::of(gameObject().runtime())->mapping();
      controls.beginWheelDrag(t.windowPx, mapping.toWindow(rect.center()));
      wheelTouch_ = t.id;
      return;
    }
  }
  void placeKnob(float angleDeg) {
    if (!wheelKnob || !wheel) return;
    const float a = glm::radians(angleDeg);
    const Vec2 size = canvasRectOf(wheel->gameObject()).size;
    const Vec2 centre = size * 0.5f + Vec2{std::sin(a), -std::cos(a)} * (size.x * 0.38f);
    wheelKnob->place(centre, wheelKnob->size);
  }

  TouchId wheelTouch_ = 0;
};

void setLightAndAir(Runtime& runtime) {
  RenderSettings& s = RenderSettings::of(runtime);
  s.fogColor = {0.72f, 0.80f, 0.88f, 1.0f};
  s.fogStartM = 70.0f;
  s.fogEndM = 230.0f;
}

std::vector<Vec2> trackPath() {
  std::vector<Vec2> path;
  const float length = static_cast<float>(kLayout.gridSamples - 1) * kLayout.cellSizeM;
  for (float along = 0.0f; along <= length; along += 4.0f) path.push_back({trackX(along), along});
  return path;
}

std::shared_ptr<const HeightGrid> makeGround(std::uint32_t seed) {
  TerrainSettings settings;
  settings.columns = settings.rows = kLayout.gridSamples;
  settings.cellSizeM = kLayout.cellSizeM;
  settings.seed = seed;
  settings.amplitudeM = 5.0f;
  settings.featureSizeM = 50.0f;
  const auto path = trackPath();
  return std::make_shared<const HeightGrid>(generateTerrain(settings, path));
}

void addTerrain(Runtime& runtime, const std::shared_ptr<const HeightGrid>& grid) {
  auto terrain = runtime.createObject("Terrain");
  terrain->transform().setPosition(gridOriginWS());
  terrain->addBehaviour<Collider>(HeightfieldShape{grid});
  auto grass = Material::make({1, 1, 1, 1}, Textures::find("grass"));
  terrain->addBehaviour<MeshRenderer>(
      Mesh::terrain(grid->columns, grid->rows, grid->cellSizeM, grid->heightsM, 6.0f), grass);
}

// A copy of the ground under a patch, lifted a little, so it follows the slope.
std::shared_ptr<Mesh> patchSurface(const HeightGrid& grid, float xM, float zM, float liftM) {
  const int c0 = static_cast<int>((xM - kLayout.patchHalfSizeM) / grid.cellSizeM);
  const int r0 = static_cast<int>((zM - kLayout.patchHalfSizeM) / grid.cellSizeM);
  const int n = static_cast<int>(2.0f * kLayout.patchHalfSizeM / grid.cellSizeM) + 2;
  std::vector<float> heights;
  for (int r = r0; r < r0 + n; ++r)
    for (int c = c0; c < c0 + n; ++c) heights.push_back(grid.at(c, r) + liftM);
  auto mesh = Mesh::terrain(n, n, grid.cellSizeM, heights, 3.0f);
  for (auto& v : mesh->vertices)
    v.position += Vec3{static_cast<float>(c0), 0.0f, static_cast<float>(r0)} * grid.cellSizeM;
  mesh->markChanged();
  return mesh;
}

void addPatch(Runtime& runtime, const HeightGrid& grid, bool water, float alongM) {
  const float x = trackX(alongM);
  auto patch = runtime.createObject(water ? "WaterPatch" : "MudPatch");
  patch->transform().setPosition(gridOriginWS());
  auto material =
      Material::make({1, 1, 1, water ? 0.8f : 1.0f}, Textures::find(water ? "water" : "mud"));
  material->transparent = water;
  material->textureScrollPerSecond = water ? Vec2{0.05f, 0.02f} : Vec2{0.0f};
  patch->addBehaviour<MeshRenderer>(
      patchSurface(grid, x, alongM, water ? kLayout.waterDepthM : 0.05f), material);

  auto trigger = runtime.createObject(water ? "WaterTrigger" : "MudTrigger");
  trigger->transform().setPosition(groundPointWS(grid, x, alongM));
  trigger->addBehaviour<Collider>(
      BoxShape{Vec3{kLayout.patchHalfSizeM, 2.0f, kLayout.patchHalfSizeM}},
      ColliderSettings{.isTrigger = true});
  trigger->addBehaviour<SandboxPatch>().water = water;
  if (water) trigger->addBehaviour<AudioSource>().clip = "splash";
}

void addScenery(Runtime& runtime, const HeightGrid& grid, std::uint32_t seed) {
  const auto trunk = Mesh::cylinder(0.25f, 2.0f, 8);
  const auto crown = Mesh::cone(1.6f, 4.0f, 10);
  const auto rock = Mesh::sphere(1.0f, 10, 6);
  const auto bark = Material::make({0.40f, 0.28f, 0.18f, 1});
  const auto leaves = Material::make({0.16f, 0.42f, 0.18f, 1});
  const auto stone = Material::make({0.55f, 0.55f, 0.52f, 1});
  const float size = static_cast<float>(kLayout.gridSamples - 1) * kLayout.cellSizeM;
  std::uint32_t state = seed * 2654435761u + 1u;
  auto next = [&state] {
    state = state * 1664525u + 1013904223u;
    return static_cast<float>(state >> 8) / static_cast<float>(1u << 24);
  };
  for (int i = 0; i < 60; ++i) {
    const float z = next() * size, side = next() < 0.5f ? -1.0f : 1.0f;
    const float x = trackX(z) + side * (12.0f + next() * 60.0f);
    if (x < 0.0f || x > size) continue;
    auto tree = runtime.createObject(indexed(i % 4 == 0 ? "Rock" : "Tree", i));
    tree->transform().setPosition(groundPointWS(grid, x, z));
    if (i % 4 == 0) {
      tree->transform().setLocalScale(Vec3{1.0f + next(), 0.7f, 1.0f + next()});
      tree->addBehaviour<MeshRenderer>(rock, stone);
      continue;
    }
    auto t = runtime.createObject("Trunk", tree.get());
    t->transform().setLocalPosition({0, 1.0f, 0});
    t->addBehaviour<MeshRenderer>(trunk, bark);
    auto c = runtime.createObject("Crown", tree.get());
    c->transform().setLocalPosition({0, 3.8f, 0});
    c->addBehaviour<MeshRenderer>(crown, leaves);
  }
}

Ref<GameObject> addVehicle(Runtime& runtime, const HeightGrid& grid, int number) {
  const VehicleDefinition& definition = vehicleNumbered(gameVehicles(), number);
  Ref<GameObject> vehicle = buildDrivableVehicle(runtime, definition);
  const float along = kLayout.startAlongM;
  const float heading = std::atan2(trackX(along + 1.0f) - trackX(along), 1.0f);
  vehicle->transform().setPositionAndRotation(
      groundPointWS(grid, trackX(along), along) + Vec3{0, 1.5f, 0}, glm::angleAxis(heading, kUp));
  return vehicle;
}

void addChaseCamera(Runtime& runtime, const Ref<GameObject>& vehicle) {
  auto object = runtime.createObject("Main Camera");
  auto& camera = object->addBehaviour<Camera>();
  camera.backgroundColor = RenderSettings::of(runtime).fogColor;
  camera.farClipM = 400.0f;
  auto& chase = object->addBehaviour<ChaseCamera>();
  chase.target = vehicle;
  chase.offset = {0.0f, 2.2f, 1.5f};
  chase.pitchDeg = 14.0f;
}

// Rounded HUD pieces are discs; the rest are plain rects.
GameObject& hudImage(GameObject& parent, const std::string& name, kit::Place place, Color color,
                     const char* picture = "") {
  return kit::image(parent, name, place, picture, color).gameObject();
}

void addTouchButtons(GameObject& canvas, SandboxControls& controls) {
  GameObject& group = kit::group(canvas, "TouchButtons", kit::Place::filling());
  struct ButtonLayout {
    const char* name;
    const char* label;
    kit::Place place;
    Color color;
  };
  using kit::Anchor;
  using kit::Place;
  const ButtonLayout layouts[4] = {
      {"LeftButton",
       "<",
       Place::centredFrom(Anchor::bottomLeft, {110, -100}, {150, 150}),
       {0.2f, 0.2f, 0.25f, 0.6f}},
      {"RightButton",
       ">",
       Place::centredFrom(Anchor::bottomLeft, {280, -100}, {150, 150}),
       {0.2f, 0.2f, 0.25f, 0.6f}},
      {"GasButton",
       "GAS",
       Place::centredFrom(Anchor::bottomRight, {-110, -130}, {150, 210}),
       {0.15f, 0.65f, 0.2f, 0.6f}},
      {"BrakeButton",
       "BRAKE",
       Place::centredFrom(Anchor::bottomRight, {-280, -95}, {160, 140}),
       {0.75f, 0.15f, 0.15f, 0.6f}},
  };
  for (std::size_t i = 0; i < 4; ++i) {
    // The wheel mode drives with the same gas pedal, so it stays outside the group.
    GameObject& parent = static_cast<TouchButton>(i) == TouchButton::gas ? canvas : group;
    const ButtonLayout& l = layouts[i];
    GameObject& b = hudImage(parent, l.name, l.place, l.color);
    kit::label(b, b.name() + "Label", Place::filling(), l.label, {.fontSize = 44.0f});
    controls.buttons[i] = b.getBehaviour<Image>();
  }
  controls.buttonGroup = &group;
}

void addSteeringWheel(GameObject& canvas, SandboxControls& controls) {
  using kit::Place;
  GameObject& group = kit::group(canvas, "SteeringWheel", Place::filling());
  GameObject& wheel =
      hudImage(group, "Wheel", Place::centredFrom(kit::Anchor::bottomLeft, {200, -180}, {280, 280}),
               {0.15f, 0.15f, 0.18f, 0.7f}, "disc");
  hudImage(wheel, "Hub", Place::centredAt({140, 140}, {90, 90}), {0.5f, 0.5f, 0.55f, 0.9f}, "disc");
  GameObject& knob = hudImage(wheel, "Knob", Place::centredAt({140, 34}, {56, 56}),
                              {0.95f, 0.75f, 0.2f, 1.0f}, "disc");
  controls.wheel = wheel.getBehaviour<Image>();
  controls.wheelKnob = knob.getBehaviour<UiRect>();
  controls.wheelGroup = &group;
}

void addHud(Runtime& runtime, const Ref<GameObject>& vehicle) {
  // Arrows and Enter drive here; they move no focus.
  GameObject& canvas = kit::canvas(runtime, "Canvas", {.keyNavigation = false});
  auto& controls = canvas.addBehaviour<SandboxControls>();
  addTouchButtons(canvas, controls);
  addSteeringWheel(canvas, controls);

  GameObject& speed =
      hudImage(canvas, "Speed", kit::Place::centredAt({170, 56}, {300, 72}), {0, 0, 0, 0.45f});
  Text& speedText =
      kit::label(speed, "SpeedLabel", kit::Place::filling(), "0 km/h", {.fontSize = 40.0f});
  auto& readout = canvas.addBehaviour<SpeedReadout>();
  readout.label = &speedText;
  if (vehicle) readout.vehicle = vehicle->getBehaviour<VehicleController>();

  Operations::add("switchMode", &SandboxControls::switchMode);
  Button& mode = kit::button(canvas, "ModeButton",
                             kit::Place::centredFrom(kit::Anchor::topRight, {-140, 56}, {230, 72}),
                             {.label = "Wheel",
                              .operation = "SandboxControls.switchMode",
                              .color = {0.95f, 0.7f, 0.15f, 1},
                              .labelStyle = {.fontSize = 34.0f, .color = {0, 0, 0, 1}}});
  controls.modeLabel = mode.gameObject().child("Text")->getBehaviour<Text>();
}

void addMusic(Runtime& runtime) {
  auto& music = runtime.createObject("Music")->addBehaviour<AudioSource>();
  music.clip = "music1";
  music.loop = true;
  music.volume = 0.35f;
  music.playOnAwake = true;
}

}  // namespace

void buildSandboxScene(Runtime& runtime, const SandboxOptions& options) {
  setLightAndAir(runtime);
  const auto grid = makeGround(options.terrainSeed);
  addTerrain(runtime, grid);
  addPatch(runtime, *grid, false, kLayout.mudAlongM);
  addPatch(runtime, *grid, true, kLayout.waterAlongM);
  addScenery(runtime, *grid, options.terrainSeed);
  const Ref<GameObject> vehicle = addVehicle(runtime, *grid, options.vehicleNumber);
  if (vehicle) addChaseCamera(runtime, vehicle);
  addHud(runtime, vehicle);
  if (options.music) addMusic(runtime);
}

SceneBuilder sandboxScene(SandboxOptions options) {
  return [options](Runtime& runtime) { buildSandboxScene(runtime, options); };
}
