/*
 * Builds a vehicle from boxes and cylinders sized as fractions of the look's dimensions, with x
 * across, y up and z along the length. Each mesh helper merges its shapes into one mesh, so a part
 * needs one object and one material. addVehicleModel creates the materials, puts the chassis on
 * the body itself and hangs the other parts below the body and the wheels, so they move with them.
 */
#include "platform/render/vehicle_model.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/core/runtime.h"
#include "platform/render/mesh_renderer.h"

namespace plat {

namespace {

glm::mat4 at(Vec3 position) {
  return glm::translate(glm::mat4(1.0f), position);
}

void addPart(GameObject& parent, const char* name, std::shared_ptr<Mesh> mesh,
             std::shared_ptr<Material> material) {
  Ref<GameObject> part = parent.runtime().createObject(name, &parent);
  part->addBehaviour<MeshRenderer>(std::move(mesh), std::move(material));
}

// Bumpers are centred on the chassis ends and sills on its sides, so half of their thickness
// shows: 0.125 for a bumper, 0.04 for a sill.
std::shared_ptr<Mesh> trimMesh(const VehicleLook& look) {
  const float w = look.widthM, l = look.lengthM, h = look.heightM;
  auto trim = std::make_shared<Mesh>();
  const auto bumper = Mesh::box({w * 1.02f, h * 0.25f, 0.25f});
  trim->append(*bumper, at({0.0f, -h * 0.3f, l * 0.5f}));
  trim->append(*bumper, at({0.0f, -h * 0.3f, -l * 0.5f}));
  const auto sill = Mesh::box({0.08f, h * 0.2f, l * 0.6f});
  trim->append(*sill, at({w * 0.5f, -h * 0.35f, 0.0f}));
  trim->append(*sill, at({-w * 0.5f, -h * 0.35f, 0.0f}));
  return trim;
}

std::shared_ptr<Mesh> cabinMesh(const VehicleLook& look) {
  const float w = look.widthM, l = look.lengthM, h = look.heightM;
  auto cabin = std::make_shared<Mesh>();
  // Spans -0.33 to 0.17 of the length; windowMesh repeats these two figures for its panes, so
  // change them together.
  cabin->append(*Mesh::box({w * 0.86f, h * 0.75f, l * 0.5f}), at({0.0f, h * 0.85f, -l * 0.08f}));
  return cabin;
}

std::shared_ptr<Mesh> windowMesh(const VehicleLook& look) {
  const float w = look.widthM, l = look.lengthM, h = look.heightM;
  auto glass = std::make_shared<Mesh>();
  // Slightly proud of the cabin so they are never hidden inside it.
  glass->append(*Mesh::box({w * 0.78f, h * 0.5f, 0.04f}), at({0.0f, h * 0.9f, l * 0.17f + 0.01f}));
  glass->append(*Mesh::box({w * 0.78f, h * 0.5f, 0.04f}), at({0.0f, h * 0.9f, -l * 0.33f - 0.01f}));
  // Both side windows are one box through the cabin. It is wider (0.88 against 0.86) and shows at
  // the sides, but shorter and lower, so its other faces stay inside.
  glass->append(*Mesh::box({w * 0.88f, h * 0.45f, l * 0.42f}), at({0.0f, h * 0.92f, -l * 0.08f}));
  return glass;
}

std::shared_ptr<Mesh> lampMesh(const VehicleLook& look) {
  const float w = look.widthM, l = look.lengthM, h = look.heightM;
  auto lamps = std::make_shared<Mesh>();
  const auto lamp = Mesh::box({w * 0.18f, h * 0.14f, 0.06f});
  lamps->append(*lamp, at({w * 0.33f, h * 0.15f, l * 0.5f}));
  lamps->append(*lamp, at({-w * 0.33f, h * 0.15f, l * 0.5f}));
  return lamps;
}

std::shared_ptr<Mesh> tyreMesh(const VehicleLook& look) {
  auto tyre = std::make_shared<Mesh>();
  // The cylinder is turned a quarter about the forward axis so that its axis lies along the
  // wheel's local x. The turn is baked into the mesh, leaving the wheel object's own rotation free
  // for spinning.
  const glm::mat4 axleAlongX = glm::rotate(glm::mat4(1.0f), glm::radians(90.0f), kForward);
  tyre->append(*Mesh::cylinder(look.wheelRadiusM, look.wheelWidthM, 20), axleAlongX);
  return tyre;
}

std::shared_ptr<Mesh> hubMesh(const VehicleLook& look) {
  auto hub = std::make_shared<Mesh>();
  // Half the bar's 0.02 thickness beyond the tyre's side, so the bar rests on it: at the default
  // width it spans 0.16 to 0.18.
  const float r = look.wheelRadiusM, side = look.wheelWidthM * 0.5f + 0.01f;
  // Both faces get a cross, so one mesh serves wheels on either side.
  for (float x : {side, -side}) {
    hub->append(*Mesh::box({0.02f, r * 1.5f, r * 0.22f}), at({x, 0.0f, 0.0f}));
    hub->append(*Mesh::box({0.02f, r * 0.22f, r * 1.5f}), at({x, 0.0f, 0.0f}));
  }
  return hub;
}

}  // namespace

void addVehicleModel(GameObject& body, std::span<GameObject* const> wheels,
                     const VehicleLook& look) {
  // The caller's material is used itself, not copied, for both chassis and cabin.
  auto paint = look.paint ? look.paint : Material::make({0.8f, 0.1f, 0.1f, 1.0f});
  auto trim = Material::make(look.trim);
  auto glass = Material::make({0.35f, 0.5f, 0.6f, 1.0f});
  auto lamp = Material::make({1.0f, 0.95f, 0.7f, 1.0f});
  lamp->unlit = true;
  body.addBehaviour<MeshRenderer>(Mesh::box({look.widthM, look.heightM * 0.8f, look.lengthM}),
                                  paint);
  addPart(body, "Cabin", cabinMesh(look), paint);
  addPart(body, "Windows", windowMesh(look), glass);
  addPart(body, "Trim", trimMesh(look), trim);
  addPart(body, "Lamps", lampMesh(look), lamp);

  // Built once and shared by all wheels, as are their materials.
  const auto tyre = tyreMesh(look);
  const auto hub = hubMesh(look);
  auto rubber = Material::make({0.08f, 0.08f, 0.08f, 1.0f});
  auto metal = Material::make({0.75f, 0.75f, 0.78f, 1.0f});
  for (GameObject* wheel : wheels) {
    addPart(*wheel, "Tyre", tyre, rubber);
    addPart(*wheel, "Hub", hub, metal);
  }
}

}  // namespace plat
