/*
 * Builds the race scene in one chain that starts in buildRaceScene: camera and finish fires,
 * tracks, vehicles, sounds, then the interface. Later steps read what earlier ones left in
 * RaceWorld or in the racinggamemanager, so the order matters. The chosen track's file supplies
 * the time limit, the map and the route, and the route gives both the autopilot's lane and the
 * opponents' waypoints. Vehicles are handed over as templates with attach callbacks, which keep
 * their own handles because RaceWorld is a local.
 */
#include "scenes/race_scene.h"

#include <memory>
#include <string>
#include <vector>

#include "platform/audio/audio_source.h"
#include "platform/render/camera.h"
#include "platform/render/particle_system.h"
#include "platform/store/prefs.h"
#include "platform/vehicle/chase_camera.h"
#include "platform/vehicle/computer_driver.h"
#include "platform/vehicle/vehicle_builder.h"
#include "race/AIBrakeZone.h"
#include "race/FinishOrbit.h"
#include "race/RaceAutopilot.h"
#include "race/opponent_skill.h"
#include "race/race_lane.h"
#include "race/racecheckpoints.h"
#include "race/racewaterscreentrigger.h"
#include "race/racingcarstoptrigger.h"
#include "race/racingfinishtrigger.h"
#include "race/racinggamemanager.h"
#include "scenes/kit/driver_displays.h"
#include "scenes/kit/level_builder.h"
#include "scenes/kit/vehicle_pictures.h"
#include "scenes/kit/vehicle_template.h"
#include "scenes/race_scene_parts.h"
#include "shell/ProgressKeys.h"

using namespace plat;

