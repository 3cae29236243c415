/*
 * Packs integers into bytes, seven bits to a byte with the lowest bits first, and turns bytes into
 * base64 text and back. ByteWriter and ByteReader mirror each other, so values must be read in the
 * order and with the signedness they were written. Bad input gives nullopt.
 */
#include "play/ByteCoding.h"

#include <array>

namespace bestrun {
namespace {

constexpr std::string_view kAlphabet =
    "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";
// Nine groups of seven bits hold only 63 bits, so a full 64-bit value needs a tenth.
constexpr int kMaxVarintBytes = 10;

int sextet(char c) {
  const auto at = kAlphabet.find(c);
  return at == std::string_view::npos ? -1 : static_cast<int>(at);
}

}  // namespace

void ByteWriter::count(std::uint64_t value) {
  // The high bit marks that more bytes follow: 300 becomes 0xAC, 0x02.
  while (value >= 0x80) {
    bytes_.push_back(static_cast<std::uint8_t>(value | 0x80));
    value >>= 7;
  }
  bytes_.push_back(static_cast<std::uint8_t>(value));
}

void ByteWriter::signedValue(std::int64_t value) {
  const auto bits = static_cast<std::uint64_t>(value);
  // Zig-zag order: 0, -1, 1, -2 become 0, 1, 2, 3.
  count((bits << 1) ^ (value < 0 ? ~std::uint64_t{0} : 0));
}

std::optional<std::uint64_t> ByteReader::next() {
  std::uint64_t value = 0;
  for (int i = 0; i < kMaxVarintBytes && at_ < bytes_.size(); ++i) {
    const std::uint8_t b = bytes_[at_++];
    value |= static_cast<std::uint64_t>(b & 0x7f) << (7 * i);
    if ((b & 0x80) == 0) return value;
  }
  return std::nullopt;
}

std::optional<std::size_t> ByteReader::count(std::size_t max) {
  const auto v = next();
  if (!v || *v > max) return std::nullopt;
  return static_cast<std::size_t>(*v);
}

std::optional<std::int64_t> ByteReader::signedValue() {
  const auto v = next();
  if (!v) return std::nullopt;
  // The low bit becomes a mask of all zeros or all ones: 3 gives 1 with every bit flipped, which
  // is -2.
  return static_cast<std::int64_t>((*v >> 1) ^ (~(*v & 1) + 1));
}

std::string toBase64(const std::vector<std::uint8_t>& bytes) {
  std::string text;
  text.reserve((bytes.size() + 2) / 3 * 4);
  for (std::size_t i = 0; i < bytes.size(); i += 3) {
    const std::size_t n = std::min<std::size_t>(3, bytes.size() - i);
    std::uint32_t group = 0;
    // Missing bytes count as zero; one leftover byte gives two characters and "==".
    for (std::size_t j = 0; j < 3; ++j) group = (group << 8) | (j < n ? bytes[i + j] : 0u);
    for (std::size_t j = 0; j < 4; ++j)
      text.push_back(j <= n ? kAlphabet[(group >> (18 - 6 * j)) & 0x3f] : '=');
  }
  return text;
}

std::optional<std::vector<std::uint8_t>> fromBase64(std::string_view text) {
  if (text.size() % 4 != 0) return std::nullopt;
  std::vector<std::uint8_t> bytes;
  bytes.reserve(text.size() / 4 * 3);
  for (std::size_t i = 0; i < text.size(); i += 4) {
    const bool last = i + 4 == text.size();
    // Padding is recognised only in the last group. An "=" elsewhere, as in "AB=C", reaches sextet
    // and fails the whole text.
    const std::size_t pad = last ? (text[i + 3] == '=') + (text[i + 2] == '=') : 0;
    std::uint32_t group = 0;
    for (std::size_t j = 0; j < 4; ++j) {
      const int v = j < 4 - pad ? sextet(text[i + j]) : 0;
      if (v < 0) return std::nullopt;
      group = (group << 6) | static_cast<std::uint32_t>(v);
    }
    for (std::size_t j = 0; j < 3 - pad; ++j)
      bytes.push_back(static_cast<std::uint8_t>(group >> (16 - 8 * j)));
  }
  return bytes;
}

}  // namespace bestrun
