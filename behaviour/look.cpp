/// \file The look table's colours, worked out from WCAG contrast ratios against the colours a
/// platform gives.

#include "behaviour/look.h"

#include <algorithm>
#include <cmath>

namespace behaviour {
namespace {

double linear(int component)
{
    const double c = component / 255.0;
    return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
}

int mixed(int from, int to, double t)
{
    return static_cast<int>(std::lround(from + t * (to - from)));
}

// A fallback shade for marks that must show: text contrast is 4.5:1 at least.
constexpr double FallbackContrast = 4.5;

} // namespace

double relativeLuminance(platform::Colour colour)
{
    return 0.2126 * linear(platform::redOf(colour)) + 0.7152 * linear(platform::greenOf(colour)) +
           0.0722 * linear(platform::blueOf(colour));
}

double contrastRatio(platform::Colour a, platform::Colour b)
{
    const double la = relativeLuminance(a);
    const double lb = relativeLuminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

platform::Colour standingOut(platform::Colour base, platform::Colour toward, double ratio)
{
    // Fine enough that the shade found is within a step of the least that does.
    constexpr int steps = 256;
    for (int step = 1; step < steps; ++step) {
        const double t = static_cast<double>(step) / steps;
        const platform::Colour shade =
            platform::RGB(mixed(platform::redOf(base), platform::redOf(toward), t),
                          mixed(platform::greenOf(base), platform::greenOf(toward), t),
                          mixed(platform::blueOf(base), platform::blueOf(toward), t));
        if (contrastRatio(shade, base) >= ratio)
            return shade;
    }
    return toward;
}

platform::Colour focusMarkColour(platform::Colour window, platform::Colour text, platform::Colour highlight)
{
    if (contrastRatio(highlight, window) >= FocusMarkContrast)
        return highlight;
    return standingOut(window, text, FallbackContrast);
}

platform::Colour boxBorderColour(platform::Colour window, platform::Colour text)
{
    return standingOut(window, text, BoxBorderContrast);
}

platform::Colour thumbColour(platform::Colour window, platform::Colour text, bool held)
{
    return standingOut(window, text, held ? HeldThumbContrast : ThumbContrast);
}

PictureInside pictureInside(const Place& place)
{
    constexpr int twips = platform::TwipsPerPixel;
    return {place.width / twips - 2 * PictureBorder, place.height / twips - 2 * PictureBorder};
}

} // namespace behaviour
