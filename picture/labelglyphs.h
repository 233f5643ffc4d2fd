#pragma once

#include "picture/outlineglyphs.h"

namespace picture {

// The digits, signs and number marks of Liberation Sans, the drawing area's
// face, for the scale's labels in both editions; read from the font file
// (KELVARO_LABEL_FONT) when the program is built.
extern const OutlineFont labelGlyphs;

} // namespace picture
