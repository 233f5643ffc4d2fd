/*
 * Checks what Simulation::start draws and records before a run's first tick, and what it leaves
 * alone. An accepted start wipes three strips, redraws both recorded carts in Cyan to erase them,
 * and draws the scale; a start with an empty extent stops after the wipes and returns false. The
 * tests read the log by position: primitives 0 to 2 are the wipes, 3 to 16 cart 1's erasure, 17 to
 * 30 cart 2's, then the scale. Ticks run beforehand leave the record of place and velocity that
 * the next start erases by.
 */
#include "sim/simulation.h"

#include "simtesting.h"

#include <gtest/gtest.h>

#include <array>
#include <string>

namespace {

using namespace simtesting;
using testing_support::lineCall;
using testing_support::printCall;

using platform::Cyan;
using platform::LineFlag;

// Keeps the drawing order, so for the log of one start it gives the scale's labels from left to
// right.
std::vector<std::string> printed(const Log& log)
{
    std::vector<std::string> texts;
    for (const Primitive& p : log)
        if (p.kind == Primitive::Kind::Print)
            texts.push_back(p.text);
    return texts;
}

TEST(RunSetup, FirstStartDrawsWipesErasuresAndTheScale)
{
    // clang-format off
    const struct
    {
        const char* name;
        float width, height;
        // As fractions of the picture, the strips run from 0.05W to 0.95W: the upper from 0.03H to
        // 0.15H, the lower from 0.9H to 0.98H, the scale's from 0.5H to 0.65H.
        float left, right;              // strips
        float upperTop, upperBottom;    // upper trail strip
        float lowerTop, lowerBottom;    // lower trail strip
        float axisY, scaleBottom;       // scale strip; its top edge is the axis
        float tickTop, labelY;
        // Ticks stand 0.16W apart from 0.1W on: 1045.5, then 1045.5 + 1672.8 = 2718.3. Each label
        // starts 0.02W left of its tick: 1045.5 - 209.1 = 836.4.
        std::array<float, 6> tickX, labelX;
    } cases[] = {
        {"layout size", 10455.0f, 3735.0f, 522.75f, 9932.25f, 112.05f, 560.25f, 3361.5f,
         3660.3f, 1867.5f, 2427.75f, 1494.0f, 2054.25f,
         {1045.5f, 2718.3f, 4391.1f, 6063.9f, 7736.7f, 9409.5f},
         {836.4f, 2509.2f, 4182.0f, 5854.8f, 7527.6f, 9200.4f}},
        {"the scene follows the picture's size", 9000.0f, 3000.0f, 450.0f, 8550.0f, 90.0f,
         450.0f, 2700.0f, 2940.0f, 1500.0f, 1950.0f, 1200.0f, 1650.0f,
         {900.0f, 2340.0f, 3780.0f, 5220.0f, 6660.0f, 8100.0f},
         {720.0f, 2160.0f, 3600.0f, 5040.0f, 6480.0f, 7920.0f}},
    };
    // clang-format on
    const char* labels[6] = {"-100.0", "-60.0", "-20.0", "20.0", "60.0", "100.0"};

    for (const auto& c : cases) {
        Rig rig({".", ","}, c.width, c.height);
        // Both carts rest, so the extent is -100 to 100 and the labels rise in steps of 200 / 5 =
        // 40.
        EXPECT_TRUE(rig.simulation.start({.P1 = -100, .P2 = 100, .F = 20})) << c.name;

        // Nothing recorded yet: both carts are erased facing right at picture x 0.
        Log expected = concat({
            {lineCall(LineFlag::FilledBox, c.left, c.upperTop, c.right, c.upperBottom, Cyan),
             lineCall(LineFlag::FilledBox, c.left, c.lowerTop, c.right, c.lowerBottom, Cyan),
             lineCall(LineFlag::FilledBox, c.left, c.axisY, c.right, c.scaleBottom, Cyan)},
            glyphLog(sim::Carro_Derecho, 0.0, 0.3 * c.height, platform::Cyan, c.width, c.height),
            glyphLog(sim::Carro_Derecho, 0.0, 0.9 * c.height, platform::Cyan, c.width, c.height),
            {lineCall(LineFlag::ForegroundLine, c.tickX[0], c.axisY, c.tickX[5], c.axisY, 0)},
        });
        for (int i = 0; i < 6; ++i) {
            expected.push_back(
                lineCall(LineFlag::ForegroundLine, c.tickX[i], c.tickTop, c.tickX[i], c.axisY, 0));
            // A recorded print carries no coordinates here, so the zero-length line before it is
            // what shows where the label goes.
            expected.push_back(
                lineCall(LineFlag::ForegroundLine, c.labelX[i], c.labelY, c.labelX[i], c.labelY, 0));
            expected.push_back(printCall(labels[i]));
        }
        // 3 wipes, 2 * 14 for the carts, 1 axis and 6 * 3 for the scale make 50. Asserted, because
        // the loop indexes both logs.
        ASSERT_EQ(rig.picture.log.size(), expected.size()) << c.name;
        for (std::size_t i = 0; i < expected.size(); ++i)
            EXPECT_EQ(rig.picture.log[i], expected[i]) << c.name << ", primitive " << i;
    }
}

TEST(RunSetup, LabelsRunFromMinimoToMaximo)
{
    const platform::NumberMarks point{".", ","};
    const platform::NumberMarks comma{",", "."};
    // clang-format off
    const struct
    {
        const char* name;
        sim::Parameters parameters;
        // Refers to point or comma above, which outlive the table. The first mark is the decimal
        // one, as the comma case's labels show.
        const platform::NumberMarks& marks;
        double Minimo, Maximo;
        // Label i is Minimo + i * (Maximo - Minimo) / 5 with one decimal: from -37 to 84 the step
        // is 24.2, so the second label is -12.8.
        std::vector<std::string> labels;
    } cases[] = {
        {"two carts at rest at -100 and 100", {.P1 = -100, .P2 = 100, .F = 50}, point, -100,
         100, {"-100.0", "-60.0", "-20.0", "20.0", "60.0", "100.0"}},
        {"two carts at rest at -37 and 84", {.P1 = -37, .P2 = 84, .F = 50}, point, -37, 84,
         {"-37.0", "-12.8", "11.4", "35.6", "59.8", "84.0"}},
        {"comma locale", {.P1 = -37, .P2 = 84, .F = 50}, comma, -37, 84,
         {"-37,0", "-12,8", "11,4", "35,6", "59,8", "84,0"}},
        {"half a unit in a second", {.V1 = 5, .F = 10}, point, 0, 0.5,
         {"0.0", "0.1", "0.2", "0.3", "0.4", "0.5"}},
        {"extreme sliders, mirrored", {.P1 = 100, .P2 = -100, .V1 = 100, .V2 = -100, .F = 100},
         point, -200, 200, {"-200.0", "-120.0", "-40.0", "40.0", "120.0", "200.0"}},
        {"a start after the final time still spans the extent", {.V1 = 10, .S1 = 50, .F = 20},
         point, -3, 0, {"-3.0", "-2.4", "-1.8", "-1.2", "-0.6", "0.0"}},
        {"the other cart sets the right end", {.P1 = -5, .P2 = 10, .V2 = 20, .S2 = 30, .F = 80},
         point, -5, 20,
         {"-5.0", "0.0", "5.0", "10.0", "15.0", "20.0"}},
    };
    // clang-format on
    for (const auto& c : cases) {
        Rig rig(c.marks);
        EXPECT_TRUE(rig.simulation.start(c.parameters)) << c.name;
        EXPECT_EQ(rig.simulation.state().Minimo, c.Minimo) << c.name;
        EXPECT_EQ(rig.simulation.state().Maximo, c.Maximo) << c.name;
        EXPECT_EQ(printed(rig.picture.log), c.labels) << c.name << ", sliders " << c.parameters;
    }
}

TEST(RunSetup, EmptyExtentOnlyWipesAndResetsTheClock)
{
    const struct
    {
        const char* name;
        sim::Parameters parameters;
        // Where both carts start and finish. A cart with a velocity still ends where it began when
        // S equals F, as V * (F - S) is then 0.
        double position;
    } cases[] = {
        {"both carts at rest at the same place", {.P1 = 7, .P2 = 7, .F = 30}, 7},
        {"both start at the final time",
         {.P1 = 5, .P2 = 5, .V1 = 30, .V2 = -40, .S1 = 20, .S2 = 20, .F = 20},
         5},
        {"final time 0 with both starting at 0", {.P1 = -3, .P2 = -3, .V1 = 50, .V2 = -50, .F = 0}, -3},
    };
    for (const auto& c : cases) {
        Rig rig;
        // An earlier run gives the clock and the carts' record something that the rejected start
        // could wrongly overwrite. Its V sliders differ from those of every case above.
        const sim::Parameters earlier = {.P1 = -20, .P2 = 30, .V1 = 10, .V2 = -10, .F = 20};
        ASSERT_TRUE(rig.simulation.start(earlier));
        for (int n = 0; n < 10; ++n)
            rig.simulation.tick(earlier);
        // A copy, so that the start below cannot change it.
        const sim::RunState before = rig.simulation.state();
        rig.picture.log.clear();

        EXPECT_FALSE(rig.simulation.start(c.parameters)) << c.name;
        const Log wipes = {lineCall(LineFlag::FilledBox, 522.75f, 112.05f, 9932.25f, 560.25f, Cyan),
                           lineCall(LineFlag::FilledBox, 522.75f, 3361.5f, 9932.25f, 3660.3f, Cyan),
                           lineCall(LineFlag::FilledBox, 522.75f, 1867.5f, 9932.25f, 2427.75f, Cyan)};
        EXPECT_EQ(rig.picture.log, wipes) << c.name;

        const sim::RunState& s = rig.simulation.state();
        EXPECT_EQ(s.Tiempo, 0.0) << c.name;
        EXPECT_EQ(s.TiempoAnterior, 0.0) << c.name;
        EXPECT_EQ(s.Minimo, c.position) << c.name;
        EXPECT_EQ(s.Maximo, c.position) << c.name;
        // The previous run's carts stay on the picture, so their record stays too.
        EXPECT_EQ(s.PantallaX1, before.PantallaX1) << c.name;
        EXPECT_EQ(s.PantallaX2, before.PantallaX2) << c.name;
        EXPECT_EQ(s.Velocidad1, before.Velocidad1) << c.name;
        EXPECT_EQ(s.Velocidad2, before.Velocidad2) << c.name;
    }
}

TEST(RunSetup, AcceptedStartResetsTheClock)
{
    Rig rig;
    const sim::Parameters p = {.P1 = -20, .P2 = 30, .V1 = 10, .V2 = -10, .F = 20};
    rig.simulation.start(p);
    for (int n = 0; n < 10; ++n)
        rig.simulation.tick(p);
    // The sliders are the same as before, so the reset cannot depend on a change in them.
    ASSERT_TRUE(rig.simulation.start(p));
    EXPECT_EQ(rig.simulation.state().Tiempo, 0.0);
    EXPECT_EQ(rig.simulation.state().TiempoAnterior, 0.0);
}

TEST(RunSetup, ErasesThePreviousCartsWhereTheLastTickLeftThem)
{
    // In the first and last cases these sliders face both carts the other way from the record:
    // cart 1 had moved left and cart 2 stood still, while here cart 1 moves right and cart 2 left.
    // Erasing by the new sliders would fail there.
    const sim::Parameters next = {.P1 = -10, .P2 = 90, .V1 = 20, .V2 = -20, .F = 30};
    // clang-format off
    const struct
    {
        const char* name;
        sim::Parameters previous;
        int ticks; // 0: to the run's end
        sim::Glyph facing1, facing2;
        bool drawn1, drawn2;
    } cases[] = {
        {"stopped mid-run, cart 1 moving left, cart 2 at rest",
         {.P1 = 40, .P2 = -60, .V1 = -30, .F = 50}, 37, sim::Carro_Izquierdo, sim::Carro_Derecho, true,
         true},
        {"run to its end, cart 2 moving left", {.P2 = 20, .V1 = 15, .V2 = -15, .F = 13}, 0,
         sim::Carro_Derecho, sim::Carro_Izquierdo, true, true},
        {"cart 1 never started: erased where its law put it", {.P2 = 10, .V1 = -5, .S1 = 90, .F = 20},
         0, sim::Carro_Izquierdo, sim::Carro_Derecho, false, true},
    };
    // clang-format on
    for (const auto& c : cases) {
        Rig rig;
        ASSERT_TRUE(rig.simulation.start(c.previous)) << c.name;
        Log last;
        // With ticks 0 the loop goes on until a tick draws nothing, which marks the run's end;
        // otherwise an empty tick means that the run ended too early. last keeps the latest tick
        // that drew, since the ending tick leaves an empty log.
        for (int n = 1; c.ticks == 0 || n <= c.ticks; ++n) {
            ASSERT_LE(n, 401) << c.name << ": no tick ended the run, sliders " << c.previous;
            Log drawn = rig.tick(c.previous);
            if (drawn.empty()) {
                ASSERT_EQ(c.ticks, 0) << c.name << ": the run ended on tick " << n;
                break;
            }
            last = std::move(drawn);
        }
        // Copied before the next start, so the erasures are compared with the record as the last
        // tick left it.
        const sim::RunState recorded = rig.simulation.state();
        rig.picture.log.clear();

        // The sliders have moved since; the erasure goes by the record alone.
        ASSERT_TRUE(rig.simulation.start(next)) << c.name;
        const Log erase1 = slice(rig.picture.log, 3, 14);
        const Log erase2 = slice(rig.picture.log, 17, 14);
        EXPECT_EQ(erase1, glyphLog(c.facing1, recorded.PantallaX1, 0.3 * layoutHeight, platform::Cyan))
            << c.name;
        EXPECT_EQ(erase2, glyphLog(c.facing2, recorded.PantallaX2, 0.9 * layoutHeight, platform::Cyan))
            << c.name;
        if (c.drawn1) {
            // Cyan removes a cart only where it covers the same coordinates, so the erasure must
            // equal the last drawn cart in all but colour.
            EXPECT_EQ(erase1, recoloured(glyphIn(last, platform::Red), Cyan)) << c.name;
        } else {
            // This cart would start at 9 s, after the final time of 2 s, so it was never drawn.
            // The record still holds its place, and the erasure goes there.
            EXPECT_TRUE(glyphIn(last, platform::Red).empty()) << c.name;
        }
        if (c.drawn2) {
            EXPECT_EQ(erase2, recoloured(glyphIn(last, platform::Blue), Cyan)) << c.name;
        }
    }
}

TEST(RunSetup, RunWithoutDrawingTicksKeepsTheRecordOfTheRunBefore)
{
    Rig rig;
    const sim::Parameters first = {.P1 = 40, .P2 = -60, .V1 = -30, .V2 = 10, .F = 50};
    rig.simulation.start(first);
    Log last;
    for (int n = 0; n < 21; ++n)
        last = rig.tick(first);

    // With F 0 neither cart moves, but -50 and 50 still make an extent, so the start is accepted
    // and the first tick already ends the run.
    const sim::Parameters instant = {.P1 = -50, .P2 = 50, .F = 0};
    ASSERT_TRUE(rig.simulation.start(instant));
    EXPECT_FALSE(rig.simulation.tick(instant));

    // The start above has already erased the carts once. Erasing them again at the same place
    // shows that neither that start nor the tick that ended its run changed the record.
    rig.picture.log.clear();
    ASSERT_TRUE(rig.simulation.start(instant));
    EXPECT_EQ(slice(rig.picture.log, 3, 14), recoloured(glyphIn(last, platform::Red), Cyan));
    EXPECT_EQ(slice(rig.picture.log, 17, 14), recoloured(glyphIn(last, platform::Blue), Cyan));
}

} // namespace
