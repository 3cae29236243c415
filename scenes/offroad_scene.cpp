/*
 * Assembles the off-road driving scene: chase camera, controller, ten levels, vehicle templates,
 * weather, distant scenery, sounds and the in-play panels. buildOffroadScene runs the steps in
 * order and hands their results to the levelsGameManager through its fields. Every level file is
 * read against the needs from offroadLevelNeeds and built, then its route targets are grouped and
 * its triggers wired by looking up children by name. What only the chosen level supplies, its time
 * limit and its map, leaves buildLevels in a ChosenLevel, because the controller and the UI need
 * it afterwards.
 */
#include "scenes/offroad_scene.h"

#include <algorithm>
#include <string>
#include <vector>

#include "offroad/PedalTrigger.h"
#include "offroad/RouteAutopilot.h"
#include "offroad/camrotatecollider.h"
#include "offroad/cardrag.h"
#include "offroad/carsdrag.h"
#include "offroad/chanceCollider.h"
#include "offroad/checkpointsManger.h"
#include "offroad/coinspicker.h"
#include "offroad/directionarrow.h"
#include "offroad/fallingStones.h"
#include "offroad/levelmanager.h"
#include "offroad/levelsGameManager.h"
#include "offroad/mudscreen.h"
#include "offroad/waterscreen.h"
#include "platform/audio/audio_source.h"
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/camera.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/model.h"
#include "platform/render/particle_system.h"
#include "platform/render/texture.h"
#include "platform/store/prefs.h"
#include "platform/tween/tween.h"
#include "platform/vehicle/chase_camera.h"
#include "scenes/kit/driver_displays.h"
#include "scenes/kit/level_builder.h"
#include "scenes/kit/vehicle_pictures.h"
#include "scenes/kit/vehicle_template.h"
#include "scenes/offroad_scene_ui.h"
#include "shell/ProgressKeys.h"

using namespace plat;

