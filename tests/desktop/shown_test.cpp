// What the screen shows of the desktop's drawing area: the window's backing
// store, the pixels the window system is handed, after each repaint of what
// changed, at the screen ratio the test command runs it at (QT_SCALE_FACTOR).
// Its drawing area must show the raster whole, unscaled, from the device pixel
// nearest the area's corner, and its sunken border must stay as it was.

#include "desktop/picturewidget.h"
#include "picture/labelglyphs.h"
#include "picture/outlineglyphs.h"
#include "picture/raster.h"
#include "sim/simulation.h"
#include "support/pixels.h"

#include <QApplication>
#include <QBackingStore>
#include <QDeadlineTimer>
#include <QFile>
#include <QPainter>
#include <QPushButton>
#include <QScreen>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <memory>
#include <string>

namespace {

using testing_support::qRgbOf;

// The drawing area where the simulation window places it (240, 3960 twips),
// in a window of the program's client size.
const QRect Place(16, 264, 697, 249);
constexpr int Border = 2;
const QRect FocusHolder(16, 16, 120, 30);

// A pixel of the widget's raster, which it keeps as the screen's words.
QRgb shownAs(std::uint32_t pixel)
{
    return static_cast<QRgb>(pixel);
}

// The area's frame alone, as its widget sets it up, with nothing inside.
class FrameOnly final : public PictureWidget
{
public:
    using PictureWidget::PictureWidget;

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter painter(this);
        drawFrame(&painter);
    }
};

// Cart 1 from -10 right at 1.0 per second, cart 2 from 12 left at 0.5: both
// move every tick, over two seconds, across the labels' strip.
constexpr sim::Parameters aRun{.P1 = -10, .P2 = 12, .V1 = 10, .V2 = -5, .S1 = 0, .S2 = 0, .F = 20};