namespace {

constexpr int kFirstOpponentVehicle = 9;
// One name per opponent: addVehicles makes a string from every entry, so if kOpponents grows
// without a new name here, the null entry left over breaks it.
const char* const kOpponentNames[racinggamemanager::kOpponents] = {
    "Dusty Dan", "Mia Mudd", "Rex Ridge", "Lena Loop", "Axel Storm", "Kira Blaze", "Viktor Apex"};

std::string trackFile(int track) {
  return "tracks/track" + std::to_string(track) + ".json";
}

// The countdown's and the finish's cameras, the car stop past the line and
// the mark the finish fires go to.
void furnishPlainTrack(kit::LevelDescription& level, int track) {
  // Takes the first trigger as the finish and the first spawn point as the start, so neither list
  // may be empty. The position is copied out before push_back, which can move the vector's
  // elements and leave a reference dangling.
  const Vec3 finishAt = level.triggers.front().at;
  level.triggers.push_back({.name = "carStop",
                            .behaviour = "racingcarstoptrigger",
                            .at = finishAt + Vec3{0.0f, 0.0f, 25.0f},
                            .sizeM = {24.0f, 6.0f, 3.0f}});
  // wireFinish looks up "position" and "rotatecam" under the track's root, and countCamera looks
  // up "countCam" with the track's number, so these names must stay in step with those lookups.
  level.props.push_back({.name = "position", .kind = "empty", .at = finishAt});
  const Vec3 start = level.spawnPoints.front().at;
  level.cameras.push_back({.name = "countCam" + std::to_string(track),
                           .at = start + Vec3{-8.0f, 3.0f, -10.0f},
                           .lookAtWS = start + Vec3{2.0f, 0.0f, 6.0f},
                           .fieldOfViewDeg = 55.0f});
  level.cameras.push_back({.name = "rotatecam",
                           .at = finishAt + Vec3{4.0f, 5.0f, -18.0f},
                           .lookAtWS = finishAt + Vec3{0.0f, 1.0f, 0.0f},
                           .fieldOfViewDeg = 55.0f});
}

// Only the stored track is built; the others stay empty roots, so the scene loads quickly.
int storedTrack() {
  // A stored number outside 0 to 9 falls back to track 0; otherwise no index in buildTracks would
  // match and no track would be built.
  const int stored = Prefs::getInt(ProgressKeys::racelevel);
  return stored >= 0 && stored < kRaceTrackCount ? stored : 0;
}

// Ties the behaviour names used in a track's description to the classes added to the placed
// object. racingfinishtrigger and racecheckpoints are also named in raceTrackNeeds, so a rename
// has to be made in both.
kit::LevelBehaviours trackBehaviours() {
  kit::LevelBehaviours behaviours;
  behaviours
      .add("racecheckpoints",
           [](GameObject& o, const kit::Placement&) { o.addBehaviour<racecheckpoints>(); })
      .add("racingfinishtrigger",
           [](GameObject& o, const kit::Placement&) { o.addBehaviour<racingfinishtrigger>(); })
      .add("racingcarstoptrigger",
           [](GameObject& o, const kit::Placement&) { o.addBehaviour<racingcarstoptrigger>(); })
      .add("racewaterscreentrigger",
           [](GameObject& o, const kit::Placement&) { o.addBehaviour<racewaterscreentrigger>(); })
      .add("AIBrakeZone",
           [](GameObject& o, const kit::Placement&) { o.addBehaviour<AIBrakeZone>(); });
  return behaviours;
}

// Shared by the build steps and gone when buildRaceScene returns. The route is a shared_ptr
// because the opponents' attach callbacks copy it and may read it after that. The two raw pointers
// must be set before buildTracks and addVehicles use them.
struct RaceWorld {
  GameObject* chaseCamera = nullptr;
  GameObject* finishfires = nullptr;
  std::shared_ptr<std::vector<Vec3>> route = std::make_shared<std::vector<Vec3>>();
  plat::MapContent map;
};

// Triggers without a racingfinishtrigger are passed over. Either child may be missing, which
// leaves a null pointer on the trigger; the orbit is added only when its camera exists.
void wireFinish(const kit::BuiltLevel& track, const RaceWorld& world) {
  for (const auto& trigger : track.triggers)
    if (auto* finish = trigger->getBehaviour<racingfinishtrigger>()) {
      finish->position = track.root->child("position");
      finish->rotatecam = track.root->child("rotatecam");
      if (finish->rotatecam)
        finish->rotatecam->addBehaviour<FinishOrbit>().target = finish->position;
      finish->finishfires = world.finishfires;
      finish->rccCam = world.chaseCamera;
    }
}

// The track's own countdown camera, or a stand-in for a track not built.
Ref<GameObject> countCamera(Runtime& runtime, GameObject& root, int track) {
  const std::string name = "countCam" + std::to_string(track);
  if (GameObject* camera = root.child(name)) return camera;
  Ref<GameObject> standIn = runtime.createObject(name, &root);
  standIn->setActive(false);
  return standIn;
}

void buildTracks(Runtime& runtime, racinggamemanager& rm, RaceWorld& world,
                 RaceAutopilot& autopilot) {
  const int chosen = storedTrack();
  autopilot.lanes.assign(kRaceTrackCount, {});
  for (int i = 0; i < kRaceTrackCount; ++i) {
    Ref<GameObject> root;
    if (i == chosen) {
      const kit::LevelDescription description =
          kit::readPlayableLevel(kit::levelFileIn(runtime, trackFile(i)), raceTrackNeeds(i));
      kit::BuiltLevel track = kit::buildLevel(runtime, description, trackBehaviours());
      kit::applyLevelAir(runtime, description);
      rm.currentTime = description.timeLimitMinutes;
      // The route must be complete before laneOf runs. The autopilot gets the lane at
      // +kLaneOffsetM and the opponents the one at -kLaneOffsetM, on opposite sides of the route.
      for (const auto& point : track.route) world.route->push_back(point->transform().position());
      autopilot.lanes[static_cast<std::size_t>(i)] = race::laneOf(*world.route, race::kLaneOffsetM);
      wireFinish(track, world);
      world.map = kit::mapOf(track, [](const GameObject& trigger) {
        return trigger.getBehaviour<racingfinishtrigger>() != nullptr;
      });
      root = track.root;
    } else {
      root = runtime.createObject("track" + std::to_string(i));
    }
    rm.countCam.push_back(countCamera(runtime, *root, i));
    rm.Racinglevels.push_back(root);
  }
}

// Each player vehicle points the chase camera at itself when attached, so the camera follows the
// one attached last. The Ref is tested first, in case the camera is gone by then.
std::vector<ObjectTemplate> playerVehicles(GameObject& chaseCamera) {
  kit::DrivableVehicleOptions options;
  options.attach = [camera = Ref<GameObject>(&chaseCamera)](GameObject& vehicle,
                                                            const VehicleDefinition&) {
    if (!camera) return;
    auto* chase = camera->getBehaviour<ChaseCamera>();
    chase->target = &vehicle;
  };
  return kit::drivableVehicleTemplates(kit::gameVehicles(), options);
}

// Opponent n drives vehicle 9 + n along the left lane of the track, with its own skill.
std::vector<ObjectTemplate> opponentVehicles(const RaceWorld& world) {
  std::vector<ObjectTemplate> opponents;
  for (int n = 0; n < racinggamemanager::kOpponents; ++n) {
    kit::DrivableVehicleOptions options;
    options.build.tag = "AI";
    options.build.computerDriven = true;
    // Captures n by value and the route by shared pointer, because the callback may run when the
    // loop and RaceWorld are gone. The driver is used without a null check, so computerDriven
    // above has to stay set.
    options.attach = [n, route = world.route](GameObject& vehicle, const VehicleDefinition&) {
      vehicle.setName("AI");
      vehicle.addTag("AI Cars");
      auto* driver = vehicle.getBehaviour<ComputerDriver>();
      driver->settings = race::opponentDriving(n);
      driver->setWaypoints(race::laneOf(*route, -race::kLaneOffsetM));
      // The route arrow is the player's guide alone.
      if (GameObject* arrow = vehicle.child("arrow")) arrow->setActive(false);
    };
    opponents.push_back(kit::drivableVehicleTemplate(
        kit::vehicleNumbered(kit::gameVehicles(), kFirstOpponentVehicle + n), options));
  }
  return opponents;
}

void addVehicles(Runtime& runtime, racinggamemanager& rm, const RaceWorld& world) {
  rm.cars = playerVehicles(*world.chaseCamera);
  rm.playerCarSprite = kit::vehiclePictureNames(kit::gameVehicles());
  rm.drawPicture = [&runtime](const std::string& picture) {
    kit::drawVehiclePictureNamed(runtime, kit::gameVehicles(), picture);
  };
  rm.enemycars = opponentVehicles(world);
  for (int n = 0; n < racinggamemanager::kOpponents; ++n) {
    // playerCarSprite has to be filled first. Opponent 0 takes entry 9 and opponent 6 entry 15,
    // and at() throws if there are fewer than 16 pictures. enemycars, EnemyCarSprite and enemyName
    // share the index n.
    rm.EnemyCarSprite.push_back(
        rm.playerCarSprite.at(static_cast<std::size_t>(kFirstOpponentVehicle + n)));
    rm.enemyName.emplace_back(kOpponentNames[n]);
  }
}

Ref<AudioSource> sound(Runtime& runtime, const char* name, const char* clip, bool loop = false) {
  auto& source = runtime.createObject(name)->addBehaviour<AudioSource>();
  source.clip = clip;
  source.loop = loop;
  return &source;
}

void addSounds(Runtime& runtime, racinggamemanager& rm) {
  rm.btnSound = sound(runtime, "btnSound", "click");
  rm.threeSound = sound(runtime, "threeSound", "count3");
  rm.twoSound = sound(runtime, "twoSound", "count2");
  rm.oneSound = sound(runtime, "oneSound", "count1");
  rm.goSound = sound(runtime, "goSound", "go");
  // The object's name takes the list's size before the push, giving bgMusics0, bgMusics1 and
  // bgMusics2.
  for (const char* clip : {"music1", "music2", "music3"})
    rm.bgMusics.push_back(
        sound(runtime, ("bgMusics" + std::to_string(rm.bgMusics.size())).c_str(), clip, true));
  // The vehicles' sounds gather here as they spawn; known from the start, so that a pause
  // during the countdown silences them too.
  rm.rccScounds = &plat::audioContainer(runtime);
}

GameObject& addChaseCamera(Runtime& runtime) {
  GameObject& object = *runtime.createObject("rccCam");
  object.addBehaviour<Camera>().farClipM = 600.0f;
  object.addBehaviour<ChaseCamera>();
  return object;
}

GameObject& addFinishFires(Runtime& runtime) {
  GameObject& fires = *runtime.createObject("finishfires");
  for (float side : {-6.0f, 6.0f}) {
    GameObject& fire = *runtime.createObject("fire", &fires);
    // Local offsets, so moving the parent to the finish brings both fires along, one on either
    // side.
    fire.transform().setLocalPosition({side, 0.0f, 0.0f});
    fire.addBehaviour<ParticleSystem>(particlePreset(ParticleKind::fire)).playOnAwake = true;
  }
  fires.transform().setPosition({0.0f, -500.0f, 0.0f});  // out of sight until a win
  return fires;
}

}  // namespace

