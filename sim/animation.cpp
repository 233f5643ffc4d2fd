#include "sim/animation.h"

#include "platform/picture.h"
#include "sim/glyphs.h"

#include <cmath>

namespace sim {
namespace {

constexpr float dotRadius = 30; // twips: 2 pixels

// Written out rather than std::nearbyint so that no rounding mode left set
// elsewhere can change which ticks drop a dot. Only used on times >= 0.
double roundHalfEven(double value)
{
    const double below = std::floor(value);
    const double fraction = value - below;
    if (fraction != 0.5)
        return fraction < 0.5 ? below : below + 1;
    return std::fmod(below, 2.0) == 0 ? below : below + 1;
}

} // namespace

void MoveCart(platform::Picture& picture, const RunState& state, const CartMotion& cart,
              const CartLook& look)
{
    if (!HasStarted(cart, state.Tiempo))
        return;
    const Glyph glyph = GlyphFacing(cart.V);
    DrawGlyph(glyph, picture, CartPictureX(cart, state.TiempoAnterior, state, picture.Width()),
              look.track * picture.Height(), Background);
    DrawGlyph(glyph, picture, CartPictureX(cart, state.Tiempo, state, picture.Width()),
              look.track * picture.Height(), look.colour);
}

bool IsTrailDotTime(double Tiempo)
{
    // Below 1010 in any run, far inside the integer's range.
    return static_cast<long>(roundHalfEven(100 * Tiempo)) % 10 == 0;
}

void DropTrailDot(platform::Picture& picture, const RunState& state, const CartMotion& cart,
                  const CartLook& look)
{
    if (!IsTrailDotTime(state.Tiempo) || !HasStarted(cart, state.Tiempo))
        return;
    picture.Circle(platform::CircleFlag::UseColour,
                   static_cast<float>(CartPictureX(cart, state.Tiempo, state, picture.Width())),
                   static_cast<float>(look.dotRow * picture.Height()), dotRadius,
                   platform::RGB(look.colour.red, look.colour.green, look.colour.blue));
}

} // namespace sim
