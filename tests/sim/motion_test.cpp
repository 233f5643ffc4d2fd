/*
 * Pins the arithmetic that takes a cart from its slider values to a place on the picture: its
 * position at a time, its final position, the extent of both carts, and the map from that extent
 * to picture x. V counts tenths of a unit per second, and S and F tenths of a second. Many results
 * are compared with ==, so the order of the floating-point operations is part of what is tested.
 */
#include "sim/motion.h"

#include <gtest/gtest.h>

namespace {

using sim::CartMotion;

// The values follow P + V * (t - S / 10) / 10. With P 10, V -20 and S 5, one second has passed at
// t 1.5, and 10 - 20 * 1 / 10 = 8.
TEST(Motion, PositionFollowsTheCartsLaw)
{
    const struct
    {
        const char* name;
        CartMotion cart;
        double t;
        double expected;
    } cases[] = {
        {"at its start time the cart is at P", {.P = 10, .V = -20, .S = 5}, 0.5, 10.0},
        {"a second later it has moved V / 10", {.P = 10, .V = -20, .S = 5}, 1.5, 8.0},
        {"before its start time the law runs backwards", {.P = 10, .V = -20, .S = 5}, 0.0, 11.0},
        {"at rest it stays at P", {.P = -37, .V = 0, .S = 30}, 7.25, -37.0},
        // Dividing V by 10 first would give -0.0525.
        {"the product with V comes before the division by 10",
         {.P = 0, .V = 3, .S = 3},
         0.125,
         -0.05249999999999999},
    };
    for (const auto& c : cases)
        EXPECT_EQ(sim::position(c.cart, c.t), c.expected) << c.name;
}

// Start and final time are both in tenths, so V * (F - S) is a whole number and one division by
// 100 follows: 13 * (0 - 9) = -117 gives -1.17.
TEST(Motion, FinalPositionIsThePositionAtTheFinalTime)
{
    const struct
    {
        const char* name;
        CartMotion cart;
        std::int16_t F;
        double expected;
    } cases[] = {
        {"extreme sliders reach 200", {.P = 100, .V = 100, .S = 0}, 100, 200.0},
        {"mirrored extreme reaches -200", {.P = -100, .V = -100, .S = 0}, 100, -200.0},
        {"a start after the final time lies behind P", {.P = 0, .V = 10, .S = 50}, 20, -3.0},
        {"a start at the final time stays at P", {.P = 5, .V = 30, .S = 20}, 20, 5.0},
        // Working in tenths as doubles would give -1.1700000000000002.
        {"the integer product is divided once", {.P = 0, .V = 13, .S = 9}, 0, -1.17},
    };
    for (const auto& c : cases)
        EXPECT_EQ(sim::finalPosition(c.cart, c.F), c.expected) << c.name;
}

TEST(Motion, ExtentSpansTheFourPositions)
{
    const struct
    {
        const char* name;
        double PosicionInicial1, PosicionFinal1, PosicionInicial2, PosicionFinal2;
        // Mayor and Menor are the larger and smaller end of one cart's travel, whichever way it
        // moves; Maximo and Minimo span both carts.
        double Mayor1, Menor1, Mayor2, Menor2, Maximo, Minimo;
    } cases[] = {
        {"each cart moving right", -10, 5, 0, 20, 5, -10, 20, 0, 20, -10},
        {"each cart moving left", 5, -10, 20, 0, 5, -10, 20, 0, 20, -10},
        {"cart 1 spans both ends", 100, -100, 3, 4, 100, -100, 4, 3, 100, -100},
        {"cart 2 spans both ends", 3, 4, -200, 200, 4, 3, 200, -200, 200, -200},
        {"fractional ends", 0, 0.5, 0, 0, 0.5, 0, 0, 0, 0.5, 0},
        {"all four equal is empty", 7, 7, 7, 7, 7, 7, 7, 7, 7, 7},
    };
    for (const auto& c : cases) {
        sim::RunState s;
        s.PosicionInicial1 = c.PosicionInicial1;
        s.PosicionFinal1 = c.PosicionFinal1;
        s.PosicionInicial2 = c.PosicionInicial2;
        s.PosicionFinal2 = c.PosicionFinal2;
        sim::setExtent(s);
        EXPECT_EQ(s.Mayor1, c.Mayor1) << c.name;
        EXPECT_EQ(s.Menor1, c.Menor1) << c.name;
        EXPECT_EQ(s.Mayor2, c.Mayor2) << c.name;
        EXPECT_EQ(s.Menor2, c.Menor2) << c.name;
        EXPECT_EQ(s.Maximo, c.Maximo) << c.name;
        EXPECT_EQ(s.Minimo, c.Minimo) << c.name;
    }
}

// Sets the two ends directly instead of through setExtent, so the map is tested on its own.
sim::RunState extent(double left, double right)
{
    sim::RunState s;
    s.Minimo = left;
    s.Maximo = right;
    return s;
}

TEST(Motion, ScreenMapPutsTheExtentOnTheMiddleEightTenths)
{
    const struct
    {
        const char* name;
        double Minimo, Maximo;
        float W;
    } cases[] = {
        {"widest extent", -200, 200, 10455.0f}, {"lopsided extent", -37, 84, 10455.0f},
        {"narrow extent", 0, 0.5, 10455.0f},    {"all left of zero", -3, 0, 10455.0f},
        {"other width", -37, 84, 6000.0f},
    };
    for (const auto& c : cases) {
        const sim::RunState s = extent(c.Minimo, c.Maximo);
        const double W = c.W;
        // Not zero in these cases, as the map divides by it. A quarter of the way along lands at
        // 0.1W + 0.8W / 4 = 0.3W, and a whole span past Maximo at 0.9W + 0.8W = 1.7W.
        const double span = c.Maximo - c.Minimo;
        EXPECT_NEAR(sim::PosicionPantalla(c.Minimo, s, c.W), 0.1 * W, 1e-9 * W) << c.name;
        EXPECT_NEAR(sim::PosicionPantalla(c.Maximo, s, c.W), 0.9 * W, 1e-9 * W) << c.name;
        EXPECT_NEAR(sim::PosicionPantalla(c.Minimo + span / 4, s, c.W), 0.3 * W, 1e-9 * W) << c.name;
        EXPECT_NEAR(sim::PosicionPantalla(c.Maximo + span, s, c.W), 1.7 * W, 1e-9 * W)
            << c.name << ": beyond the extent nothing limits the map";
    }
}

// 59.8 lies 96.8 of 121 units along, a fraction of 0.8, so the exact place is 0.74W = 7736.7. The
// last digits depend on the order of operations, which is why the comparison has no tolerance.
TEST(Motion, ScreenMapAddsItsTwoQuotientsLast)
{
    // 0.1W + 0.8W (x - Minimo) / (Maximo - Minimo) would give 7736.7.
    EXPECT_EQ(sim::PosicionPantalla(59.8, extent(-37, 84), 10455.0f), 7736.699999999999);
}

TEST(Motion, CartPictureXIsTheMappedPosition)
{
    const sim::RunState s = extent(-100, 100);
    const CartMotion cart{.P = 50, .V = -20, .S = 5};
    // At its start time the cart is at 50, 150 of 200 units along: 0.1W + 0.8W * 0.75 = 7318.5. A
    // second later it is at 48, which gives 0.692W = 7234.86.
    EXPECT_NEAR(sim::cartPictureX(cart, 0.5, s, 10455.0f), 7318.5, 1e-9);
    EXPECT_NEAR(sim::cartPictureX(cart, 1.5, s, 10455.0f), 7234.86, 1e-9);
}

} // namespace
