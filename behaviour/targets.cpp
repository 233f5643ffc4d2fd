#include "behaviour/targets.h"

#include "behaviour/layout.h"
#include "platform/picture.h"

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
    const double side = MinimumTarget / scale;
    std::vector<std::pair<PointerTarget, Zone>> found; // with the control as drawn
    for (const Control& row : controlsOf(window)) {
        if (row.tabIndex < 0 || (row.kind != ControlKind::Button && row.kind != ControlKind::Slider))
            continue;
        const Zone place = drawn(row);
        PointerTarget target{row.name, place, {}, {}, 0};
        if (row.kind == ControlKind::Slider) {
            const double arrow = SliderArrowWidth;
            target.lower = {std::min(place.left, place.left + arrow - side), 0, place.left + arrow, 0};
            target.raise = {place.right - arrow, 0, std::max(place.right, place.right - arrow + side), 0};
            target.zone.left = target.lower.left;
            target.zone.right = target.raise.right;
            target.thumbWidth = side;
        } else {
            grow(target.zone.left, target.zone.right, side);
        }
        grow(target.zone.top, target.zone.bottom, side);
        found.emplace_back(target, place);
    }

    // Down the screen, each band below the bands beside it that come first.
    std::stable_sort(found.begin(), found.end(),
                     [](const auto& a, const auto& b) { return a.second.top < b.second.top; });
    const Zone window_{0, 0, static_cast<double>(ClientWidth) / platform::TwipsPerPixel,
                       static_cast<double>(ClientHeight) / platform::TwipsPerPixel};
    std::vector<PointerTarget> targets;
    for (auto& [target, place] : found) {
        Zone& zone = target.zone;
        const double height = zone.height();
        zone.top = std::max(zone.top, window_.top);
        for (const PointerTarget& above : targets)
            if (sideBySide(above.zone, zone))
                zone.top = std::max(zone.top, above.zone.bottom);
        zone.top = std::min(zone.top, place.top);
        zone.bottom = std::max(zone.top + height, place.bottom);
        target.lower.top = target.raise.top = zone.top;
        target.lower.bottom = target.raise.bottom = zone.bottom;
        targets.push_back(target);
    }
    return targets;
}

} // namespace behaviour
