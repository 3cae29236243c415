// An advisory lock on a folder, held for as long as the object lives, so that two
// running copies of the game never write one save. The kernel drops it when the
// process dies, however it dies.
#pragma once

#include <filesystem>

namespace plat {

class FolderLock {
 public:
  explicit FolderLock(const std::filesystem::path& folder);
  FolderLock(const FolderLock&) = delete;
  FolderLock& operator=(const FolderLock&) = delete;
  ~FolderLock();

  // True when another holder has the folder; the lock is then not held.
  bool heldElsewhere() const { return heldElsewhere_; }

 private:
  int fd_ = -1;
  bool heldElsewhere_ = false;
};

}  // namespace plat
