#pragma once

/// \file The drawing area told in Spanish sentences for assistive technology: its description, and
/// the announcements of a start, an end, a stop and a refused start.

#include "platform/numbertext.h"
#include "sim/simulation.h"

#include <optional>
#include <string>

namespace behaviour {

// The drawing area told in Spanish sentences, for a user who cannot see it:
// where each cart is, whether it has set off, the scale's ends, and when one
// cart passes or meets the other. Positions go without a unit, as the scale
// has none; times are seconds of simulated time. Numbers take the boxes'
// marks.

// What the drawing area shows, as the program has drawn it.
struct DrawnScene
{
    // Where the last run a start accepted stands; None before the first.
    enum class Run { None, Running, Stopped, Ended };
    Run run = Run::None;
    // That run's sliders, as its start read them.
    sim::Parameters values;
    // Tiempo at which its carts were last drawn: 0 until its first tick.
    double time = 0;
    // The sliders of a start refused since: it wiped the dots and the scale's
    // numbers and left that run's carts where they stood.
    std::optional<sim::Parameters> refused;
};

// The drawing area's description, as it stands now.
std::string sceneDescription(const DrawnScene& scene, const platform::NumberMarks& marks);

// Spoken once, when a start is accepted: what will move, and how.
std::string startAnnouncement(const DrawnScene& scene, const platform::NumberMarks& marks);
// Spoken once, when a run ends or is stopped: where both carts are, which one
// leads, and any pass.
std::string endAnnouncement(const DrawnScene& scene, const platform::NumberMarks& marks);
// Spoken once, when a start is refused: why nothing moves.
std::string refusalAnnouncement(const sim::Parameters& values, const platform::NumberMarks& marks);

} // namespace behaviour
