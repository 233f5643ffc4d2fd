/*
 * Checks that PictureWidget at a screen ratio of 2 draws in physical pixels, each wholly painted
 * or left alone, rather than enlarging a logical-size picture. The entry point fixes the ratio
 * before Qt starts, the fixture shows a widget and confirms that ratio, and the tests draw in
 * twips and read pixels back from image(), in one case from a grab of the widget too. Expected
 * positions come from one conversion: twips divided by 15 give logical pixels, and twice that
 * gives physical ones.
 */
#include "desktop/picturewidget.h"
#include "support/pixels.h"

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <set>

namespace {

using testing_support::blue;
using testing_support::cyan;
using testing_support::red;

class HighDpiPicture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The two-pixel border on each side leaves a drawing area of 693 x 245 logical pixels.
        picture.resize(697, 249);
        picture.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&picture));
        // Every physical coordinate below assumes exactly 2; a failed assertion here keeps the
        // test body from running.
        ASSERT_EQ(picture.devicePixelRatioF(), 2.0);
        // 2 logical pixels are 30 twips, or 4 physical pixels.
        picture.setDrawWidth(2);
    }

    PictureWidget picture;
};

TEST_F(HighDpiPicture, DrawsAtFullResolution)
{
    const QImage& image = picture.image();
    EXPECT_EQ(image.devicePixelRatio(), 2.0);
    EXPECT_EQ(image.size(), QSize(2 * 693, 2 * 245));
    // 697 x 15: the width in twips spans the whole widget, border included, though the image holds
    // only 693 logical pixels.
    EXPECT_EQ(picture.widthTwips(), 10455.0f) << "twips stay logical";
}

TEST_F(HighDpiPicture, LinesAreFourPhysicalPixelsWideAndSharp)
{
    picture.line(6, 150, 300, 3000, 300, platform::Red);   // horizontal, at logical y 20
    picture.line(6, 4500, 300, 4500, 3000, platform::Red); // vertical, at logical x 300, down to y 200
    const QImage grab = picture.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage& image = picture.image();
    for (const QImage* shown : {&image, &grab}) {
        const int inset = shown == &grab ? 4 : 0; // the grab includes the two-pixel border
        int rows = 0, columns = 0;
        // Each scan crosses one line only: column 100 lies left of the vertical line at 600, and
        // row 300 lies below the horizontal one at 40.
        for (int y = 0; y < 120; ++y)
            rows += shown->pixel(inset + 100, inset + y) == red;
        for (int x = 500; x < 700; ++x)
            columns += shown->pixel(inset + x, inset + 300) == red;
        EXPECT_EQ(rows, 4) << (shown == &grab ? "grab" : "image");
        EXPECT_EQ(columns, 4) << (shown == &grab ? "grab" : "image");
    }
    std::set<QRgb> colours;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            colours.insert(image.pixel(x, y));
    EXPECT_EQ(colours, (std::set<QRgb>{cyan, red})) << "no blended edge pixels";
}

TEST_F(HighDpiPicture, FilledBoxCoversThePhysicalPixelsWhoseCentresLieInsideIt)
{
    struct BoxCase
    {
        const char* name;
        float x1, y1, x2, y2; // twips
        QRect pixels;         // physical
    };
    const BoxCase cases[] = {
        // (10.5, 20.25) to (30.5, 40.75) logical: (21, 40.5) to (61, 81.5) physical.
        {"a centre on the top or left edge counts out, on the bottom or right edge in", 157.5f, 303.75f,
         457.5f, 611.25f, QRect(21, 41, 40, 41)},
        // (34.85, 124.5) to (662.15, 161.85) logical.
        {"the scale strip", 522.75f, 1867.5f, 9932.25f, 2427.75f, QRect(70, 249, 1254, 75)},
    };
    for (const BoxCase& c : cases) {
        // A new widget for each case, so that pixels filled by the previous box cannot count as
        // wrong.
        PictureWidget fresh;
        fresh.resize(697, 249);
        fresh.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&fresh));
        fresh.line(38, c.x1, c.y1, c.x2, c.y2, platform::Red);
        const QImage& image = fresh.image();
        int wrong = 0;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if ((image.pixel(x, y) == red) != c.pixels.contains(x, y) && wrong++ < 3)
                    ADD_FAILURE() << c.name << ": pixel " << x << "," << y;
        EXPECT_EQ(wrong, 0) << c.name;
    }
}

