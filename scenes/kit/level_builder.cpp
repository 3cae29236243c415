/*
 * Creates the objects of a level from its description and hands them back as lists in file order.
 * buildLevel opens a build scope and lets LevelMaker do the work: root and ground first, then
 * scenery, then the placements, which need both. Spawn points, route targets, volumes and props
 * all end in finish, which attaches the behaviour the scene registered under the entry's name and
 * switches off inactive entries. Fog and light are separate: the scene calls applyLevelAir for
 * those.
 */
#include "scenes/kit/level_builder.h"

#include "platform/core/log.h"
#include "platform/physics/collider.h"
#include "platform/render/camera.h"
#include "platform/render/model.h"
#include "platform/render/render_settings.h"
#include "scenes/kit/dressing.h"
#include "scenes/kit/trackside.h"

using namespace plat;

namespace kit {
namespace {

// Level cameras take over from the chase camera while they are active.
constexpr int kLevelCameraDepth = 1;

// Checkpoint gates and coins, read once for every level.
struct Markers {
  std::shared_ptr<const Model> gate = gameModel("props/gate");
  std::shared_ptr<const Model> coin = gameModel("props/coin");
};

// The models are requested on the first call rather than at program start, and stay loaded from
// then on.
const Markers& markers() {
  static const Markers shared;
  return shared;
}

// A gate's posts stand at its volume's sides, as tall as it, and its banner
// spans the top: the file's metre-sized parts stretched to the volume.
void addGateModel(GameObject& gate, Vec3 sizeM) {
  const Model& model = *markers().gate;
  const ModelNode* post = model.node("Post");
  const ModelNode* banner = model.node("Banner");
  // A model lacking either part is added whole and unstretched.
  if (!post || !banner) {
    addModel(gate, model);
    return;
  }
  for (float side : {-0.5f, 0.5f}) {
    Transform& t = addModelNode(gate, *post, NodePose::asInFile).transform();
    // For a volume 8 m wide and 3 m tall, the posts stand at x = -4 and 4, three times as tall but
    // no thicker, and the banner sits at y = 3, eight times as wide.
    t.setLocalPosition({side * sizeM.x, 0.0f, 0.0f});
    t.setLocalScale({1.0f, sizeM.y, 1.0f});
  }
  Transform& t = addModelNode(gate, *banner, NodePose::asInFile).transform();
  t.setLocalPosition({0.0f, sizeM.y, 0.0f});
  t.setLocalScale({sizeM.x, 1.0f, 1.0f});
}

// The entry's size shapes the collider alone; the model keeps the size it has in its file.
void addCoinModel(GameObject& coin) {
  addModel(coin, *markers().coin);
}

// Good for one make call, which moves the result out. It holds references, so the description and
// behaviours must outlive it; buildLevel uses it as a temporary.
class LevelMaker {
 public:
  LevelMaker(Runtime& runtime, const LevelDescription& level, const LevelBehaviours& behaviours)
      : runtime_(runtime), level_(level), behaviours_(behaviours) {}

  BuiltLevel make(GameObject* parent) {
    built_.root = runtime_.createObject(level_.name.empty() ? "Level" : level_.name, parent);
    // Must come before anything is placed: placements, props and cameras all take their position
    // from this ground.
    built_.ground = makeGround(level_.terrain);
    addGround(runtime_, built_.ground, level_, root());
    for (const SurfacePatch& patch : level_.surfaces)
      addSurfacePatch(runtime_, built_.ground, patch, root());
    addScatter(runtime_, built_.ground, level_.scatter, level_.terrain.corridorXZ, root());
    addTrackside(runtime_, built_.ground, level_, *root());
    addDressing(runtime_, built_.ground, level_, *root());
    places("spawnPoints", level_.spawnPoints, built_.spawnPoints);
    places("route", level_.route, built_.route);
    volumes("checkpoints", level_.checkpoints, built_.checkpoints,
            [](GameObject& gate, const Placement& p) { addGateModel(gate, p.sizeM); });
    volumes("coins", level_.coins, built_.coins,
            [](GameObject& coin, const Placement&) { addCoinModel(coin); });
    volumes("triggers", level_.triggers, built_.triggers, nullptr);
    props();
    cameras();
    // built_ is a member, so a plain return would copy it.
    return std::move(built_);
  }

 private:
  GameObject* root() { return built_.root.get(); }

  GameObject& placed(const Placement& p) {
    GameObject& object = *runtime_.createObject(p.name, root());
    object.transform().setPositionAndRotation(built_.ground.onGround(p.at),
                                              headingRotation(p.headingDeg));
    return object;
  }

