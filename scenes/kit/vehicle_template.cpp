/*
 * Builds vehicles in two ways that share one model step. A drivable vehicle starts from the
 * vehicle package's object, whose named children then get the model, effects, arrow and engine
 * sound; a display vehicle gets bare "Body" and wheel objects made here and the model alone. The
 * steps find their targets by child name, so the objects must exist first, and a missing child
 * just goes without its part. Paint comes from a store kept with the runtime for the hero
 * vehicles, and is made afresh for the rest.
 */
#include "scenes/kit/vehicle_template.h"

#include <cassert>
#include <map>
#include <vector>

#include "platform/audio/audio_source.h"
#include "platform/core/assets.h"
#include "platform/core/log.h"
#include "platform/render/line_renderer.h"
#include "platform/render/model.h"
#include "platform/render/particle_system.h"
#include "platform/vehicle/brake_lights.h"
#include "platform/vehicle/engine_sound.h"
#include "platform/vehicle/vehicle_controller.h"
#include "shell/muidparticles.h"

using namespace plat;

namespace kit {
namespace {

// Used both as child object names and as model node names, and in the order of the layout's hard
// points, which buildDisplayVehicle pairs with them by index.
constexpr const char* kWheelNames[4] = {"WheelFL", "WheelFR", "WheelRL", "WheelRR"};
constexpr int kHeroVehicles = 2;
// A display vehicle's wheels hang this share of the suspension below their hard points.
constexpr float kDisplaySuspensionShare = 0.6f;

std::string indexed(const char* name, int i) {
  return name + std::to_string(i);
}

// The body's parts go on the chassis object, a wheel's on each wheel object
// (the vehicle package places and spins those). The file's paint is the
// vehicle's own, which the garage repaints; its tail lamps are this copy's,
// so they light with this vehicle's brakes alone.
void addModel(GameObject& vehicle, const VehicleDefinition& definition) {
  GameObject* body = vehicle.child("Body");
  if (!body) return;
  const std::shared_ptr<const Model> model = gameModel(vehicleModelName(definition));
  const std::shared_ptr<Material> paint = vehiclePaint(definition);
  std::shared_ptr<Material> tailLamps;
  // Decides by material name for each material of the file. It refers to this function's locals,
  // so it must not be kept after the function returns.
  const MaterialSwap swap = [&](const std::shared_ptr<Material>& fromFile) {
    if (fromFile->name == "paint") {
      // The colour stays the vehicle's own; only the roughness is taken from the file.
      paint->roughness = fromFile->roughness;
      return paint;
    }
    if (fromFile->name != "taillight") return fromFile;
    // Copied at the first lamp met and reused for the others, so one change of glow reaches every
    // lamp of this vehicle and no other vehicle's.
    if (!tailLamps) tailLamps = std::make_shared<Material>(*fromFile);
    return tailLamps;
  };
  const ModelNode* bodyNode = model->node("Body");
  // A model without a "Body" node goes whole onto the chassis object, with no separate wheels.
  if (!bodyNode) {
    addModel(*body, *model, swap);
    return;
  }
  addModelNode(*body, *bodyNode, NodePose::asInFile, swap);
  for (const char* name : kWheelNames)
    if (GameObject* wheel = vehicle.child(name); wheel && model->node(name))
      addModelNode(*wheel, *model->node(name), NodePose::turnOnlyInFile, swap);
  if (tailLamps) {
    auto& lights = vehicle.addBehaviour<BrakeLights>();
    lights.lamps = tailLamps;
    // Noted while the lamps still have the file's glow, as the value for brakes at rest.
    lights.restingGlow = tailLamps->emissive;
  }
}

// The anchors come from the vehicle package; here they get their effects and
// the lists that the terrain triggers and the boost use.
void addEffects(GameObject& vehicle) {
  // A missing anchor adds no entry, so a position in these lists need not equal the anchor's
  // number.
  auto& lists = vehicle.addBehaviour<muidparticles>();
  for (int i = 0; i < kSprayCount; ++i) {
    if (GameObject* mud = vehicle.child(indexed("mudParticles", i)))
      lists.mudParticles.emplace_back(
          &mud->addBehaviour<ParticleSystem>(particlePreset(ParticleKind::mudSpray)));
    if (GameObject* water = vehicle.child(indexed("waterParticles", i))) {
      water->addBehaviour<ParticleSystem>(particlePreset(ParticleKind::waterSplash)).playOnAwake =
          true;
      // Water anchors start switched off and are listed as objects, whereas mud and flames are
      // listed as particle systems.
      water->setActive(false);
      lists.waterParticles.emplace_back(water);
    }
  }
  for (int i = 0; i < kFlameCount; ++i)
    if (GameObject* flames = vehicle.child(indexed("flames", i))) {
      flames->transform().setLocalRotation(eulerDegrees(-90.0f, 0.0f, 0.0f));  // out of the back
      lists.flames.emplace_back(
          &flames->addBehaviour<ParticleSystem>(particlePreset(ParticleKind::boostFlames)));
    }
}

void addArrowModel(GameObject& vehicle) {
  GameObject* arrowObject = vehicle.child("arrow");
  if (!arrowObject) return;
  auto& arrow = arrowObject->addBehaviour<LineRenderer>();
  // The line is 2 long with its origin 0.8 from the tail, so the arrow turns about a point
  // slightly behind its middle.
  arrow.points = {{0.0f, 0.0f, -0.8f}, {0.0f, 0.0f, 1.2f}};
  arrow.widthM = 0.18f;
  arrow.arrowHead = true;
  arrow.color = {1.0f, 0.85f, 0.1f, 0.9f};
}

void addEngineSound(GameObject& vehicle) {
  auto* controller = vehicle.getBehaviour<VehicleController>();
  // The sound sits on the object that the controller names as its engine audio; without one the
  // vehicle stays silent.
  if (!controller || !controller->engineAudio) return;
  GameObject& engine = *controller->engineAudio;
  auto& source = engine.addBehaviour<AudioSource>();
  source.clip = "engine";
  source.loop = true;
  source.volume = 0.5f;
  source.playOnAwake = true;
  engine.addBehaviour<EngineSound>().vehicle = controller;
}

// Bad fields were reported and take the built-in vehicles' values.
std::vector<VehicleDefinition> loadGameVehicles() {
  return loadVehicleDefinitions(assetsDir() / "vehicles.json").vehicles;
}

}  // namespace

Ref<GameObject> buildDrivableVehicle(Runtime& runtime, const VehicleDefinition& definition,
                                     const DrivableVehicleOptions& options) {
  // Held until the return, so nothing wakes before the attach step has run. buildVehicle comes
  // first because the later steps look up its children and controller.
  Runtime::BuildScope build(runtime);
  Ref<GameObject> vehicle = buildVehicle(runtime, definition, options.build);
  addModel(*vehicle, definition);
  addEffects(*vehicle);
  addArrowModel(*vehicle);
  addEngineSound(*vehicle);
  if (options.attach) options.attach(*vehicle, definition);
  return vehicle;
}

ObjectTemplate drivableVehicleTemplate(VehicleDefinition definition,
                                       DrivableVehicleOptions options) {
  // The template owns its definition and options, so it can be run repeatedly and after the
  // caller's copies are gone.
  return [definition = std::move(definition), options = std::move(options)](Runtime& runtime) {
    return buildDrivableVehicle(runtime, definition, options);
  };
}

std::vector<ObjectTemplate> drivableVehicleTemplates(
    const std::vector<VehicleDefinition>& definitions, const DrivableVehicleOptions& options) {
  std::vector<ObjectTemplate> templates;
  for (const VehicleDefinition& d : definitions)
    templates.push_back(drivableVehicleTemplate(d, options));
  return templates;
}

Ref<GameObject> buildDisplayVehicle(Runtime& runtime, const VehicleDefinition& definition,
                                    const std::string& name, GameObject* parent) {
  Runtime::BuildScope build(runtime);
  const VehicleDimensions& d = definition.dimensions;
  const WheelLayout layout = wheelLayoutFor(d);
  const float drop = kDisplaySuspensionShare * definition.tuning.suspensionRestLengthM;
  // Chosen so that the wheel centres end up one wheel radius above the ground. With a rest length
  // of 0.3, a radius of 0.4 and hard points at y = -0.1, drop is 0.18 and the ride height 0.68,
  // which puts a wheel at -0.1 + 0.68 - 0.18 = 0.4. The first hard point stands for all four, so
  // they need the same height.
  const float rideHeightM = drop + d.wheelRadiusM - layout.hardPointsOS[0].y;
  Ref<GameObject> vehicle = runtime.createObject(name, parent);
  GameObject& body = *runtime.createObject("Body", vehicle.get());
  body.transform().setLocalPosition({0.0f, rideHeightM, 0.0f});
  for (std::size_t i = 0; i < 4; ++i)
    runtime.createObject(kWheelNames[i], vehicle.get())
        ->transform()
        .setLocalPosition(layout.hardPointsOS[i] + Vec3{0.0f, rideHeightM - drop, 0.0f});
  // Comes after the children are created, since it finds them by name.
  addModel(*vehicle, definition);
  return vehicle;
}

std::string vehicleModelName(const VehicleDefinition& definition) {
  return "vehicles/vehicle" + std::to_string(definition.number);
}

namespace {

// The hero vehicles' paints, by number, for as long as the runtime lives.
struct HeroPaints {
  std::map<int, std::shared_ptr<Material>> byNumber;
};

}  // namespace

std::shared_ptr<Material> vehiclePaint(const VehicleDefinition& definition) {
  const auto make = [&] {
    auto paint = Material::make({1, 1, 1, 1}, Texture::paint(definition.colors.body));
    paint->name = "paint";
    return paint;
  };
  // Negative numbers also get a material of their own.
  if (definition.number < 0 || definition.number >= kHeroVehicles) return make();
  // A number's first use inserts a null entry, which the next line fills through the reference.
  // The body colour of the first definition asked for therefore stays, and later calls with that
  // number get the same material whatever their colour.
  auto& paint = Runtime::current().services().ensure<HeroPaints>().byNumber[definition.number];
  if (!paint) paint = make();
  return paint;
}

const std::vector<VehicleDefinition>& gameVehicles() {
  // Read on the first call and kept for the rest of the run, so references to the list stay valid.
  static const std::vector<VehicleDefinition> vehicles = loadGameVehicles();
  return vehicles;
}

// The list must not be empty, as its first entry is the fallback. The result refers into the list,
// which must outlive it; if a number occurs twice, the earlier entry wins.
const VehicleDefinition& vehicleNumbered(const std::vector<VehicleDefinition>& list, int number) {
  assert(!list.empty() && "a vehicle list is never empty");
  for (const VehicleDefinition& v : list)
    if (v.number == number) return v;
  Log::error("vehicles: no vehicle number " + std::to_string(number) + ", using vehicle " +
             std::to_string(list.front().number));
  return list.front();
}

}  // namespace kit
