/*
 * Checks the web raster picture pixel by pixel: shapes are given in twips, 15 to a layout pixel,
 * and read back as colours or as the changed rectangle. Rig joins the picture to a predictable
 * text renderer and gathers the counts, rows and columns of a colour. Expected pixels are written
 * as half-open spans, which pins down rounding, pen width and clipping. The glyph and run tests
 * depend on each pixel holding one unblended colour, because erasing is done by drawing again in
 * cyan.
 */
#include "web/pixelpicture.h"

#include "sim/glyphs.h"
#include "sim/simulation.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <map>
#include <set>
#include <string>
#include <utility>

namespace {

using platform::Colour;
using web::PixelPicture;
using web::Size;

// The outer size is in twips and the area in layout pixels: 10455 / 15 = 697 and 3735 / 15 = 249,
// so the area is four pixels smaller each way.
constexpr Size outer{10455, 3735};
constexpr Size area{693, 245};
constexpr Colour cyan = platform::Cyan;
constexpr Colour red = platform::Red;
constexpr Colour blue = platform::Blue;
constexpr Colour black = platform::RGB(0, 0, 0);

// Coverage that runs through every value, so the cut at one half shows; one
// text pixel per raster pixel of a 0.6 em advance per character.
class GradientText : public web::TextRenderer
{
public:
    web::TextMask render(std::string_view text, double pixelSize) override
    {
        sizes.push_back(pixelSize);
        web::TextMask mask;
        mask.width = static_cast<int>(static_cast<double>(text.size()) * pixelSize * 0.6);
        mask.height = static_cast<int>(pixelSize);
        // Values go in row by row and agree with coverageAt. The factor 37 crosses one half every
        // few columns: in row 0, x = 3 gives 111 and x = 4 gives 148.
        for (int y = 0; y < mask.height; ++y)
            for (int x = 0; x < mask.width; ++x)
                mask.coverage.push_back(static_cast<std::uint8_t>((x * 37 + y * 11) % 256));
        return mask;
    }
    static std::uint8_t coverageAt(int x, int y)
    {
        return static_cast<std::uint8_t>((x * 37 + y * 11) % 256);
    }

    std::vector<double> sizes;
};

// A picture at `scale` raster pixels per layout pixel, pen 2 as after load.
struct Rig
{
    // With scaleY left at 0 both axes use `scale`. Sizes are rounded to whole raster pixels: 1.37
    // gives 949 by 336, from 949.41 and 335.65.
    explicit Rig(double scale = 1, double scaleY = 0)
        : picture(outer, area,
                  {static_cast<int>(std::lround(area.width * scale)),
                   static_cast<int>(std::lround(area.height * (scaleY > 0 ? scaleY : scale)))},
                  text)
    {
        picture.setDrawWidth(2);
        picture.setFontSize(15);
        // A new picture reports itself changed as a whole; taking that here leaves later calls
        // with only what the test drew.
        picture.takeChanged();
    }

    // Counts the pixels of each colour from row `top` up to but not including `bottom`; a negative
    // `bottom` means down to the raster's last row.
    std::map<Colour, int> census(int top = 0, int bottom = -1) const
    {
        const Size r = picture.raster();
        if (bottom < 0)
            bottom = r.height;
        std::map<Colour, int> counts;
        for (int y = top; y < bottom; ++y)
            for (int x = 0; x < r.width; ++x)
                ++counts[picture.colourAt(x, y)];
        return counts;
    }
    int count(Colour colour) const
    {
        const auto counts = census();
        const auto found = counts.find(colour);
        return found == counts.end() ? 0 : found->second;
    }
    // Columns and rows that hold a pixel of the colour.
    std::set<int> columnsOf(Colour colour) const { return lines(colour, true); }
    std::set<int> rowsOf(Colour colour) const { return lines(colour, false); }

