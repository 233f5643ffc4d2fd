#pragma once

#include "picture/outlineglyphs.h"

namespace web {

// The digits, signs and number marks of Liberation Sans, the drawing area's
// face, for the scale's labels; made from the font file when the page is built.
extern const picture::OutlineFont labelGlyphs;

} // namespace web
