#pragma once

/// \file The table of outlines the scale's labels are drawn from in both editions, generated when
/// the program is built.

#include "picture/outlineglyphs.h"

namespace picture {

// The digits, signs and number marks of Liberation Sans, the drawing area's
// face, with the Arabic marks it lacks from DejaVu Sans and an entry for any
// other character, for the scale's labels in both editions; read from the
// font files (KELVARO_LABEL_FONT, KELVARO_MARKS_FONT) when the program is built.
extern const OutlineFont labelGlyphs;

} // namespace picture
