#pragma once

/// \file The simulation window's run: the seven slider values as read, and the run setup and the
/// tick that change the run state and draw.

#include "platform/numbertext.h"
#include "sim/motion.h"
#include "sim/runstate.h"

#include <cstdint>
#include <string>

namespace platform {
class Picture;
}

namespace sim {

// The seven slider values as read, in the sliders' own units. The window reads
// the sliders afresh for every start and every tick and hands them over here;
// nothing keeps a copy between events.
struct Parameters
{
    std::int16_t P1 = 0; // HScroll1: initial position of cart 1
    std::int16_t P2 = 0; // HScroll2: initial position of cart 2
    std::int16_t V1 = 0; // HScroll3: velocity of cart 1, tenths per second
    std::int16_t V2 = 0; // HScroll4: velocity of cart 2, tenths per second
    std::int16_t S1 = 0; // HScroll5: start time of cart 1, tenths of a second
    std::int16_t S2 = 0; // HScroll6: start time of cart 2, tenths of a second
    std::int16_t F = 0;  // HScroll7: final time of the run, tenths of a second

    constexpr CartMotion cart1() const { return {P1, V1, S1}; }
    constexpr CartMotion cart2() const { return {P2, V2, S2}; }
};

// The run state of the simulation window and the two handlers that change it:
// the run setup of "Iniciar Movimiento" and the tick of Timer1. The window owns
// the timer and the control states; this class decides and draws.
class Simulation
{
public:
    Simulation(platform::Picture& picture, platform::NumberMarks marks);

    // The run setup after the timer has been armed: wipes the strips, computes
    // the positions and the extent and, when the extent is not empty, erases the
    // previous run's carts and draws the scale. Resets the clock either way.
    // Returns whether the run was accepted; if not, the caller disarms the timer.
    bool start(const Parameters& parameters);

    // One timer event. Returns false when Tiempo has reached the final time: the
    // run ends and nothing is changed or drawn. Otherwise advances Tiempo, moves
    // the started carts, records them and drops the trail dots, and returns true.
    bool tick(const Parameters& parameters);

    // Tiempo as the time box shows it ("#,##0.00").
    std::string timeText() const;

    const RunState& state() const { return state_; }

private:
    platform::Picture& picture_;
    platform::NumberMarks marks_;
    RunState state_;
};

} // namespace sim
