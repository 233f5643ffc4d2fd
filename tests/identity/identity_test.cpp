// The run of run.json, made through the desktop's controls at the screen ratio
// the test command sets (QT_SCALE_FACTOR), against the pictures beside this
// file, which the page's canvas must match too (tests/web/browser/
// identity.test.mjs). The label glyphs come from each edition's own font
// rasteriser, so the boxes they are drawn in are white in the pictures and
// left out of the comparison; after the refused start they are wiped, and
// every pixel counts.
//
// KELVARO_WRITE_FIXTURES=1 writes the pictures afresh from this drawing
// instead of comparing, after a change meant to alter the drawing; a normal
// run never writes.

#include "platform/qt/picturewidget.h"
#include "support/pixels.h"
#include "ui/simulationwindow.h"
#include "ui/windowtesting.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <string>
#include <vector>

namespace {

using testing_support::cyan;

constexpr QRgb black = qRgb(0, 0, 0);
constexpr QRgb white = qRgb(255, 255, 255); // in a picture: a label box, not compared

const QString folder = QStringLiteral(KELVARO_IDENTITY_DIR);

double testRatio()
{
    const QByteArray factor = qgetenv("QT_SCALE_FACTOR");
    return factor.isEmpty() ? 1.0 : factor.toDouble();
}

bool writing()
{
    return qgetenv("KELVARO_WRITE_FIXTURES") == "1";
}

QJsonObject theRun()
{
    QFile file(folder + QStringLiteral("/run.json"));
    return file.open(QIODevice::ReadOnly) ? QJsonDocument::fromJson(file.readAll()).object() : QJsonObject{};
}

// end-x1.5.png, as the page's test names it too.
QString pictureFile(const char* moment, double ratio)
{
    return folder + QStringLiteral("/%1-x%2.png").arg(QLatin1String(moment), QString::number(ratio));
}

// The boxes the scale's six labels may cover, in raster pixels: from each
// label's corner (0.02 W left of its tick, 0.55 H down) a generous 0.12 W
// right, and down to the foot of the scale strip, a pixel more up and left
// for the rounding of the corner. They stay clear of the axis and the ticks,
// which lie above 0.5 H.
std::vector<QRect> labelBoxes(const picture::Raster& raster)
{
    const double scaleX = double(raster.raster().width) / raster.area().width;
    const double scaleY = double(raster.raster().height) / raster.area().height;
    // The scene's W and H: the area's outer size, in layout pixels.
    const double W = raster.widthTwips() / platform::TwipsPerPixel;
    const double H = raster.heightTwips() / platform::TwipsPerPixel;
    const QRect whole(0, 0, raster.raster().width, raster.raster().height);
    std::vector<QRect> boxes;
    for (int i = 0; i <= 5; ++i) {
        const double left = (0.1 + 0.16 * i - 0.02) * W;
        const QPoint from(static_cast<int>(std::floor(left * scaleX)) - 1,
                          static_cast<int>(std::floor(0.55 * H * scaleY)) - 1);
        const QPoint to(static_cast<int>(std::ceil((left + 0.12 * W) * scaleX)),
                        static_cast<int>(std::ceil(0.65 * H * scaleY)));
        boxes.push_back(QRect(from, to) & whole);
    }
    return boxes;
}

// How a drawing differs from a picture, or "" where it does not: in a label
// box only a colour other than the labels' and the background's counts.
std::string differences(const QImage& drawn, const QImage& expected)
{
    if (expected.isNull())
        return "no picture to compare with";
    if (drawn.size() != expected.size())
        return "a raster of " + std::to_string(drawn.width()) + " x " + std::to_string(drawn.height()) +
               " against a picture of " + std::to_string(expected.width()) + " x " +
               std::to_string(expected.height());
    int count = 0;
    QRect box;
    for (int y = 0; y < drawn.height(); ++y)
        for (int x = 0; x < drawn.width(); ++x) {
            const QRgb want = expected.pixel(x, y);
            const QRgb got = drawn.pixel(x, y);
            if (want == white ? got != black && got != cyan : got != want) {
                ++count;
                box |= QRect(x, y, 1, 1);
            }
        }
    if (count == 0)
        return "";
    return std::to_string(count) + " pixels differ, within columns " + std::to_string(box.left()) + ".." +
           std::to_string(box.right()) + ", rows " + std::to_string(box.top()) + ".." +
           std::to_string(box.bottom());
}

const std::map<QString, Qt::Key> keysByName = {
    {QStringLiteral("ArrowLeft"), Qt::Key_Left}, {QStringLiteral("ArrowRight"), Qt::Key_Right},
    {QStringLiteral("PageUp"), Qt::Key_PageUp},  {QStringLiteral("PageDown"), Qt::Key_PageDown},
    {QStringLiteral("Home"), Qt::Key_Home},      {QStringLiteral("End"), Qt::Key_End},
};

class Identity : public ::testing::Test
{
protected:
    void SetUp() override
    {
        ASSERT_FALSE(run.isEmpty()) << "run.json in " << folder.toStdString();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
        ASSERT_EQ(window->picture()->devicePixelRatioF(), ratio)
            << "the screen is not at the ratio asked for";
    }

