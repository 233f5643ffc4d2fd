#include "desktop/picturewidget.h"
#include "desktop/scrollbar.h"
#include "desktop/shell.h"
#include "desktop/simulationwindow.h"
#include "desktop/titlewindow.h"
#include "sim/glyphs.h"
#include "sim/simulation.h"
#include "support/pixels.h"

#include <QPushButton>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

// Carts and dots as pixels on the real picture.
namespace {

using testing_support::blue;
using testing_support::countOf;
using testing_support::cyan;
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
    // The right half lies inside: the roof's right end at 0.025W, the body's
    // right end at 0.08W, whose pen covers the two columns left of it.
    const int bodyEnd = int(std::floor(0.08 * 10455 / 15 + 0.5)) - 1;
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
    const Cart cart1{-20, 100, 0}; // right-facing, from the start
    const Cart cart2{0, -50, 5};   // left-facing, starts at 0.5 s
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
    const int upperBand[] = {int(0.15 * 249) + 2, int(0.3 * 249)}; // below the dot strip
    const int lowerBand[] = {int(0.66 * 249), int(0.9 * 249)};     // below the labels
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

// The real program, driven as a student would: "Continuar", sliders set with
// keys, "Iniciar Movimiento", and the timer's ticks.
class RunThroughTheWindowTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        shell.start();
        QTest::mouseClick(shell.titleWindow().continueButton(), Qt::LeftButton);
        window = shell.simulationWindow();
        ASSERT_NE(window, nullptr);
    }

    void setSlider(int number, int value)
    {
        auto* slider = window->slider(number);
        QTest::keyClick(slider, Qt::Key_Home);
        for (int steps = 0; slider->value() < value && steps < 200; ++steps)
            QTest::keyClick(slider, Qt::Key_Right);
        ASSERT_EQ(slider->value(), value) << "HScroll" << number;
    }

    // A run of final time F tenths: 4F drawing ticks and the one that ends it.
    void run(int F)
    {
        QTest::mouseClick(window->startButton(), Qt::LeftButton);
        ASSERT_FALSE(window->startButton()->isEnabled()) << "the run started";
        for (int tick = 0; tick <= 4 * F; ++tick)
            window->tick();
        ASSERT_TRUE(window->startButton()->isEnabled()) << "the run ended";
    }

    QImage image() const { return window->picture()->image(); }

    Shell shell;
    SimulationWindow* window = nullptr;
};

// The runs of a colour down column x, from row y0 up to y1.
std::vector<int> runsDownColumn(const QImage& image, QRgb colour, int x, int y0, int y1)
{
    const QImage column = image.copy(x, y0, 1, y1 - y0).transformed(QTransform().rotate(90));
    return testing_support::runsAlongRow(column, colour, 0);
}

TEST_F(RunThroughTheWindowTest, LinesAndWheelsAreTwoPixelsWide)
{
    // Cart 1 stands at world 0 and cart 2 at 10, so cart 1 is drawn at 0.1W
    // (69.7 px) and stands on 0.3H (74.7 px).
    setSlider(2, 10);
    setSlider(7, 1);
    run(1);
    const QImage& drawn = image();

    // The roof at 0.1H is the only stroke down the cart's middle column above the body.
    EXPECT_EQ(runsDownColumn(drawn, red, 69, 15, 40), std::vector<int>{2}) << "the roof";

    // The left wheel about (0.05W, 0.245H), radius 0.01W (7 px): take the column
    // through the middle of its top and measure the ring above and below the hole.
    const QRect around(25, 51, 20, 20);
    int top = around.bottom();
    for (int y = around.top(); y <= around.bottom(); ++y)
        for (int x = around.left(); x <= around.right(); ++x)
            if (drawn.pixel(x, y) == red)
                top = std::min(top, y);
    std::vector<int> topColumns;
    for (int x = around.left(); x <= around.right(); ++x)
        if (drawn.pixel(x, top) == red)
            topColumns.push_back(x);
    ASSERT_FALSE(topColumns.empty()) << "no wheel near " << around.x() << "," << around.y();
    const int middle = (topColumns.front() + topColumns.back()) / 2;
    EXPECT_EQ(runsDownColumn(drawn, red, middle, around.top(), around.bottom() + 1), (std::vector<int>{2, 2}))
        << "the wheel's ring at column " << middle;
}

TEST_F(RunThroughTheWindowTest, RefusedStartWipesTheStripsAndKeepsTheAxis)
{
    // Cart 1 from 0 at 1.0 per second for 1.0 s, cart 2 at rest at 0: the
    // extent [0, 1], labelled 0.0 to 1.0, and ten dots for each cart.
    setSlider(3, 10);
    setSlider(7, 10);
    run(10);
    const QImage before = image();

    // The strips as the picture covers them, in pixels: the pixels whose
    // centres lie inside the boxes from 0.05W to 0.95W (34.85 to 662.15 px).
    struct Strip
    {
        const char* name;
        QRect pixels;
        QRgb mark; // what the run left there
    };
    const Strip strips[] = {
        {"upper trail strip, 0.03H to 0.15H", QRect(QPoint(35, 7), QPoint(661, 36)), red},
        {"scale strip, 0.5H to 0.65H", QRect(QPoint(35, 125), QPoint(661, 161)), qRgb(0, 0, 0)},
        {"lower trail strip, 0.9H to 0.98H", QRect(QPoint(35, 224), QPoint(661, 243)), blue},
    };
    for (const Strip& strip : strips)
        ASSERT_GT(testing_support::countOf(before.copy(strip.pixels), strip.mark), 20) << strip.name;

    // The axis and the ticks: all the black above the scale strip.
    std::vector<QPoint> axis;
    for (int y = 0; y < 125; ++y)
        for (int x = 0; x < before.width(); ++x)
            if (before.pixel(x, y) == qRgb(0, 0, 0))
                axis.emplace_back(x, y);
    ASSERT_GT(axis.size(), 2u * 557) << "the axis runs from 0.1W to 0.9W";

    setSlider(3, 0); // every position now 0: an empty extent
    QTest::mouseClick(window->startButton(), Qt::LeftButton);
    ASSERT_TRUE(window->startButton()->isEnabled()) << "the start was refused";
    const QImage& after = image();

    for (const Strip& strip : strips) {
        const QImage area = after.copy(strip.pixels);
        EXPECT_EQ(testing_support::countOf(area, cyan), strip.pixels.width() * strip.pixels.height())
            << strip.name << " is wiped completely";
    }
    int changed = 0;
    for (const QPoint& p : axis)
        if (after.pixel(p) != before.pixel(p) && changed++ < 3)
            ADD_FAILURE() << "axis pixel " << p.x() << "," << p.y() << " changed";
    EXPECT_EQ(changed, 0) << "of " << axis.size() << " axis and tick pixels";
}

} // namespace
