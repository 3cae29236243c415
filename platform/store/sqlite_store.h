// The progress store on SQLite: one table of keys, each holding an integer or a text,
// in WAL mode so that a crash mid-write never damages what was committed before.
#pragma once

#include <filesystem>
#include <memory>

#include "platform/store/progress_store.h"

struct sqlite3;

namespace plat {

class SqliteStore final : public ProgressStore {
 public:
  // Opens or creates `file` (and its folder). A file that is not a sound progress store is
  // renamed to "<file>.corrupt-<UTC time>", an error naming it is logged and a fresh store
  // is created. Null (with an error logged) only when no store can be created at all.
  static std::unique_ptr<SqliteStore> open(const std::filesystem::path& file);
  ~SqliteStore() override;

  const std::filesystem::path& file() const { return file_; }

 protected:
  bool persist(const StoreChanges& changes) override;
  void afterSave() override;

 private:
  struct Connection;
  SqliteStore(std::filesystem::path file, std::unique_ptr<Connection> connection);

  std::filesystem::path file_;
  std::unique_ptr<Connection> connection_;
  bool lastCommitFailed_ = false;
};

// The game's store: "progress.db" in `dataFolder`, or a MemoryStore (with an error
// logged) when no file can be used there.
std::unique_ptr<ProgressStore> openProgressStore(const std::filesystem::path& dataFolder);

}  // namespace plat
