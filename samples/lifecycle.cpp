// Shows a behaviour's life cycle. "Tracked" carries a cube and a behaviour
// that writes down each hook the runtime calls; the director switches the
// object off after 1 s, on again after 2 s and destroys it after 3 s.
// Look at the board: awake, onEnable and start come once, in that order, and
// before the first update; switching off calls onDisable, switching on calls
// onEnable again (no second awake or start); destroying calls onDisable then
// onDestroy. The cube spins while updates run and is gone once destroyed.
#include "platform/core/log.h"
#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"
#include "samples/samples.h"
#include "samples/stage.h"

namespace samples {

namespace {

constexpr std::string_view kName = "lifecycle";

class HookRecorder : public plat::Behaviour {
 protected:
  void awake() override { note(kName, "awake"); }
  void onEnable() override { note(kName, "onEnable"); }
  void start() override { note(kName, "start"); }
  void update() override {
    if (updates_++ == 0) note(kName, "first update");
    transform().rotate(plat::kUp, 90.0f * static_cast<float>(plat::Time::deltaTime()));
  }
  void onDisable() override {
    note(kName, "onDisable after " + std::to_string(updates_) + " updates");
  }
  void onDestroy() override { note(kName, "onDestroy"); }

 private:
  int updates_ = 0;
};

class LifecycleDirector : public plat::Behaviour {
 public:
  plat::Ref<plat::GameObject> tracked;

 protected:
  void start() override { startSequence(direct()); }

 private:
  plat::Sequence direct() {
    co_await plat::seconds(1.0);
    note(kName, "director: switching Tracked off");
    plat::setActive(tracked, false);
    co_await plat::seconds(1.0);
    note(kName, "director: switching Tracked on");
    plat::setActive(tracked, true);
    co_await plat::seconds(1.0);
    note(kName, "director: destroying Tracked");
    if (tracked) gameObject().runtime().destroy(*tracked);
    co_await plat::nextFrame();
    note(kName, tracked ? "Tracked still answers" : "Tracked reads as gone");
  }
};

}  // namespace

void buildLifecycle(plat::Runtime& runtime) {
  addStage(runtime, {.sample = kName,
                     .title = "A behaviour's life cycle",
                     .lookAt = "the hooks on the board, in order, as the cube is switched off, "
                               "on and destroyed"});
  plat::Ref<plat::GameObject> tracked = runtime.createObject("Tracked");
  tracked->transform().setPosition({0.0f, 1.0f, 0.0f});
  tracked->addBehaviour<plat::MeshRenderer>(plat::Mesh::box(plat::Vec3{1.5f}),
                                            plat::Material::make({0.9f, 0.55f, 0.15f, 1.0f}));
  tracked->addBehaviour<HookRecorder>();
  runtime.createObject("Director")->addBehaviour<LifecycleDirector>().tracked = tracked;
}

}  // namespace samples
