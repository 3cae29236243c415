/*
 * Turns JSON text into a document whose fields can be read with a default for whatever is absent
 * or unusable. Text is loaded and parsed once into a shared state; fields are light views holding
 * a pointer into that tree, the path that led there and whether absence is acceptable. Navigation
 * passes these along without reporting, and the typed reads either return a value or send the
 * problem to one warning routine, which also counts it. When parsing fails, a second pass over the
 * text finds the place to name in the warning.
 */
#include "platform/content/content_reader.h"

#include <algorithm>
#include <cmath>
#include <fstream>
#include <nlohmann/json.hpp>
#include <system_error>

#include "platform/core/log.h"

namespace plat::content {

using Json = nlohmann::json;

// Owned jointly by the document and its fields, so a field stays usable after its Document is
// gone. Fields point straight into `json`, which must therefore not be changed once parsing is
// done.
struct DocumentState {
  std::string name;
  Json json;
  bool readable = false;
  std::size_t warnings = 0;
};

namespace {

constexpr std::size_t kShownValueBytes = 60;
constexpr int kShownDepth = 8;

// Cut on a character boundary, so a long hostile value cannot end mid-character.
std::string shorten(std::string text) {
  if (text.size() <= kShownValueBytes) return text;
  // The byte at `end` is the first one dropped. If a two-byte character fills bytes 59 and 60,
  // byte 60 is a continuation byte, so `end` steps back to 59 and the whole character goes.
  std::size_t end = kShownValueBytes;
  while (end > 0 && (static_cast<unsigned char>(text[end]) & 0xC0u) == 0x80u) --end;
  text.resize(end);
  return text + "...";
}

std::string dumped(const Json& value) {
  // The default error handler throws on invalid UTF-8. Replacing bad bytes keeps warnings from
  // throwing, also for a caller's fallback text, which no parser has checked.
  return value.dump(-1, ' ', false, Json::error_handler_t::replace);
}

// Like dump(), but only as deep and as long as is shown: dumping a value
// nested a million deep would overflow the stack.
void render(const Json& value, std::string& out, int depth) {
  if (!value.is_structured()) {
    out += dumped(value);
    return;
  }
  const bool array = value.is_array();
  if (depth == kShownDepth) {
    out += array ? "[...]" : "{...}";
    return;
  }
  out += array ? '[' : '{';
  // Stopping early leaves more than 60 bytes, so shorten() is sure to cut the text and add its
  // dots. A list of a thousand zeros stops after 31 elements, at 62 bytes.
  for (auto it = value.begin(); it != value.end() && out.size() <= kShownValueBytes; ++it) {
    if (it != value.begin()) out += ',';
    if (!array) out += dumped(Json(it.key())) + ':';
    render(*it, out, depth + 1);
  }
  out += array ? ']' : '}';
}

std::string shown(const Json& value) {
  std::string out;
  render(value, out, 0);
  return shorten(std::move(out));
}

std::string displayPath(const std::string& path) {
  return path.empty() ? "the top level" : path;
}

// Never throws: a folder or a read error (which the stream may throw) is a reason.
std::optional<std::string> readText(const std::filesystem::path& file, std::string& reason) {
  // The overload taking an error code reports failure without throwing, which matters because this
  // runs outside the try block.
  std::error_code error;
  const auto status = std::filesystem::status(file, error);
  if (!std::filesystem::exists(status)) {
    reason = "cannot be read (no such file)";
    return std::nullopt;
  }
  // On Linux a folder can be opened as a stream and fail only when read, so it is ruled out first
  // to give a clear reason.
  if (std::filesystem::is_directory(status)) {
    reason = "cannot be read (it is a folder)";
    return std::nullopt;
  }
  try {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
      reason = "cannot be read (cannot open it)";
      return std::nullopt;
    }
    std::string text;
    char block[1 << 16];
    // A short final block sets the stream's fail state but still has a byte count, so the second
    // test keeps it. A file of 70000 bytes arrives as 65536, then 4464, then nothing. An empty
    // file yields empty text, which the parser then rejects.
    while (in.read(block, sizeof block) || in.gcount() > 0)
      text.append(block, static_cast<std::size_t>(in.gcount()));
    if (in.bad()) {
      reason = "cannot be read (read error)";
      return std::nullopt;
    }
    return text;
  } catch (const std::exception& e) {
    reason = std::string("cannot be read (") + e.what() + ")";
    return std::nullopt;
  }
}

std::shared_ptr<DocumentState> unreadable(std::string name, const std::string& reason) {
  auto state = std::make_shared<DocumentState>();
  state->name = std::move(name);
  // Counts the warning logged just below. `readable` stays false, which makes the root absent and
  // silences later field warnings.
  state->warnings = 1;
  Log::warning(state->name + ": " + reason + "; defaults used");
  return state;
}

// The parser quotes the bytes it stopped at, which may be anything.
std::string printable(std::string text) {
  // Bytes from 0x80 up are replaced whether char is signed (they are below ' ') or unsigned (they
  // are above '~'). Line breaks go too, keeping the warning on one line.
  for (char& c : text)
    if (c < ' ' || c > '~') c = '?';
  return text;
}

// Follows a parse to name the field it stopped in, e.g. "vehicles[0].massKg".
class WhereParseStops final : public nlohmann::json_sax<Json> {
 public:
  bool null() override { return value(); }
  bool boolean(bool) override { return value(); }
  bool number_integer(number_integer_t) override { return value(); }
  bool number_unsigned(number_unsigned_t) override { return value(); }
  bool number_float(number_float_t, const string_t&) override { return value(); }
  bool string(string_t&) override { return value(); }
  bool binary(binary_t&) override { return value(); }
  bool start_object(std::size_t) override { return open(false); }
  bool key(string_t& key) override {
    // Beyond the kept levels the last entry belongs to an outer container, whose key must not be
    // overwritten.
    if (depth_ <= levels_.size()) levels_.back().key = key;
    return true;
  }
  bool end_object() override { return close(); }
  bool start_array(std::size_t) override { return open(true); }
  bool end_array() override { return close(); }
  // Returning false ends the parse without an exception, leaving the levels as they were at the
  // error for path() to read.
  bool parse_error(std::size_t, const std::string&, const nlohmann::detail::exception&) override {
    return false;
  }