    // Declared before `picture`, because members are built in this order and the picture's
    // constructor is handed this renderer.
    GradientText text;
    PixelPicture picture;

private:
    std::set<int> lines(Colour colour, bool columns) const
    {
        std::set<int> found;
        const Size r = picture.raster();
        for (int y = 0; y < r.height; ++y)
            for (int x = 0; x < r.width; ++x)
                if (picture.colourAt(x, y) == colour)
                    found.insert(columns ? x : y);
        return found;
    }
};

// Half-open: span(9, 101) holds 9 to 100, which is 92 numbers.
std::set<int> span(int from, int to)
{
    std::set<int> s;
    for (int i = from; i < to; ++i)
        s.insert(i);
    return s;
}

TEST(PixelPicture, ReportsTheAreaSizeInTwipsWhateverItsRaster)
{
    for (double scale : {1.0, 2.0, 1.37}) {
        Rig rig(scale);
        EXPECT_EQ(rig.picture.widthTwips(), 10455.0f) << scale;
        EXPECT_EQ(rig.picture.heightTwips(), 3735.0f) << scale;
    }
}

TEST(PixelPicture, StartsCyanAndAsksToBeCopiedWhole)
{
    GradientText text;
    PixelPicture picture(outer, area, {693, 245}, text);
    EXPECT_EQ(picture.takeChanged(), (web::PixelRect{0, 0, 693, 245}));
    EXPECT_TRUE(picture.takeChanged().empty());
    EXPECT_EQ(picture.pixel(0, 0), 0xff'ff'ff'00u) << "bytes red 0, green 255, blue 255, alpha 255";
}

// A level or upright stroke with a 2-pixel pen covers two rows (or columns)
// per layout pixel of scale, squared off one pixel beyond each end; a box
// covers exactly its rectangle.
TEST(PixelPicture, StrokesAreAsWideAsThePenWithSquareEndsAndBoxesExact)
{
    constexpr int line = platform::LineFlag::ColouredLine;
    constexpr int box = platform::LineFlag::FilledBox;
    // The first case by hand: x runs from 150 / 15 = 10 to 100 and the pen adds one pixel on each
    // side, giving columns 9 to 100; y is 20, giving rows 19 and 20. Box edges go to the nearest
    // pixel with no pen added: in the trail strip 34.85 becomes 35 and 662.15 becomes 662.
    const struct
    {
        const char* name;
        int flags;
        double scale;
        float x1, y1, x2, y2;
        std::set<int> columns, rows;
    } cases[] = {
        {"level line at scale 1", line, 1, 150, 300, 1500, 300, span(9, 101), span(19, 21)},
        {"level line off the pixel grid", line, 1, 157, 307, 1507, 307, span(9, 101), span(19, 21)},
        {"upright line at scale 1", line, 1, 600, 150, 600, 750, span(39, 41), span(9, 51)},
        {"level line at scale 2", line, 2, 150, 300, 1500, 300, span(18, 202), span(38, 42)},
        {"line drawn right to left", line, 1, 1500, 300, 150, 300, span(9, 101), span(19, 21)},
        {"box on whole pixels", box, 1, 150, 300, 450, 600, span(10, 30), span(20, 40)},
        {"box with its corners given the other way", box, 1, 450, 600, 150, 300, span(10, 30), span(20, 40)},
        {"upper trail strip", box, 1, 522.75f, 112.05f, 9932.25f, 560.25f, span(35, 662), span(7, 37)},
        {"box on whole pixels at scale 2", box, 2, 150, 300, 450, 600, span(20, 60), span(40, 80)},
    };
    for (const auto& c : cases) {
        Rig rig(c.scale);
        rig.picture.line(c.flags, c.x1, c.y1, c.x2, c.y2, red);
        EXPECT_EQ(rig.columnsOf(red), c.columns) << c.name;
        EXPECT_EQ(rig.rowsOf(red), c.rows) << c.name;
        // Rows and columns alone would also accept an outline; their product, 92 * 2 = 184 in the
        // first case, shows that the rectangle is full.
        EXPECT_EQ(rig.count(red), static_cast<int>(c.columns.size() * c.rows.size())) << c.name;
    }
}

TEST(PixelPicture, EveryPixelIsCyanOrTheStrokeColour)
{
    for (double scale : {1.0, 2.0, 1.37}) {
        Rig rig(scale);
        // Slanted and round strokes cover pixels partly, which is where smoothing would bring in a
        // third colour.
        rig.picture.line(platform::LineFlag::ColouredLine, 1000, 1000, 4321.5f, 2345.25f, blue);
        rig.picture.circle(platform::CircleFlag::ColouredCircle, 5000, 2000, 104.55f, blue);
        const auto counts = rig.census();
        EXPECT_EQ(counts.size(), 2u) << scale;
        EXPECT_GT(counts.at(blue), 0) << scale;
    }
}

TEST(PixelPicture, ForegroundLinesAreBlackWhateverColourIsPassed)
{
    Rig rig;
    // y 1867.5 is 124.5 pixels, so this also fixes which way the half goes: rows 123 and 124, not
    // 124 and 125.
    rig.picture.line(platform::LineFlag::ForegroundLine, 1045.5f, 1867.5f, 9409.5f, 1867.5f, red);
    EXPECT_EQ(rig.count(red), 0);
    EXPECT_EQ(rig.rowsOf(black), span(123, 125)) << "the axis at 0.5H, two rows";
}

TEST(PixelPicture, ALineToItsOwnStartOnlyPlacesThePosition)
{
    Rig rig;
    // Equal ends must leave neither ink nor a changed area, although a pen with square ends could
    // leave a spot here. The text tests rely on this to place what they print.
    rig.picture.line(platform::LineFlag::ForegroundLine, 836.4f, 2054.25f, 836.4f, 2054.25f, 0);
    EXPECT_EQ(rig.count(cyan), 693 * 245);
    EXPECT_TRUE(rig.picture.takeChanged().empty());
}

TEST(PixelPicture, ALineWithoutItsFirstPointStartsAtTheCurrentPosition)
{
    Rig rig;
    // Cyan on cyan shows nothing, so this stroke serves only to leave the current position at its
    // end, (150, 300).
    rig.picture.line(platform::LineFlag::ColouredLine, 0, 0, 150, 300, cyan);
    // The flag has no first point in it, so 9999, 9999 must be ignored; the red starts at column
    // 9, one pen pixel before 150 twips.
    rig.picture.line(platform::LineFlag::UseColour, 9999, 9999, 1500, 300, red);
    EXPECT_EQ(rig.columnsOf(red), span(9, 101));
    EXPECT_EQ(rig.rowsOf(red), span(19, 21));
}

// Radius 30 twips (2 pixels) with a 2-pixel pen leaves no room for a hole;
// a wheel of 0.01W (about 7 pixels) is a ring two pixels wide.
TEST(PixelPicture, TrailDotsAreSolidSpotsAndWheelsAreRings)
{
    for (double scale : {1.0, 2.0}) {
        Rig rig(scale);
        const int s = static_cast<int>(scale);
        rig.picture.circle(platform::CircleFlag::ColouredCircle, 1500, 180, 30, red);
        // The four pixels about the centre, where a ring would have its hole.
        for (const auto& [x, y] : {std::pair{99, 11}, {100, 11}, {99, 12}, {100, 12}})
            EXPECT_EQ(rig.picture.colourAt(x * s + s / 2, y * s + s / 2), red)
                << "dot centre, scale " << scale;
        // Radius 2 plus half the pen makes 3 pixels, so the dot is 6 across at scale 1 and 12 at
        // scale 2.
        EXPECT_EQ(rig.rowsOf(red).size(), 6u * s) << "dot height, scale " << scale;
        EXPECT_EQ(rig.columnsOf(red).size(), 6u * s) << "dot width, scale " << scale;

        rig.picture.circle(platform::CircleFlag::ColouredCircle, 6000, 2000, 104.55f, blue);
        const int wheelX = static_cast<int>(400 * scale);
        const int wheelY = static_cast<int>(2000 / 15.0 * scale);
        EXPECT_EQ(rig.picture.colourAt(wheelX, wheelY), cyan) << "wheel hub, scale " << scale;
        // Along the row through the hub: two pixels of ring on each side per scale.
        int ring = 0;
        // The wheel's outer radius is 6.97 + 1, about 8 pixels, so 9 to each side takes in the
        // whole ring.
        for (int x = wheelX - 9 * s; x <= wheelX + 9 * s; ++x)
            ring += rig.picture.colourAt(x, wheelY) == blue;
        EXPECT_EQ(ring, 4 * s) << "ring width, scale " << scale;
    }
}

// Redrawing in cyan is the only erasure there is, so it must remove a glyph
// completely at every position and raster scale, leaving nothing blended.
TEST(PixelPicture, AGlyphDrawnAgainInCyanIsGone)
{
    for (double scale : {1.0, 2.0, 1.37, 0.8}) {
        for (const sim::Glyph glyph : {sim::Carro_Derecho, sim::Carro_Izquierdo}) {
            Rig rig(scale);
            // One picture serves all 36 places, so a leftover from any of them fails the count. A
            // step is about 21.15 pixels, which shifts the glyph against the pixel grid each time.
            for (int step = 0; step < 36; ++step) { // x from -400 to beyond the right edge
                const double x = -400 + 317.3 * step;
                const double y = x < 5000 ? 1120.5 : 3361.5;
                sim::drawGlyph(glyph, rig.picture, x, y, x < 5000 ? red : blue);
                ASSERT_GT(rig.count(cyan), 0);
                sim::drawGlyph(glyph, rig.picture, x, y, cyan);
                ASSERT_EQ(rig.count(cyan), rig.picture.raster().width * rig.picture.raster().height)
                    << "glyph at x " << x << ", scale " << scale;
            }
        }
    }
}

TEST(PixelPicture, TextIsItsCoverageCutAtOneHalfInTheForegroundColour)
{
    for (double scale : {1.0, 2.0}) {
        Rig rig(scale);
        // Puts the text's upper left corner at 3000 / 15 = 200 and 2055 / 15 = 137 without
        // drawing.
        rig.picture.line(platform::LineFlag::ForegroundLine, 3000, 2055, 3000, 2055, 0);
        rig.picture.print("-12,8");
        ASSERT_EQ(rig.text.sizes.size(), 1u);
        EXPECT_EQ(rig.text.sizes[0], 20 * scale) << "15 points at 96 dpi, in raster pixels";

        const int left = static_cast<int>(200 * scale);
        const int top = static_cast<int>(137 * scale);
        const int width = static_cast<int>(5 * 20 * scale * 0.6);
        const int height = static_cast<int>(20 * scale);
        int mismatches = 0;
        for (int y = 0; y < height; ++y)
            for (int x = 0; x < width; ++x)
                mismatches += rig.picture.colourAt(left + x, top + y) !=
                              (GradientText::coverageAt(x, y) >= 128 ? black : cyan);
        EXPECT_EQ(mismatches, 0) << "scale " << scale;
        EXPECT_EQ(rig.census().size(), 2u) << "only black and cyan, scale " << scale;
    }
}

TEST(PixelPicture, AWipeRemovesText)
{
    Rig rig;
    rig.picture.line(platform::LineFlag::ForegroundLine, 836.4f, 2054.25f, 836.4f, 2054.25f, 0);
    rig.picture.print("-100,0");
    ASSERT_GT(rig.count(black), 0);
    // The box reaches down to about row 162. The text starts near row 137 and is 20 high, so it
    // lies wholly inside.
    rig.picture.line(platform::LineFlag::FilledBox, 522.75f, 1867.5f, 9932.25f, 2427.75f, cyan);
    EXPECT_EQ(rig.count(black), 0);
}

TEST(PixelPicture, DrawingBeyondTheAreaIsClipped)
{
    Rig rig;
    sim::drawGlyph(sim::Carro_Derecho, rig.picture, 0, 1120.5, red); // the first start's erasure place
    sim::drawGlyph(sim::Carro_Izquierdo, rig.picture, 10455, 3361.5, blue);
    rig.picture.line(platform::LineFlag::FilledBox, -5000, -5000, 20000, 20000, red);
    rig.picture.line(platform::LineFlag::ForegroundLine, 0, 0, 0, 0, 0);
    // -3000 twips is -200 pixels, and the text is 72 by 20, so all of it falls outside the
    // picture.
    rig.picture.line(platform::LineFlag::ForegroundLine, -3000, -3000, -3000, -3000, 0);
    rig.picture.print("-200,0");
    EXPECT_EQ(rig.count(red), 693 * 245 - rig.count(black));
}

TEST(PixelPicture, ReportsTheAreaEachDrawingChanged)
{
    Rig rig;
    rig.picture.line(platform::LineFlag::ColouredLine, 150, 300, 1500, 300, red);
    EXPECT_EQ(rig.picture.takeChanged(), (web::PixelRect{9, 19, 101, 21}));
    rig.picture.circle(platform::CircleFlag::ColouredCircle, 1500, 180, 30, red);
    rig.picture.line(platform::LineFlag::FilledBox, 3000, 600, 3150, 750, blue);
    // Drawings between two calls are joined in one rectangle with exclusive right and bottom: 97
    // and 9 come from the dot, 100 - 3 and 12 - 3, while 210 and 50 come from the box.
    EXPECT_EQ(rig.picture.takeChanged(), (web::PixelRect{97, 9, 210, 50}));
    EXPECT_TRUE(rig.picture.takeChanged().empty());
}

TEST(PixelPicture, ScalesEachAxisByItsOwnRaster)
{
    Rig rig(2, 3);
    rig.picture.line(platform::LineFlag::FilledBox, 150, 300, 450, 600, red);
    EXPECT_EQ(rig.columnsOf(red), span(20, 60));
    EXPECT_EQ(rig.rowsOf(red), span(60, 120));
}

// A whole run on the picture, then the next start: the carts left by the run
// are erased and the dots wiped, at the scales the page draws at.
TEST(PixelPicture, TheNextStartLeavesNothingOfARun)
{
    // Cart 1 moves a 40th of the extent between dots, so its twenty dots stand apart.
    const sim::Parameters p{.P1 = -100, .P2 = -60, .V1 = 100, .V2 = -45, .S1 = 0, .S2 = 3, .F = 20};
    for (double scale : {1.0, 2.0, 1.37}) {
        Rig rig(scale);
        sim::Simulation simulation(rig.picture, {});
        ASSERT_TRUE(simulation.start(p));
        while (simulation.tick(p)) {
        }
        const int dotRows = static_cast<int>(0.08 * 245 * scale); // above the cart's roof
        // A solid dot of radius 3 has about 28 pixels at scale 1, so twenty make some 560, well
        // over the bound of 400.
        EXPECT_GT(rig.census(0, dotRows)[red], 20 * 20) << "twenty solid dots, scale " << scale;
        EXPECT_GT(rig.count(blue), 0) << scale;

        ASSERT_TRUE(simulation.start(p));
        EXPECT_EQ(rig.count(red), 0) << "scale " << scale;
        EXPECT_EQ(rig.count(blue), 0) << "scale " << scale;
        EXPECT_GT(rig.count(black), 0) << "the scale is drawn again, scale " << scale;
    }
}

} // namespace
