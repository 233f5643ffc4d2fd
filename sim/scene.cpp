/// \file How a start wipes the strips, erases the carts the last tick drew, and draws the axis, the
/// ticks and their labels.

#include "sim/scene.h"

#include "platform/picture.h"
#include "sim/carts.h"
#include "sim/glyphs.h"

namespace sim {
namespace {

void wipe(platform::Picture& picture, double left, double top, double right, double bottom)
{
    picture.line(platform::LineFlag::FilledBox, static_cast<float>(left * picture.widthTwips()),
                 static_cast<float>(top * picture.heightTwips()),
                 static_cast<float>(right * picture.widthTwips()),
                 static_cast<float>(bottom * picture.heightTwips()), platform::Cyan);
}

void foregroundLine(platform::Picture& picture, double x1, double y1, double x2, double y2)
{
    // The foreground colour applies; the colour argument is ignored and passed as 0.
    picture.line(platform::LineFlag::ForegroundLine, static_cast<float>(x1), static_cast<float>(y1),
                 static_cast<float>(x2), static_cast<float>(y2), 0);
}

void eraseCart(platform::Picture& picture, double pictureX, double velocity, const CartLook& look)
{
    drawGlyph(glyphFacing(velocity), picture, pictureX, look.track * picture.heightTwips(), platform::Cyan);
}

} // namespace

void wipeTrailStrips(platform::Picture& picture)
{
    wipe(picture, 0.05, 0.03, 0.95, 0.15);
    wipe(picture, 0.05, 0.9, 0.95, 0.98);
}

void wipeScaleStrip(platform::Picture& picture)
{
    wipe(picture, 0.05, 0.5, 0.95, 0.65);
}

void eraseCarts(platform::Picture& picture, const RunState& state)
{
    eraseCart(picture, state.PantallaX1, state.Velocidad1, UpperCart);
    eraseCart(picture, state.PantallaX2, state.Velocidad2, LowerCart);
}

void drawScale(platform::Picture& picture, const RunState& state, const platform::NumberMarks& marks)
{
    const auto W = [&picture] { return static_cast<double>(picture.widthTwips()); };
    const auto H = [&picture] { return static_cast<double>(picture.heightTwips()); };

    foregroundLine(picture, 0.1 * W(), 0.5 * H(), 0.9 * W(), 0.5 * H());
    for (int i = 0; i <= 5; ++i) {
        // Both ends from the one double, so the tick stays exactly vertical.
        const double tickX = 0.1 * W() + ((0.8 * i) / 5) * W();
        foregroundLine(picture, tickX, 0.4 * H(), tickX, 0.5 * H());

        // A zero-length line only moves the drawing position to the label's corner.
        const double labelX = tickX - 0.02 * W();
        foregroundLine(picture, labelX, 0.55 * H(), labelX, 0.55 * H());

        const double value = ((state.Maximo - state.Minimo) * i) / 5 + state.Minimo;
        picture.print(platform::formatNumber(value, 1, marks));
    }
}

} // namespace sim
