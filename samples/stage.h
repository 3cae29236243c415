// What every sample stands on: a camera with a sky, a title, a line saying
// what to look at, and a board that shows the sample's own log lines as they
// are written. Samples log through note(), so a headless run prints what a
// window shows.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "platform/core/behaviour.h"
#include "platform/core/runtime.h"
#include "platform/ui/graphic.h"

namespace samples {

// Writes "<sample>: <text>" to the log.
void note(std::string_view sample, std::string_view text);

struct StageOptions {
  std::string_view sample;  // its name, which starts each of its log lines
  std::string_view title;
  std::string_view lookAt;
  plat::Vec3 cameraAtWS{0.0f, 2.0f, -8.0f};
  plat::Vec3 cameraLooksAtWS{0.0f, 1.0f, 0.0f};
};

// The canvas the sample's own UI goes on.
plat::GameObject& addStage(plat::Runtime& runtime, const StageOptions& options);

// A label centred at `centre` (canvas reference pixels) under `parent`.
plat::Text& addLabel(plat::GameObject& parent, std::string name, plat::Vec2 centre, plat::Vec2 size,
                     float fontSize = 24.0f);

// Shows the latest log lines that begin with its prefix, oldest first.
class LogBoard : public plat::Behaviour {
 public:
  std::string prefix;
  plat::Ref<plat::Text> text;
  std::size_t linesShown = 9;

 protected:
  void awake() override;
  void update() override;

 private:
  std::size_t readUpTo_ = 0;
  std::string shown_;
};

}  // namespace samples