namespace {

// addStones spaces the stones 2 apart starting at x = -6, so seven of them run evenly from -6 to
// 6; another count needs another starting x to stay centred.
constexpr int kStoneCount = 7;

std::string levelFile(int level) {
  return "levels/level" + std::to_string(level) + ".json";
}

// The last two levels start at "spawnpoint2" and follow "dualdirections".
bool isDualLevel(int level) {
  // Levels count from zero, so 8 and 9 are the last two of ten. The 8 is written out, not derived
  // from kOffroadLevelCount, and has to move with it.
  return level >= 8;
}

// The winner's stand beside the finish, its camera and its fires.
void furnishPlainLevel(kit::LevelDescription& level) {
  // Everything below is placed relative to this point, so moving it moves the whole finish. The
  // names matter: wireHazardsAndFinish looks up "carStand", "camrotate" and "fires" under the
  // level's root.
  const Vec3 stand{-8.0f, 0.0f, 58.0f};
  level.props.push_back({.name = "stand", .kind = "box", .at = stand, .sizeM = {6.0f, 0.5f, 8.0f}});
  level.props.push_back(
      {.name = "carStand", .kind = "empty", .at = stand + Vec3{0, 1.6f, 0}, .headingDeg = -30.0f});
  level.props.push_back({.name = "fires", .kind = "empty", .at = stand, .active = false});
  level.cameras.push_back({.name = "camrotate",
                           .at = stand + Vec3{4.0f, 4.0f, 12.0f},
                           .lookAtWS = stand + Vec3{0.0f, 1.0f, 0.0f},
                           .fieldOfViewDeg = 50.0f});
}

// Gives the stored level if it is a valid index and level 0 otherwise, so a stored 10 or -1
// becomes 0. That way one pass of the loop in buildLevels matches and fills in the ChosenLevel.
int chosenLevel() {
  const int stored = Prefs::getInt(ProgressKeys::levelnumber);
  return stored >= 0 && stored < kOffroadLevelCount ? stored : 0;
}

void addFlames(Runtime& runtime, GameObject& parent, Vec3 atOS) {
  GameObject& fire = *runtime.createObject("fire", &parent);
  fire.transform().setLocalPosition(atOS);
  auto& effect = fire.addBehaviour<ParticleSystem>(particlePreset(ParticleKind::fire));
  effect.playOnAwake = true;
}

// The stones wait above the road; switched on, they drop in front of the rockfall camera.
void addStones(Runtime& runtime, GameObject& stones) {
  // Loaded once and shared by all the stones.
  const std::shared_ptr<const Model> rock = gameModel("props/rock");
  for (int i = 0; i < kStoneCount; ++i) {
    GameObject& s = *runtime.createObject("stone" + std::to_string(i), &stones);
    const float fi = static_cast<float>(i);
    // The remainders stagger height and depth on different cycles so the stones do not fall as one
    // flat row. Stone 4, for example, sits at x = 2, height 9 + 2.5 = 11.5 and z = -3, with radius
    // 0.85.
    s.transform().setLocalPosition({-6.0f + 2.0f * fi, 9.0f + 2.5f * static_cast<float>(i % 3),
                                    -3.0f + 1.5f * static_cast<float>(i % 4)});
    const float radius = 0.7f + 0.15f * static_cast<float>(i % 3);
    // Model and collider both keep unit size; the object's scale is what carries the radius.
    s.transform().setLocalScale(Vec3{radius});
    addModel(s, *rock);
    s.addBehaviour<Collider>(SphereShape{1.0f});
    s.addBehaviour<RigidBody>(RigidBodySettings{.massKg = 300.0f});
  }
}

// A tree that topples when its tween restarts.
void prepareFall(GameObject& tree) {
  // Autoplay is off, so the tree stands until something restarts the tween.
  auto& fall = tree.addBehaviour<Tween>();
  fall.autoPlay = false;
  // The fall starts from the tree's own placed rotation, in degrees because glm gives radians and
  // the tween works in degrees. Only x changes: a tree placed at (0, 30, 0) ends at (85, 30, 0).
  const Vec3 euler = glm::degrees(glm::eulerAngles(tree.transform().localRotation()));
  fall.animation = {.property = TweenProperty::localEulerDegrees,
                    .from = Vec4(euler, 0.0f),
                    .to = Vec4(euler + Vec3{85.0f, 0.0f, 0.0f}, 0.0f),
                    .durationSeconds = 1.2,
                    .ease = Ease::inQuad};
}

// Maps the behaviour names used for placed triggers to functions that attach the component. A name
// has to match exactly on both sides; "levelmanager" is also the finish behaviour named in
// offroadLevelNeeds.
kit::LevelBehaviours levelBehaviours() {
  kit::LevelBehaviours behaviours;
  behaviours
      .add("checkpointsManger",
           [](GameObject& o, const kit::Placement&) { o.addBehaviour<checkpointsManger>(); })
      .add("coinspicker",
           [](GameObject& o, const kit::Placement&) {
             // The picker gets a template, not an object, so a new sparkle can be made for each
             // pickup.
             o.addBehaviour<coinspicker>().coinVfx = offroadscene::coinSparkle();
           })
      .add("chanceCollider",
           [](GameObject& o, const kit::Placement&) { o.addBehaviour<chanceCollider>(); })
      .add("mudscreen", [](GameObject& o, const kit::Placement&) { o.addBehaviour<mudscreen>(); })
      .add("waterscreen",
           [](GameObject& o, const kit::Placement&) { o.addBehaviour<waterscreen>(); })
      .add("fallingStones",
           [](GameObject& o, const kit::Placement&) { o.addBehaviour<fallingStones>(); })
      .add("levelmanager",
           [](GameObject& o, const kit::Placement&) { o.addBehaviour<levelmanager>(); })
      .add("cardrag", [](GameObject& o, const kit::Placement&) { o.addBehaviour<cardrag>(); })
      .add("camrotatecollider",
           [](GameObject& o, const kit::Placement&) { o.addBehaviour<camrotatecollider>(); });
  return behaviours;
}

// The route targets go under "directions" ("dualdirections" on the last two
// levels), in driving order, where the controller looks for them.
void groupRoute(Runtime& runtime, const kit::BuiltLevel& level, int number) {
  // The same isDualLevel test picks the spawn point name in offroadLevelNeeds, so route and spawn
  // point switch together. The group hangs under the level's root and therefore belongs to that
  // level.
  GameObject& route = *runtime.createObject(isDualLevel(number) ? "dualdirections" : "directions",
                                            level.root.get());
  for (const auto& target : level.route) runtime.reparent(*target, &route);
}

// Connects the triggers of one built level to the objects they act on. Triggers are recognised by
// the behaviour they carry, not by name, while their targets are found by name under the root.
// Call it after buildLevel, when those children exist.
void wireHazardsAndFinish(Runtime& runtime, const kit::BuiltLevel& level, GameObject& chaseCamera) {
  GameObject& root = *level.root;
  for (const auto& trigger : level.triggers) {
    if (auto* finish = trigger->getBehaviour<levelmanager>()) {
      finish->carStand = root.child("carStand");
      finish->camrotate = root.child("camrotate");
      finish->fires = root.child("fires");
      finish->rccamera = &chaseCamera;
    }
    if (auto* rocks = trigger->getBehaviour<fallingStones>()) {
      rocks->fallingStone = root.child("fallingStone");
      rocks->camra = root.child("camra");
    }
  }
  // The stand from furnishPlainLevel is 6 wide, so flames at -4 and 4 burn one unit outside its
  // sides.
  if (GameObject* fires = root.child("fires"))
    for (float side : {-4.0f, 4.0f}) addFlames(runtime, *fires, {side, 0.0f, 0.0f});
  // Rocks and trees are optional: a level without these children skips the step.
  if (GameObject* stones = root.child("fallingStone")) addStones(runtime, *stones);
  for (const char* name : {"fallingtree1", "fallingtree2"})
    if (GameObject* tree = root.child(name)) prepareFall(*tree);
}

struct ChosenLevel {
  float limitMinutes = 0.0f;
  plat::MapContent map;
};

// Builds all ten levels, not just the chosen one, and returns their roots in index order, so
// element i is level i. The camera passed in must already have its Camera, as the chosen level
// sets the background colour on it.
std::vector<Ref<GameObject>> buildLevels(Runtime& runtime, GameObject& chaseCamera,
                                         ChosenLevel& chosen) {
  const kit::LevelBehaviours behaviours = levelBehaviours();
  std::vector<Ref<GameObject>> levels;
  for (int i = 0; i < kOffroadLevelCount; ++i) {
    const kit::LevelDescription description =
        kit::readPlayableLevel(kit::levelFileIn(runtime, levelFile(i)), offroadLevelNeeds(i));
    const kit::BuiltLevel level = kit::buildLevel(runtime, description, behaviours);
    groupRoute(runtime, level, i);
    wireHazardsAndFinish(runtime, level, chaseCamera);
    // Time limit, map, air and sky exist once for the whole scene, so they are taken from the
    // chosen level alone.
    if (i == chosenLevel()) {
      chosen.limitMinutes = description.timeLimitMinutes;
      chosen.map = kit::mapOf(
          level, [](const GameObject& trigger) { return trigger.getBehaviour<levelmanager>(); });
      kit::applyLevelAir(runtime, description);
      // The sky is the fog's colour, so the far hills fade into it and each level has its air.
      chaseCamera.getBehaviour<Camera>()->backgroundColor = description.fog.color;
    }
    levels.push_back(level.root);
  }
  return levels;
}

GameObject& addChaseCamera(Runtime& runtime) {
  GameObject& object = *runtime.createObject("rccCam");
  auto& camera = object.addBehaviour<Camera>();
  // Far enough for the ring of hills at 300 to stay in view from up to about 200 off the origin on
  // the opposite side.
  camera.farClipM = 500.0f;
  object.addBehaviour<ChaseCamera>();
  return object;
}

// Rain and snow fall out of a box that rides above the camera.
ParticleSystem& addWeather(Runtime& runtime, GameObject& camera, const char* name,
                           ParticleKind kind) {
  GameObject& object = *runtime.createObject(name, &camera);
  object.transform().setLocalPosition({0.0f, 10.0f, 12.0f});
  return object.addBehaviour<ParticleSystem>(particlePreset(kind));
}

// Scenery of the whole scene: a ring of far hills on every level but the
// last, and the last level's own landmarks.
void addLandmarks(Runtime& runtime, levelsGameManager& lg) {
  const std::shared_ptr<const Model> hill = gameModel("props/hill");
  const std::shared_ptr<const Model> tower = gameModel("props/tower");
  GameObject& five = *runtime.createObject("level5Things");
  GameObject& ten = *runtime.createObject("level10Things");
  for (int i = 0; i < 8; ++i) {
    // Eight steps of 45 degrees make a full circle: i = 2 gives 90 degrees, which puts the hill at
    // x = 300 and z near 0. The towers use the same angles on a smaller circle.
    const float a = glm::radians(45.0f * static_cast<float>(i));
    GameObject& h = *runtime.createObject("farHill" + std::to_string(i), &five);
    h.transform().setPosition({300.0f * std::sin(a), -5.0f, 300.0f * std::cos(a)});
    addModel(h, *hill);
    GameObject& t = *runtime.createObject("tower" + std::to_string(i), &ten);
    t.transform().setPosition({260.0f * std::sin(a), 10.0f, 260.0f * std::cos(a)});
    addModel(t, *tower);
  }
  // Hills start visible and towers hidden; each set has one parent, so the controller can switch
  // it as a whole.
  ten.setActive(false);
  lg.level5Things = &five;
  lg.level10Things = &ten;
}

std::vector<ObjectTemplate> drivableVehicles() {
  kit::DrivableVehicleOptions options;
  // Hooks the direction arrow to the vehicle's own "arrow" child. The function returns templates,
  // so no vehicle is created here.
  options.attach = [](GameObject& vehicle, const VehicleDefinition&) {
    vehicle.addBehaviour<directionarrow>().arrow = vehicle.child("arrow");
  };
  return kit::drivableVehicleTemplates(kit::gameVehicles(), options);
}

}  // namespace