class Shown : public ::testing::Test
{
protected:
    void SetUp() override
    {
        window.resize(725, 533);
        widget.setGeometry(place);
        holder.setGeometry(FocusHolder);
        window.show();
        holder.setFocus();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window));
        ASSERT_TRUE(QTest::qWaitFor([&] { return !screen().isNull(); }));
        widget.setDrawWidth(2);
        widget.setFontSize(15);
        border = frameAlone();
        ASSERT_FALSE(border.isNull());
    }

    double ratio() const { return widget.devicePixelRatioF(); }

    // The window as the window system gets it, one pixel a device pixel.
    QImage screen() const { return screenOf(window); }

    static QImage screenOf(const QWidget& window)
    {
        QPaintDevice* device = window.backingStore()->paintDevice();
        if (!device || device->devType() != QInternal::Image)
            return {};
        // A copy: at a ratio other than 1 the image is a view of the window's own pixels.
        return static_cast<QImage*>(device)->copy().convertToFormat(QImage::Format_RGB32);
    }

    // What still differs once the repaint the drawing asked for has had its
    // chance to reach the window: "" as soon as nothing does.
    std::string shownOnceRepainted(const picture::Raster& raster) const
    {
        const QDeadlineTimer bound(3000);
        while (true) {
            QCoreApplication::processEvents();
            std::string found = differences(raster);
            if (found.empty() || bound.hasExpired())
                return found;
            QTest::qWait(5);
        }
    }

    int nearest(int logical) const { return static_cast<int>(std::floor(logical * ratio() + 0.5)); }

    // Where the raster's first pixel shows: the device pixel nearest the
    // corner of the area inside its border.
    QPoint origin() const { return {nearest(place.left() + Border), nearest(place.top() + Border)}; }

    // The device pixels between the nearest to the area's corners. The raster
    // is the area's size in device pixels rounded, so half a pixel of it may
    // fall beyond them.
    QRect inside() const
    {
        const QRect area = place.adjusted(Border, Border, -Border, -Border);
        return QRect(origin(), QPoint(nearest(area.right() + 1) - 1, nearest(area.bottom() + 1) - 1));
    }

    // Pixels of the screen that differ from `raster` shown at origin(), and
    // from the frame alone outside it; "" when none.
    std::string differences(const picture::Raster& raster) const
    {
        const QImage shown = screen();
        if (shown.isNull() || border.isNull())
            return "the window has no image to read";
        const QRect area = QRect(origin(), QSize(raster.raster().width, raster.raster().height)) & inside();
        const QRect frame(QPoint(static_cast<int>(std::floor(place.left() * ratio())),
                                 static_cast<int>(std::floor(place.top() * ratio()))),
                          QPoint(static_cast<int>(std::ceil((place.right() + 1) * ratio())) - 1,
                                 static_cast<int>(std::ceil((place.bottom() + 1) * ratio())) - 1));
        if (!shown.rect().contains(frame) || !border.rect().contains(frame))
            return "the window's image does not hold the area";
        int inside = 0, outside = 0;
        std::string first;
        for (int y = frame.top(); y <= frame.bottom(); ++y) {
            const auto* line = reinterpret_cast<const QRgb*>(shown.constScanLine(y));
            const auto* before = reinterpret_cast<const QRgb*>(border.constScanLine(y));
            for (int x = frame.left(); x <= frame.right(); ++x) {
                const bool drawn = area.contains(x, y);
                const QRgb expected =
                    drawn ? shownAs(raster.pixel(x - area.left(), y - area.top())) : before[x];
                if (line[x] == expected)
                    continue;
                if ((drawn ? inside++ : outside++) == 0 && first.empty())
                    first = " first at device pixel " + std::to_string(x) + "," + std::to_string(y) +
                            (drawn ? " (raster " + std::to_string(x - area.left()) + "," +
                                         std::to_string(y - area.top()) + ")"
                                   : " (border)");
            }
        }
        if (inside + outside == 0)
            return "";
        return std::to_string(inside) + " area pixels and " + std::to_string(outside) +
               " border pixels differ," + first;
    }

    // The border as a window like this one, on its screen, shows the frame alone.
    QImage frameAlone() const
    {
        QWidget blank;
        blank.resize(window.size());
        FrameOnly area(&blank);
        area.setGeometry(place);
        QPushButton focus(&blank);
        focus.setGeometry(FocusHolder);
        (void)blank.winId(); // its window, to be put on the screen
        blank.windowHandle()->setScreen(window.screen());
        blank.move(window.pos());
        blank.show();
        focus.setFocus();
        if (!QTest::qWaitForWindowExposed(&blank) ||
            !QTest::qWaitFor([&] { return !screenOf(blank).isNull(); }))
            return {};
        QCoreApplication::processEvents();
        return screenOf(blank);
    }

    // The scene drawn from the start on a raster of `size`, the run's first `ticks` ticks.
    std::unique_ptr<picture::Raster> drawnAfresh(picture::Size size, int ticks)
    {
        auto fresh = std::make_unique<picture::Raster>(picture::Size{10455, 3735}, picture::Size{693, 245},
                                                       size, glyphs, picture::PixelFormat::XrgbWord);
        fresh->setDrawWidth(2);
        fresh->setFontSize(15);
        sim::Simulation simulation(*fresh, {});
        EXPECT_TRUE(simulation.start(aRun));
        for (int tick = 0; tick < ticks; ++tick)
            simulation.tick(aRun);
        return fresh;
    }

    QRect place = Place;
    QWidget window;
    PictureWidget widget{&window};
    QPushButton holder{&window}; // the focus, where the program puts it: away from the area
    QImage border;               // the frame as it shows with nothing inside
    picture::OutlineGlyphs glyphs{picture::labelGlyphs}; // the widget's own labels
};

// Every tick repaints only what changed: the carts' leading and trailing
// columns, the dots and the time must all reach the screen.
TEST_F(Shown, EveryTickOfARunReachesTheScreen)
{
    sim::Simulation simulation(widget, {});
    ASSERT_TRUE(simulation.start(aRun));
    EXPECT_EQ(shownOnceRepainted(widget.raster()), "") << "after the start at ratio " << ratio();
    for (int tick = 1; simulation.tick(aRun); ++tick)
        ASSERT_EQ(shownOnceRepainted(widget.raster()), "")
            << "after tick " << tick << " at ratio " << ratio();
    EXPECT_EQ(shownOnceRepainted(widget.raster()), "") << "after the run at ratio " << ratio();
}

