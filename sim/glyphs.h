#pragma once

namespace platform {
class Picture;
}

namespace sim {

// The stroke colour of a glyph as the three components the glyphs take.
struct GlyphColour
{
    int red = 0;
    int green = 0;
    int blue = 0;
};

// Drawing a glyph again in the background colour removes it.
inline constexpr GlyphColour Background{0, 255, 255};

// A cart drawn about its centre PosicionX, standing on the reference line
// PosicionY, in RGB(Rojo, Verde, Azul). Fourteen primitives; every size
// follows the picture's present width and height.
void Carro_Derecho(platform::Picture& picture, double PosicionX, double PosicionY, int Rojo,
                   int Verde, int Azul);
void Carro_Izquierdo(platform::Picture& picture, double PosicionX, double PosicionY, int Rojo,
                     int Verde, int Azul);

using Glyph = void (*)(platform::Picture&, double, double, int, int, int);

// A cart at rest faces right.
Glyph GlyphFacing(double velocity);

// Draws the glyph in the given colour.
void DrawGlyph(Glyph glyph, platform::Picture& picture, double PosicionX, double PosicionY,
               GlyphColour colour);

} // namespace sim
