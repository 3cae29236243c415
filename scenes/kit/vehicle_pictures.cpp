/*
 * Turns a vehicle definition into a named texture by handing the runtime's PictureRenderer a name,
 * a function that builds the display vehicle and a camera shot. The name comes from the vehicle
 * number alone, and the texture library is asked for it before a first drawing. Drawing at once,
 * later or again differ only in that check and in the renderer call.
 */
#include "scenes/kit/vehicle_pictures.h"

#include <cmath>

#include "platform/render/picture_renderer.h"
#include "platform/render/texture.h"
#include "scenes/kit/vehicle_template.h"

using namespace plat;

namespace kit {
namespace {

constexpr int kWidthPx = 256;
constexpr int kHeightPx = 192;
constexpr float kFieldOfViewDeg = 30.0f;
const Vec3 kFrontThreeQuarters = glm::normalize(Vec3{0.8f, 0.45f, 1.0f});

// Framed on the vehicle's size, so every vehicle fills its picture alike.
PictureShot shotOf(const VehicleDefinition& definition) {
  const VehicleDimensions& d = definition.dimensions;
  const float heightM = 2.0f * d.heightM + d.wheelRadiusM;  // chassis, cabin and wheels
  const float radiusM = 0.5f * glm::length(Vec3{d.widthM, heightM, d.lengthM});
  // A sphere round the vehicle's box just touches a 30 degree cone at radius / sin(15 degrees);
  // the 0.85 goes closer, to about 3.28 radii. Width 2, length 4, heightM 1 and wheel radius 0.4
  // give a height of 2.4, a radius of 2.54 and a distance of 8.33.
  const float distanceM = 0.85f * radiusM / std::sin(glm::radians(0.5f * kFieldOfViewDeg));
  const Vec3 centre{0.0f, 0.5f * heightM, 0.0f};
  return {.widthPx = kWidthPx,
          .heightPx = kHeightPx,
          .eyeWS = centre + kFrontThreeQuarters * distanceM,
          .targetWS = centre,
          .fieldOfViewDeg = kFieldOfViewDeg};
}

PictureRenderer::ModelMaker modelOf(const VehicleDefinition& definition) {
  // Captured by value, since a picture drawn later may be built after the caller's definition is
  // gone.
  return [definition](Runtime& runtime) {
    return buildDisplayVehicle(runtime, definition, vehiclePictureName(definition.number));
  };
}

}  // namespace

std::string vehiclePictureName(int number) {
  return "vehicle-" + std::to_string(number);
}

std::string vehiclePicture(Runtime& runtime, const VehicleDefinition& definition) {
  std::string name = vehiclePictureName(definition.number);
  PictureRenderer* pictures = PictureRenderer::of(runtime);
  if (!pictures || Textures::find(name)) return name;
  pictures->renderNow(name, modelOf(definition), shotOf(definition));
  return name;
}

std::string vehiclePictureLater(Runtime& runtime, const VehicleDefinition& definition) {
  std::string name = vehiclePictureName(definition.number);
  PictureRenderer* pictures = PictureRenderer::of(runtime);
  if (pictures && !Textures::find(name))
    pictures->renderLater(name, modelOf(definition), shotOf(definition));
  return name;
}

void redrawVehiclePicture(Runtime& runtime, const VehicleDefinition& definition) {
  // Textures is not asked first here: a picture that already exists is the one to replace.
  if (PictureRenderer* pictures = PictureRenderer::of(runtime))
    pictures->redrawLater(vehiclePictureName(definition.number), modelOf(definition),
                          shotOf(definition));
}

std::vector<std::string> vehiclePictureNames(const std::vector<VehicleDefinition>& definitions) {
  std::vector<std::string> names;
  for (const VehicleDefinition& d : definitions) names.push_back(vehiclePictureName(d.number));
  return names;
}

void drawVehiclePictureNamed(Runtime& runtime, const std::vector<VehicleDefinition>& definitions,
                             const std::string& name) {
  // Whole names are compared, so a name that fits no definition draws nothing.
  for (const VehicleDefinition& d : definitions)
    if (vehiclePictureName(d.number) == name) vehiclePictureLater(runtime, d);
}

}  // namespace kit
