/*
 * Checks the picture widget at a device pixel ratio of 2: its image holds physical pixels while
 * twips stay logical, lines come out sharp, and redrawing in cyan erases. main sets both
 * environment variables before constructing QApplication, because Qt reads them at start-up. The
 * fixture then shows the widget, waits for exposure and asserts the ratio, so a wrong scale fails
 * in SetUp before the test body runs.
 */
#include "platform/qt/picturewidget.h"
#include "support/pixels.h"

#include <QApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <set>

namespace {

using testing_support::cyan;
using testing_support::red;

class HighDpiPicture : public ::testing::Test
{
protected:
    void SetUp() override
    {
        picture.resize(697, 249);
        picture.show();
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&picture));
        ASSERT_EQ(picture.devicePixelRatioF(), 2.0);
        picture.setDrawWidth(2);
    }

    PictureWidget picture;
};

TEST_F(HighDpiPicture, DrawsAtFullResolution)
{
    const QImage& image = picture.image();
    EXPECT_EQ(image.devicePixelRatio(), 2.0);
    // The border takes two logical pixels on each side, so 697 x 249 leaves 693 x 245, doubled
    // here to 1386 x 490.
    EXPECT_EQ(image.size(), QSize(2 * 693, 2 * 245));
    EXPECT_EQ(picture.widthTwips(), 10455.0f) << "twips stay logical";
}

TEST_F(HighDpiPicture, LinesAreFourPhysicalPixelsWideAndSharp)
{
    picture.line(6, 150, 300, 3000, 300, platform::Red);   // horizontal, at logical y 20
    picture.line(6, 4500, 300, 4500, 3000, platform::Red); // vertical, at logical x 300
    const QImage grab = picture.grab().toImage().convertToFormat(QImage::Format_RGB32);
    const QImage& image = picture.image();
    for (const QImage* shown : {&image, &grab}) {
        // Two logical border pixels are four physical ones, so this shift lets the same drawing
        // coordinates serve both images.
        const int inset = shown == &grab ? 4 : 0; // the grab includes the two-pixel border
        int rows = 0, columns = 0;
        for (int y = 0; y < 120; ++y)
            rows += shown->pixel(inset + 100, inset + y) == red;
        for (int x = 500; x < 700; ++x)
            columns += shown->pixel(inset + x, inset + 400) == red;
        EXPECT_EQ(rows, 4) << (shown == &grab ? "grab" : "image");
        EXPECT_EQ(columns, 4) << (shown == &grab ? "grab" : "image");
    }
    std::set<QRgb> colours;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            colours.insert(image.pixel(x, y));
    EXPECT_EQ(colours, (std::set<QRgb>{cyan, red})) << "no blended edge pixels";
}

TEST_F(HighDpiPicture, DrawThenEraseLeavesNothing)
{
    const QImage before = picture.image();
    // All shapes are drawn in red before any is redrawn in cyan, so erasing must also work where
    // they overlap.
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
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_SCALE_FACTOR", "2");
    QApplication app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    return RUN_ALL_TESTS();
}
