#pragma once

/// \file The drawing of a tick: each started cart moved from where it was last drawn to where it is
/// now, and the trail dots every tenth of a second.

#include "sim/carts.h"
#include "sim/motion.h"
#include "sim/runstate.h"

namespace platform {
class Picture;
}

namespace sim {

// The drawing of a tick, after Tiempo has advanced.

// Once the cart's start time has come, erases it where it was drawn at
// TiempoAnterior and draws it at Tiempo, facing its direction of travel.
void moveCart(platform::Picture& picture, const RunState& state, const CartMotion& cart,
              const CartLook& look);

// Whether 100 * time, rounded half to even, is a multiple of 10: true on
// every fourth tick of a run, at 0.1, 0.2, ... of accumulated time.
bool isTrailDotTime(double time);

// A dot at the cart's present position on its dot row, on dot ticks once the
// cart has started.
void dropTrailDot(platform::Picture& picture, const RunState& state, const CartMotion& cart,
                  const CartLook& look);

} // namespace sim
