#include "desktop/picturewidget.h"
#include "support/pixels.h"

#include <gtest/gtest.h>

#include <functional>
#include <initializer_list>
#include <string>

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

TEST_F(PictureTest, PenLiesUpAndLeftOfTheLine)
{
    picture.line(ColouredLine, 150, 300, 1500, 300, platform::Red); // (10, 20) to (100, 20)
    // The two-pixel pen covers the box from (8, 18) to (100, 20): columns 8..99, rows 18 and 19.
    for (int x = 8; x <= 99; ++x) {
        EXPECT_EQ(pixel(x, 18), red) << "x " << x;
        EXPECT_EQ(pixel(x, 19), red) << "x " << x;
    }
    EXPECT_EQ(pixel(50, 17), cyan);
    EXPECT_EQ(pixel(50, 20), cyan) << "nothing below the line";
    EXPECT_EQ(pixel(7, 19), cyan);
    EXPECT_EQ(pixel(100, 19), cyan) << "nothing right of its end";
    EXPECT_EQ(countOf(red), 2 * 92) << "no antialiasing: every pixel is either ink or background";
}

TEST_F(PictureTest, ForegroundLineIsBlackWhateverColourIsPassed)
{
    picture.line(ForegroundLine, 150, 300, 1500, 300, platform::Red);
    EXPECT_EQ(pixel(50, 19), qRgb(0, 0, 0));
    EXPECT_EQ(countOf(red), 0);
}

// Where the covered pixels of a shape differ from the expected ones, the first few.
std::string differences(const QImage& image, QRgb ink, const std::function<bool(int, int)>& covered)
{
    std::string found;
    int count = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if ((image.pixel(x, y) == ink) != covered(x, y) && count++ < 4)
                found += " (" + std::to_string(x) + "," + std::to_string(y) + ")";
    return count ? std::to_string(count) + " pixels differ, first at" + found : std::string();
}

struct BoxCase
{
    const char* name;
    float x1, y1, x2, y2; // twips
    QRect pixels;         // what it covers
};

TEST_F(PictureTest, FilledBoxCoversThePixelsWhoseCentresLieInsideIt)
{
    const BoxCase cases[] = {
        {"corners in any order", 600, 300, 300, 600, QRect(20, 20, 20, 20)},
        {"a centre on the left or top edge counts out, on the right or bottom edge in", 157.5f, 307.5f,
         457.5f, 607.5f, QRect(11, 21, 20, 20)},
        {"edges between centres", 160, 310, 460, 612, QRect(11, 21, 20, 20)},
        // From (34.85, 124.5) to (662.15, 161.85) pixels.
        {"the scale strip", 522.75f, 1867.5f, 9932.25f, 2427.75f, QRect(35, 125, 627, 37)},
        {"no centre inside, no pixel", 157.5f, 300, 165, 600, QRect()},
    };
    for (const BoxCase& c : cases) {
        PictureWidget fresh;
        fresh.resize(697, 249);
        fresh.setDrawWidth(2);
        fresh.line(FilledBox, c.x1, c.y1, c.x2, c.y2, platform::Blue);
        EXPECT_EQ(differences(fresh.image(), blue, [&](int x, int y) { return c.pixels.contains(x, y); }), "")
            << c.name;
    }
}

TEST_F(PictureTest, StraightLineCoversTheBoxItsPenSweeps)
{
    // A horizontal or vertical line of width w from (x1, y) to (x2, y) covers
    // what the box from (x1 - w, y - w) to (x2, y) covers, ties included.
    const float places[] = {300, 307.5f, 303.75f, 311.25f, 1867.5f, 301.5f}; // twips
    for (int width : {1, 2})
        for (float y : places)
            for (float x1 : {150.0f, 157.5f, 154.5f})
                for (bool vertical : {false, true}) {
                    PictureWidget line, box;
                    for (PictureWidget* p : {&line, &box}) {
                        p->resize(697, 249);
                        p->setDrawWidth(width);
                    }
                    const float x2 = x1 + 910.5f;
                    const float w = width * 15.0f;
                    if (vertical) {
                        line.line(ColouredLine, y, x1, y, x2, platform::Red);
                        box.line(FilledBox, y - w, x1 - w, y, x2, platform::Red);
                    } else {
                        line.line(ColouredLine, x1, y, x2, y, platform::Red);
                        box.line(FilledBox, x1 - w, y - w, x2, y, platform::Red);
                    }
                    EXPECT_EQ(line.image(), box.image()) << (vertical ? "vertical" : "horizontal") << " at "
                                                         << y << " from " << x1 << ", width " << width;
                }
}

TEST_F(PictureTest, BoxLeavesALineAlongItsTopOrLeftEdge)
{
    // The axis on the scale strip's top edge (0.5H), and lines on a tie or
    // between pixel centres, along a top edge and along a left edge.
    struct Edge
    {
        float at; // twips
        bool vertical;
    };
    const Edge edges[] = {{1867.5f, false}, {1870, false}, {2718.3337f, true}, {2722.5f, true}};
    for (const Edge& e : edges) {
        PictureWidget fresh;
        fresh.resize(697, 249);
        fresh.setDrawWidth(2);
        if (e.vertical)
            fresh.line(ForegroundLine, e.at, 600, e.at, 2400, 0);
        else
            fresh.line(ForegroundLine, 1045.5f, e.at, 9409.5f, e.at, 0);
        const QImage before = fresh.image();
        if (e.vertical)
            fresh.line(FilledBox, e.at, 300, e.at + 1500, 3000, platform::Blue);
        else
            fresh.line(FilledBox, 522.75f, e.at, 9932.25f, e.at + 560.25f, platform::Blue);
        const QImage& after = fresh.image();

        int line = 0, touching = 0;
        for (int y = 0; y < before.height(); ++y)
            for (int x = 0; x < before.width(); ++x) {
                if (before.pixel(x, y) != qRgb(0, 0, 0))
                    continue;
                ++line;
                EXPECT_EQ(after.pixel(x, y), before.pixel(x, y)) << "line pixel " << x << "," << y;
                const QPoint beyond = e.vertical ? QPoint(x + 1, y) : QPoint(x, y + 1);
                touching += after.pixel(beyond) == blue;
            }
        EXPECT_GT(line, 100) << e.at;
        EXPECT_GT(touching, 30) << "the box starts right beside the line at " << e.at;
    }
}

