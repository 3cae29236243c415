// Whole numbers as variable-length bytes (small ones take one byte, signed
// ones zig-zag so small negatives do too), and bytes as base64 text for a
// store that holds text.
#pragma once

#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace bestrun {

class ByteWriter {
 public:
  void count(std::uint64_t value);
  void signedValue(std::int64_t value);
  const std::vector<std::uint8_t>& bytes() const { return bytes_; }

 private:
  std::vector<std::uint8_t> bytes_;
};

class ByteReader {
 public:
  explicit ByteReader(const std::vector<std::uint8_t>& bytes) : bytes_(bytes) {}
  // None past the end, for a malformed number, or above `max`.
  std::optional<std::size_t> count(std::size_t max);
  std::optional<std::int64_t> signedValue();
  bool atEnd() const { return at_ == bytes_.size(); }
  std::size_t offset() const { return at_; }

 private:
  std::optional<std::uint64_t> next();

  const std::vector<std::uint8_t>& bytes_;
  std::size_t at_ = 0;
};

std::string toBase64(const std::vector<std::uint8_t>& bytes);
// None unless `text` is whole base64 (padded, no other characters).
std::optional<std::vector<std::uint8_t>> fromBase64(std::string_view text);

}  // namespace bestrun
