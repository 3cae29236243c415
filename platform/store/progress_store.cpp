/*
 * Keeps the values in memory and gathers changes in pending_ until a commit hands them to persist.
 * Setters update both, so reads see a write before it is saved. Open actions hold commits back,
 * and the outermost endAction makes the one they share.
 */
#include "platform/store/progress_store.h"

#include <cassert>

namespace plat {

int ProgressStore::getInt(std::string_view key) const {
  const auto it = values_.find(key);
  if (it == values_.end()) return 0;
  const auto* value = std::get_if<std::int32_t>(&it->second);
  return value ? *value : 0;
}

void ProgressStore::setInt(std::string_view key, int value) {
  values_.insert_or_assign(std::string(key), StoredValue{value});
  pending_.keys.insert_or_assign(std::string(key), StoredValue{value});
}

std::string ProgressStore::getString(std::string_view key, std::string_view fallback) const {
  const auto it = values_.find(key);
  if (it == values_.end()) return std::string(fallback);
  const auto* value = std::get_if<std::string>(&it->second);
  return value ? *value : std::string(fallback);
}

void ProgressStore::setString(std::string_view key, std::string_view value) {
  values_.insert_or_assign(std::string(key), StoredValue{std::string(value)});
  pending_.keys.insert_or_assign(std::string(key), StoredValue{std::string(value)});
}

bool ProgressStore::hasKey(std::string_view key) const {
  return values_.contains(key);
}

void ProgressStore::deleteKey(std::string_view key) {
  const auto it = values_.find(key);
  if (it == values_.end()) return;
  values_.erase(it);
  // The deletion replaces a pending write of the same key, so a set followed by a delete reaches
  // the backend as a delete.
  pending_.keys.insert_or_assign(std::string(key), std::nullopt);
}

void ProgressStore::deleteAll() {
  values_.clear();
  // Earlier pending writes are dropped because the wipe covers them; later ones are applied after
  // it.
  pending_ = StoreChanges{.wipeAll = true, .keys = {}};
}

void ProgressStore::save() {
  if (openActions_ > 0) {
    saveAfterAction_ = true;
    return;
  }
  commit();
  afterSave();
}

void ProgressStore::commitFrame() {
  if (openActions_ == 0) commit();
}

void ProgressStore::beginAction() {
  ++openActions_;
}

void ProgressStore::endAction() {
  assert(openActions_ > 0 && "endAction without beginAction");
  // With two actions open, the first end takes the count from 2 to 1 and returns; the second
  // commits.
  if (--openActions_ > 0) return;
  commit();
  if (saveAfterAction_) afterSave();
  saveAfterAction_ = false;
}

void ProgressStore::commit() {
  if (pending_.empty()) return;
  savingFails_ = !persist(pending_);
  // After a failure the changes stay, and later writes merge into them by key for the next
  // attempt.
  if (!savingFails_) pending_ = {};
}

}  // namespace plat
