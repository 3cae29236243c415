/*
 * Builds the menu's 3D side: the ground, the turntable with its display vehicles, two garage
 * cameras and the cut-scene of the hero vehicle. buildGarageStage() fills the menu and garage
 * scripts with the objects they work on. buildHeroCutScene() passes menu.maincam on to the brake
 * trigger, so the stage has to be built before it. Display vehicles, the orbit camera and the
 * cut-scene all start inactive.
 */
#include <string>
#include <vector>

#include "menu/orbitcamera.h"
#include "offroad/zeruBrake.h"
#include "platform/physics/collider.h"
#include "platform/render/camera.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/model.h"
#include "platform/render/texture.h"
#include "platform/vehicle/chase_camera.h"
#include "platform/vehicle/computer_driver.h"
#include "scenes/kit/vehicle_pictures.h"
#include "scenes/kit/vehicle_template.h"
#include "scenes/menu_scene_parts.h"

namespace menu_scene {
namespace {

using plat::GameObject;
using plat::Ref;
using plat::Vec3;

struct StageLayout {
  Vec3 stageCentreWS{0.0f, 0.0f, 0.0f};
  float groundSizeM = 400.0f;
  float cameraPitchDeg = 6.0f;
  float cameraFovDeg = 32.0f;
  // The cut-scene runs beside the stage, out of the garage cameras' view.
  Vec3 routeStartWS{60.0f, 0.0f, -60.0f};
  // The start is 48 m before this point; at 38 km/h, about 10.6 m/s, that is roughly 4.5 seconds
  // at full speed.
  Vec3 brakePointWS{60.0f, 0.0f, -12.0f};
  // Lies 32 m past the brake point, so the driver still has somewhere to go when it reaches the
  // trigger.
  Vec3 routeEndWS{60.0f, 0.0f, 20.0f};
  float driveSpeedKmh = 38.0f;
};
constexpr StageLayout kStage;

GameObject& meshObject(plat::Runtime& runtime, const char* name, std::shared_ptr<plat::Mesh> mesh,
                       std::shared_ptr<plat::Material> material, GameObject* parent = nullptr) {
  GameObject& object = *runtime.createObject(name, parent);
  object.addBehaviour<plat::MeshRenderer>(std::move(mesh), std::move(material));
  return object;
}

void buildGround(plat::Runtime& runtime) {
  GameObject& ground = meshObject(
      runtime, "ground", plat::Mesh::plane({kStage.groundSizeM, kStage.groundSizeM}, 40.0f),
      plat::Material::make({1, 1, 1, 1}, plat::Textures::find("grass")));
  // The box takes half sizes: it is 1 m thick and its centre sits 0.5 m down, which puts its top
  // face at y = 0, level with the plane.
  ground.addBehaviour<plat::Collider>(
      plat::BoxShape{{kStage.groundSizeM / 2.0f, 0.5f, kStage.groundSizeM / 2.0f}},
      plat::ColliderSettings{.centerOS = {0.0f, -0.5f, 0.0f}});
  GameObject& turntable = *runtime.createObject("turntable");
  plat::addModel(turntable, *plat::gameModel("props/turntable"));
  turntable.transform().setPosition(kStage.stageCentreWS);
}

// The pose both garage cameras start from: 13.3 m behind and 1.1 m above the target.
void placeAtOrbitStart(plat::Transform& camera, Vec3 targetWS) {
  // The order matters: the offset is applied along the camera's own axes, so the position and the
  // tilt have to be set before the translate.
  camera.setPosition(targetWS);
  camera.setRotation(plat::eulerDegrees(kStage.cameraPitchDeg, 0.0f, 0.0f));
  camera.translate(orbitcamera::orbitOffset, plat::Space::self);
}

plat::Camera& camera(GameObject& object, int depth) {
  auto& camera = object.addBehaviour<plat::Camera>();
  camera.fieldOfViewDegrees = kStage.cameraFovDeg;
  camera.depth = depth;
  return camera;
}

void buildCameras(plat::Runtime& runtime, Gamemanager& menu, GameObject& target) {
  Ref<GameObject> maincam = runtime.createObject("maincam");
  camera(*maincam, 0);
  placeAtOrbitStart(maincam->transform(), target.transform().position());
  menu.maincam = maincam;

  Ref<GameObject> orbitCam = runtime.createObject("garageOrbitcam");
  auto& orbit = orbitCam->addBehaviour<orbitcamera>();
  orbit.cam = &camera(*orbitCam, 1);
  orbit.target = &target;
  placeAtOrbitStart(orbitCam->transform(), target.transform().position());
  orbitCam->setActive(false);
  menu.garageOrbitcam = orbitCam;
}

void buildDisplayVehicles(plat::Runtime& runtime, carselection& garage) {
  GameObject& cars = *runtime.createObject("cars");
  cars.transform().setPosition(kStage.stageCentreWS + Vec3{0.0f, 0.12f, 0.0f});
  const auto& vehicles = kit::gameVehicles();
  // The index is the vehicle number. cars and carPrices grow together, so cars[2] and carPrices[2]
  // describe the same vehicle as long as both lists arrive empty.
  for (std::size_t i = 0; i < vehicles.size(); ++i) {
    Ref<GameObject> car =
        kit::buildDisplayVehicle(runtime, vehicles[i], "cars" + std::to_string(i), &cars);
    car->transform().setLocalRotation(plat::eulerDegrees(0.0f, 35.0f, 0.0f));
    car->setActive(false);
    garage.cars.push_back(car);
    garage.carPrices.push_back(vehicles[i].price);
  }
}

void fillPaints(plat::Runtime& runtime, carselection& garage) {
  const auto& vehicles = kit::gameVehicles();
  // The callback holds the runtime by reference, so the runtime must outlive the garage script's
  // use of it. The vehicle list is fetched again at each call instead of being captured.
  garage.repainted = [&runtime](int vehicle) {
    kit::redrawVehiclePicture(runtime, kit::vehicleNumbered(kit::gameVehicles(), vehicle));
  };
  garage.zeruMaterial = kit::vehiclePaint(kit::vehicleNumbered(vehicles, 0));
  garage.twoZerumaterial = kit::vehiclePaint(kit::vehicleNumbered(vehicles, 1));
  // Vehicles 0 and 1 share one texture per colour.
  garage.yellowTexture = garage.twoyellowTexture = plat::Textures::find("paint_yellow");
  garage.redTexture = garage.tworedTexture = plat::Textures::find("paint_red");
  garage.blackTexture = garage.twoblackTexture = plat::Textures::find("paint_black");
}

}  // namespace

void buildGarageStage(plat::Runtime& runtime, Gamemanager& menu, carselection& garage) {
  buildGround(runtime);
  Ref<GameObject> target = runtime.createObject("target");
  // Set before the cameras are built, since placeAtOrbitStart() reads the target's position once,
  // at that moment.
  target->transform().setPosition(kStage.stageCentreWS + Vec3{0.0f, 1.0f, 0.0f});
  buildCameras(runtime, menu, *target);
  buildDisplayVehicles(runtime, garage);
  fillPaints(runtime, garage);
}

void buildHeroCutScene(plat::Runtime& runtime, Gamemanager& menu) {
  Ref<GameObject> cutScene = runtime.createObject("zeruCutScene");
  Ref<GameObject> hero =
      kit::buildDrivableVehicle(runtime, kit::vehicleNumbered(kit::gameVehicles(), 0));
  hero->setName("zeruCutSceneCar");
  runtime.reparent(*hero, cutScene.get());
  hero->transform().setPosition(kStage.routeStartWS + Vec3{0.0f, 0.6f, 0.0f});
  auto& driver = hero->addBehaviour<plat::ComputerDriver>(
      plat::ComputerDriverSettings{.targetSpeedKmh = kStage.driveSpeedKmh, .closedLoop = false});
  driver.setWaypoints(std::vector<Vec3>{kStage.brakePointWS, kStage.routeEndWS});

  Ref<GameObject> cam = runtime.createObject("cutsceneCam", cutScene.get());
  camera(*cam, 2);
  auto& chase = cam->addBehaviour<plat::ChaseCamera>();
  chase.target = hero;

  // The still shot of the braked hero vehicle.
  Ref<GameObject> cude = runtime.createObject("cude", cutScene.get());
  camera(*cude, 2);
  // With these offsets the camera stands at (53, 2.2, -3), to the side and ahead of the brake
  // point, and looks back at (60, 0.8, -10).
  cude->transform().setPosition(kStage.brakePointWS + Vec3{-7.0f, 2.2f, 9.0f});
  cude->transform().lookAt(kStage.brakePointWS + Vec3{0.0f, 0.8f, 2.0f});
  cude->setActive(false);

  Ref<GameObject> brakePoint = runtime.createObject("zeruBrake", cutScene.get());
  brakePoint->transform().setPosition(kStage.brakePointWS + Vec3{0.0f, 1.0f, 0.0f});
  // Half sizes again: the trigger spans x 56 to 64 and z -13 to -11, right across the hero's line
  // at x = 60. Being a trigger, it reports the hero without stopping it physically.
  brakePoint->addBehaviour<plat::Collider>(plat::BoxShape{{4.0f, 1.5f, 1.0f}},
                                           plat::ColliderSettings{.isTrigger = true});
  auto& brake = brakePoint->addBehaviour<zeruBrake>();
  brake.cutscene = cutScene;
  brake.cam = cam;
  brake.cude = cude;
  brake.mainCam = menu.maincam;

  // One switch for the whole scene: hero, cameras and trigger are all children of this object, so
  // nothing has to be hidden or started one by one.
  cutScene->setActive(false);
  menu.zeruCutScene = cutScene;
}

}  // namespace menu_scene
