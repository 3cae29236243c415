// Shows trigger volumes and contacts. A crate with a rigid body falls through
// a trigger volume (the see-through blue box) and lands on the ground.
// Look at the board: the trigger hears the crate enter and then leave it, the
// crate hears both too, naming the trigger; then the crate hears its collision
// with the ground, once, though it rests there afterwards. Notices arrive
// after the physics step, never inside it.
#include "platform/physics/collider.h"
#include "platform/physics/rigid_body.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"
#include "samples/samples.h"
#include "samples/stage.h"

namespace samples {

namespace {

constexpr std::string_view kName = "triggers";
constexpr plat::Vec3 kCrateSize{0.8f};
constexpr plat::Vec3 kTriggerSize{3.0f, 1.2f, 3.0f};

// Writes down every notice its object hears.
class ContactLog : public plat::Behaviour {
 protected:
  void onTriggerEnter(plat::GameObject& other) override { heard("entered", other); }
  void onTriggerExit(plat::GameObject& other) override { heard("left", other); }
  void onCollisionEnter(plat::GameObject& other) override { heard("touched", other); }

 private:
  void heard(std::string_view what, const plat::GameObject& other) {
    note(kName, gameObject().name() + " " + std::string(what) + " " + other.name());
  }
};

void addBox(plat::Runtime& runtime, const char* name, plat::Vec3 atWS, plat::Vec3 size,
            plat::Color color, plat::ColliderSettings collider) {
  auto box = runtime.createObject(name);
  box->transform().setPosition(atWS);
  auto material = plat::Material::make(color);
  material->transparent = color.a < 1.0f;
  box->addBehaviour<plat::MeshRenderer>(plat::Mesh::box(size), material);
  box->addBehaviour<plat::Collider>(plat::BoxShape{size * 0.5f}, collider);
  box->addBehaviour<ContactLog>();
}

}  // namespace

void buildTriggers(plat::Runtime& runtime) {
  addStage(runtime, {.sample = kName,
                     .title = "Triggers and contacts",
                     .lookAt = "the crate falling through the blue volume onto the ground, and "
                               "who heard what on the board",
                     .cameraAtWS = {0.0f, 4.0f, -11.0f},
                     .cameraLooksAtWS = {0.0f, 2.5f, 0.0f}});
  addBox(runtime, "Ground", {0.0f, -0.25f, 0.0f}, {12.0f, 0.5f, 12.0f}, {0.4f, 0.5f, 0.3f, 1.0f},
         {});
  addBox(runtime, "Volume", {0.0f, 3.0f, 0.0f}, kTriggerSize, {0.3f, 0.6f, 1.0f, 0.35f},
         {.isTrigger = true});
  auto crate = runtime.createObject("Crate");
  crate->transform().setPosition({0.0f, 6.0f, 0.0f});
  crate->addBehaviour<plat::MeshRenderer>(plat::Mesh::box(kCrateSize),
                                          plat::Material::make({0.75f, 0.5f, 0.25f, 1.0f}));
  crate->addBehaviour<plat::Collider>(plat::BoxShape{kCrateSize * 0.5f});
  crate->addBehaviour<plat::RigidBody>(plat::RigidBodySettings{.massKg = 20.0f});
  crate->addBehaviour<ContactLog>();
}

}  // namespace samples
