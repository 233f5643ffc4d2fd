#include "platform/qt/picturewidget.h"
#include "support/pixels.h"
#include "sim/glyphs.h"
#include "sim/simulation.h"

#include <gtest/gtest.h>

#include <cmath>

// Carts and dots as pixels on the real picture.
namespace {

using testing_support::blue;
using testing_support::countOf;
using testing_support::red;

class RunImageTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        for (PictureWidget* p : {&picture, &reference}) {
            p->resize(697, 249);
            p->setDrawWidth(2);
            p->setFontSize(15);
        }
    }

    static bool sameRows(const QImage& a, const QImage& b, int top, int bottom)
    {
        for (int y = top; y < bottom; ++y)
            for (int x = 0; x < a.width(); ++x)
                if (a.pixel(x, y) != b.pixel(x, y))
                    return false;
        return true;
    }

    // Separate spots of a colour in the rows about one row: the trail dots.
    static int blobsAlong(const QImage& image, QRgb colour, int row)
    {
        int blobs = 0;
        bool inside = false;
        for (int x = 0; x < image.width(); ++x) {
            bool hit = false;
            for (int y = row - 4; y <= row + 4; ++y)
                hit |= image.pixel(x, y) == colour;
            blobs += hit && !inside;
            inside = hit;
        }
        return blobs;
    }

    PictureWidget picture;
    PictureWidget reference;
};

TEST_F(RunImageTest, GlyphDrawnAgainInCyanLeavesNothing)
{
    const QImage before = picture.image();
    const double places[] = {5227.5, 1045.5, 2718.3337, 9409.5, 0.0, -400.25, 10455.0};
    for (const auto glyph : {&sim::Carro_Derecho, &sim::Carro_Izquierdo}) {
        for (double x : places) {
            for (double y : {0.3 * 3735.0, 0.9 * 3735.0}) {
                glyph(picture, x, y, 255, 0, 0);
                glyph(picture, x, y, 0, 255, 255);
                ASSERT_EQ(picture.image(), before) << "x " << x << " y " << y;
            }
        }
    }
}

TEST_F(RunImageTest, GlyphAtTheLeftEdgeIsClipped)
{
    sim::Carro_Derecho(picture, 0.0, 0.3 * 3735.0, 255, 0, 0);
    const QImage& image = picture.image();
    // The right half lies inside: the roof's right end at 0.025W, the body's right end at 0.08W.
    const int bodyEnd = int(std::lround(0.08 * 10455 / 15));
    int inside = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) == red) {
                ++inside;
                EXPECT_LE(x, bodyEnd + 2) << "ink beyond the glyph at " << x << "," << y;
            }
    EXPECT_GT(inside, 100);
    EXPECT_EQ(image.pixel(bodyEnd, int(0.3 * 249 - 0.09 * 249)), red) << "the body's right end";
}

struct Cart
{
    int P, V, S;
    double at(double t) const { return P + V / 10.0 * (t - S / 10.0); }
};

TEST_F(RunImageTest, WholeRunEndsWithEachCartWhereTheLawPutsIt)
{
    const Cart cart1{-20, 100, 0};  // right-facing, from the start
    const Cart cart2{0, -50, 5};    // left-facing, starts at 0.5 s
    const int F = 20;
    sim::Simulation simulation(picture, {});
    const sim::Parameters p{std::int16_t(cart1.P), std::int16_t(cart2.P), std::int16_t(cart1.V),
                            std::int16_t(cart2.V), std::int16_t(cart1.S), std::int16_t(cart2.S),
                            std::int16_t(F)};
    ASSERT_TRUE(simulation.start(p));
    double t = 0;
    int ticks = 0;
    while (simulation.tick(p)) {
        t += 0.025;
        ++ticks;
    }
    ASSERT_EQ(ticks, 81);

    // The extent holds all four ends; the map sends it to 0.1W .. 0.9W.
    const double ends[] = {double(cart1.P), cart1.at(F / 10.0), double(cart2.P), cart2.at(F / 10.0)};
    const double lo = *std::min_element(std::begin(ends), std::end(ends));
    const double hi = *std::max_element(std::begin(ends), std::end(ends));
    const double W = 10455, H = 3735;
    auto screen = [&](double x) { return 0.1 * W + 0.8 * W * (x - lo) / (hi - lo); };

    // Alone on a fresh picture, the two carts where the law puts them at the last tick.
    sim::Carro_Derecho(reference, screen(cart1.at(t)), 0.3 * H, 255, 0, 0);
    sim::Carro_Izquierdo(reference, screen(cart2.at(t)), 0.9 * H, 0, 0, 255);

    const QImage& image = picture.image();
    const int upperBand[] = {int(0.15 * 249) + 2, int(0.3 * 249)};  // below the dot strip
    const int lowerBand[] = {int(0.66 * 249), int(0.9 * 249)};      // below the labels
    EXPECT_TRUE(sameRows(image, reference.image(), upperBand[0], upperBand[1]))
        << "cart 1 stands alone where the law puts it";
    EXPECT_TRUE(sameRows(image, reference.image(), lowerBand[0], lowerBand[1]))
        << "cart 2 stands alone where the law puts it";
    EXPECT_GT(countOf(image, red, upperBand[0], upperBand[1]), 100);
    EXPECT_GT(countOf(image, blue, lowerBand[0], lowerBand[1]), 100);

    // Dots every 0.1 s from each cart's start: 20 for cart 1, 16 for cart 2 (0.5 .. 2.0).
    EXPECT_EQ(blobsAlong(image, red, int(std::lround(0.05 * H / 15))), 20);
    EXPECT_EQ(blobsAlong(image, blue, int(std::lround(0.93 * H / 15))), 16);
}

} // namespace
