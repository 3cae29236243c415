/*
 * Keeps the table of runnable samples and finds one by name. The lookup walks the same table that
 * all() returns, so a sample has to be listed there to be found.
 */
#include "samples/samples.h"

namespace samples {

const std::vector<Sample>& all() {
  // Built on the first call and kept until the program exits, so the pointers named() returns into
  // it stay valid.
  static const std::vector<Sample> list = {
      {"lifecycle", "a behaviour's hooks, from awake to destroy", &buildLifecycle, 5.0},
      {"sequence", "a timed sequence: scaled and real waits, frames", &buildSequence, 6.0},
      {"triggers", "a trigger volume and a contact as a crate falls", &buildTriggers, 4.0},
      {"ui-panel", "a panel of buttons the arrows and Enter work", &buildUiPanel, 3.0},
      {"vehicle", "a vehicle driven by code over generated terrain", &buildVehicle, 8.0},
      {"particles", "a looping effect, a burst and a stop", &buildParticles, 5.0},
      {"audio", "a sound source, its volume and the listener", &buildAudio, 5.0},
      {"store", "a value written to the progress store and read back", &buildStore, 2.0},
      {"ad", "a scripted rewarded ad's callbacks on the main thread", &buildAd, 6.0},
  };
  return list;
}

// The match is exact: "ui-panel" is found, "UI-Panel" gives nullptr.
const Sample* named(std::string_view name) {
  for (const Sample& sample : all())
    if (sample.name == name) return &sample;
  return nullptr;
}

}  // namespace samples
