/*
 * Tests the picture widget pixel by pixel, reading its image directly without showing the widget.
 * Drawing calls take twips, 15 to a pixel, while the checks use pixels of the drawing area inside
 * the border. The tests cover sizes, lines, boxes, circles, text placement, clipping, erasing and
 * resizing, and rely on ink being an exact colour against a cyan background.
 */
#include "platform/qt/picturewidget.h"
#include "support/pixels.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using platform::LineFlag::ColouredLine;
using platform::LineFlag::FilledBox;
using platform::LineFlag::ForegroundLine;

using testing_support::blue;
using testing_support::cyan;
using testing_support::red;

// A picture of the laid-out size: 10455 x 3735 twips, 697 x 249 pixels with a
// two-pixel border, so the drawing itself is 693 x 245 pixels.
class PictureTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        picture.resize(697, 249);
        picture.setDrawWidth(2);
    }

    QRgb pixel(int x, int y) const { return picture.image().pixel(x, y); }

    int countOf(QRgb colour) const { return testing_support::countOf(picture.image(), colour); }

    PictureWidget picture;
};

TEST_F(PictureTest, ReportsItsOuterSizeInTwips)
{
    EXPECT_EQ(picture.widthTwips(), 10455.0f);
    EXPECT_EQ(picture.heightTwips(), 3735.0f);
    EXPECT_EQ(picture.image().size(), QSize(693, 245));
    EXPECT_EQ(countOf(cyan), 693 * 245) << "a new picture is all background";
}

TEST_F(PictureTest, LineLandsOnItsPixelsTwoPixelsWide)
{
    picture.line(ColouredLine, 150, 300, 1500, 300, platform::Red); // (10, 20) to (100, 20)
    for (int x = 10; x <= 100; x += 10)
        EXPECT_EQ(pixel(x, 20), red) << "x " << x;
    EXPECT_EQ(pixel(50, 19), red) << "the pen is two pixels wide";
    EXPECT_EQ(pixel(50, 17), cyan);
    EXPECT_EQ(pixel(50, 22), cyan);
    EXPECT_EQ(pixel(105, 20), cyan);
    // The ends are 90 pixels apart and the two-pixel pen adds two more columns, giving 92 columns
    // in two rows. A blended edge would change the number of exactly red pixels.
    EXPECT_EQ(countOf(red), 2 * 92) << "no antialiasing: every pixel is either ink or background";
}

TEST_F(PictureTest, ForegroundLineIsBlackWhateverColourIsPassed)
{
    picture.line(ForegroundLine, 150, 300, 1500, 300, 0);
    EXPECT_EQ(pixel(50, 20), qRgb(0, 0, 0));
}

TEST_F(PictureTest, FilledBoxCoversTheBoxBetweenItsCorners)
{
    // The corners are (40, 20) and (20, 40), so x runs backwards. The samples include the box's
    // edges, and the cyan checks stay five pixels outside to clear the pen.
    picture.line(FilledBox, 600, 300, 300, 600, platform::Blue); // corners given in any order
    for (int y = 20; y <= 40; y += 5)
        for (int x = 20; x <= 40; x += 5)
            EXPECT_EQ(pixel(x, y), blue) << x << "," << y;
    EXPECT_EQ(pixel(30, 15), cyan);
    EXPECT_EQ(pixel(45, 30), cyan);
}

TEST_F(PictureTest, CircleIsAnOutlineOfItsRadius)
{
    picture.circle(2, 1500, 1500, 150, platform::Red); // centre (100, 100), radius 10
    EXPECT_EQ(pixel(100, 100), cyan) << "the circle is not filled";
    EXPECT_EQ(pixel(110, 100), red);
    EXPECT_EQ(pixel(90, 100), red);
    EXPECT_EQ(pixel(100, 110), red);
    EXPECT_EQ(pixel(100, 90), red);
    EXPECT_EQ(pixel(114, 100), cyan);
}

TEST_F(PictureTest, LineLeavesTheDrawingPositionForPrint)
{
    picture.setFontSize(15);
    // Held as a QImage value of its own, so later drawing can't alter what the picture is compared
    // with.
    const QImage blank = picture.image();
    picture.line(ForegroundLine, 3000, 1500, 3000, 1500, 0); // a point at (200, 100)
    EXPECT_EQ(picture.image(), blank) << "a line of zero length only places the position";
    picture.print("88");
    const QImage& image = picture.image();
    int inked = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            // Anything not cyan counts as ink, including blended edges of the glyphs. The bounds
            // allow two pixels of overhang to the left of and above (200, 100).
            if (image.pixel(x, y) == cyan)
                continue;
            ++inked;
            EXPECT_GE(x, 198) << "ink left of the drawing position at " << x << "," << y;
            EXPECT_GE(y, 98) << "ink above the drawing position at " << x << "," << y;
            EXPECT_LT(x, 240);
            EXPECT_LT(y, 125) << "15 points is 20 pixels";
        }
    // Without a minimum, a print that drew nothing would pass, since the bounds are checked only
    // on inked pixels.
    EXPECT_GT(inked, 40);
}

TEST_F(PictureTest, DrawingOutsideTheAreaIsClipped)
{
    picture.line(ColouredLine, -3000, 300, 1500, 300, platform::Red);
    // The centre is (0, 100) with radius 10, so half the circle lies outside. Its right side
    // crosses at x 10, where the two-pixel pen also covers x 9.
    picture.circle(2, 0, 1500, 150, platform::Red);
    EXPECT_EQ(pixel(0, 20), red);
    EXPECT_EQ(pixel(0, 100), cyan);
    EXPECT_EQ(pixel(9, 100), red) << "the part of the circle inside the area is drawn";
}

TEST_F(PictureTest, DrawingAgainInCyanRestoresEveryPixel)
{
    // Lines in every direction, a box and circles of several sizes, at fractional twips.
    const std::function<void(platform::Colour)> shapes[] = {
        [&](platform::Colour c) { picture.line(ColouredLine, 1045.5f, 1120.5f, 9409.5f, 1120.5f, c); },
        [&](platform::Colour c) { picture.line(ColouredLine, 4966.125f, 373.5f, 4443.375f, 653.625f, c); },
        [&](platform::Colour c) { picture.line(ColouredLine, 5447.055f, 709.65f, 5603.88f, 560.25f, c); },
        [&](platform::Colour c) { picture.line(ColouredLine, 6063.9f, 1494, 6063.9f, 1867.5f, c); },
        [&](platform::Colour c) { picture.line(FilledBox, 522.75f, 112.05f, 9932.25f, 560.25f, c); },
        [&](platform::Colour c) { picture.circle(2, 5750.25f, 915.075f, 104.55f, c); },
        [&](platform::Colour c) { picture.circle(2, 3001.7f, 186.75f, 30, c); },
    };
    const QImage before = picture.image();
    for (const auto& shape : shapes) {
        shape(platform::Red);
        // A shape that drew nothing would trivially match the earlier image after the cyan pass,
        // so the red pass must first change something.
        ASSERT_NE(picture.image(), before);
        shape(platform::Cyan);
        EXPECT_EQ(picture.image(), before) << "shape " << (&shape - shapes);
    }
}

TEST_F(PictureTest, DrawingSurvivesAResize)
{
    picture.line(ColouredLine, 150, 300, 1500, 300, platform::Red);
    // The drawing area grows to 796 x 296. Pixel (750, 250) lies beyond the old 693 x 245 and must
    // be background, while the old ink keeps its place.
    picture.resize(800, 300);
    EXPECT_EQ(pixel(50, 20), red);
    EXPECT_EQ(pixel(750, 250), cyan);
}

} // namespace
