#pragma once

/// \file What the simulation tests share: recorded primitives at the layout's size, their
/// comparison, and a run driven tick by tick.

#include "sim/glyphs.h"
#include "sim/simulation.h"
#include "support/recordingpicture.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstddef>
#include <ostream>
#include <utility>
#include <vector>

namespace sim {

// Found by argument lookup when a failure prints the sliders of its case.
inline std::ostream& operator<<(std::ostream& out, const Parameters& p)
{
    return out << "{P " << p.P1 << ", " << p.P2 << "; V " << p.V1 << ", " << p.V2 << "; S " << p.S1 << ", "
               << p.S2 << "; F " << p.F << "}";
}

} // namespace sim

namespace simtesting {

using testing_support::Primitive;
using testing_support::RecordingPicture;
using Log = std::vector<Primitive>;

inline constexpr float layoutWidth = 10455.0f;
inline constexpr float layoutHeight = 3735.0f;

// What one glyph draws on a fresh picture of the given size.
inline Log glyphLog(sim::Glyph glyph, double centreX, double trackY, platform::Colour colour,
                    float width = layoutWidth, float height = layoutHeight)
{
    RecordingPicture picture(width, height);
    sim::drawGlyph(glyph, picture, centreX, trackY, colour);
    return picture.log;
}

inline Log slice(const Log& log, std::size_t from, std::size_t count)
{
    if (from >= log.size())
        return {};
    const std::size_t to = from + count < log.size() ? from + count : log.size();
    return Log(log.begin() + static_cast<std::ptrdiff_t>(from),
               log.begin() + static_cast<std::ptrdiff_t>(to));
}

inline Log concat(std::vector<Log> parts)
{
    Log all;
    for (const Log& part : parts)
        all.insert(all.end(), part.begin(), part.end());
    return all;
}

inline Log recoloured(Log log, platform::Colour colour)
{
    for (Primitive& p : log)
        p.colour = colour;
    return log;
}

// Trail dots are the only circles of radius 30; wheels are far larger.
inline bool isTrailDot(const Primitive& p)
{
    return p.kind == Primitive::Kind::Circle && p.x2 == 30.0f;
}

inline bool dropsDot(const Log& log, platform::Colour colour)
{
    for (const Primitive& p : log)
        if (isTrailDot(p) && p.colour == colour)
            return true;
    return false;
}

// The glyph primitives in one colour among a tick's, without its trail dot.
inline Log glyphIn(const Log& log, platform::Colour colour)
{
    Log glyph;
    for (const Primitive& p : log)
        if (p.colour == colour && !isTrailDot(p))
            glyph.push_back(p);
    return glyph;
}

// Primitives of the same kinds, flags, colours and texts, with coordinates
// within `tolerance` twips.
inline ::testing::AssertionResult nearlyEqual(const Log& actual, const Log& expected, float tolerance)
{
    if (actual.size() != expected.size())
        return ::testing::AssertionFailure()
               << actual.size() << " primitives where " << expected.size() << " were expected";
    for (std::size_t i = 0; i < actual.size(); ++i) {
        const Primitive& a = actual[i];
        const Primitive& e = expected[i];
        const auto near = [tolerance](float x, float y) { return std::fabs(x - y) <= tolerance; };
        if (a.kind != e.kind || a.flags != e.flags || a.colour != e.colour || a.text != e.text ||
            !near(a.x1, e.x1) || !near(a.y1, e.y1) || !near(a.x2, e.x2) || !near(a.y2, e.y2))
            return ::testing::AssertionFailure() << "primitive " << i << " is " << a << ", expected " << e;
    }
    return ::testing::AssertionSuccess();
}

// A simulation on a recording picture, with the window's part of a run: the
// ticks are driven by hand until the run ends.
struct Rig
{
    explicit Rig(platform::NumberMarks marks = {}, float width = layoutWidth, float height = layoutHeight)
        : picture(width, height), simulation(picture, std::move(marks))
    {
    }

    // Ticks until the run ends and returns the number of drawing ticks. A run
    // that outlasts any the sliders allow (401 ticks) is a failure, and -1.
    int runToEnd(const sim::Parameters& parameters)
    {
        for (int ticks = 0; ticks <= 1000; ++ticks)
            if (!simulation.tick(parameters))
                return ticks;
        ADD_FAILURE() << "no tick ended the run with sliders " << parameters;
        return -1;
    }

    // The primitives of the next tick alone; the log keeps only them.
    Log tick(const sim::Parameters& parameters)
    {
        picture.log.clear();
        simulation.tick(parameters);
        return picture.log;
    }

    RecordingPicture picture;
    sim::Simulation simulation;
};

} // namespace simtesting
