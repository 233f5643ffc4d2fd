// The desktop's picture at the screen ratio the test command runs it at
// (QT_SCALE_FACTOR), beside the shared raster made as the page makes it.

#include "desktop/picturewidget.h"
#include "picture/labelglyphs.h"
#include "picture/outlineglyphs.h"
#include "picture/raster.h"
#include "sim/simulation.h"
#include "support/pixels.h"

#include <QApplication>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

namespace {

using testing_support::qRgbOf;

constexpr QRgb black = qRgb(0, 0, 0);

double testRatio()
{
    const QByteArray factor = qgetenv("QT_SCALE_FACTOR");
    return factor.isEmpty() ? 1.0 : factor.toDouble();
}

// Cart 1 from 0 at 1.0 per second for 1.0 s, cart 2 at rest at 0: the labels
// 0.0 to 1.0 lie inside the scale strip.
constexpr sim::Parameters aRun{.P1 = 0, .P2 = 0, .V1 = 10, .V2 = 0, .S1 = 0, .S2 = 0, .F = 10};
// Every slider at 0 but the final time: an empty extent, refused after the wipes.
constexpr sim::Parameters refused{.P1 = 0, .P2 = 0, .V1 = 0, .V2 = 0, .S1 = 0, .S2 = 0, .F = 10};

class DeviceRatio : public ::testing::Test
{
protected:
    void SetUp() override
    {
        window.resize(1500, 600);
        widget.resize(697, 249);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        // Qt's ratio for a factor of 1.35 is a hair below it (1.349999...).
        ASSERT_NEAR(widget.devicePixelRatioF(), ratio, 1e-5) << "the screen is not at the ratio asked for";
        for (platform::Picture* p : std::initializer_list<platform::Picture*>{&widget, &page}) {
            p->setDrawWidth(2);
            p->setFontSize(15);
        }
    }

    // Rows whose pixel centres lie in the scale strip, 0.5H to 0.65H.
    int stripTop() const { return static_cast<int>(std::floor(124.5 * scaleY() - 0.5)) + 1; }
    int stripBottom() const { return static_cast<int>(std::floor(161.85 * scaleY() - 0.5)); }
    double scaleY() const { return page.raster().height / 245.0; }

    // Pixels that differ between the desktop's drawing and the page's raster, labels included.
    std::string differences() const
    {
        const QImage image = widget.image();
        const picture::Size size = page.raster();
        if (image.width() != size.width || image.height() != size.height)
            return "the rasters differ in size";
        int count = 0;
        std::string first;
        for (int y = 0; y < size.height; ++y)
            for (int x = 0; x < size.width; ++x) {
                if (image.pixel(x, y) != qRgbOf(page.colourAt(x, y)) && count++ == 0)
                    first = " first at " + std::to_string(x) + "," + std::to_string(y);
            }
        return count == 0 ? "" : std::to_string(count) + " pixels differ," + first;
    }

    const double ratio = testRatio();
    QWidget window; // as in the program, the picture is a child of its window
    PictureWidget widget{&window};
    picture::OutlineGlyphs pageText{picture::labelGlyphs};
    picture::Raster page{
        {10455, 3735},
        {693, 245},
        {static_cast<int>(std::lround(693 * ratio)), static_cast<int>(std::lround(245 * ratio))},
        pageText};
};

TEST_F(DeviceRatio, TheDesktopDrawsThePagesPixelsLabelsIncluded)
{
    sim::Simulation onDesktop(widget, {});
    sim::Simulation onPage(page, {});
    for (sim::Simulation* s : {&onDesktop, &onPage})
        ASSERT_TRUE(s->start(aRun));
    EXPECT_EQ(differences(), "") << "after the start";
    for (int tick = 0; tick < 21; ++tick)
        for (sim::Simulation* s : {&onDesktop, &onPage})
            s->tick(aRun);
    EXPECT_EQ(differences(), "") << "in the middle of the run";
    while (onPage.tick(aRun))
        onDesktop.tick(aRun);
    EXPECT_EQ(differences(), "") << "after the run";
    for (sim::Simulation* s : {&onDesktop, &onPage})
        ASSERT_FALSE(s->start(refused));
    EXPECT_EQ(differences(), "") << "after a refused start";
}

// What reaches the screen is the raster, pixel for pixel. Run only at ratios
// where the frame's edge falls on a whole device pixel (see CMakeLists.txt).
TEST_F(DeviceRatio, TheScreenShowsTheRasterPixelForPixel)
{
    const double border = 2 * ratio;
    ASSERT_EQ(border, std::floor(border)) << "the area starts inside a device pixel at ratio " << ratio;
    sim::Simulation simulation(widget, {});
    ASSERT_TRUE(simulation.start(aRun));
    while (simulation.tick(aRun)) {
    }
    QCoreApplication::processEvents(); // the changed area's repaint
    const QImage shown = widget.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage drawn = widget.image();
    const int inset = static_cast<int>(border);
    const int width = static_cast<int>(std::floor(693 * ratio));
    const int height = static_cast<int>(std::floor(245 * ratio));
    int differ = 0;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            differ += shown.pixel(inset + x, inset + y) != drawn.pixel(x, y);
    EXPECT_EQ(differ, 0) << "of " << width * height << " pixels at ratio " << ratio;
}

TEST_F(DeviceRatio, ARefusedStartAfterARunKeepsEveryAxisAndTickPixel)
{
    sim::Simulation simulation(widget, {});
    ASSERT_TRUE(simulation.start(aRun));
    while (simulation.tick(aRun)) {
    }
    const QImage before = widget.image();
    std::vector<QPoint> axis;
    for (int y = 0; y < stripTop(); ++y)
        for (int x = 0; x < before.width(); ++x)
            if (before.pixel(x, y) == black)
                axis.emplace_back(x, y);
    ASSERT_GT(axis.size(), static_cast<std::size_t>(2 * 557 * ratio * ratio))
        << "the axis runs from 0.1W to 0.9W";
    ASSERT_GT(testing_support::countOf(before, black, stripTop(), stripBottom() + 1), 50) << "labels";

    ASSERT_FALSE(simulation.start(refused));
    const QImage after = widget.image();
    int lost = 0;
    for (const QPoint& p : axis)
        lost += after.pixel(p) != black;
    EXPECT_EQ(lost, 0) << "of " << axis.size() << " axis and tick pixels at ratio " << ratio;
    EXPECT_EQ(testing_support::countOf(after, black, stripTop(), stripBottom() + 1), 0)
        << "the labels are wiped at ratio " << ratio;
}

// A shown picture resized after a run: drawn afresh at once at the new size
// in device pixels, as a raster of that size drawn on from the start.
TEST_F(DeviceRatio, AResizeDrawsTheRunAfreshAtTheNewSize)
{
    sim::Simulation onDesktop(widget, {});
    sim::Simulation onPage(page, {});
    for (sim::Simulation* s : {&onDesktop, &onPage}) {
        ASSERT_TRUE(s->start(aRun));
        while (s->tick(aRun)) {
        }
    }
    widget.resize(697 * 2, 249 * 2); // the drawing area 1390 x 494
    // At the widget's own ratio: 1390 x 1.35 falls on a half pixel, which the
    // hair Qt's ratio lies below 1.35 rounds down.
    const double shown = widget.devicePixelRatioF();
    const picture::Size grown{static_cast<int>(std::lround(1390 * shown)),
                              static_cast<int>(std::lround(494 * shown))};
    EXPECT_EQ(widget.raster().raster(), grown) << "before any repaint";
    page.setRaster(grown);
    EXPECT_EQ(differences(), "");
}

} // namespace
