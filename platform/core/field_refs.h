// The scene objects and pictures that behaviours' fields hold, by field name,
// so that scripts reach an object by the name of a field that refers to it,
// whatever the object's own name (a list's entries as the name plus their
// index from 0). A behaviour registers them once, beside its operations.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <vector>

#include "platform/core/behaviour.h"
#include "platform/core/game_object.h"
#include "platform/core/ref.h"

namespace plat {

// A picture as a field holds it: a texture's name, or the texture itself.
struct HeldPicture {
  std::string name;                     // empty when the field holds the texture
  std::shared_ptr<const void> texture;  // empty when the field holds a name
};

class FieldRefs {
 public:
  using ObjectVisit = std::function<void(const std::string& name, GameObject& object)>;
  using PictureVisit = std::function<void(const std::string& name, const HeldPicture& picture)>;

  // A Ref to an object or behaviour, or a list of them. Registered under the
  // class T names (by default the one declaring the member); registering a
  // name again replaces it.
  template <class T = void, class C, class M>
  static void addObject(std::string_view field, M C::*member) {
    using Target = std::conditional_t<std::is_void_v<T>, C, T>;
    static_assert(std::is_base_of_v<C, Target>);
    addObjectReader(
        typeid(Target), std::string(field),
        [member](const Behaviour& b, const std::string& name, const ObjectVisit& visit) {
          visitHeld(static_cast<const Target&>(b).*member, name, visit);
        });
  }
  // Several at once: addObjects<T>("a", &T::a, "b", &T::b, ...).
  template <class T, class... Rest>
  static void addObjects(std::string_view field, auto member, Rest... rest) {
    addObject<T>(field, member);
    if constexpr (sizeof...(Rest) > 0) addObjects<T>(rest...);
  }

  // A texture's name or a shared texture, or a list of either.
  template <class T = void, class C, class M>
  static void addPicture(std::string_view field, M C::*member) {
    using Target = std::conditional_t<std::is_void_v<T>, C, T>;
    static_assert(std::is_base_of_v<C, Target>);
    addPictureReader(
        typeid(Target), std::string(field),
        [member](const Behaviour& b, const std::string& name, const PictureVisit& visit) {
          visitPicture(static_cast<const Target&>(b).*member, name, visit);
        });
  }
  template <class T, class... Rest>
  static void addPictures(std::string_view field, auto member, Rest... rest) {
    addPicture<T>(field, member);
    if constexpr (sizeof...(Rest) > 0) addPictures<T>(rest...);
  }

  // What the fields registered for `behaviour`'s own class hold; empty references are skipped.
  static void visitObjects(const Behaviour& behaviour, const ObjectVisit& visit);
  static void visitPictures(const Behaviour& behaviour, const PictureVisit& visit);

 private:
  using ObjectReader =
      std::function<void(const Behaviour&, const std::string& name, const ObjectVisit&)>;
  using PictureReader =
      std::function<void(const Behaviour&, const std::string& name, const PictureVisit&)>;
  static void addObjectReader(std::type_index type, std::string field, ObjectReader reader);
  static void addPictureReader(std::type_index type, std::string field, PictureReader reader);

  template <class X>
  static void visitHeld(const Ref<X>& ref, const std::string& name, const ObjectVisit& visit) {
    X* x = ref.get();
    if (!x) return;
    if constexpr (std::is_same_v<X, GameObject>)
      visit(name, *x);
    else
      visit(name, x->gameObject());
  }
  template <class X>
  static void visitHeld(const std::vector<Ref<X>>& list, const std::string& name,
                        const ObjectVisit& visit) {
    for (std::size_t i = 0; i < list.size(); ++i)
      visitHeld(list[i], name + std::to_string(i), visit);
  }

  static void visitPicture(const std::string& picture, const std::string& name,
                           const PictureVisit& visit) {
    if (!picture.empty()) visit(name, HeldPicture{picture, nullptr});
  }
  template <class X>
  static void visitPicture(const std::shared_ptr<X>& texture, const std::string& name,
                           const PictureVisit& visit) {
    if (texture) visit(name, HeldPicture{"", texture});
  }
  template <class X>
  static void visitPicture(const std::vector<X>& list, const std::string& name,
                           const PictureVisit& visit) {
    for (std::size_t i = 0; i < list.size(); ++i)
      visitPicture(list[i], name + std::to_string(i), visit);
  }
};

}  // namespace plat