TEST_F(PictureTest, CircleIsARingAboutItsCentre)
{
    picture.circle(2, 1500, 1500, 150, platform::Red); // centre (100, 100), radius 10
    // The ring lies between 9 and 11 pixels from (99, 99): the centre moved up and left with the pen.
    EXPECT_EQ(pixel(99, 99), cyan) << "the circle is not filled";
    EXPECT_EQ(pixel(109, 99), red);
    EXPECT_EQ(pixel(88, 99), red);
    EXPECT_EQ(pixel(99, 109), red);
    EXPECT_EQ(pixel(99, 88), red);
    EXPECT_EQ(pixel(107, 99), cyan);
    EXPECT_EQ(pixel(111, 99), cyan);
}

struct CircleCase
{
    const char* name;
    float radius; // twips
    int penWidth;
    bool solid;
};

TEST_F(PictureTest, CircleNoWiderThanItsPenIsASolidSpot)
{
    const CircleCase cases[] = {
        {"a trail dot: radius 2 px, pen 2", 30, 2, true},
        {"radius 1 px, pen 2", 15, 2, true},
        {"radius 3 px, pen 2: room for a hole", 45, 2, false},
        {"a wheel: radius 0.01W", 104.55f, 2, false},
        {"radius 2 px, pen 1", 30, 1, false},
    };
    for (const CircleCase& c : cases) {
        PictureWidget fresh;
        fresh.resize(697, 249);
        fresh.setDrawWidth(c.penWidth);
        fresh.circle(2, 3001.7f, 186.75f, c.radius, platform::Red); // where a dot of cart 1 falls
        const QImage& image = fresh.image();
        ASSERT_GT(testing_support::countOf(image, red), 0) << c.name;
        EXPECT_EQ(testing_support::mostRunsAcross(image, red), c.solid ? 1 : 2)
            << c.name << (c.solid ? ": a hole inside the spot" : ": not a ring");
    }
}

TEST_F(PictureTest, LineLeavesTheDrawingPositionForPrint)
{
    picture.setFontSize(15);
    const QImage blank = picture.image();
    picture.line(ForegroundLine, 3000, 1500, 3000, 1500, 0); // a point at (200, 100)
    EXPECT_EQ(picture.image(), blank) << "a line of zero length only places the position";
    picture.print("88");
    const QImage& image = picture.image();
    int inked = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixel(x, y) == cyan)
                continue;
            ++inked;
            EXPECT_GE(x, 198) << "ink left of the drawing position at " << x << "," << y;
            EXPECT_GE(y, 98) << "ink above the drawing position at " << x << "," << y;
            EXPECT_LT(x, 240);
            EXPECT_LT(y, 125) << "15 points is 20 pixels";
        }
    EXPECT_GT(inked, 40);
}

TEST_F(PictureTest, DrawingOutsideTheAreaIsClipped)
{
    picture.line(ColouredLine, -3000, 300, 1500, 300, platform::Red);
    picture.circle(2, 0, 1500, 150, platform::Red);
    EXPECT_EQ(pixel(0, 19), red);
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
        ASSERT_NE(picture.image(), before);
        shape(platform::Cyan);
        EXPECT_EQ(picture.image(), before) << "shape " << (&shape - shapes);
    }
}

// A resize keeps the drawing's layout and draws it afresh at the new size:
// the pixels of the shared raster made at that size from the start.
TEST_F(PictureTest, AResizeDrawsTheSamePictureAfreshAtTheNewSize)
{
    class NoGlyphs : public picture::GlyphSource
    {
        picture::GlyphMask render(std::string_view, double) override { return {}; }
    } glyphs;
    picture::Raster alone({10455, 3735}, {693, 245}, {796, 296}, glyphs);
    for (platform::Picture* p : std::initializer_list<platform::Picture*>{&picture, &alone}) {
        p->setDrawWidth(2);
        p->line(ColouredLine, 150, 300, 1500, 300, platform::Red);
        p->line(ColouredLine, 4966.125f, 373.5f, 4443.375f, 653.625f, platform::Blue);
        p->circle(2, 5750.25f, 915.075f, 104.55f, platform::Blue);
    }
    picture.resize(800, 300);
    EXPECT_EQ(picture.widthTwips(), 10455.0f) << "the layout stays";
    const QImage image = picture.image();
    ASSERT_EQ(image.size(), QSize(796, 296));
    int differ = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            differ += image.pixel(x, y) != testing_support::qRgbOf(alone.colourAt(x, y));
    EXPECT_EQ(differ, 0);
    EXPECT_GT(countOf(red), 2 * 92) << "the line is longer and thicker";
}

} // namespace
