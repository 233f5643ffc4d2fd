#pragma once

/// \file The drawing of a start: the wipes of the trail and scale strips, the erasure of the last
/// run's carts, and the scale with its labels.

#include "platform/numbertext.h"
#include "sim/runstate.h"

namespace platform {
class Picture;
}

namespace sim {

// The drawing of a start. Each wipe is a cyan box over marks that the next
// run would not cover.

// The two rows of trail dots, the upper one first.
void wipeTrailStrips(platform::Picture& picture);

// The row of scale labels.
void wipeScaleStrip(platform::Picture& picture);

// Redraws in cyan the carts the last tick drew, from what it recorded, so the
// sliders may have moved since.
void eraseCarts(platform::Picture& picture, const RunState& state);

// The axis and six ticks from 0.1W to 0.9W, each tick labelled with its
// world position between Minimo and Maximo ("#,##0.0").
void drawScale(platform::Picture& picture, const RunState& state, const platform::NumberMarks& marks);

} // namespace sim
