#pragma once

/// \file Where and in which colour each cart and its trail are drawn.

#include "sim/glyphs.h"

namespace sim {

// Where and in which colour a cart and its trail are drawn; heights are
// fractions of the picture's height.
struct CartLook
{
    double track = 0;            // the glyph's reference line
    double dotRow = 0;           // centres of the trail dots
    platform::Colour colour = 0; // the cart's and its dots'
};

inline constexpr CartLook UpperCart{0.3, 0.05, platform::Red};  // cart 1
inline constexpr CartLook LowerCart{0.9, 0.93, platform::Blue}; // cart 2

} // namespace sim
