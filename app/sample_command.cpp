/*
 * Turns the name given to --sample into a scene, a frame count or a message, with the samples
 * library as the one source of what exists. Check a name with checkSampleName first, because
 * registerSample and sampleFrames report an unknown one only as false or 0.
 */
#include "app/sample_command.h"

#include <cmath>
#include <cstdio>

#include "app/options.h"
#include "samples/samples.h"

namespace app {

namespace {

constexpr double kFramesPerSecond = 60.0;
// A headless run lasts a little past the story, so its last line is written.
constexpr double kHeadlessExtraSeconds = 0.5;

}  // namespace

std::string sampleNames() {
  std::string list;
  for (const samples::Sample& sample : samples::all())
    list += (list.empty() ? "" : ", ") + std::string(sample.name);
  return list;
}

std::string checkSampleName(const std::string& name) {
  if (name == kSampleList || samples::named(name)) return {};
  return "no sample is named " + name + "; there are " + sampleNames();
}

int listSamples() {
  for (const samples::Sample& sample : samples::all())
    std::printf("%-10s %s\n", std::string(sample.name).c_str(), std::string(sample.shows).c_str());
  return kExitOk;
}

bool registerSample(plat::Runtime& runtime, const std::string& name, int index) {
  const samples::Sample* sample = samples::named(name);
  if (sample) runtime.registerScene(index, "sample " + name, sample->build);
  return sample != nullptr;
}

long sampleFrames(const std::string& name) {
  const samples::Sample* sample = samples::named(name);
  // A story of 2 s gives (2 + 0.5) × 60 = 150 frames; an unknown name gives 0.
  return sample ? std::lround((sample->seconds + kHeadlessExtraSeconds) * kFramesPerSecond) : 0;
}

}  // namespace app
