/*
 * Builds a vehicle's visible parts from boxes, planes and cylinders scaled by the dimensions in
 * VehicleLook. The mesh functions place shapes in the space of the object that will carry them: x
 * across, y up and z along the vehicle, with the front at +z. addVehicleModel makes the materials,
 * puts the chassis on the body itself and hangs each other mesh on a child object through addPart.
 * Body parts are measured from the chassis centre, so cabin, windows and lamps fit only while the
 * chassis box keeps its proportions.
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

// Bumpers and sills are centred on the chassis faces, so half of each box is buried and the rest
// stands out. At a length of 4.4 the front bumper is centred at z = 2.2 and reaches 2.325.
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

// The cabin's box, in body space. It reaches down into the chassis, so no
// slit of sky shows between the two.
struct Cabin {
  Vec3 centre, size;
};

Cabin cabinOf(const VehicleLook& look) {
  const float w = look.widthM, l = look.lengthM, h = look.heightM;
  // With h = 1 the cabin runs from 0.3 to 1.225: 0.925 tall, centred at 0.7625, with 0.1 of it
  // inside the chassis.
  const float bottom = 0.3f * h, top = 1.225f * h;  // the chassis's top is at 0.4 h
  return {{0.0f, 0.5f * (bottom + top), -l * 0.08f}, {w * 0.86f, top - bottom, l * 0.5f}};
}

std::shared_ptr<Mesh> cabinMesh(const VehicleLook& look) {
  const Cabin cabin = cabinOf(look);
  auto mesh = std::make_shared<Mesh>();
  mesh->append(*Mesh::box(cabin.size), at(cabin.centre));
  return mesh;
}

// A pane is one face just off the cabin's face: a plate with edges would
// show its rim as a lit sliver, a face flush with the cabin would fight it for depth.
constexpr float kPaneOffsetM = 0.01f;

std::shared_ptr<Mesh> windowMesh(const VehicleLook& look) {
  const float w = look.widthM, l = look.lengthM, h = look.heightM;
  const Cabin cabin = cabinOf(look);
  // The offset is added on each axis, so half.x and half.z lie just outside the cabin's side and
  // end faces.
  const Vec3 half = cabin.size * 0.5f + kPaneOffsetM;
  auto glass = std::make_shared<Mesh>();
  // A plane faces +y; turned a quarter about x it faces +z, about z it faces -x.
  const auto pane = [&](Vec2 sizeM, Vec3 fromCabinCentre, float degrees, Vec3 axis) {
    // The turn is applied before the move, so a pane rotates about its own centre and not about
    // the body's origin.
    glass->append(*Mesh::plane(sizeM),
                  glm::rotate(at(cabin.centre + fromCabinCentre), glm::radians(degrees), axis));
  };
  // Heights are taken relative to the cabin's centre because pane adds that centre back. With h =
  // 1, screenY is 0.1375, and the 0.5 tall screen spans 0.65 to 1.15, below the roof at 1.225.
  const float screenY = h * 0.9f - cabin.centre.y, sideY = h * 0.92f - cabin.centre.y;
  pane({w * 0.78f, h * 0.5f}, {0.0f, screenY, half.z}, 90.0f, kRight);
  pane({w * 0.78f, h * 0.5f}, {0.0f, screenY, -half.z}, -90.0f, kRight);
  // The turn about z stands the plane's x side upright, so the height comes first in the size
  // here, unlike the screens above.
  pane({h * 0.45f, l * 0.42f}, {half.x, sideY, 0.0f}, -90.0f, kForward);
  pane({h * 0.45f, l * 0.42f}, {-half.x, sideY, 0.0f}, 90.0f, kForward);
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
  const glm::mat4 axleAlongX = glm::rotate(glm::mat4(1.0f), glm::radians(90.0f), kForward);
  tyre->append(*Mesh::cylinder(look.wheelRadiusM, look.wheelWidthM, 20), axleAlongX);
  return tyre;
}

std::shared_ptr<Mesh> hubMesh(const VehicleLook& look) {
  auto hub = std::make_shared<Mesh>();
  // Half the bar's 0.02 thickness is added to half the tyre's width, so a bar starts at the tyre's
  // face. At a width of 0.32 it runs from 0.16 to 0.18.
  const float r = look.wheelRadiusM, side = look.wheelWidthM * 0.5f + 0.01f;
  for (float x : {side, -side}) {
    hub->append(*Mesh::box({0.02f, r * 1.5f, r * 0.22f}), at({x, 0.0f, 0.0f}));
    hub->append(*Mesh::box({0.02f, r * 0.22f, r * 1.5f}), at({x, 0.0f, 0.0f}));
  }
  return hub;
}

}  // namespace

void addVehicleModel(GameObject& body, std::span<GameObject* const> wheels,
                     const VehicleLook& look) {
  // A paint that is given is used itself, not copied, by both chassis and cabin; without one they
  // share a red made here.
  auto paint = look.paint ? look.paint : Material::make({0.8f, 0.1f, 0.1f, 1.0f});
  auto trim = Material::make(look.trim);
  auto glass = Material::make({0.35f, 0.5f, 0.6f, 1.0f});
  auto lamp = Material::make({1.0f, 0.95f, 0.7f, 1.0f});
  lamp->unlit = true;
  // This box is 0.8 h tall around the body's origin, which gives the top at 0.4 h that cabinOf
  // relies on.
  body.addBehaviour<MeshRenderer>(Mesh::box({look.widthM, look.heightM * 0.8f, look.lengthM}),
                                  paint);
  addPart(body, "Cabin", cabinMesh(look), paint);
  addPart(body, "Windows", windowMesh(look), glass);
  addPart(body, "Trim", trimMesh(look), trim);
  addPart(body, "Lamps", lampMesh(look), lamp);

  // One tyre mesh and one hub mesh serve all the wheels, so a change to either shows on each of
  // them. The wheel pointers must not be null; an empty span adds no wheels.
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