TEST_F(HighDpiPicture, StraightLineCoversTheBoxItsPenSweeps)
{
    // A line of width w from (x1, y) to (x2, y) as the box from (x1 - w, y - w) to (x2, y).
    PictureWidget box;
    box.resize(697, 249);
    box.show();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&box));
    box.setDrawWidth(2);
    // In physical pixels these are 40, 41, 40.5, 249 and 40.2: edges between pixels, on a pixel's
    // centre and off both.
    for (float y : {300.0f, 307.5f, 303.75f, 1867.5f, 301.5f})
        for (bool vertical : {false, true}) {
            const float x1 = 157.5f, x2 = 1068, w = 30;
            if (vertical) {
                picture.line(6, y, x1, y, x2, platform::Red);
                box.line(38, y - w, x1 - w, y, x2, platform::Red);
            } else {
                picture.line(6, x1, y, x2, y, platform::Red);
                box.line(38, x1 - w, y - w, x2, y, platform::Red);
            }
            EXPECT_EQ(picture.image(), box.image()) << (vertical ? "vertical" : "horizontal") << " at " << y;
            // Wipes both pictures back to the background, so that the next pair of shapes is
            // compared alone.
            for (PictureWidget* p : {&picture, &box})
                p->line(38, 0, 0, 10455, 3735, platform::Cyan);
        }
}

TEST_F(HighDpiPicture, ScaleStripLeavesTheAxisAndTicks)
{
    // The axis at 0.5H and a tick down to it, then the scale strip's wipe below them.
    picture.line(4, 1045.5f, 1867.5f, 9409.5f, 1867.5f, 0);
    picture.line(4, 2718.3f, 1494, 2718.3f, 1867.5f, 0);
    // Held by value: it must keep the pixels as they were before the strip is drawn.
    const QImage before = picture.image();
    picture.line(38, 522.75f, 1867.5f, 9932.25f, 2427.75f, platform::Red);
    const QImage& after = picture.image();
    int inked = 0;
    for (int y = 0; y < before.height(); ++y)
        for (int x = 0; x < before.width(); ++x)
            if (before.pixel(x, y) != cyan) {
                ++inked;
                ASSERT_EQ(after.pixel(x, y), before.pixel(x, y)) << "at " << x << "," << y;
            }
    // Guards against passing with nothing drawn: the axis alone is about 1115 physical pixels long
    // and 4 high.
    EXPECT_GT(inked, 4 * 1100);
    // Column 600 is clear of the tick near 362, so it meets only background, axis and strip.
    const QRgb column[] = {cyan, 0xff000000, 0xff000000, 0xff000000, 0xff000000, red}; // rows 244 to 249
    for (int y = 244; y <= 249; ++y)
        EXPECT_EQ(after.pixel(600, y), column[y - 244])
            << "the axis on physical rows 245 to 248 and the strip from 249, at row " << y;
}

TEST_F(HighDpiPicture, DotIsASolidSpotAndAWheelARing)
{
    // The dot's radius is 4 physical pixels, no more than the pen's width, while the wheel's is
    // nearly 14, which leaves room for a hole.
    picture.circle(2, 3001.7f, 186.75f, 30, platform::Red);         // a trail dot
    picture.circle(2, 5750.25f, 915.075f, 104.55f, platform::Blue); // a wheel
    const QImage& image = picture.image();
    EXPECT_EQ(testing_support::mostRunsAcross(image, red), 1) << "no hole in the dot";
    EXPECT_EQ(testing_support::mostRunsAcross(image, blue), 2) << "the wheel keeps its hole";
    EXPECT_GT(testing_support::countOf(image, red), 4 * 16) << "at least the ring's own pixels";
}

TEST_F(HighDpiPicture, DrawThenEraseLeavesNothing)
{
    const QImage before = picture.image();
    // Cyan is the background, so the second pass restores the picture only if it covers the very
    // pixels the red pass touched; a blended edge would leave a trace.
    for (platform::Colour c : {platform::Red, platform::Cyan}) {
        picture.line(6, 4966.125f, 373.5f, 4443.375f, 653.625f, c);
        picture.circle(2, 5750.25f, 915.075f, 104.55f, c);
        picture.circle(2, 3001.7f, 186.75f, 30, c);
        picture.line(38, 522.75f, 112.05f, 9932.25f, 560.25f, c);
    }
    EXPECT_EQ(picture.image(), before);
}

} // namespace

int main(int argc, char** argv)
{
    // Both variables must be set before QApplication is constructed, which reads them; offscreen
    // lets the tests run without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_SCALE_FACTOR", "2");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
