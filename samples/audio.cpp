// Shows audio sources and the listener. A looping engine sound starts at
// once and rises in pitch; after 1.5 s the listener's volume halves, which
// every source hears; after 3 s the loop stops and a one-shot coin plays and
// ends by itself. Sources keep their play state without a sound device too,
// so a headless run reports what a window plays.
// Listen to the engine rising, getting quieter, and the coin; read the state
// of each source on the board.
#include <cstdio>

#include "platform/audio/audio_source.h"
#include "platform/ui/ui_rect.h"
#include "samples/samples.h"
#include "samples/stage.h"

namespace samples {

namespace {

constexpr std::string_view kName = "audio";

void showLoudness(const plat::Ref<plat::Image>& bar, const plat::AudioSource& source) {
  if (bar) bar->setFillAmount(source.isPlaying() ? source.effectiveVolume() : 0.0f);
}

class SoundDirector : public plat::Behaviour {
 public:
  plat::Ref<plat::AudioSource> engine;
  plat::Ref<plat::AudioSource> coin;
  // How loud each is heard now, as bars.
  plat::Ref<plat::Image> engineBar;
  plat::Ref<plat::Image> coinBar;

 protected:
  void start() override {
    listenerBefore_ = plat::AudioListener::volume();
    startSequence(direct());
  }
  void update() override {
    if (!engine || !coin) return;
    if (engine->isPlaying()) engine->pitch += 0.3f * static_cast<float>(plat::Time::deltaTime());
    showLoudness(engineBar, *engine);
    showLoudness(coinBar, *coin);
  }
  // The listener's volume outlives the scene: give it back.
  void onDestroy() override { plat::AudioListener::setVolume(listenerBefore_); }

 private:
  void report(std::string_view what) const {
    char line[128];
    std::snprintf(line, sizeof line, "%s: engine %s at %.2f, coin %s, listener %.2f",
                  std::string(what).c_str(), engine->isPlaying() ? "playing" : "stopped",
                  engine->effectiveVolume(), coin->isPlaying() ? "playing" : "stopped",
                  plat::AudioListener::volume());
    note(kName, line);
  }
  plat::Sequence direct() {
    if (!engine || !coin) co_return;
    engine->play();
    report("engine started");
    co_await plat::seconds(1.5);
    plat::AudioListener::setVolume(0.5f);
    report("listener halved");
    co_await plat::seconds(1.5);
    engine->stop();
    coin->play();
    report("engine stopped, coin played");
    while (coin->isPlaying()) co_await plat::nextFrame();
    report("coin ended by itself");
  }

  float listenerBefore_ = 1.0f;
};

plat::Ref<plat::Image> addBar(plat::GameObject& canvas, const char* name, float y) {
  addLabel(canvas, name, {620.0f, y}, {140.0f, 40.0f}, 26.0f).text = name;
  auto bar = canvas.runtime().createObject(std::string(name) + "Bar", &canvas);
  bar->addBehaviour<plat::UiRect>().place({960.0f, y}, {500.0f, 40.0f});
  auto& image = bar->addBehaviour<plat::Image>();
  image.color = {0.95f, 0.75f, 0.2f, 1.0f};
  return &image;
}

plat::Ref<plat::AudioSource> addSource(plat::Runtime& runtime, const char* clip, bool loop) {
  auto& source = runtime.createObject(clip)->addBehaviour<plat::AudioSource>();
  source.clip = clip;
  source.loop = loop;
  source.volume = 0.8f;
  return &source;
}

}  // namespace

void buildAudio(plat::Runtime& runtime) {
  plat::GameObject& canvas =
      addStage(runtime, {.sample = kName,
                         .title = "Audio sources and the listener",
                         .lookAt = "listen: the engine rises, halves at 1.5 s, stops at 3 s for a "
                                   "coin; states on the board"});
  auto& director = runtime.createObject("Director")->addBehaviour<SoundDirector>();
  director.engine = addSource(runtime, "engine", true);
  director.coin = addSource(runtime, "coin", false);
  director.engineBar = addBar(canvas, "engine", 300.0f);
  director.coinBar = addBar(canvas, "coin", 380.0f);
}

}  // namespace samples
