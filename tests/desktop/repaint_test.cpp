// What each repaint leaves on the screen, at the screen ratio the test command
// runs it at (QT_SCALE_FACTOR): the picture repaints only the rectangles the
// raster reports, and the screen must show what a repaint of the whole window
// would, and the raster itself, pixel for pixel.

#include "desktop/picturewidget.h"
#include "sim/simulation.h"
#include "support/paintcounter.h"

#include <QApplication>
#include <QScreen>
#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

double testRatio()
{
    const QByteArray factor = qgetenv("QT_SCALE_FACTOR");
    return factor.isEmpty() ? 1.0 : factor.toDouble();
}

// Both carts under way, cart 2 from 0.3 s, so that both tracks and both rows
// of dots change; the labels of a start lie in the scale strip.
constexpr sim::Parameters aRun{.P1 = -100, .P2 = -60, .V1 = 100, .V2 = -45, .S1 = 0, .S2 = 3, .F = 12};
// Every slider at 0 but the final time: an empty extent, refused after the wipes.
constexpr sim::Parameters refused{.P1 = 0, .P2 = 0, .V1 = 0, .V2 = 0, .S1 = 0, .S2 = 0, .F = 12};

using testing_support::PaintCounter;

class Repaint : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The offscreen screen grabs as many device pixels as the window has
        // logical ones: this size holds the picture's at ratio 2.
        window.resize(2 * 697 + 40, 2 * 249 + 40);
        widget.setGeometry(0, 0, 697, 249);
        widget.installEventFilter(&paints);
        window.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        ASSERT_NEAR(widget.devicePixelRatioF(), ratio, 1e-5) << "the screen is not at the ratio asked for";
        widget.setDrawWidth(2);
        widget.setFontSize(15);
    }

    // Runs the event loop until the picture has been repainted, a bounded number of rounds.
    bool repainted()
    {
        const int before = paints.count;
        for (int round = 0; round < 100 && paints.count == before; ++round)
            QCoreApplication::processEvents();
        return paints.count > before;
    }

    // Device pixels of the picture that differ between what the screen holds
    // and a repaint of the whole window, and between the screen and the raster.
    std::string differences()
    {
        const QImage shown =
            window.screen()->grabWindow(window.winId()).toImage().convertToFormat(QImage::Format_RGB32);
        const QImage whole = window.grab().toImage().convertToFormat(QImage::Format_RGB32);
        const QImage raster = widget.image();
        // The raster starts at the first device pixel whose centre lies inside the border.
        const int inset = static_cast<int>(std::lround(2 * widget.devicePixelRatioF()));
        const int width = static_cast<int>(std::floor(697 * ratio));
        const int height = static_cast<int>(std::floor(249 * ratio));
        if (shown.width() < width || shown.height() < height || whole.width() < width || whole.height() < height)
            return "the grabs are smaller than the picture: " + std::to_string(shown.width()) + "x" +
                   std::to_string(shown.height()) + " and " + std::to_string(whole.width()) + "x" +
                   std::to_string(whole.height());
        int againstWhole = 0;
        int againstRaster = 0;
        std::string first;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x) {
                const bool unlike = shown.pixel(x, y) != whole.pixel(x, y);
                const bool inArea = x >= inset && y >= inset && x - inset < raster.width() && y - inset < raster.height();
                const bool unlikeRaster = inArea && shown.pixel(x, y) != raster.pixel(x - inset, y - inset);
                if ((unlike || unlikeRaster) && againstWhole + againstRaster == 0)
                    first = " first at " + std::to_string(x) + "," + std::to_string(y);
                againstWhole += unlike;
                againstRaster += unlikeRaster;
            }
        if (againstWhole + againstRaster == 0)
            return "";
        return std::to_string(againstWhole) + " pixels unlike a whole repaint, " + std::to_string(againstRaster) +
               " unlike the raster," + first;
    }

    const double ratio = testRatio();
    QWidget window; // as in the program, the picture is a child of its window
    PictureWidget widget{&window};
    PaintCounter paints;
};

// Every tick is compared, so a rectangle left out or a pixel short on any
// side shows where a cart, a wheel or a dot has moved.
TEST_F(Repaint, EveryRepaintLeavesTheScreenShowingTheRaster)
{
    sim::Simulation simulation(widget, {});
    ASSERT_TRUE(simulation.start(aRun));
    ASSERT_TRUE(repainted());
    EXPECT_EQ(differences(), "") << "after the start at ratio " << ratio;
    for (int tick = 1; simulation.tick(aRun); ++tick) {
        ASSERT_TRUE(repainted()) << "tick " << tick;
        ASSERT_EQ(differences(), "") << "after tick " << tick << " at ratio " << ratio;
    }
    ASSERT_TRUE(simulation.start(aRun));
    ASSERT_TRUE(repainted());
    EXPECT_EQ(differences(), "") << "after the next start at ratio " << ratio;
    ASSERT_FALSE(simulation.start(refused));
    ASSERT_TRUE(repainted());
    EXPECT_EQ(differences(), "") << "after a refused start at ratio " << ratio;
}

} // namespace