void buildOffroadScene(Runtime& runtime) {
  GameObject& camera = addChaseCamera(runtime);
  GameObject& controller = *runtime.createObject("levelsGameManager");
  auto& lg = controller.addBehaviour<levelsGameManager>();
  controller.addBehaviour<RouteAutopilot>();
  lg.rccCam = &camera;
  // Starts from the controller's own limit, so that value would stand if no level were picked.
  ChosenLevel chosen{.limitMinutes = lg.currentTime, .map = {}};
  lg.levels = buildLevels(runtime, camera, chosen);
  lg.currentTime = chosen.limitMinutes;
  lg.cars = drivableVehicles();
  lg.carsSprite = kit::vehiclePictureNames(kit::gameVehicles());
  // Captures the runtime by reference, so the runtime has to outlive the controller.
  lg.drawPicture = [&runtime](const std::string& picture) {
    kit::drawVehiclePictureNamed(runtime, kit::gameVehicles(), picture);
  };
  lg.rainEffects = &addWeather(runtime, camera, "rainEffects", ParticleKind::rain);
  lg.snowEffects = &addWeather(runtime, camera, "snowEffects", ParticleKind::snow);
  addLandmarks(runtime, lg);
  offroadscene::addSounds(runtime, lg);
  // Comes after buildLevels because it needs the chosen level's map.
  offroadscene::addInPlayUi(runtime, lg, chosen.map);
}

kit::PlayNeeds offroadLevelNeeds(int level) {
  // Level 7 must hold "spawnpoint", level 8 "spawnpoint2".
  return {.spawnPoints = {isDualLevel(level) ? "spawnpoint2" : "spawnpoint"},
          .finishBehaviour = "levelmanager",
          .routeAdvancesAtCheckpoints = true,
          .furnishPlainLevel = furnishPlainLevel};
}

// The UI names its operations as strings such as "levelsGameManager.homeBtnFunc", so they need
// registering before a button can reach them.
void registerOffroadOperations() {
  levelsGameManager::registerOperations();
  carsdrag::registerOperations();
}
