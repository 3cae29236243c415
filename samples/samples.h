// The samples: one small scene per runtime feature, each built on platform/
// alone, for a newcomer to read and run (`offroad --sample NAME`).
#pragma once

#include <string_view>
#include <vector>

#include "platform/core/runtime.h"

namespace samples {

struct Sample {
  std::string_view name;
  std::string_view shows;  // one line, for `offroad --sample list`
  void (*build)(plat::Runtime&);
  double seconds;  // how long its story takes; a headless run lasts this long
};

const std::vector<Sample>& all();
// nullptr when there is no sample of that name.
const Sample* named(std::string_view name);

void buildLifecycle(plat::Runtime& runtime);
void buildSequence(plat::Runtime& runtime);
void buildTriggers(plat::Runtime& runtime);
void buildUiPanel(plat::Runtime& runtime);
void buildVehicle(plat::Runtime& runtime);
void buildParticles(plat::Runtime& runtime);
void buildAudio(plat::Runtime& runtime);
void buildStore(plat::Runtime& runtime);
void buildAd(plat::Runtime& runtime);

}  // namespace samples