    // The keys of each row on its slider, as the user presses them.
    void setSliders(const char* which)
    {
        for (const QJsonValue row : run[QLatin1String(which)].toArray()) {
            ScrollBar* slider = window->slider(row[QLatin1String("slider")].toInt());
            for (const QJsonValue key : row[QLatin1String("keys")].toArray()) {
                ASSERT_TRUE(keysByName.contains(key.toString())) << key.toString().toStdString();
                QTest::keyClick(slider, keysByName.at(key.toString()));
            }
            ASSERT_EQ(slider->value(), row[QLatin1String("value")].toInt())
                << which << ": HScroll" << row[QLatin1String("slider")].toInt();
        }
    }

    void start() { QTest::mouseClick(window->startButton(), Qt::LeftButton); }

    QImage drawn() const { return window->picture()->image().convertToFormat(QImage::Format_RGB32); }

    // The drawing against the picture of this moment; with labels, their boxes
    // must hold some of their ink. Writes the picture instead when asked to.
    void check(const char* moment, bool labelled)
    {
        QImage image = drawn();
        const std::vector<QRect> boxes =
            labelled ? labelBoxes(window->picture()->raster()) : std::vector<QRect>{};
        if (writing()) {
            image.setDevicePixelRatio(1); // the boxes are in raster pixels
            QPainter painter(&image);
            for (const QRect& box : boxes)
                painter.fillRect(box, QColor(white));
            painter.end();
            ASSERT_TRUE(image.save(pictureFile(moment, ratio), "PNG", 0)) << moment;
            return;
        }
        const QImage expected = QImage(pictureFile(moment, ratio)).convertToFormat(QImage::Format_RGB32);
        EXPECT_EQ(differences(image, expected), "")
            << moment << ", against " << pictureFile(moment, ratio).toStdString();
        for (const QRect& box : boxes)
            EXPECT_GT(testing_support::countOf(image.copy(box), black), 0)
                << moment << ": no label in the box at column " << box.left();
    }

    void runToTheEnd()
    {
        for (int tick = 0; tick < 200 && window->runActive(); ++tick)
            window->tick();
        ASSERT_FALSE(window->runActive()) << "the run did not end";
    }

    const double ratio = testRatio();
    const QJsonObject run = theRun();
    testing_support::OpenedSimulationWindow window{QLocale::c()};
};

TEST_F(Identity, TheRunAndARefusedStartDrawThePicturesBesideThisFile)
{
    setSliders("run");
    start();
    ASSERT_TRUE(window->runActive());
    for (int tick = 0; tick < run[QLatin1String("middleTicks")].toInt(); ++tick)
        window->tick();
    ASSERT_TRUE(window->runActive()) << "the middle of the run comes after its end";
    check("middle", true);
    runToTheEnd();
    check("end", true);

    setSliders("refused");
    start();
    ASSERT_FALSE(window->runActive()) << "the start is refused";
    check("refused", false);
}

// The axis and the ticks lie on the edge of the scale strip that the refused
// start wipes: every one of their pixels stays, none is drawn inside the strip.
TEST_F(Identity, ARefusedStartAfterTheRunKeepsEveryAxisAndTickPixel)
{
    setSliders("run");
    start();
    runToTheEnd();
    const QImage before = drawn();
    // The black outside the label boxes: the carts and dots are red and blue.
    const std::vector<QRect> labels = labelBoxes(window->picture()->raster());
    std::vector<QPoint> axis;
    for (int y = 0; y < before.height(); ++y)
        for (int x = 0; x < before.width(); ++x)
            if (before.pixel(x, y) == black &&
                std::none_of(labels.begin(), labels.end(),
                             [&](const QRect& box) { return box.contains(x, y); }))
                axis.emplace_back(x, y);
    // Two pen widths along the axis from 0.1 W to 0.9 W, and the ticks.
    ASSERT_GT(axis.size(), static_cast<std::size_t>(2 * 0.8 * 697 * ratio * ratio));

    setSliders("refused");
    start();
    ASSERT_FALSE(window->runActive());
    const QImage after = drawn();
    int lost = 0;
    QRect where;
    for (const QPoint& p : axis)
        if (after.pixel(p) != black) {
            ++lost;
            where |= QRect(p, QSize(1, 1));
        }
    EXPECT_EQ(lost, 0) << "of " << axis.size() << " axis and tick pixels at ratio " << ratio
                       << ", within columns " << where.left() << ".." << where.right() << ", rows "
                       << where.top() << ".." << where.bottom();
}

} // namespace
