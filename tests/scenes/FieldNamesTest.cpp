// Every object a behaviour's field holds, in each of the three game scenes,
// is what a script reaches by that field's name.
#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <typeinfo>

#include "platform/automation/object_lookup.h"
#include "platform/core/field_refs.h"
#include "platform/core/type_name.h"
#include "tests/support/game_scenes.h"

namespace {

constexpr double kFrameSeconds = 1.0 / 60.0;

struct Held {
  std::string owner;  // Class.field as written
  plat::GameObject* object = nullptr;
};

class FieldNames : protected test_support::GameScenes, public ::testing::TestWithParam<int> {
 protected:
  // Every (name, object) a field of a live behaviour holds.
  std::multimap<std::string, Held> held() const {
    std::multimap<std::string, Held> all;
    for (const plat::GameObject* o : runtime.allObjects())
      for (const auto& b : o->behaviours())
        plat::FieldRefs::visitObjects(*b, [&](const std::string& name, plat::GameObject& object) {
          all.emplace(name, Held{plat::plainTypeName(typeid(*b)) + "." + name, &object});
        });
    return all;
  }

  int answering(const std::string& path) const {
    const plat::automation::ObjectNames names(runtime);
    int count = 0;
    for (const plat::GameObject* o : runtime.allObjects()) count += names.matchesPath(*o, path);
    return count;
  }
  // The name, led by as many of the object's ancestors as it takes to name it alone.
  std::string uniquePath(const plat::GameObject& object, const std::string& name) const {
    std::string path = name;
    for (const plat::GameObject* a = object.parent(); a && answering(path) > 1; a = a->parent())
      path = a->name() + "/" + path;
    return path;
  }
};

TEST_P(FieldNames, EachNameReachesTheObjectItsFieldHolds) {
  runtime.openScene(GetParam());
  for (int i = 0; i < 60 * 12; ++i) runtime.frame(kFrameSeconds);
  const auto all = held();
  ASSERT_GT(all.size(), 20u);
  for (const auto& [name, h] : all) {
    // Where several fields of one name hold different objects (each level's
    // finish camera, each vehicle's flames), a path leads to each.
    const std::string path = answering(name) > 1 ? uniquePath(*h.object, name) : name;
    const plat::GameObject* found = plat::automation::findNamed(runtime, path);
    EXPECT_EQ(found, h.object) << h.owner << " holds \"" << h.object->name() << "\" but \"" << path
                               << "\" names \"" << (found ? found->name() : "nothing") << "\"";
  }
}

INSTANTIATE_TEST_SUITE_P(Scenes, FieldNames, ::testing::Values(1, 2, 3));

}  // namespace
