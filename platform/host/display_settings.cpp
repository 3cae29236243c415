/*
 * Reads display settings in layers, finds which choices differ, and saves chosen ones to the
 * player's file. Reading starts from the struct's defaults, lays the shipped file over them and
 * then the player's file, with each field falling back to the value already there. Saving goes the
 * other way: it loads the player's existing fields, makes the folders, changes the named fields
 * and swaps in a complete new file. Both directions go through forEachChoice, whose tag types
 * select the readChoice overload.
 */
#include "platform/host/display_settings.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <fstream>
#include <iterator>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>
#include <system_error>

#include "platform/content/content_reader.h"
#include "platform/core/aside_name.h"
#include "platform/core/log.h"

namespace plat {
namespace {

namespace fs = std::filesystem;
// Ordered, so that a rewritten file keeps the player's order of fields.
using Json = nlohmann::ordered_json;

void readChoice(const content::Field& field, int& value, WholeNumber range) {
  // The current value goes in as the fallback, which is how a bad field leaves the layer beneath
  // in place.
  value = field.integer(value, range.min, range.max);
}

void readChoice(const content::Field& field, bool& value, OnOff) {
  value = field.flag(value);
}

void readChoice(const content::Field& field, RenderQuality& value, QualityName) {
  value = field.choice(value, {{"low", RenderQuality::low},
                               {"high", RenderQuality::high},
                               {"auto", RenderQuality::automatic}});
}

template <class T>
Json jsonOf(const T& value) {
  return value;
}

// Chosen over the template for this enum. The words must match those readChoice accepts, or a
// saved choice would not read back.
Json jsonOf(RenderQuality quality) {
  switch (quality) {
    case RenderQuality::low:
      return "low";
    case RenderQuality::high:
      return "high";
    case RenderQuality::automatic:
      break;
  }
  return "auto";
}

// Each choice the document's object holds replaces the value beneath it.
void layer(const content::Field& root, DisplaySettings& settings, bool optional) {
  forEachChoice(settings, [&](std::string_view name, auto& value, auto kind) {
    // The player's file may hold just some of the choices, so there each field is optional.
    readChoice(optional ? root[name].optional() : root[name], value, kind);
  });
}

std::vector<std::string_view> choiceNames() {
  std::vector<std::string_view> names;
  // Needed just to walk the list; its values are never read. The collected views stay valid
  // because the names are string literals.
  DisplaySettings unused;
  forEachChoice(unused, [&](std::string_view name, auto&, auto) { names.push_back(name); });
  return names;
}

Json valuesOf(const DisplaySettings& settings) {
  Json values = Json::object();
  forEachChoice(settings, [&](std::string_view name, const auto& value, auto) {
    values[std::string(name)] = jsonOf(value);
  });
  return values;
}

void layerPlayerFile(const fs::path& file, DisplaySettings& settings) {
  std::error_code ec;
  if (file.empty() || !fs::exists(file, ec)) return;
  const content::Document document = content::Document::read(file, file.string());
  const content::Field root = document.root();
  if (!document.readable() || !root.expectObject()) return;
  root.allowOnly(choiceNames());
  layer(root, settings, true);
}

// The file's fields, an empty object when there is no file yet, or nothing when it
// cannot be read (and must not be replaced). One that is not a JSON object moves aside.
std::optional<Json> fieldsToKeep(const fs::path& file) {
  std::error_code ec;
  const fs::file_status status = fs::status(file, ec);
  // Only a file known to be missing starts empty. A lookup that fails for another reason has no
  // regular type and is refused below, so an existing file is not overwritten unseen.
  if (status.type() == fs::file_type::not_found) return Json::object();
  const auto notSaved = [&](const std::string& why) {
    Log::warning(file.string() + ": " + why + "; the choice is not saved");
    return std::nullopt;
  };
  if (status.type() != fs::file_type::regular) return notSaved("is not a regular file");
  std::ifstream in(file, std::ios::binary);
  std::string text(std::istreambuf_iterator<char>(in), {});
  if (!in.is_open() || in.bad())
    return notSaved("cannot be read (" + std::string(std::strerror(errno)) + ")");
  // With exceptions off, malformed or empty text gives a discarded value, which is not an object
  // and so takes the move-aside path.
  Json fields = Json::parse(text, nullptr, false);
  if (fields.is_object()) return fields;
  const fs::path aside = asideName(file);
  fs::rename(file, aside, ec);
  if (ec) return notSaved("is not a JSON object and cannot be moved aside (" + ec.message() + ")");
  Log::warning(file.string() + ": is not a JSON object; moved it to " + aside.string() +
               " and wrote a new one");
  return Json::object();
}

// As the base directory rules ask: a folder the game makes is the player's alone.
bool makeFolders(const fs::path& folder) {
  fs::path made;
  // Builds the path one part at a time: a/b/c tries a, then a/b, then a/b/c. Existing folders keep
  // their mode, and an empty path makes nothing and succeeds.
  for (const fs::path& part : folder) {
    made /= part;
    if (::mkdir(made.c_str(), 0700) == 0 || errno == EEXIST) continue;
    Log::warning(made.string() + ": cannot be made (" + std::strerror(errno) +
                 "); the choice is not saved");
    return false;
  }
  return true;
}

bool writeAll(int fd, const std::string& text) {
  for (std::size_t done = 0; done < text.size();) {
    // One write may take fewer bytes than asked, so the loop goes on from what was accepted; a
    // call interrupted by a signal is simply repeated.
    const ssize_t n = ::write(fd, text.data() + done, text.size() - done);
    if (n < 0 && errno == EINTR) continue;
    if (n <= 0) return false;
    done += static_cast<std::size_t>(n);
  }
  // Flushed before the caller renames, so the final name does not come to point at data still
  // unwritten.
  return ::fsync(fd) == 0;
}

// A new file renamed over the old one: a crash or a full disk leaves the old one whole.
bool replaceFile(const fs::path& file, const std::string& text) {
  // The temporary file lies in the same folder because rename can only swap files within one file
  // system. mkstemp fills in the X's, so the string must be writable.
  std::string temporary = file.string() + ".XXXXXX";
  const int fd = ::mkstemp(temporary.data());
  if (fd < 0) {
    Log::warning(file.string() + ": cannot be written (" + std::strerror(errno) + ")");
    return false;
  }
  bool written = writeAll(fd, text);
  // Kept now because the close below may overwrite errno.
  const int writeError = errno;
  // close stands first in the condition so that the descriptor is released even after a failed
  // write.
  written = ::close(fd) == 0 && written;
  if (written && ::rename(temporary.c_str(), file.c_str()) == 0) return true;
  const int error = written ? errno : writeError;
  ::unlink(temporary.c_str());
  Log::warning(file.string() + ": cannot be written (" + std::strerror(error) + ")");
  return false;
}

}  // namespace

DisplaySettings readDisplaySettings(const fs::path& shippedFile, const fs::path& playerFile) {
  DisplaySettings settings;
  layer(content::Document::read(shippedFile).root(), settings, false);
  layerPlayerFile(playerFile, settings);
  return settings;
}

std::vector<std::string_view> changedChoices(const DisplaySettings& before,
                                             const DisplaySettings& after) {
  // Compared as JSON so one loop handles every value type; the result follows the order of
  // forEachChoice.
  const Json was = valuesOf(before), is = valuesOf(after);
  std::vector<std::string_view> changed;
  for (const std::string_view name : choiceNames())
    if (was[std::string(name)] != is[std::string(name)]) changed.push_back(name);
  return changed;
}

bool saveChoices(const fs::path& playerFile, const DisplaySettings& settings,
                 const std::vector<std::string_view>& names) {
  if (names.empty()) return true;
  std::optional<Json> fields = fieldsToKeep(playerFile);
  // The file is examined before any folder is made, so a refusal leaves the disk without new
  // folders.
  if (!fields || !makeFolders(playerFile.parent_path())) return false;
  const Json values = valuesOf(settings);
  // A field already present keeps its place and a new one goes to the end. Saving fpsCap into a
  // file holding just vsync gives vsync, then fpsCap. A name that is not a choice makes at throw
  // before the file is replaced.
  for (const std::string_view name : names)
    (*fields)[std::string(name)] = values.at(std::string(name));
  return replaceFile(playerFile, fields->dump(2) + "\n");
}

}  // namespace plat
