/// \file The fourteen primitives of each cart glyph, every size a share of the picture's present
/// width and height.

#include "sim/glyphs.h"

#include "platform/picture.h"

namespace sim {
namespace {

// One primitive as fractions: x = centreX + a*W and y = trackY - b*H. A
// negative a is the same double as subtracting its magnitude. A wheel uses
// its first point as the centre and has radius 0.01W.
struct Stroke
{
    bool wheel;
    double a1, b1, a2, b2;
};

constexpr Stroke body[12] = {
    {false, -0.025, 0.2, 0.025, 0.2},    // cabin roof
    {false, -0.025, 0.2, -0.05, 0.125},  // cabin's left side
    {false, 0.025, 0.2, 0.05, 0.125},    // cabin's right side
    {false, 0.05, 0.125, 0.08, 0.125},   // body top, right of the cabin
    {false, 0.08, 0.125, 0.08, 0.055},   // body's right end
    {false, 0.08, 0.055, 0.06, 0.055},   // bottom, right end to right wheel
    {true, 0.05, 0.055, 0, 0},           // right wheel
    {false, 0.04, 0.055, -0.04, 0.055},  // bottom between the wheels
    {true, -0.05, 0.055, 0, 0},          // left wheel
    {false, -0.06, 0.055, -0.08, 0.055}, // bottom, left wheel to left end
    {false, -0.08, 0.055, -0.08, 0.125}, // body's left end
    {false, -0.05, 0.125, -0.08, 0.125}, // body top, left of the cabin
};

// The two strokes in the front half of the cabin. The left-facing pair is
// deliberately not the mirror of the right-facing one.
constexpr Stroke facingRight[2] = {
    {false, 0.028, 0.125, 0.05, 0.125},
    {false, 0.021, 0.11, 0.036, 0.15},
};
constexpr Stroke facingLeft[2] = {
    {false, -0.05, 0.125, -0.025, 0.125},
    {false, -0.018, 0.11, -0.033, 0.15},
};

void drawStroke(platform::Picture& picture, const Stroke& stroke, double centreX, double trackY,
                platform::Colour colour)
{
    // The size is read for every coordinate so the glyph always fits the area.
    const auto x = [&](double a) { return static_cast<float>(centreX + a * picture.widthTwips()); };
    const auto y = [&](double b) { return static_cast<float>(trackY - b * picture.heightTwips()); };
    if (stroke.wheel) {
        const auto radius = static_cast<float>(0.01 * picture.widthTwips());
        picture.circle(platform::CircleFlag::ColouredCircle, x(stroke.a1), y(stroke.b1), radius, colour);
    } else {
        picture.line(platform::LineFlag::ColouredLine, x(stroke.a1), y(stroke.b1), x(stroke.a2), y(stroke.b2),
                     colour);
    }
}

void drawCart(platform::Picture& picture, const Stroke (&front)[2], double centreX, double trackY,
              platform::Colour colour)
{
    for (const Stroke& stroke : body)
        drawStroke(picture, stroke, centreX, trackY, colour);
    for (const Stroke& stroke : front)
        drawStroke(picture, stroke, centreX, trackY, colour);
}

} // namespace

void Carro_Derecho(platform::Picture& picture, double PosicionX, double PosicionY, int Rojo, int Verde,
                   int Azul)
{
    drawCart(picture, facingRight, PosicionX, PosicionY, platform::RGB(Rojo, Verde, Azul));
}

void Carro_Izquierdo(platform::Picture& picture, double PosicionX, double PosicionY, int Rojo, int Verde,
                     int Azul)
{
    drawCart(picture, facingLeft, PosicionX, PosicionY, platform::RGB(Rojo, Verde, Azul));
}

Glyph glyphFacing(double velocity)
{
    return velocity >= 0 ? Carro_Derecho : Carro_Izquierdo;
}

void drawGlyph(Glyph glyph, platform::Picture& picture, double centreX, double trackY,
               platform::Colour colour)
{
    glyph(picture, centreX, trackY, platform::redOf(colour), platform::greenOf(colour),
          platform::blueOf(colour));
}

} // namespace sim
