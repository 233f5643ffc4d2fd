/// \file The pointer zones of both windows' push buttons and slider parts, grown to the least
/// target size and kept apart.

#include "behaviour/targets.h"

#include "behaviour/layout.h"
#include "platform/picture.h"
#include "platform/rect.h"

#include <algorithm>

namespace behaviour {
namespace {

Zone drawn(const Control& row)
{
    const double left = static_cast<double>(row.place.left) / platform::TwipsPerPixel;
    const double top = static_cast<double>(row.place.top) / platform::TwipsPerPixel;
    return {left, top, left + static_cast<double>(row.place.width) / platform::TwipsPerPixel,
            top + static_cast<double>(row.place.height) / platform::TwipsPerPixel};
}

// [low, high] grown to `size` about its middle, where it is shorter.
void grow(double& low, double& high, double size)
{
    const double spare = size - (high - low);
    if (spare > 0) {
        low -= spare / 2;
        high += spare / 2;
    }
}

bool sideBySide(const Zone& a, const Zone& b)
{
    return a.left < b.right && b.left < a.right;
}

} // namespace

std::vector<PointerTarget> pointerTargets(Window window, double scale)
{
    const double side = (MinimumTarget + TargetSlack) / scale;
    const double gap = TargetGap / scale;
    const double windowHeight = static_cast<double>(ClientHeight) / platform::TwipsPerPixel;
    std::vector<PointerTarget> targets;
    std::vector<Zone> places;
    for (const Control& row : controlsOf(window)) {
        if (row.tabIndex < 0 || (row.kind != ControlKind::Button && row.kind != ControlKind::Slider))
            continue;
        const Zone place = drawn(row);
        PointerTarget target{row.name, place, {}, {}, 0};
        Zone& zone = target.zone;
        if (row.kind == ControlKind::Slider) {
            const double arrow = SliderArrowWidth;
            // Each arrow's zone at least `side` wide, up to the arrow's inner edge.
            zone = platform::united(place, {place.left + arrow - side, place.top, place.right - arrow + side,
                                            place.bottom});
            target.lower = {zone.left, 0, place.left + arrow, 0};
            target.raise = {place.right - arrow, 0, zone.right, 0};
            target.thumbWidth = side;
        } else {
            grow(zone.left, zone.right, side);
        }
        grow(zone.top, zone.bottom, side);
        targets.push_back(target);
        places.push_back(place);
    }

    // The tables run down the screen by rows. Each band holds its control and keeps a gap to the
    // bands beside it in the rows above and below: first how high and how low it may go, then,
    // from the top, as near its control's middle as that leaves it.
    const std::size_t count = targets.size();
    std::vector<double> highest(count), lowest(count);
    for (std::size_t i = 0; i < count; ++i) {
        const double height = targets[i].zone.height();
        highest[i] = std::max(0.0, places[i].bottom - height);
        for (std::size_t above = 0; above < i; ++above)
            if (sideBySide(targets[above].zone, targets[i].zone))
                highest[i] = std::max(highest[i], highest[above] + targets[above].zone.height() + gap);
    }
    for (std::size_t i = count; i-- > 0;) {
        lowest[i] = std::min(places[i].top, windowHeight - targets[i].zone.height());
        for (std::size_t below = i + 1; below < count; ++below)
            if (sideBySide(targets[below].zone, targets[i].zone))
                lowest[i] = std::min(lowest[i], lowest[below] - gap - targets[i].zone.height());
    }
    for (std::size_t i = 0; i < count; ++i) {
        Zone& zone = targets[i].zone;
        const double height = zone.height();
        double top = std::max(zone.top, highest[i]);
        for (std::size_t above = 0; above < i; ++above)
            if (sideBySide(targets[above].zone, zone))
                top = std::max(top, targets[above].zone.bottom + gap);
        // Where the window is drawn too small for both, the control stays inside its zone.
        zone.top = std::min(top, std::min(lowest[i], places[i].top));
        zone.bottom = std::max(zone.top + height, places[i].bottom);
        targets[i].lower.top = targets[i].raise.top = zone.top;
        targets[i].lower.bottom = targets[i].raise.bottom = zone.bottom;
    }
    return targets;
}

} // namespace behaviour
