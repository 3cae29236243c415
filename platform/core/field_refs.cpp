/*
 * Keeps one table of readers for objects and one for pictures, keyed by class and then by field
 * name, and runs a behaviour's readers against a visitor.
 */
#include "platform/core/field_refs.h"

#include <map>
#include <unordered_map>

namespace plat {
namespace {

template <class Reader>
using Registry = std::unordered_map<std::type_index, std::map<std::string, Reader>>;

template <class Reader>
Registry<Reader>& registry() {
  // Built on first use, so registration also works during another source file's static
  // initialisation.
  static Registry<Reader> r;
  return r;
}

template <class Reader, class Visit>
void visitRegistered(const Behaviour& behaviour, const Visit& visit) {
  const auto& all = registry<Reader>();
  // Matches the object's dynamic class exactly: readers registered under its base class are not
  // run. The inner map then gives fields in name order.
  const auto it = all.find(typeid(behaviour));
  if (it == all.end()) return;
  for (const auto& [field, read] : it->second) read(behaviour, field, visit);
}

}  // namespace

void FieldRefs::addObjectReader(std::type_index type, std::string field, ObjectReader reader) {
  registry<ObjectReader>()[type][std::move(field)] = std::move(reader);
}

void FieldRefs::addPictureReader(std::type_index type, std::string field, PictureReader reader) {
  registry<PictureReader>()[type][std::move(field)] = std::move(reader);
}

void FieldRefs::visitObjects(const Behaviour& behaviour, const ObjectVisit& visit) {
  visitRegistered<ObjectReader>(behaviour, visit);
}

void FieldRefs::visitPictures(const Behaviour& behaviour, const PictureVisit& visit) {
  visitRegistered<PictureReader>(behaviour, visit);
}

}  // namespace plat