// Camera and fires come before buildTracks, since wireFinish copies their pointers. addSounds
// comes before buildRaceUi, which copies rccScounds into the settings panel, and the interface
// must exist before the opponent's picture and name can be filled in below.
void buildRaceScene(Runtime& runtime) {
  RaceWorld world;
  world.chaseCamera = &addChaseCamera(runtime);
  world.finishfires = &addFinishFires(runtime);
  GameObject& controller = *runtime.createObject("racinggamemanager");
  auto& rm = controller.addBehaviour<racinggamemanager>();
  auto& autopilot = controller.addBehaviour<RaceAutopilot>();
  buildTracks(runtime, rm, world, autopilot);
  addVehicles(runtime, rm, world);
  addSounds(runtime, rm);
  race_scene::buildRaceUi(runtime, rm, world.map);
  // Until the shuffle picks one, the opponent's place shows the first of them, drawn so that
  // it is never an empty white box.
  if (rm.enemyCarImg) {
    rm.enemyCarImg->picture = rm.EnemyCarSprite.front();
    rm.drawPicture(rm.enemyCarImg->picture);
  }
  if (rm.enemyText) rm.enemyText->text = rm.enemyName.front();
}

// The track number is captured by value, as the callback runs after this function has returned.
// Two route points are the least that give a direction from which a lane can be offset.
kit::PlayNeeds raceTrackNeeds(int track) {
  return {.spawnPoints = {"spawnpoint", "enemyPosition"},
          .finishBehaviour = "racingfinishtrigger",
          .checkpointBehaviour = "racecheckpoints",
          .leastRoutePoints = 2,
          .furnishPlainLevel = [track](kit::LevelDescription& l) { furnishPlainTrack(l, track); }};
}

void registerRaceOperations() {
  racinggamemanager::registerOperations();
}
