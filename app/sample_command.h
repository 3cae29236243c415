// `offroad --sample NAME`: the samples on the command line.
#pragma once

#include <string>

#include "platform/core/runtime.h"

namespace app {

// "list" asks for the list rather than a sample.
inline constexpr const char* kSampleList = "list";

// Empty when NAME is a sample or "list", else the one line saying it is not.
std::string checkSampleName(const std::string& name);
// Prints each sample with what it shows; the exit code.
int listSamples();
// One line naming the samples, for --help.
std::string sampleNames();
// Registers the sample as scene `index`; false when there is none of that name.
bool registerSample(plat::Runtime& runtime, const std::string& name, int index);
// How many frames its story takes: a headless run lasts that long.
long sampleFrames(const std::string& name);

}  // namespace app