  // Inactive entries are recorded too, so out[i] belongs to entries[i].
  void places(const char* list, const std::vector<Placement>& entries,
              std::vector<Ref<GameObject>>& out) {
    for (std::size_t i = 0; i < entries.size(); ++i) {
      GameObject& object = placed(entries[i]);
      finish(object, list, i, entries[i]);
      out.emplace_back(&object);
    }
  }

  // Places a trigger box for each entry. The shape takes half sizes, so a box 3 m tall has its
  // centre 1.5 m up and spans 0 to 3. The collider and model are added before finish, so an
  // attached behaviour can find them. An empty model function, as for plain triggers, adds no
  // visual.
  void volumes(const char* list, const std::vector<Placement>& entries,
               std::vector<Ref<GameObject>>& out, const PlacementAttach& model) {
    for (std::size_t i = 0; i < entries.size(); ++i) {
      const Placement& p = entries[i];
      GameObject& object = placed(p);
      // The volume stands on its place rather than sinking half into the ground.
      object.addBehaviour<Collider>(
          BoxShape{0.5f * p.sizeM},
          ColliderSettings{.centerOS = {0.0f, 0.5f * p.sizeM.y, 0.0f}, .isTrigger = true});
      if (model) model(object, p);
      finish(object, list, i, p);
      out.emplace_back(&object);
    }
  }

  void props() {
    for (std::size_t i = 0; i < level_.props.size(); ++i) {
      GameObject& object = addProp(runtime_, built_.ground, level_.props[i], root());
      finish(object, "props", i, level_.props[i]);
      built_.props.emplace_back(&object);
    }
  }

  // Cameras carry no behaviour name, so they skip finish and set their active state here.
  void cameras() {
    for (const LevelCamera& c : level_.cameras) {
      GameObject& object = *runtime_.createObject(c.name, root());
      object.transform().setPosition(built_.ground.onGround(c.at));
      object.transform().lookAt(built_.ground.onGround(c.lookAtWS));
      auto& camera = object.addBehaviour<Camera>();
      camera.fieldOfViewDegrees = c.fieldOfViewDeg;
      // The same colour as the fog, so ground fading into the distance merges with the background.
      camera.backgroundColor = level_.fog.color;
      camera.depth = kLevelCameraDepth;
      object.setActive(c.active);
      built_.cameras.emplace_back(&object);
    }
  }

  // The list name and index serve the warning, which points at an entry such as coins[2]. An
  // unknown behaviour is not fatal.
  void finish(GameObject& object, const char* list, std::size_t i, const Placement& p) {
    if (!p.behaviour.empty()) {
      if (const PlacementAttach* attach = behaviours_.find(p.behaviour))
        (*attach)(object, p);
      else
        Log::warning(level_.source + ": " + list + "[" + std::to_string(i) + "].behaviour is \"" +
                     p.behaviour + "\": this scene has no such behaviour; none attached");
    }
    // Done after attaching, so an inactive object still has its behaviour. An active entry is left
    // alone, so an attach function may switch its object off itself.
    if (!p.active) object.setActive(false);
  }

  Runtime& runtime_;
  const LevelDescription& level_;
  const LevelBehaviours& behaviours_;
  BuiltLevel built_;
};

}  // namespace

// Adding a name again replaces the earlier function. Returns itself so that calls can be chained.
LevelBehaviours& LevelBehaviours::add(std::string name, PlacementAttach attach) {
  byName_[std::move(name)] = std::move(attach);
  return *this;
}

// Looks up without building a std::string. The pointer stays good while further names are added,
// since map entries do not move.
const PlacementAttach* LevelBehaviours::find(std::string_view name) const {
  const auto it = byName_.find(name);
  return it == byName_.end() ? nullptr : &it->second;
}

// Empty references are skipped, and of several points with one name the first in the file wins.
GameObject* BuiltLevel::spawnPoint(std::string_view name) const {
  for (const auto& point : spawnPoints)
    if (point && point->name() == name) return point.get();
  return nullptr;
}

BuiltLevel buildLevel(Runtime& runtime, const LevelDescription& level,
                      const LevelBehaviours& behaviours, GameObject* parent) {
  // Has to be a named variable, so that the scope stays open until the whole level has been made.
  Runtime::BuildScope build(runtime);
  return LevelMaker(runtime, level, behaviours).make(parent);
}

// Overwrites the runtime's shared settings, so the level applied last decides the air.
void applyLevelAir(Runtime& runtime, const LevelDescription& level) {
  RenderSettings& s = RenderSettings::of(runtime);
  s.fogColor = level.fog.color;
  s.fogStartM = level.fog.startM;
  s.fogEndM = level.fog.endM;
  s.sunDirectionWS = level.light.sunDirectionWS;
  s.sunColor = level.light.sunColor;
  s.skyAmbientColor = level.light.skyAmbient;
  s.groundAmbientColor = level.light.groundAmbient;
  s.zenithColor = level.light.zenith;
}

}  // namespace kit