// The window painted again whole (uncovered, say): its frame and the area
// over it, neither over the other.
TEST_F(Shown, AWholeRepaintShowsTheFrameAndTheRasterAsBefore)
{
    sim::Simulation simulation(widget, {});
    ASSERT_TRUE(simulation.start(aRun));
    while (simulation.tick(aRun)) {
    }
    ASSERT_EQ(shownOnceRepainted(widget.raster()), "");
    window.repaint();
    EXPECT_EQ(differences(widget.raster()), "") << "at ratio " << ratio();
}

// A taller area, the width as it was: drawn afresh at its new size, as a
// raster that had that size from the start, and shown so.
TEST_F(Shown, AnAreaGrownInHeightOnlyIsDrawnAfreshAndShown)
{
    sim::Simulation simulation(widget, {});
    ASSERT_TRUE(simulation.start(aRun));
    for (int tick = 0; tick < 12; ++tick)
        simulation.tick(aRun);
    ASSERT_EQ(shownOnceRepainted(widget.raster()), "");

    const int grownBy = 31;
    window.resize(725, 533 + grownBy);
    place.adjust(0, 0, 0, grownBy);
    widget.setGeometry(place);
    border = frameAlone(); // the frame is drawn elsewhere now
    const picture::Size expected{static_cast<int>(std::lround(693 * ratio())),
                                 static_cast<int>(std::lround((245 + grownBy) * ratio()))};
    ASSERT_EQ(widget.raster().raster(), expected);
    EXPECT_EQ(shownOnceRepainted(*drawnAfresh(expected, 12)), "") << "at ratio " << ratio();
}

// Two screens whose ratios, 1.251 and 1.2511, round the area to the same
// width in device pixels but not the same height (867 x 306 and 867 x 307):
// moving the window from one to the other draws the picture afresh.
TEST_F(Shown, AMoveToAScreenWhoseRatioChangesOnlyTheHeightDrawsThePictureAfresh)
{
    QScreen* there = nullptr;
    for (QScreen* each : QGuiApplication::screens())
        if (each != window.screen())
            there = each;
    ASSERT_NE(there, nullptr) << "a second screen";
    sim::Simulation simulation(widget, {});
    ASSERT_TRUE(simulation.start(aRun));
    for (int tick = 0; tick < 12; ++tick)
        simulation.tick(aRun);
    const picture::Size before = widget.raster().raster();

    window.windowHandle()->setScreen(there);
    window.move(there->geometry().topLeft() + QPoint(40, 40));
    ASSERT_TRUE(QTest::qWaitFor([&] { return std::abs(ratio() - there->devicePixelRatio()) < 1e-4; }));
    const picture::Size expected{static_cast<int>(std::lround(693 * ratio())),
                                 static_cast<int>(std::lround(245 * ratio()))};
    ASSERT_EQ(expected.width, before.width) << "the screens' ratios give the area one width";
    ASSERT_NE(expected.height, before.height) << "and two heights";
    EXPECT_EQ(widget.raster().raster(), expected);
    border = frameAlone(); // the frame is drawn at the new ratio
    EXPECT_EQ(shownOnceRepainted(*drawnAfresh(expected, 12)), "");
}

} // namespace

int main(int argc, char** argv)
{
    // Two screens side by side, at the ratios KELVARO_SCREEN_RATIOS gives them
    // ("1.251,1.2511"): a test's environment cannot hold Qt's own list, whose
    // items a semicolon parts.
    const QList<QByteArray> ratios = qgetenv("KELVARO_SCREEN_RATIOS").split(',');
    if (ratios.size() == 2)
        qputenv("QT_SCREEN_SCALE_FACTORS", "here=" + ratios[0] + ";there=" + ratios[1]);
    QTemporaryDir folder;
    QFile screens(folder.filePath(QStringLiteral("screens.json")));
    if (!folder.isValid() || !screens.open(QIODevice::WriteOnly) || screens.write(R"({"screens": [
            {"name": "here", "x": 0, "y": 0, "width": 1600, "height": 1200, "dpr": 1},
            {"name": "there", "x": 1600, "y": 0, "width": 1600, "height": 1200, "dpr": 1}]})") < 0)
        return 2;
    screens.close();
    qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + QFile::encodeName(screens.fileName()));
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
