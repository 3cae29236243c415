// Shows a timed sequence: one coroutine that waits in scaled seconds, in real
// seconds while the time scale is 0, for the next frame and for the end of a
// frame, runs a nested sequence, and a delayed call beside it.
// Look at the board: each step names the scaled clock, which stands still
// through the real wait; the cube hops one place to the right at each step.
#include <cstdio>

#include "platform/render/material.h"
#include "platform/render/mesh.h"
#include "platform/render/mesh_renderer.h"
#include "samples/samples.h"
#include "samples/stage.h"

namespace samples {

namespace {

constexpr std::string_view kName = "sequence";

class Stepper : public plat::Behaviour {
 protected:
  void start() override {
    invoke("delayed", 0.5, [] { step("a delayed call, 0.5 s after start"); });
    startSequence(run());
  }

 private:
  static void step(std::string_view what) {
    char clock[48];
    std::snprintf(clock, sizeof clock, " (scaled %.2f s, frame %llu)", plat::Time::time(),
                  static_cast<unsigned long long>(plat::Time::frameCount()));
    note(kName, std::string(what) + clock);
  }
  void hop() { transform().translate({1.0f, 0.0f, 0.0f}, plat::Space::world); }

  plat::Sequence run() {
    step("1: started");
    co_await plat::seconds(1.0);
    hop();
    step("2: after 1 scaled second");
    plat::Time::setTimeScale(0.0);
    co_await plat::realSeconds(1.0);
    plat::Time::setTimeScale(1.0);
    hop();
    step("3: after 1 real second at time scale 0");
    co_await plat::nextFrame();
    step("4: the next frame");
    co_await plat::endOfFrame();
    step("5: the end of that frame");
    co_await nested();
    hop();
    step("7: back from the nested sequence");
  }

  plat::Sequence nested() {
    co_await plat::seconds(0.5);
    hop();
    step("6: inside a nested sequence, 0.5 s later");
  }
};

}  // namespace

void buildSequence(plat::Runtime& runtime) {
  addStage(runtime, {.sample = kName,
                     .title = "A timed sequence",
                     .lookAt = "the steps on the board and the clock each names; the cube hops "
                               "at each step",
                     .cameraAtWS = {1.5f, 2.0f, -8.0f},
                     .cameraLooksAtWS = {1.5f, 1.0f, 0.0f}});
  auto cube = runtime.createObject("Stepper");
  cube->transform().setPosition({-1.0f, 1.0f, 0.0f});
  cube->addBehaviour<plat::MeshRenderer>(plat::Mesh::box(plat::Vec3{0.8f}),
                                         plat::Material::make({0.3f, 0.7f, 0.95f, 1.0f}));
  cube->addBehaviour<Stepper>();
}

}  // namespace samples
