#pragma once

#include <cstdint>

// Colours are 24-bit values laid out as $00BBGGRR: the low byte is red, the third byte blue.
using Colour = std::uint32_t;

struct Rgb {
  int r, g, b;
};

constexpr Rgb ToRgb(Colour c) {
  return {static_cast<int>(c & 0xFF), static_cast<int>((c >> 8) & 0xFF),
          static_cast<int>((c >> 16) & 0xFF)};
}

namespace colours {
inline constexpr Colour kBlack = 0x000000;
inline constexpr Colour kYellow = 0x00FFFF;
inline constexpr Colour kRed = 0x0000FF;
inline constexpr Colour kBlue = 0xFF0000;
inline constexpr Colour kNearWhite = 0xF0F0F0;
inline constexpr Colour kOrange = 0x12A5FF;
inline constexpr Colour kGreen = 0x008000;
inline constexpr Colour kMaroon = 0x000080;
inline constexpr Colour kNavy = 0x800000;
inline constexpr Colour kPanelGrey = 0xF0F0F0;
inline constexpr Colour kWhite = 0xFFFFFF;
}  // namespace colours
