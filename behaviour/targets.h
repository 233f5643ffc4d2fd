#pragma once

/// \file Where a pointer takes each control it can work: a zone around every push button and
/// every slider arrow and thumb, at least as large as a fingertip is sure to hit, and none over
/// another's, at whatever scale a front end draws the window.

#include "behaviour/view.h"

#include <string_view>
#include <vector>

namespace behaviour {

// The side of the smallest square a target's zone holds, in the front end's screen units
// (CSS pixels in the page): the 24 of WCAG 2.5.8.
inline constexpr double MinimumTarget = 24;
// What a zone is given over the minimum, in the same units, so that an engine that rounds a
// place to its own layout units leaves it no smaller.
inline constexpr double TargetSlack = 0.25;
// The least gap between the zones of two rows: engines take a pointer over a zone grown to whole
// pixels, at a point rounded to whole pixels.
inline constexpr double TargetGap = 2;

// A box in layout pixels of the window's client area.
struct Zone
{
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;

    double width() const { return right - left; }
    double height() const { return bottom - top; }
    bool empty() const { return right <= left || bottom <= top; }
};

// The zones of one control. A push button has one; a slider has its two arrows', and the band
// its thumb's keeps to: that one moves with the thumb, as wide as the thumb and at least
// `thumbWidth`, centred on it as far as its track allows.
struct PointerTarget
{
    std::string_view name;
    Zone zone; // a button's zone; for a slider, its band from arrow zone to arrow zone
    Zone lower;
    Zone raise;
    double thumbWidth = 0;
};

// Each control of `window` that a pointer works, with its zones for a window drawn at `scale`
// screen units a layout pixel. A zone holds the control as drawn and grows from it, a slider's
// arrows outwards, so that a press inside the drawing lands where it always did; a zone that
// would reach the one of a control above it on the screen moves down instead, never so far that
// the drawing leaves it. Where the window is drawn too small for that, zones may meet.
std::vector<PointerTarget> pointerTargets(Window window, double scale);

} // namespace behaviour
