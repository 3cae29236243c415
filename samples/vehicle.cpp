// Shows a vehicle on terrain. The ground is a seeded height grid with a level
// corridor along +z, one collider for the physics and one mesh for drawing;
// the vehicle is built from the first vehicle definition, and a driver in
// code holds the throttle and steers back to the corridor's middle. The chase
// camera follows it.
// Look at the vehicle gathering speed over the rolling ground and the speed,
// height and upright readings on the board, once a second.
#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

#include "platform/physics/collider.h"
#include "platform/physics/terrain.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"
#include "platform/vehicle/chase_camera.h"
#include "platform/vehicle/vehicle_builder.h"
#include "platform/vehicle/vehicle_controller.h"
#include "platform/vehicle/vehicle_definitions.h"
#include "samples/samples.h"
#include "samples/stage.h"

namespace samples {

namespace {

constexpr std::string_view kName = "vehicle";
constexpr plat::TerrainSettings kGround{
    .columns = 65, .rows = 129, .cellSizeM = 2.0f, .seed = 3, .amplitudeM = 4.0f};
constexpr float kStartAlongM = 20.0f;  // from the grid's near edge
constexpr float kGroundWidthM = static_cast<float>(kGround.columns - 1) * kGround.cellSizeM;
constexpr float kGroundLengthM = static_cast<float>(kGround.rows - 1) * kGround.cellSizeM;

class CodeDriver : public plat::Behaviour {
 public:
  plat::Ref<plat::VehicleController> vehicle;
  float throttle = 0.7f;

 protected:
  void update() override {
    if (!vehicle) return;
    const plat::Vec3 at = vehicle->transform().position();
    // Back towards x = 0, the corridor's middle, by the heading and the offset.
    const float steer = -0.08f * at.x - 1.5f * vehicle->transform().forward().x;
    vehicle->setInput({.throttle = throttle, .steer = std::clamp(steer, -1.0f, 1.0f)});
    if ((sinceReport_ += static_cast<float>(plat::Time::deltaTime())) < 1.0f) return;
    sinceReport_ = 0.0f;
    char line[96];
    std::snprintf(line, sizeof line, "%.0f km/h, %.1f m along, %s", vehicle->speedKmh(),
                  at.z + 0.5f * kGroundLengthM, upright() ? "upright" : "not upright");
    note(kName, line);
  }

 private:
  bool upright() const { return vehicle->transform().up().y > 0.87f; }
  float sinceReport_ = 0.0f;
};

plat::Vec3 addGround(plat::Runtime& runtime) {
  const std::vector<plat::Vec2> corridor{{0.5f * kGroundWidthM, 0.0f},
                                         {0.5f * kGroundWidthM, kGroundLengthM}};
  auto grid = std::make_shared<plat::HeightGrid>(plat::generateTerrain(kGround, corridor));
  auto ground = runtime.createObject("Ground");
  const plat::Vec3 cornerWS{-0.5f * kGroundWidthM, 0.0f, -0.5f * kGroundLengthM};
  ground->transform().setPosition(cornerWS);
  ground->addBehaviour<plat::Collider>(plat::HeightfieldShape{grid});
  ground->addBehaviour<plat::MeshRenderer>(
      plat::Mesh::terrain(grid->columns, grid->rows, grid->cellSizeM, grid->heightsM),
      plat::Material::make({0.45f, 0.55f, 0.3f, 1.0f}));
  const float startHeightM = grid->heightAt(0.5f * kGroundWidthM, kStartAlongM);
  return {0.0f, startHeightM + 1.0f, cornerWS.z + kStartAlongM};
}

// The built vehicle has colliders and wheels but no looks: a box and four discs.
void addLooks(plat::GameObject& vehicle, const plat::VehicleDefinition& definition) {
  const plat::VehicleDimensions& d = definition.dimensions;
  if (plat::GameObject* body = vehicle.child("Body"))
    body->addBehaviour<plat::MeshRenderer>(plat::Mesh::box({d.widthM, d.heightM, d.lengthM}),
                                           plat::Material::make({0.85f, 0.3f, 0.12f, 1.0f}));
  const auto tyre = plat::Material::make({0.08f, 0.08f, 0.08f, 1.0f});
  for (const char* name : {"WheelFL", "WheelFR", "WheelRL", "WheelRR"}) {
    plat::GameObject* wheel = vehicle.child(name);
    if (!wheel) continue;
    auto disc = vehicle.runtime().createObject("Tyre", wheel);
    disc->transform().setLocalRotation(plat::eulerDegrees(0.0f, 0.0f, 90.0f));
    disc->addBehaviour<plat::MeshRenderer>(plat::Mesh::cylinder(d.wheelRadiusM, 0.3f), tyre);
  }
}

}  // namespace

void buildVehicle(plat::Runtime& runtime) {
  addStage(runtime, {.sample = kName,
                     .title = "A vehicle on terrain",
                     .lookAt = "the vehicle driving itself over the hills; speed and upright "
                               "readings on the board"});
  const plat::Vec3 startWS = addGround(runtime);
  const plat::VehicleDefinition definition = plat::fallbackVehicles().front();
  plat::Ref<plat::GameObject> vehicle = plat::buildVehicle(runtime, definition);
  vehicle->transform().setPosition(startWS);
  addLooks(*vehicle, definition);
  auto* controller = vehicle->getBehaviour<plat::VehicleController>();
  controller->inputSource = plat::InputSource::code;
  runtime.createObject("Driver")->addBehaviour<CodeDriver>().vehicle = controller;
  if (plat::GameObject* camera = runtime.find("Main Camera")) {
    auto& chase = camera->addBehaviour<plat::ChaseCamera>();
    chase.target = vehicle;
    chase.snap();
  }
}

}  // namespace samples
