#pragma once

/// \file The two cart glyphs, facing right and left, drawn from primitives sized by the picture,
/// and the choice between them by direction of travel.

#include "platform/picture.h"

namespace sim {

// A cart drawn about its centre PosicionX, standing on the reference line
// PosicionY, in RGB(Rojo, Verde, Azul). Fourteen primitives; every size
// follows the picture's present width and height.
void Carro_Derecho(platform::Picture& picture, double PosicionX, double PosicionY, int Rojo, int Verde,
                   int Azul);
void Carro_Izquierdo(platform::Picture& picture, double PosicionX, double PosicionY, int Rojo, int Verde,
                     int Azul);

using Glyph = void (*)(platform::Picture&, double, double, int, int, int);

// A cart at rest faces right.
Glyph glyphFacing(double velocity);

// Draws the glyph in the given colour, split into the components it takes.
// Drawing it again in the background colour removes it.
void drawGlyph(Glyph glyph, platform::Picture& picture, double centreX, double trackY,
               platform::Colour colour);

} // namespace sim
