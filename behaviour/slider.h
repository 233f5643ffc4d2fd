#pragma once

/// \file A slider as the user works it, the same in every front end: where each of its keys takes
/// it, a page towards a pressed point of its track and when a held press stops paging, how long a
/// held press waits before it steps again, and where its thumb lies. Rules only: the front end
/// owns the timer, the pointer and the drawing, and asks.

#include "behaviour/layout.h"

#include <optional>

namespace behaviour {

// A held arrow or track steps at once, again after this many milliseconds, then at this interval.
inline constexpr int SliderRepeatDelay = 500;
inline constexpr int SliderRepeatInterval = 50;

// The keys a slider may take, as the front end reads them; Other for every other key.
enum class SliderKey { Left, Right, Up, Down, PageUp, PageDown, Home, End, Other };

// One slider as drawn: its range and steps, and its length along the screen. Lengths and points
// are layout pixels; a point on the track is measured from the track's start, the lower arrow's
// inner edge.
class SliderBar
{
public:
    // `length` is the whole bar, both arrows included.
    SliderBar(const SliderRange& range, double length);
    // HScroll`number` as the simulation window lays it out.
    static SliderBar of(int number);

    const SliderRange& range() const { return range_; }
    int clamped(int value) const;

    // The value a key takes the slider from `value` to, or none where the key is not the
    // slider's: one it has no use for, or one held with Alt, Control or Meta (`shortcut`), which
    // the platform keeps for its shortcuts. While the thumb is held a key is taken and moves
    // nothing, so that the drag's release commits what the user dragged to.
    std::optional<int> afterKey(int value, SliderKey key, bool shortcut, bool thumbHeld) const;

    // The value one press of an arrow leads to: the lower arrow's `direction` is -1, the raising one's 1.
    int arrowStep(int value, int direction) const;

    // The track between the arrows, and the thumb's length on it.
    double track() const;
    double thumbLength() const;
    // How far the thumb's start lies from the track's start at `position`.
    double thumbOffset(int position) const;
    // The value of a thumb dragged so that its start lies `offset` from the track's start: the
    // nearest step (halves upwards), within the range.
    int valueAtThumb(double offset) const;

    // Which side of the thumb at `value` a press of the track at `point` lies: -1 before the
    // thumb, 1 from its far edge on, 0 on the thumb itself.
    int sideOf(int value, double point) const;
    // The value one page of a track press at `point` leads to, the press having begun on `side`
    // of the thumb: a page that way while the pointer still lies beyond the thumb on that side,
    // and no step once the thumb has reached the pointer.
    int pageTowards(int value, double point, int side) const;

private:
    SliderRange range_;
    double length_ = 0;
};

} // namespace behaviour
