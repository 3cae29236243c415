// The progress store on SQLite: one table of keys, each holding an integer or a text,
// in WAL mode so that a crash mid-write never damages what was committed before.
#pragma once

#include <filesystem>
#include <memory>

#include "platform/store/folder_lock.h"
#include "platform/store/progress_store.h"

struct sqlite3;

namespace plat {

// Why a store file could not be opened for writing.
enum class OpenFailure { none, inUse, cannotWrite };

class SqliteStore final : public ProgressStore {
 public:
  // Opens or creates `file` (and its folder) for writing, holding its folder's lock.
  // Only a file SQLite finds damaged (not a database, corrupt, or a progress table of
  // another layout) is renamed to "<file>.corrupt-<UTC time>" and replaced by a fresh
  // store. Null, with the reason logged and in `why`, when the folder is in use by another
  // store or the file cannot be written; the file is then left as it was.
  static std::unique_ptr<SqliteStore> open(const std::filesystem::path& file,
                                           OpenFailure* why = nullptr);
  ~SqliteStore() override;

  const std::filesystem::path& file() const { return file_; }

 protected:
  bool persist(const StoreChanges& changes) override;
  void afterSave() override;

 private:
  struct Connection;
  static std::unique_ptr<Connection> connect(const std::filesystem::path& file,
                                             OpenFailure& failure);
  SqliteStore(std::filesystem::path file, std::unique_ptr<FolderLock> lock,
              std::unique_ptr<Connection> connection);

  std::filesystem::path file_;
  std::unique_ptr<FolderLock> lock_;
  std::unique_ptr<Connection> connection_;
  bool lastCommitFailed_ = false;
};

// What a store file holds, read without changing it; empty (with a warning) when
// nothing can be read from it.
StoredValues readStoreFile(const std::filesystem::path& file);

// The game's store: "progress.db" in `dataFolder`. When that file cannot be written,
// a MemoryStore holding what could be read from it, with a warning that this run's
// progress will not be saved. Null (with the reason logged) when another running copy
// of the game uses the folder: its save is never touched.
std::unique_ptr<ProgressStore> openProgressStore(const std::filesystem::path& dataFolder);

}  // namespace plat
