#pragma once

#include <cstdint>

namespace olv {

// Colours as Windows colour values: 0x00BBGGRR.
using Colour = std::uint32_t;

inline constexpr Colour clRed = 255;
inline constexpr Colour clGreen = 32768;
inline constexpr Colour clYellow = 65535;
inline constexpr Colour clBlue = 16711680;
inline constexpr Colour clWhite = 16777215;
inline constexpr Colour clGray = 8421504;
inline constexpr Colour clLime = 65280;
inline constexpr Colour clBlack = 0;
// The classic system colours of window borders, as fixed values.
inline constexpr Colour clActiveBorder = 0xB4B4B4;    // RGB 180, 180, 180
inline constexpr Colour clInactiveBorder = 0xFCF7F4;  // RGB 244, 247, 252

}  // namespace olv