  // In [1, 2, x the innermost list has begun two elements, so the stop is at [2]. In
  // {"vehicles":[{"massKg":x the list is an outer one that has begun one element, giving
  // vehicles[0].massKg.
  std::string path() const {
    std::string path;
    for (std::size_t i = 0; i < levels_.size(); ++i) {
      const Level& level = levels_[i];
      // Elements of outer lists have begun; the innermost one stopped in its own.
      const bool innermost = i + 1 == depth_;
      if (level.array)
        path += "[" + std::to_string(innermost ? level.begun : level.begun - 1) + "]";
      else if (!level.key.empty())
        path += (path.empty() ? "" : ".") + level.key;
    }
    return depth_ > levels_.size() ? path + "..." : path;
  }

 private:
  struct Level {
    bool array = false;
    std::size_t begun = 0;
    std::string key;
  };
  static constexpr std::size_t kKeptLevels = 32;

  bool value() {
    if (depth_ > 0 && depth_ <= levels_.size() && levels_.back().array) ++levels_.back().begun;
    return true;
  }
  bool open(bool array) {
    // A container is itself an element of the list around it, so it must be counted before the
    // depth moves on to the new level.
    value();
    if (++depth_ <= kKeptLevels) levels_.push_back({array, 0, {}});
    return true;
  }
  bool close() {
    // Compares the depth being closed, before the decrement: closing level 33 pops nothing because
    // nothing was pushed for it, while closing level 32 does pop.
    if (depth_-- <= kKeptLevels) levels_.pop_back();
    return true;
  }

