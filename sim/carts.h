#pragma once

#include "sim/glyphs.h"

namespace sim {

// Where and in which colour a cart and its trail are drawn; heights are
// fractions of the picture's height.
struct CartLook
{
    double track = 0;  // the glyph's reference line
    double dotRow = 0; // centres of the trail dots
    GlyphColour colour;
};

inline constexpr CartLook UpperCart{0.3, 0.05, {255, 0, 0}}; // cart 1, red
inline constexpr CartLook LowerCart{0.9, 0.93, {0, 0, 255}}; // cart 2, blue

} // namespace sim
