#include "sim/glyphs.h"

#include "simtesting.h"

#include <gtest/gtest.h>

namespace {

using namespace simtesting;
using testing_support::circleCall;
using testing_support::lineCall;

constexpr platform::Colour red = platform::Red;

// The glyph written out row by row, each coordinate X + a*W or Y - b*H.
struct Row
{
    bool wheel;
    double a1, b1, a2, b2;
};

const Row sharedRows[12] = {
    {false, -0.025, 0.2, +0.025, 0.2},   {false, -0.025, 0.2, -0.05, 0.125},
    {false, +0.025, 0.2, +0.05, 0.125},  {false, +0.05, 0.125, +0.08, 0.125},
    {false, +0.08, 0.125, +0.08, 0.055}, {false, +0.08, 0.055, +0.06, 0.055},
    {true, +0.05, 0.055, 0, 0},          {false, +0.04, 0.055, -0.04, 0.055},
    {true, -0.05, 0.055, 0, 0},          {false, -0.06, 0.055, -0.08, 0.055},
    {false, -0.08, 0.055, -0.08, 0.125}, {false, -0.05, 0.125, -0.08, 0.125},
};
const Row rightRows[2] = {{false, +0.028, 0.125, +0.05, 0.125}, {false, +0.021, 0.11, +0.036, 0.15}};
const Row leftRows[2] = {{false, -0.05, 0.125, -0.025, 0.125}, {false, -0.018, 0.11, -0.033, 0.15}};

Log tabled(const Row (&front)[2], double X, double Y, float width, float height,
           platform::Colour colour)
{
    const double W = width;
    const double H = height;
    auto x = [&](double a) { return static_cast<float>(a < 0 ? X - (-a) * W : X + a * W); };
    auto y = [&](double b) { return static_cast<float>(Y - b * H); };
    Log log;
    auto add = [&](const Row& r) {
        if (r.wheel)
            log.push_back(circleCall(2, x(r.a1), y(r.b1), static_cast<float>(0.01 * W), colour));
        else
            log.push_back(lineCall(6, x(r.a1), y(r.b1), x(r.a2), y(r.b2), colour));
    };
    for (const Row& r : sharedRows)
        add(r);
    for (const Row& r : front)
        add(r);
    return log;
}

TEST(CartGlyphs, WorkedExampleOnTheUpperTrack)
{
    // X and Y as doubles; the floats below are the nearest to the three-decimal values.
    const double X = 5227.5;
    const double Y = 0.3 * 3735.0;
    ASSERT_EQ(Y, 1120.5);
    const Log right = glyphLog(sim::Carro_Derecho, X, Y, red);
    const Log left = glyphLog(sim::Carro_Izquierdo, X, Y, red);
    ASSERT_EQ(right.size(), 14u);
    ASSERT_EQ(left.size(), 14u);

    const struct
    {
        const char* name;
        const Primitive& actual;
        Primitive expected;
    } cases[] = {
        {"roof", right[0], lineCall(6, 4966.125f, 373.5f, 5488.875f, 373.5f, 255)},
        {"right wheel", right[6], circleCall(2, 5750.25f, 915.075f, 104.55f, 255)},
        {"left wheel", right[8], circleCall(2, 4704.75f, 915.075f, 104.55f, 255)},
        {"row 14 facing right", right[13], lineCall(6, 5447.055f, 709.65f, 5603.88f, 560.25f, 255)},
        {"row 14 facing left", left[13], lineCall(6, 5039.31f, 709.65f, 4882.485f, 560.25f, 255)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.actual, c.expected) << c.name;

    // The same values as the nearest floats of the double sums.
    EXPECT_EQ(right[13].x1, static_cast<float>(X + 0.021 * 10455.0));
    EXPECT_EQ(right[6].y1, static_cast<float>(Y - 0.055 * 3735.0));
    EXPECT_EQ(right[6].x2, static_cast<float>(0.01 * 10455.0));
}

TEST(CartGlyphs, DrawTheTabledSequence)
{
    // X is no float, so converting it before adding would move some coordinates.
    const struct
    {
        const char* name;
        double X, Y;
        float width, height;
    } cases[] = {
        {"upper track at layout size", 3141.592653589793, 0.3 * 3735.0, 10455.0f, 3735.0f},
        {"lower track at layout size", 7318.512345, 0.9 * 3735.0, 10455.0f, 3735.0f},
        {"left edge, partly outside", 0.0, 0.3 * 3735.0, 10455.0f, 3735.0f},
        {"smaller picture scales with it", 1234.56789, 0.9 * 2000.0, 6000.0f, 2000.0f},
    };
    for (const auto& c : cases) {
        const Log right = glyphLog(sim::Carro_Derecho, c.X, c.Y, red, c.width, c.height);
        const Log left =
            glyphLog(sim::Carro_Izquierdo, c.X, c.Y, platform::Cyan, c.width, c.height);
        const Log expectedRight = tabled(rightRows, c.X, c.Y, c.width, c.height, 255);
        const Log expectedLeft = tabled(leftRows, c.X, c.Y, c.width, c.height, 16776960);
        ASSERT_EQ(right.size(), 14u) << c.name;
        ASSERT_EQ(left.size(), 14u) << c.name;
        for (std::size_t row = 0; row < 14; ++row) {
            EXPECT_EQ(right[row], expectedRight[row]) << c.name << ", right-facing row " << row + 1;
            EXPECT_EQ(left[row], expectedLeft[row]) << c.name << ", left-facing row " << row + 1;
        }
    }
}

TEST(CartGlyphs, FacingFollowsTheSignOfTheVelocity)
{
    const struct
    {
        const char* name;
        double velocity;
        sim::Glyph expected;
    } cases[] = {
        {"at rest faces right", 0.0, sim::Carro_Derecho},
        {"slowest to the right", 0.1, sim::Carro_Derecho},
        {"slowest to the left", -0.1, sim::Carro_Izquierdo},
        {"fastest to the left", -10.0, sim::Carro_Izquierdo},
    };
    for (const auto& c : cases)
        EXPECT_EQ(sim::glyphFacing(c.velocity), c.expected) << c.name;
}

} // namespace
