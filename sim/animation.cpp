/// \file How a tick erases and redraws each started cart, and when and where it drops a trail dot.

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

void moveCart(platform::Picture& picture, const RunState& state, const CartMotion& cart, const CartLook& look)
{
    if (!hasStarted(cart, state.Tiempo))
        return;
    const Glyph glyph = glyphFacing(cart.V);
    drawGlyph(glyph, picture, cartPictureX(cart, state.TiempoAnterior, state, picture.widthTwips()),
              look.track * picture.heightTwips(), platform::Cyan);
    drawGlyph(glyph, picture, cartPictureX(cart, state.Tiempo, state, picture.widthTwips()),
              look.track * picture.heightTwips(), look.colour);
}

bool isTrailDotTime(double time)
{
    // Below 1010 in any run, far inside the integer's range.
    return static_cast<long>(roundHalfEven(100 * time)) % 10 == 0;
}

void dropTrailDot(platform::Picture& picture, const RunState& state, const CartMotion& cart,
                  const CartLook& look)
{
    if (!isTrailDotTime(state.Tiempo) || !hasStarted(cart, state.Tiempo))
        return;
    picture.circle(platform::CircleFlag::ColouredCircle,
                   static_cast<float>(cartPictureX(cart, state.Tiempo, state, picture.widthTwips())),
                   static_cast<float>(look.dotRow * picture.heightTwips()), dotRadius, look.colour);
}

} // namespace sim
