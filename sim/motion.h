#pragma once

/// \file The motion law: where a cart is at a simulated time, the run's world extent, and its map
/// onto the picture's x.

#include "sim/runstate.h"

#include <cstdint>

namespace sim {

// One cart's slider values in the sliders' own units.
struct CartMotion
{
    std::int16_t P = 0; // initial position, world units
    std::int16_t V = 0; // velocity, tenths of a unit per second
    std::int16_t S = 0; // start time, tenths of a second
};

// x_k(t): where the cart's law puts it at simulated time t; before the start
// time the same line extrapolates backwards.
double position(const CartMotion& cart, double t);

// Position at the final time F (tenths), from exact integer steps first, so it
// counts in the extent even when the cart starts after the run ends.
double finalPosition(const CartMotion& cart, std::int16_t F);

// Whether the cart's start time has come by simulated time t.
bool hasStarted(const CartMotion& cart, double t);

// Mayor1, Menor1, Mayor2, Menor2, Maximo and Minimo from the initial and final
// positions already in the state. Ties fall to the second operand, as the
// comparisons are strict.
void setExtent(RunState& state);

// Picture x (twips) of world position x: Minimo maps to 0.1W and Maximo to
// 0.9W. Only meaningful while Maximo > Minimo.
double PosicionPantalla(double x, const RunState& state, float W);

// The cart's picture x at time t: every place a cart is drawn, erased, marked
// or recorded.
double cartPictureX(const CartMotion& cart, double t, const RunState& state, float W);

} // namespace sim
