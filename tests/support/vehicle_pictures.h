// Vehicle pictures are kept among the process's named textures, drawn once a
// run; a test that draws them starts from none, so that what it checks does
// not hang on what an earlier test of the same process drew.
#pragma once

#include <string>

#include "platform/render/texture.h"
#include "scenes/kit/vehicle_pictures.h"
#include "scenes/kit/vehicle_template.h"

namespace test_support {

inline void forgetVehiclePictures() {
  for (const std::string& name : kit::vehiclePictureNames(kit::gameVehicles()))
    plat::Textures::add(name, nullptr);
}

}  // namespace test_support