  std::vector<Level> levels_;
  // The true nesting depth, which may exceed the number of kept levels; `levels_` holds the
  // outermost ones, up to 32.
  std::size_t depth_ = 0;
};

std::string whereParseStops(std::string_view text) {
  try {
    WhereParseStops where;
    Json::sax_parse(text, &where);
    return where.path();
  } catch (const std::exception&) {
    return "";
  }
}

std::shared_ptr<DocumentState> parsed(std::string_view text, std::string name) {
  try {
    auto state = std::make_shared<DocumentState>();
    state->json = Json::parse(text);
    // The name is moved only after the parse has succeeded, because the catch block still needs it
    // for the warning.
    state->name = std::move(name);
    state->readable = true;
    return state;
  } catch (const std::exception& e) {
    // Out-of-range numbers such as 1e400 are refused here too.
    const std::string where = shorten(whereParseStops(text));
    return unreadable(std::move(name), "not valid JSON" + (where.empty() ? "" : " at " + where) +
                                           " (" + printable(e.what()) + ")");
  }
}

}  // namespace

// ---- Document

Document::Document(std::shared_ptr<DocumentState> state) : state_(std::move(state)) {}

Document Document::read(const std::filesystem::path& file, std::string name) {
  if (name.empty()) name = file.filename().string();
  std::string reason;
  const std::optional<std::string> text = readText(file, reason);
  if (!text) return Document(unreadable(std::move(name), reason));
  return Document(parsed(*text, std::move(name)));
}

Document Document::parse(std::string_view text, std::string name) {
  return Document(parsed(text, std::move(name)));
}

bool Document::readable() const {
  return state_->readable;
}

Field Document::root() const {
  // A null pointer is what marks a field as absent. A JSON null in the file is a present value, so
  // it draws a wrong-type warning even on an optional field.
  return Field(state_, state_->readable ? &state_->json : nullptr, "", false);
}

std::size_t Document::warnings() const {
  return state_->warnings;
}

// ---- Field navigation

Field::Field(std::shared_ptr<DocumentState> document, const Json* value, std::string path,
             bool optional)
    : document_(std::move(document)), value_(value), path_(std::move(path)), optional_(optional) {}

// Under an absent optional field everything is optional; under a present one
// each field is required until marked otherwise.
Field Field::child(const Json* value, std::string path) const {
  // With "a" absent, root["a"].optional()["b"] is optional too and stays silent; with "a" given as
  // {}, a missing "b" warns.
  return Field(document_, value, std::move(path), optional_ && !present());
}

Field Field::operator[](std::string_view key) const {
  std::string path = path_.empty() ? std::string(key) : path_ + "." + std::string(key);
  const Json* value = nullptr;
  if (isObject()) {
    const auto it = value_->find(key);
    if (it != value_->end()) value = &*it;
  }
  return child(value, std::move(path));
}

Field Field::operator[](std::size_t index) const {
  std::string path = path_ + "[" + std::to_string(index) + "]";
  // The bounds test must come first, since indexing a constant JSON array past its end is
  // undefined.
  const Json* value = isArray() && index < value_->size() ? &(*value_)[index] : nullptr;
  return child(value, std::move(path));
}

Field Field::optional() const {
  Field copy = *this;
  copy.optional_ = true;
  return copy;
}

bool Field::isObject() const {
  return present() && value_->is_object();
}

bool Field::isArray() const {
  return present() && value_->is_array();
}

std::size_t Field::size() const {
  // The library gives a string or number a size of 1, so the type is tested first.
  return isObject() || isArray() ? value_->size() : 0;
}

std::vector<Field> Field::items() const {
  std::vector<Field> list;
  if (!isArray()) {
    warn("must be a list", "empty list");
    return list;
  }
  for (std::size_t i = 0; i < value_->size(); ++i) list.push_back((*this)[i]);
  return list;
}

bool Field::expectObject() const {
  if (isObject()) return true;
  warn("must be an object");
  return false;
}

void Field::allowOnly(std::initializer_list<std::string_view> known) const {
  allowOnly(std::span<const std::string_view>(known.begin(), known.size()));
}

