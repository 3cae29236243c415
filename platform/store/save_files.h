// The files around a save that the store handles itself, outside SQLite: a damaged save
// moved aside with its log, what a failed open created, and checks on a path before
// SQLite is handed it.
#pragma once

#include <filesystem>
#include <string>

namespace plat::save_files {

// True when the save's write-ahead log holds anything, e.g. commits a crash left there.
bool logHoldsData(const std::filesystem::path& save);

// Empty for a regular file or none, else why SQLite must not be handed the path: a
// folder, a device or a pipe, whose reads may fail or never return.
std::string notAFile(const std::filesystem::path& file);

// Renames a damaged save (and its log) to "<save>.corrupt-<UTC time>" and logs what it did;
// false, logged as well, when the save is still in place.
bool setAside(const std::filesystem::path& save, const std::string& damage);

// The files an attempt to open a save creates. Removing them after a failure keeps a later
// run from taking an empty file for the save.
class NewFiles {
 public:
  explicit NewFiles(const std::filesystem::path& save);
  void remove() const;

 private:
  std::filesystem::path save_;
  bool hadSave_, hadLog_, hadIndex_;
};

// A "file:" URI for SQLite naming the file, with `query` after it.
std::string fileUri(const std::filesystem::path& file, const char* query);

}  // namespace plat::save_files
