/*
 * Flattens the object tree into lists of what to draw, pairing each mesh and line with its
 * object-to-world matrix. Both walks recurse from parent to child, multiplying local matrices on
 * the way down, and an object that is itself inactive cuts off its whole subtree. The full gather
 * starts at parentless objects with the identity, while the model gather first climbs the root's
 * ancestors for their combined matrix.
 */
#include "platform/render/draw_list.h"

#include <glm/gtc/matrix_transform.hpp>

#include "platform/render/line_renderer.h"
#include "platform/render/mesh_renderer.h"
#include "platform/render/particle_system.h"

namespace plat {

namespace {

// Scale applies first, then rotation, then translation, so an object's own scale does not stretch
// its offset from the parent.
glm::mat4 localMatrix(const Transform& t) {
  return glm::translate(glm::mat4(1.0f), t.localPosition()) * glm::mat4_cast(t.localRotation()) *
         glm::scale(glm::mat4(1.0f), t.localScale());
}

void visit(const GameObject& object, const glm::mat4& parentToWorld, DrawList& list) {
  if (!object.activeSelf()) return;
  const glm::mat4 toWorld = parentToWorld * localMatrix(object.transform());
  for (const auto& behaviour : object.behaviours()) {
    if (!behaviour->isActiveAndEnabled()) continue;
    Behaviour* b = behaviour.get();
    if (auto* mesh = dynamic_cast<MeshRenderer*>(b)) {
      if (mesh->material && mesh->meshToDraw()) list.meshes.push_back({mesh, toWorld});
    } else if (const auto* particles = dynamic_cast<const ParticleSystem*>(b)) {
      // Particles go without a matrix, since the effects pass takes their positions as world space
      // already.
      if (particles->particleCount() > 0) list.particles.push_back(particles);
    } else if (const auto* line = dynamic_cast<const LineRenderer*>(b)) {
      if (line->points.size() >= 2) list.lines.push_back({line, toWorld});
    }
  }
  for (const auto& child : object.children()) visit(*child, toWorld, list);
}

void visitModel(const GameObject& object, const glm::mat4& parentToWorld, DrawList& list) {
  if (!object.activeSelf()) return;
  const glm::mat4 toWorld = parentToWorld * localMatrix(object.transform());
  for (MeshRenderer* mesh : object.getBehaviours<MeshRenderer>())
    if (mesh->enabled() && mesh->material && mesh->meshToDraw())
      list.meshes.push_back({mesh, toWorld});
  for (const auto& child : object.children()) visitModel(*child, toWorld, list);
}

glm::mat4 objectToWorld(const GameObject* object) {
  return object ? objectToWorld(object->parent()) * localMatrix(object->transform())
                : glm::mat4(1.0f);
}

}  // namespace

DrawList DrawList::gatherModel(const GameObject& root) {
  DrawList list;
  // Ancestors lend only their matrices here; an inactive one does not hide the model.
  visitModel(root, objectToWorld(root.parent()), list);
  return list;
}

DrawList DrawList::gather(const Runtime& runtime) {
  DrawList list;
  for (GameObject* object : runtime.allObjects())
    if (!object->parent()) visit(*object, glm::mat4(1.0f), list);
  return list;
}

}  // namespace plat
