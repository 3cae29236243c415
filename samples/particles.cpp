// Shows particle effects. A fire loops from the start; a burst of sparkles
// goes off above it after 1.5 s; the fire is stopped after 3 s, and what it
// had out lives to the end of its lifetime. Particles advance in scaled time,
// so a headless run counts the same particles as a drawn one.
// Look at the flames, the sparkle burst, the fire dying down, and the counts
// on the board.
#include "platform/render/particle_system.h"
#include "samples/samples.h"
#include "samples/stage.h"

namespace samples {

namespace {

constexpr std::string_view kName = "particles";
constexpr int kBurstCount = 40;

class EffectsDirector : public plat::Behaviour {
 public:
  plat::Ref<plat::ParticleSystem> fire;
  plat::Ref<plat::ParticleSystem> sparkles;

 protected:
  void start() override { startSequence(direct()); }

 private:
  void report(std::string_view what) const {
    note(kName, std::string(what) + ": fire " + std::to_string(fire->particleCount()) +
                    ", sparkles " + std::to_string(sparkles->particleCount()) + " in flight");
  }
  plat::Sequence direct() {
    if (!fire || !sparkles) co_return;
    fire->play();
    co_await plat::seconds(1.5);
    report("fire playing");
    sparkles->emit(kBurstCount);
    report("burst");
    co_await plat::seconds(1.5);
    fire->stop();
    report("fire stopped");
    while (fire->isAlive() || sparkles->isAlive()) co_await plat::nextFrame();
    report("all gone");
  }
};

plat::Ref<plat::ParticleSystem> addEffect(plat::Runtime& runtime, const char* name,
                                          plat::ParticleKind kind, plat::Vec3 atWS) {
  auto object = runtime.createObject(name);
  object->transform().setPosition(atWS);
  return &object->addBehaviour<plat::ParticleSystem>(plat::particlePreset(kind));
}

}  // namespace

void buildParticles(plat::Runtime& runtime) {
  addStage(runtime, {.sample = kName,
                     .title = "Particle effects",
                     .lookAt = "the fire, the sparkle burst after 1.5 s, the fire dying down "
                               "after 3 s",
                     .cameraAtWS = {0.0f, 2.0f, -6.0f},
                     .cameraLooksAtWS = {0.0f, 1.2f, 0.0f}});
  auto& director = runtime.createObject("Director")->addBehaviour<EffectsDirector>();
  director.fire = addEffect(runtime, "Fire", plat::ParticleKind::fire, {0.0f, 0.0f, 0.0f});
  director.sparkles =
      addEffect(runtime, "Sparkles", plat::ParticleKind::coinSparkle, {0.0f, 2.2f, 0.0f});
}

}  // namespace samples
