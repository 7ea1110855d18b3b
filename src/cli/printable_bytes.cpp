#include "cli/printable_bytes.h"

namespace {

// The length of the well-formed UTF-8 sequence at the start of `bytes`; 0 when it starts with
// none.
std::size_t SequenceLength(std::string_view bytes) {
  const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(bytes[i]); };
  if (bytes.empty()) return 0;
  const unsigned char lead = byte(0);
  if (lead < 0x80) return 1;
  // The lead byte gives the length and the range of the second byte (no overlong forms, no
  // surrogates, nothing beyond U+10FFFF); every byte after the second is 80..BF.
  std::size_t length = 0;
  unsigned char low = 0x80, high = 0xbf;
  if (lead >= 0xc2 && lead <= 0xdf) {
    length = 2;
  } else if (lead >= 0xe0 && lead <= 0xef) {
    length = 3;
    if (lead == 0xe0) low = 0xa0;
    if (lead == 0xed) high = 0x9f;
  } else if (lead >= 0xf0 && lead <= 0xf4) {
    length = 4;
    if (lead == 0xf0) low = 0x90;
    if (lead == 0xf4) high = 0x8f;
  } else {
    return 0;
  }
  if (bytes.size() < length) return 0;
  if (byte(1) < low || byte(1) > high) return 0;
  for (std::size_t i = 2; i < length; ++i) {
    if (byte(i) < 0x80 || byte(i) > 0xbf) return 0;
  }
  return length;
}

// The length of the UTF-8 sequence of a printable character at the start of `bytes`; 0 when
// it starts with a control character, a byte that is no UTF-8 or a backslash.
std::size_t PrintableLength(std::string_view bytes) {
  const std::size_t length = SequenceLength(bytes);
  if (length == 0) return 0;
  const auto lead = static_cast<unsigned char>(bytes[0]);
  if (length == 1) return lead >= 0x20 && lead != 0x7f && lead != '\\' ? 1 : 0;
  // C1 controls, U+0080..U+009F: C2 80..C2 9F.
  if (lead == 0xc2 && static_cast<unsigned char>(bytes[1]) <= 0x9f) return 0;
  return length;
}

}  // namespace

std::size_t CharacterLength(std::string_view bytes) {
  if (bytes.empty()) return 0;
  const std::size_t length = SequenceLength(bytes);
  return length > 0 ? length : 1;
}

std::size_t CharacterCount(std::string_view bytes) {
  std::size_t count = 0;
  while (!bytes.empty()) {
    bytes.remove_prefix(CharacterLength(bytes));
    ++count;
  }
  return count;
}

std::string PrintableBytes(std::string_view bytes) {
  static constexpr char kHex[] = "0123456789abcdef";
  std::string text;
  text.reserve(bytes.size());
  while (!bytes.empty()) {
    std::size_t length = PrintableLength(bytes);
    if (length > 0) {
      text.append(bytes.substr(0, length));
    } else if (bytes.front() == '\\') {
      text += "\\\\";
      length = 1;
    } else {
      const auto b = static_cast<unsigned char>(bytes.front());
      text += {'\\', 'x', kHex[b >> 4], kHex[b & 0xf]};
      length = 1;
    }
    bytes.remove_prefix(length);
  }
  return text;
}