void Field::allowOnly(std::span<const std::string_view> known) const {
  // A value of another type passes silently here; expectObject() is the call that reports it.
  if (!isObject()) return;
  for (const auto& [key, value] : value_->items())
    if (std::find(known.begin(), known.end(), key) == known.end())
      (*this)[key].warn("is not a known field; ignored");
}

// ---- Field reads

std::optional<double> Field::tryNumber(double min, double max) const {
  if (!present() || !value_->is_number()) return std::nullopt;
  const double value = value_->get<double>();
  // Range comparisons with NaN are false, so without the finite test it would slip through.
  if (!std::isfinite(value) || value < min || value > max) return std::nullopt;
  return value;
}

std::optional<float> Field::tryFloat(float min, float max) const {
  // The first read limits the value to what a float can hold, so the cast cannot overflow. The
  // caller's limits are then compared as floats: a minimum of 0.3f is slightly above 0.3 as a
  // double and would otherwise refuse a 0.3 in the file.
  const std::optional<double> wide =
      tryNumber(-std::numeric_limits<float>::max(), std::numeric_limits<float>::max());
  if (!wide) return std::nullopt;
  const auto value = static_cast<float>(*wide);
  if (value < min || value > max) return std::nullopt;
  return value;
}

std::optional<std::int64_t> Field::tryInteger(std::int64_t min, std::int64_t max) const {
  if (!present()) return std::nullopt;
  std::int64_t value = 0;
  // Unsigned values also count as integers in this library, so they are tested first.
  // 9223372036854775808 is refused here; cast to signed it would turn negative.
  if (value_->is_number_unsigned()) {
    const auto wide = value_->get<std::uint64_t>();
    if (wide > static_cast<std::uint64_t>(std::numeric_limits<std::int64_t>::max()))
      return std::nullopt;
    value = static_cast<std::int64_t>(wide);
  } else if (value_->is_number_integer()) {
    value = value_->get<std::int64_t>();
  } else {
    return std::nullopt;
  }
  if (value < min || value > max) return std::nullopt;
  return value;
}

std::optional<std::string> Field::tryText() const {
  if (!present() || !value_->is_string()) return std::nullopt;
  return value_->get<std::string>();
}

bool Field::flag(bool fallback) const {
  if (present() && value_->is_boolean()) return value_->get<bool>();
  warn("must be true or false", fallback ? "true" : "false");
  return fallback;
}

// The fallback is not held to `empty`: a caller that refuses empty strings may still pass "" and
// get it back after the warning.
std::string Field::text(std::string_view fallback, Empty empty) const {
  std::optional<std::string> value = tryText();
  if (value && (empty == Empty::allowed || !value->empty())) return std::move(*value);
  warn(empty == Empty::allowed ? "must be a string" : "must be a non-empty string",
       shown(Json(fallback)));
  return std::string(fallback);
}

Vec3 Field::vec3(Vec3 fallback, float min, float max) const {
  // An object with three members also has size 3, hence the second test. The elements are read
  // without warnings so that a bad vector is reported once, as a whole.
  if (size() == 3 && isArray()) {
    const auto x = (*this)[0].tryFloat(min, max);
    const auto y = (*this)[1].tryFloat(min, max);
    const auto z = (*this)[2].tryFloat(min, max);
    if (x && y && z) return {*x, *y, *z};
  }
  warn("must be three numbers [x, y, z], each from " + show(min) + " to " + show(max),
       "[" + show(fallback.x) + ", " + show(fallback.y) + ", " + show(fallback.z) + "]");
  return fallback;
}

void Field::warn(std::string_view problem, std::optional<std::string_view> shownDefault) const {
  if (!document_->readable) return;  // the file itself was reported
  if (!present() && optional_) return;
  std::string line = document_->name + ": " + displayPath(path_);
  line += present() ? " is " + shown(*value_) + ": " + std::string(problem) : " is missing";
  if (shownDefault) line += "; default " + std::string(*shownDefault) + " used";
  // The count lives in the shared state, so a const field can add to the total that
  // Document::warnings() returns.
  ++document_->warnings;
  Log::warning(line);
}

}  // namespace plat::content
