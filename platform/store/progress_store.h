// The progress store: everything that outlives a run, as integers or texts under
// case-sensitive keys. Reads come from an in-memory cache; writes are gathered and
// handed to the backend once per frame (commitFrame) or at once (save); the writes of one
// player action (beginAction .. endAction) always reach it in the same commit.
#pragma once

#include <cstdint>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

namespace plat {

// A value keeps the type it was written with: an integer key never reads as a text.
using StoredValue = std::variant<std::int32_t, std::string>;
using StoredValues = std::map<std::string, StoredValue, std::less<>>;

// What changed since the last commit: deleteAll first (when set), then each key's new
// value, nullopt meaning the key was deleted.
struct StoreChanges {
  bool wipeAll = false;
  std::map<std::string, std::optional<StoredValue>, std::less<>> keys;

  bool empty() const { return !wipeAll && keys.empty(); }
};

// Main thread only.
class ProgressStore {
 public:
  ProgressStore() = default;
  ProgressStore(const ProgressStore&) = delete;
  ProgressStore& operator=(const ProgressStore&) = delete;
  virtual ~ProgressStore() = default;

  // 0 when absent or stored as a text.
  int getInt(std::string_view key) const;
  void setInt(std::string_view key, int value);
  // `fallback` when absent or stored as an integer.
  std::string getString(std::string_view key, std::string_view fallback = "") const;
  void setString(std::string_view key, std::string_view value);
  bool hasKey(std::string_view key) const;
  void deleteKey(std::string_view key);
  void deleteAll();

  // Commits everything written so far, at once; inside an action, when the action ends.
  void save();
  // Commits the writes of this frame, if there are any and no action is open.
  void commitFrame();

  // Actions nest; the writes made while one is open commit together when the outermost
  // ends, so that a crash keeps a purchase or a reward whole or not at all.
  void beginAction();
  void endAction();

  // Writes that the backend has not taken yet (kept and retried at each commit).
  bool hasPendingWrites() const { return !pending_.empty(); }
  // From a commit the backend could not take until one it takes.
  bool savingFails() const { return savingFails_; }

 protected:
  // Makes `changes` persistent as one unit; false leaves them pending for the next commit.
  virtual bool persist(const StoreChanges& changes) = 0;
  // Called by a backend while opening, before any write.
  void loadValues(StoredValues values) { values_ = std::move(values); }
  // A backend that forces its writes to storage on save hooks in here.
  virtual void afterSave() {}

 private:
  void commit();

  StoredValues values_;
  StoreChanges pending_;
  int openActions_ = 0;
  bool saveAfterAction_ = false;
  bool savingFails_ = false;
};

}  // namespace plat
