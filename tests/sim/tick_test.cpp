/*
 * Pins down, tick by tick, when a run ends, when a cart is first drawn, when trail dots fall, and
 * which primitives a tick hands to the picture. Apart from the one test that calls the dot
 * rounding directly, a fresh Rig is started with slider values, ticked with those same values, and
 * then judged by its run state and its log of recorded calls. Time grows by repeated addition of
 * 0.025, so four ticks make a tenth only within rounding. That is why some expected ticks lie one
 * past the multiple of four, and why times are compared exactly.
 */
#include "sim/animation.h"
#include "sim/simulation.h"

#include "simtesting.h"

#include <gtest/gtest.h>

#include <set>

namespace {

using namespace simtesting;
using testing_support::circleCall;

using platform::Blue;
using platform::CircleFlag;
using platform::Cyan;
using platform::Red;

// A trail dot as drawn: a circle of radius 30 twips about the cart's place.
Primitive trailDot(double x, double y, platform::Colour colour)
{
    // The log holds floats and is compared with ==, so the expected place has to be narrowed to
    // float as well.
    return circleCall(CircleFlag::ColouredCircle, static_cast<float>(x), static_cast<float>(y), 30.0f,
                      colour);
}

// Both carts under way from the start, in opposite directions.
sim::Parameters moving(std::int16_t F)
{
    // Positions are whole units, but speeds and times are in tenths: V1 = 10 is a speed of 1.0 and
    // F = 20 a final time of 2.0.
    return {.P1 = -50, .P2 = 50, .V1 = 10, .V2 = -10, .F = F};
}

TEST(RunClock, WorkedTickCounts)
{
    // A run goes on while the time reached is still below the final time. For F = 20 the sum after
    // 80 ticks is 1.999999999999997, so an 81st tick draws; for F = 10 it is 1.0000000000000004
    // after 40, so the next tick ends the run.
    const struct
    {
        const char* name;
        std::int16_t F;
        int ticks;
        double lastTiempo;
    } cases[] = {
        {"final time 2.0 gives 81 drawing ticks", 20, 81, 2.024999999999997},
        {"final time 1.0 gives 40 drawing ticks", 10, 40, 1.0000000000000004},
        {"final time 0.2 gives 9 drawing ticks", 2, 9, 0.22499999999999998},
        {"final time 0.1 gives 4 drawing ticks", 1, 4, 0.1},
        {"final time 10.0 gives 400 drawing ticks", 100, 400, 10.000000000000075},
        {"final time 0 ends on the first tick", 0, 0, 0.0},
    };
    for (const auto& c : cases) {
        Rig rig;
        ASSERT_TRUE(rig.simulation.start(moving(c.F))) << c.name;
        EXPECT_EQ(rig.runToEnd(moving(c.F)), c.ticks) << c.name;
        // Exact on purpose: computing the time as tick number times 0.025 would change the last
        // digits, and with them some of the tick counts.
        EXPECT_EQ(rig.simulation.state().Tiempo, c.lastTiempo) << c.name;
    }
}

TEST(RunClock, TickCountOverTheWholeFinalTimeRange)
{
    // The accumulated sum after 4F steps lies just below F / 10 for these.
    for (int F = 0; F <= 100; ++F) {
        // For F = 2 the eighth sum is 0.19999999999999998, still below 0.2, so a ninth tick draws:
        // 4 * 2 + 1.
        const bool oneMore = F == 2 || (F >= 12 && F <= 47);
        Rig rig;
        rig.simulation.start(moving(static_cast<std::int16_t>(F)));
        EXPECT_EQ(rig.runToEnd(moving(static_cast<std::int16_t>(F))), 4 * F + (oneMore ? 1 : 0))
            << "F = " << F;
    }
}

TEST(RunClock, TimeAccumulatesInSteps)
{
    Rig rig;
    rig.simulation.start(moving(20));
    for (int n = 0; n < 80; ++n)
        rig.simulation.tick(moving(20));
    EXPECT_EQ(rig.simulation.state().Tiempo, 1.999999999999997);
}

TEST(RunClock, EndingTickChangesNothing)
{
    const struct
    {
        std::int16_t F;
        int drawingTicks;
    } cases[] = {{0, 0}, {20, 81}};
    for (const auto& c : cases) {
        const sim::Parameters p = moving(c.F);
        Rig rig;
        rig.simulation.start(p);
        for (int n = 1; n <= c.drawingTicks; ++n)
            ASSERT_TRUE(rig.simulation.tick(p)) << "tick " << n << " ended the run, sliders " << p;
        // This must be a copy. A reference to the live state would be compared with itself below
        // and could not show a change.
        const sim::RunState before = rig.simulation.state();
        // Emptied so that whatever is in the log afterwards was drawn by the ending tick alone.
        // The front() in the message below is evaluated only when the check fails, and so only
        // when the log has an entry.
        rig.picture.log.clear();

        EXPECT_FALSE(rig.simulation.tick(p)) << "no end after " << c.drawingTicks << " ticks, sliders " << p;
        EXPECT_TRUE(rig.simulation.state() == before) << "sliders " << p;
        EXPECT_TRUE(rig.picture.log.empty()) << "sliders " << p << ", drew " << rig.picture.log.front();
        EXPECT_FALSE(rig.simulation.tick(p)) << "sliders " << p << ": stays ended";
    }
}

TEST(RunClock, TimeText)
{
    // The last case shows the accumulated sum through the text: tick 81 stands at
    // 2.024999999999997, just under the half, and so gives 2.02 and not 2.03.
    const struct
    {
        const char* name;
        platform::NumberMarks marks;
        int ticks;
        const char* expected;
    } cases[] = {
        {"after the second tick", {".", ","}, 2, "0.05"},
        {"after the fourth tick", {".", ","}, 4, "0.10"},
        {"comma locale", {",", "."}, 4, "0,10"},
        {"last tick of final time 2.0", {".", ","}, 81, "2.02"},
    };
    for (const auto& c : cases) {
        Rig rig(c.marks);
        rig.simulation.start(moving(20));
        for (int n = 0; n < c.ticks; ++n)
            rig.simulation.tick(moving(20));
        EXPECT_EQ(rig.simulation.timeText(), c.expected) << c.name;
    }
}

// Ticks are numbered from 1, so 0 means that the event has not been seen.
struct FirstTicks
{
    int drawn = 0;
    int dot = 0;
};

// Tick numbers on which cart 1 is first drawn and first drops a dot.
FirstTicks firstTicksOfCart1(std::int16_t S)
{
    // The longest run, 400 drawing ticks, so that even a start time of 10.0 is still reached.
    sim::Parameters p = moving(100);
    p.S1 = S;
    Rig rig;
    rig.simulation.start(p);
    FirstTicks first;
    for (int n = 1; n <= 401 && (first.drawn == 0 || first.dot == 0); ++n) {
        const Log drawn = rig.tick(p);
        // Erasures are cyan, so a red glyph can only be cart 1 being drawn.
        if (first.drawn == 0 && !glyphIn(drawn, Red).empty())
            first.drawn = n;
        if (first.dot == 0 && dropsDot(drawn, Red))
            first.dot = n;
    }
    return first;
}

TEST(CartStart, FirstDrawingAndDotTicks)
{
    // Dots keep to every fourth tick of the run, whatever the start time. A cart with S = 2 misses
    // tick 8, appears on tick 9 and so drops its first dot on tick 12.
    const struct
    {
        const char* name;
        std::int16_t S;
        int drawn, dot;
    } cases[] = {
        {"start time 0 draws from the first tick", 0, 1, 4},
        {"start time 0.1 draws and dots on tick 4", 1, 4, 4},
        {"start time 0.2 is missed by tick 8, so no dot marks 0.2", 2, 9, 12},
        {"start time 0.5 draws and dots on tick 20", 5, 20, 20},
        {"start time 1.2 waits a tick past 4S", 12, 49, 52},
        {"start time 4.7 waits a tick past 4S", 47, 189, 192},
        {"start time 4.8 is met on tick 4S", 48, 192, 192},
        {"start time 10.0 is met on the last tick", 100, 400, 400},
    };
    for (const auto& c : cases) {
        const FirstTicks first = firstTicksOfCart1(c.S);
        EXPECT_EQ(first.drawn, c.drawn) << c.name;
        EXPECT_EQ(first.dot, c.dot) << c.name;
    }
}

TEST(CartStart, FirstDrawingTickOverTheWholeStartTimeRange)
{
    // S = 0 is left out because the formula would give tick 0, while such a cart is first drawn on
    // tick 1.
    for (int S = 1; S <= 100; ++S) {
        // The same values as for the final time, since the same sums are measured against the same
        // tenths.
        const bool oneLater = S == 2 || (S >= 12 && S <= 47);
        EXPECT_EQ(firstTicksOfCart1(static_cast<std::int16_t>(S)).drawn, 4 * S + (oneLater ? 1 : 0))
            << "S = " << S;
    }
}

TEST(TrailDots, DotTimeRoundsHalfToEven)
{
    // The names give the time in hundredths, and a dot falls where these round to 10 or 20. The
    // last case tells half-to-even from half-up, which would give 11; the eighth tick rules out
    // truncation, which would give 19.
    const struct
    {
        const char* name;
        double Tiempo;
        bool expected;
    } cases[] = {
        {"first tick: 2.5 halves to the even 2", 0.025, false},
        {"second tick: 5", 0.05, false},
        {"third tick: just above 7.5", 0.07500000000000001, false},
        {"fourth tick: 10", 0.1, true},
        {"eighth tick: just below 0.2 still gives 20", 0.19999999999999998, true},
        {"tenth tick: just below 25", 0.24999999999999997, false},
        {"9.5 halves to the even 10", 0.095, true},
        {"10.5 halves to the even 10", 0.105, true},
    };
    for (const auto& c : cases)
        EXPECT_EQ(sim::isTrailDotTime(c.Tiempo), c.expected) << c.name << " (" << c.Tiempo << ")";
}

TEST(TrailDots, EveryFourthTickMarksBothCarts)
{
    const sim::Parameters p = moving(20);
    Rig rig;
    rig.simulation.start(p);
    std::set<int> redDots, blueDots;
    // Over the whole run, so that a dot on any tick, or a tick too many, shows.
    for (int n = 1;; ++n) {
        // The only bound on the loop should the run fail to end: 81 ticks draw for F = 20 and the
        // 82nd ends it.
        ASSERT_LE(n, 82) << "no tick ended the run, sliders " << p;
        rig.picture.log.clear();
        if (!rig.simulation.tick(p)) {
            EXPECT_EQ(n, 82) << "the run ended early";
            break;
        }
        const Log& drawn = rig.picture.log;
        if (dropsDot(drawn, Red))
            redDots.insert(n);
        if (dropsDot(drawn, Blue))
            blueDots.insert(n);
        if (!dropsDot(drawn, Red))
            continue;
        // The dots mark where the carts stand on this tick, cart 1 first.
        const sim::RunState& s = rig.simulation.state();
        // The size is unsigned, so size() - 2 would wrap round on a shorter log.
        ASSERT_GE(drawn.size(), 2u);
        EXPECT_EQ(drawn[drawn.size() - 2], trailDot(s.PantallaX1, 0.05 * layoutHeight, Red)) << "tick " << n;
        EXPECT_EQ(drawn.back(), trailDot(s.PantallaX2, 0.93 * layoutHeight, Blue)) << "tick " << n;
    }
    std::set<int> expected;
    // Tick 81 has no dot: its time is just under 202.5 hundredths, which rounds to 202.
    for (int n = 4; n <= 80; n += 4)
        expected.insert(n);
    EXPECT_EQ(redDots, expected);
    EXPECT_EQ(blueDots, expected);
    EXPECT_EQ(redDots.size(), 20u);
}

TEST(CartStep, TickDrawsErasuresThenCartsThenDots)
{
    const sim::Parameters p = moving(20);
    Rig rig;
    rig.simulation.start(p);
    // Three ticks go by first so that the one examined is the fourth, the earliest that also drops
    // dots.
    for (int n = 0; n < 3; ++n)
        rig.simulation.tick(p);
    const sim::RunState before = rig.simulation.state();
    const Log drawn = rig.tick(p);
    const sim::RunState& s = rig.simulation.state();

    const double upper = 0.3 * layoutHeight;
    const double lower = 0.9 * layoutHeight;
    // Both the old and the new place are worked out with the state after the tick; only the time
    // differs.
    auto at = [&](const sim::CartMotion& cart, double t) {
        return sim::cartPictureX(cart, t, s, layoutWidth);
    };
    // Cart 1 is erased and redrawn before cart 2 is touched, and both dots come last.
    const Log expected = concat({
        glyphLog(sim::Carro_Derecho, at(p.cart1(), before.Tiempo), upper, platform::Cyan),
        glyphLog(sim::Carro_Derecho, at(p.cart1(), s.Tiempo), upper, platform::Red),
        glyphLog(sim::Carro_Izquierdo, at(p.cart2(), before.Tiempo), lower, platform::Cyan),
        glyphLog(sim::Carro_Izquierdo, at(p.cart2(), s.Tiempo), lower, platform::Blue),
        {trailDot(at(p.cart1(), s.Tiempo), 0.05 * layoutHeight, Red),
         trailDot(at(p.cart2(), s.Tiempo), 0.93 * layoutHeight, Blue)},
    });
    // Stops the test on a length mismatch, so that the loop below cannot index past the shorter
    // log.
    ASSERT_EQ(drawn.size(), expected.size());
    for (std::size_t i = 0; i < drawn.size(); ++i)
        EXPECT_EQ(drawn[i], expected[i]) << "primitive " << i;
}

TEST(CartStep, FirstTickErasesAtTheInitialPosition)
{
    const sim::Parameters p = moving(20);
    Rig rig;
    rig.simulation.start(p);
    // A glyph is 14 primitives, so cart 1's erasure starts at 0, its drawing at 14, cart 2's
    // erasure at 28 and its drawing at 42.
    const Log drawn = rig.tick(p);
    // Extent [-50, 50]: P1 = -50 maps to 0.1W and P2 = 50 to 0.9W, within rounding.
    EXPECT_TRUE(nearlyEqual(slice(drawn, 0, 14),
                            glyphLog(sim::Carro_Derecho, 1045.5, 0.3 * layoutHeight, platform::Cyan), 1e-3f));
    EXPECT_TRUE(nearlyEqual(slice(drawn, 28, 14),
                            glyphLog(sim::Carro_Izquierdo, 9409.5, 0.9 * layoutHeight, platform::Cyan),
                            1e-3f));
}

TEST(CartStep, EachErasureCoversThePreviousDrawingAndTheRecordMatchesIt)
{
    // Cart 1 moves left; cart 2 stands still and faces right.
    const sim::Parameters p{.P1 = 30, .P2 = -20, .V1 = -37, .S1 = 3, .F = 40};
    Rig rig;
    ASSERT_TRUE(rig.simulation.start(p));

    const double upper = 0.3 * layoutHeight;
    const double lower = 0.9 * layoutHeight;
    Log previous1, previous2;
    // F = 40 is one of the final times that need an extra tick: 4 * 40 + 1 = 161.
    for (int n = 1; n <= 161; ++n) {
        const Log drawn = rig.tick(p);
        const sim::RunState& s = rig.simulation.state();
        ASSERT_EQ(s.Velocidad1, -3.7);
        ASSERT_EQ(s.Velocidad2, 0.0);
        const bool started1 = n >= 12; // 0.3 is reached on tick 12
        // Until cart 1 starts it adds nothing to the log, and cart 2's primitives move to the
        // front.
        const std::size_t offset2 = started1 ? 28 : 0;
        // Erasure and drawing make 28 per cart, plus a dot for each started cart on every fourth
        // tick: 29 on tick 8, 58 on tick 12.
        ASSERT_EQ(drawn.size(), offset2 + 28 + (n % 4 == 0 ? (started1 ? 2 : 1) : 0)) << "tick " << n;

        const Log draw2 = slice(drawn, offset2 + 14, 14);
        EXPECT_EQ(draw2, glyphLog(sim::Carro_Derecho, s.PantallaX2, lower, platform::Blue))
            << "tick " << n << ": cart 2 is drawn where it is recorded";
        // The first tick has no earlier drawing to compare with. From then on the erasure must
        // repeat the last drawing exactly, in cyan, as a coordinate that is slightly off could
        // leave traces of the old cart.
        if (!previous2.empty()) {
            EXPECT_EQ(slice(drawn, offset2, 14), recoloured(previous2, Cyan)) << "tick " << n;
        }
        previous2 = draw2;

        if (!started1)
            continue;
        const Log draw1 = slice(drawn, 14, 14);
        EXPECT_EQ(draw1, glyphLog(sim::Carro_Izquierdo, s.PantallaX1, upper, platform::Red))
            << "tick " << n << ": cart 1 is drawn where it is recorded";
        if (!previous1.empty()) {
            EXPECT_EQ(slice(drawn, 0, 14), recoloured(previous1, Cyan)) << "tick " << n;
        }
        previous1 = draw1;
    }
    EXPECT_FALSE(rig.simulation.tick(p));
}

TEST(CartStep, CartThatNeverStartsIsStillRecorded)
{
    sim::Parameters p = moving(10);
    // A start time of 10.0 lies beyond the final time of 1.0, so cart 1 is never drawn. Its
    // recorded place is still worked out: at time 1.0 it is -50 + 2.5 * 9 = -27.5.
    p.S1 = 100;
    p.V1 = -25;
    Rig rig;
    rig.simulation.start(p);
    for (int n = 1; n <= 40; ++n) {
        const Log drawn = rig.tick(p);
        const sim::RunState& s = rig.simulation.state();
        ASSERT_FALSE(glyphIn(drawn, Blue).empty()) << "tick " << n << ": the run goes on with cart 2";
        EXPECT_TRUE(glyphIn(drawn, Red).empty()) << "tick " << n;
        EXPECT_FALSE(dropsDot(drawn, Red)) << "tick " << n;
        EXPECT_EQ(s.TiempoAnterior, s.Tiempo) << "tick " << n;
        // x_1 at this tick's time, extrapolated backwards from its start.
        EXPECT_NEAR(s.PantallaX1, sim::PosicionPantalla(-50 + 2.5 * (10 - s.Tiempo), s, layoutWidth), 1e-6)
            << "tick " << n;
        EXPECT_EQ(s.Velocidad1, -2.5) << "tick " << n;
    }
}

} // namespace
