/*
 * Names a few fixed colours as integers whose low byte is red, so clRed is 0x0000FF and clBlue is
 * 0xFF0000.
 */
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

}  // namespace olv
