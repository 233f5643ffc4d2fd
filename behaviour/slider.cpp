/// \file Where keys, presses and drags take a slider, and where its thumb lies.

#include "behaviour/slider.h"

#include <algorithm>
#include <cmath>

namespace behaviour {

SliderBar::SliderBar(const SliderRange& range, double length) : range_(range), length_(length) {}

SliderBar SliderBar::of(int number)
{
    const Control* const row = findControl(Window::Simulation, ControlKind::Slider, number);
    return {sliderRange(number), row ? row->place.width / double(platform::TwipsPerPixel) : 0};
}

int SliderBar::clamped(int value) const
{
    return std::clamp(value, range_.minimum, range_.maximum);
}

std::optional<int> SliderBar::afterKey(int value, SliderKey key, bool shortcut, bool thumbHeld) const
{
    if (key == SliderKey::Other || shortcut)
        return std::nullopt;
    if (thumbHeld)
        return value;
    // Up and Down go as Page Up and Page Down do: Up towards the low end.
    switch (key) {
    case SliderKey::Left:
    case SliderKey::Up:
        return clamped(value - range_.singleStep);
    case SliderKey::Right:
    case SliderKey::Down:
        return clamped(value + range_.singleStep);
    case SliderKey::PageUp:
        return clamped(value - range_.pageStep);
    case SliderKey::PageDown:
        return clamped(value + range_.pageStep);
    case SliderKey::Home:
        return range_.minimum;
    case SliderKey::End:
        return range_.maximum;
    case SliderKey::Other:
        break;
    }
    return std::nullopt;
}

int SliderBar::arrowStep(int value, int direction) const
{
    return clamped(value + direction * range_.singleStep);
}

double SliderBar::track() const
{
    return std::max(0.0, length_ - 2 * SliderArrowWidth);
}

double SliderBar::thumbLength() const
{
    // The part of the track the page is of the range and a page together, never shorter than a
    // pointer can take.
    const double span = range_.maximum - range_.minimum;
    const double share = track() * range_.pageStep / (span + range_.pageStep);
    return std::min(track(), std::max<double>(SliderThumbMinimum, share));
}

double SliderBar::thumbOffset(int position) const
{
    const int span = range_.maximum - range_.minimum;
    if (span <= 0)
        return 0;
    return (track() - thumbLength()) * (clamped(position) - range_.minimum) / span;
}

int SliderBar::valueAtThumb(double offset) const
{
    const double travel = track() - thumbLength();
    if (travel <= 0)
        return range_.minimum;
    const double steps = offset * (range_.maximum - range_.minimum) / travel;
    return clamped(range_.minimum + static_cast<int>(std::floor(steps + 0.5)));
}

int SliderBar::sideOf(int value, double point) const
{
    const double start = thumbOffset(value);
    if (point < start)
        return -1;
    return point >= start + thumbLength() ? 1 : 0;
}

int SliderBar::pageTowards(int value, double point, int side) const
{
    if (side == 0 || sideOf(value, point) != side)
        return value;
    return clamped(value + side * range_.pageStep);
}

} // namespace behaviour
