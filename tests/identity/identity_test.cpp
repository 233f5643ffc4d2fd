// The run of run.json, made through the desktop's controls at the screen ratio
// the test command sets (QT_SCALE_FACTOR) with the number marks of its
// language, as Qt's own locale data gives them, against the pictures beside
// this file, which the page's canvas must match too (tests/web/browser/
// identity.test.mjs): every pixel, the scale's labels included, since both
// editions draw them from the same outlines.
//
// KELVARO_WRITE_FIXTURES=1 writes the pictures afresh from this drawing
// instead of comparing, after a change meant to alter the drawing; a normal
// run never writes. In the source folder, the release tree built:
//   KELVARO_WRITE_FIXTURES=1 ctest --preset release -R '^Identity\.'

#include "desktop/picturewidget.h"
#include "desktop/simulationwindow.h"
#include "desktop/windowtesting.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace {

constexpr QRgb black = qRgb(0, 0, 0);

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

// The axis and the ticks: the black at and above the axis, the lowest row that
// is black across more than half the width; the labels hang below it, and
// the carts and dots are red and blue.
std::vector<QPoint> axisAndTicks(const QImage& image)
{
    int axisRow = -1;
    for (int y = 0; y < image.height(); ++y) {
        int inked = 0;
        for (int x = 0; x < image.width(); ++x)
            inked += image.pixel(x, y) == black;
        if (2 * inked > image.width())
            axisRow = y;
    }
    std::vector<QPoint> pixels;
    for (int y = 0; y <= axisRow; ++y)
        for (int x = 0; x < image.width(); ++x)
            if (image.pixel(x, y) == black)
                pixels.emplace_back(x, y);
    return pixels;
}

// How a drawing differs from a picture, or "" where it does not.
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
            if (got != want) {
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

    // The drawing against the picture of this moment, or written as it when asked to.
    void check(const char* moment)
    {
        QImage image = drawn();
        if (writing()) {
            image.setDevicePixelRatio(1);
            ASSERT_TRUE(image.save(pictureFile(moment, ratio), "PNG", 0)) << moment;
            return;
        }
        const QImage expected = QImage(pictureFile(moment, ratio)).convertToFormat(QImage::Format_RGB32);
        EXPECT_EQ(differences(image, expected), "")
            << moment << ", against " << pictureFile(moment, ratio).toStdString();
    }

    void runToTheEnd()
    {
        for (int tick = 0; tick < 200 && window->runActive(); ++tick)
            window->tick();
        ASSERT_FALSE(window->runActive()) << "the run did not end";
    }

    const double ratio = testRatio();
    const QJsonObject run = theRun();
    testing_support::OpenedSimulationWindow window{
        QLocale(run[QLatin1String("language")].toString().replace(QLatin1Char('-'), QLatin1Char('_')))};
};

TEST_F(Identity, TheRunAndARefusedStartDrawThePicturesBesideThisFile)
{
    setSliders("run");
    start();
    ASSERT_TRUE(window->runActive());
    for (int tick = 0; tick < run[QLatin1String("middleTicks")].toInt(); ++tick)
        window->tick();
    ASSERT_TRUE(window->runActive()) << "the middle of the run comes after its end";
    check("middle");
    runToTheEnd();
    check("end");

    setSliders("refused");
    start();
    ASSERT_FALSE(window->runActive()) << "the start is refused";
    check("refused");
}

// The axis and the ticks lie on the edge of the scale strip that the refused
// start wipes: every one of their pixels stays, none is drawn inside the strip.
TEST_F(Identity, ARefusedStartAfterTheRunKeepsEveryAxisAndTickPixel)
{
    setSliders("run");
    start();
    runToTheEnd();
    const std::vector<QPoint> axis = axisAndTicks(drawn());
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
