#include "picture/raster.h"

#include "sim/glyphs.h"
#include "sim/simulation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <map>
#include <ostream>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace picture {

// A failure shows a rectangle by its edges.
void PrintTo(const PixelRect& r, std::ostream* out)
{
    *out << "[" << r.left << "," << r.top << " to " << r.right << "," << r.bottom << ")";
}

} // namespace picture

namespace {

using picture::PixelRect;
using picture::Raster;
using picture::Size;
using platform::Colour;

constexpr Size outer{10455, 3735};
constexpr Size area{693, 245};
constexpr Colour cyan = platform::Cyan;
constexpr Colour red = platform::Red;
constexpr Colour blue = platform::Blue;
constexpr Colour black = platform::RGB(0, 0, 0);

// Coverage that runs through every value, so the cut at one half shows; one
// mask pixel per raster pixel of a 0.6 em advance per character. The same
// text at the same size gives the same mask, as a font rasteriser does.
class GradientText : public picture::GlyphSource
{
public:
    picture::GlyphMask render(std::string_view text, double pixelSize) override
    {
        sizes.push_back(pixelSize);
        picture::GlyphMask mask;
        mask.width = static_cast<int>(static_cast<double>(text.size()) * pixelSize * 0.6);
        mask.height = static_cast<int>(pixelSize);
        for (int y = 0; y < mask.height; ++y)
            for (int x = 0; x < mask.width; ++x)
                mask.coverage.push_back(coverageAt(x, y));
        return mask;
    }
    static std::uint8_t coverageAt(int x, int y)
    {
        return static_cast<std::uint8_t>((x * 37 + y * 11) % 256);
    }

    std::vector<double> sizes;
};

// One fully covered pixel at the mask's corner: shows where a text lands.
class CornerDot : public picture::GlyphSource
{
public:
    picture::GlyphMask render(std::string_view, double) override { return {2, 2, {255, 0, 0, 0}}; }
};

Size rasterAt(double scaleX, double scaleY)
{
    return {static_cast<int>(std::lround(area.width * scaleX)),
            static_cast<int>(std::lround(area.height * scaleY))};
}

// A picture at `scale` raster pixels per layout pixel, pen 2 and 15 points as after load.
struct Rig
{
    explicit Rig(double scale = 1, double scaleY = 0)
        : picture(outer, area, rasterAt(scale, scaleY > 0 ? scaleY : scale), text)
    {
        picture.setDrawWidth(2);
        picture.setFontSize(15);
        picture.takeChanged();
    }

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

    GradientText text;
    Raster picture;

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

std::set<int> span(int from, int to)
{
    std::set<int> s;
    for (int i = from; i < to; ++i)
        s.insert(i);
    return s;
}

// How many pixels of two rasters of one size differ, and the first of them.
std::string differences(const Raster& a, const Raster& b)
{
    if (!(a.raster() == b.raster()))
        return "raster sizes differ";
    int count = 0;
    std::string first;
    for (int y = 0; y < a.raster().height; ++y)
        for (int x = 0; x < a.raster().width; ++x)
            if (a.pixel(x, y) != b.pixel(x, y) && count++ == 0)
                first = " first at " + std::to_string(x) + "," + std::to_string(y);
    return count == 0 ? "" : std::to_string(count) + " pixels differ," + first;
}

// Cart 1 moves a 40th of the extent between dots, so its twenty dots stand apart.
constexpr sim::Parameters apartDots{.P1 = -100, .P2 = -60, .V1 = 100, .V2 = -45, .S1 = 0, .S2 = 3, .F = 20};

// The labels 0,0 to 5,0 lie inside the scale strip, so its wipe takes them
// whole; longer ones at the right end reach beyond it.
constexpr sim::Parameters shortLabels{.P1 = 0, .P2 = 3, .V1 = 25, .V2 = -10, .S1 = 0, .S2 = 3, .F = 20};

std::vector<PixelRect> changedOf(Raster& picture)
{
    const picture::ChangedArea changed = picture.takeChanged();
    return {changed.begin(), changed.end()};
}

void wholeRun(sim::Simulation& simulation, const sim::Parameters& p)
{
    ASSERT_TRUE(simulation.start(p));
    while (simulation.tick(p)) {
    }
}

TEST(Raster, ReportsTheAreaSizeInTwipsWhateverItsRaster)
{
    for (double scale : {1.0, 2.0, 1.37}) {
        Rig rig(scale);
        EXPECT_EQ(rig.picture.widthTwips(), 10455.0f) << scale;
        EXPECT_EQ(rig.picture.heightTwips(), 3735.0f) << scale;
    }
}

TEST(Raster, StartsCyanAndAsksToBeCopiedWhole)
{
    GradientText text;
    Raster picture(outer, area, {693, 245}, text);
    EXPECT_EQ(changedOf(picture), (std::vector{PixelRect{0, 0, 693, 245}}));
    EXPECT_TRUE(picture.takeChanged().empty());
    EXPECT_EQ(picture.pixel(0, 0), 0xff'ff'ff'00u) << "bytes red 0, green 255, blue 255, alpha 255";
}

// The pen is a 2-pixel square up and left of the point: a level or upright
// stroke covers the box from (x1 - 2, y1 - 2) to (x2, y2), two rows (or
// columns) per layout pixel of scale; a box covers the pixels whose centres c
// lie in left < c <= right.
TEST(Raster, StrokesLieUpAndLeftOfThePointAndBoxesAreExact)
{
    constexpr int line = platform::LineFlag::ColouredLine;
    constexpr int box = platform::LineFlag::FilledBox;
    const struct
    {
        const char* name;
        int flags;
        double scale;
        float x1, y1, x2, y2;
        std::set<int> columns, rows;
    } cases[] = {
        {"level line at scale 1", line, 1, 150, 300, 1500, 300, span(8, 100), span(18, 20)},
        {"level line off the pixel grid", line, 1, 157, 307, 1507, 307, span(8, 100), span(18, 20)},
        {"upright line at scale 1", line, 1, 600, 150, 600, 750, span(38, 40), span(8, 50)},
        {"level line at scale 2", line, 2, 150, 300, 1500, 300, span(16, 200), span(36, 40)},
        {"level line at scale 1.5", line, 1.5, 150, 300, 1500, 300, span(12, 150), span(27, 30)},
        {"line drawn right to left", line, 1, 1500, 300, 150, 300, span(8, 100), span(18, 20)},
        {"box on whole pixels", box, 1, 150, 300, 450, 600, span(10, 30), span(20, 40)},
        {"box with its corners given the other way", box, 1, 450, 600, 150, 300, span(10, 30), span(20, 40)},
        {"a centre on the left or top edge counts out, on the right or bottom edge in", box, 1, 157.5f,
         307.5f, 457.5f, 607.5f, span(11, 31), span(21, 41)},
        {"upper trail strip", box, 1, 522.75f, 112.05f, 9932.25f, 560.25f, span(35, 662), span(7, 37)},
        {"box on whole pixels at scale 2", box, 2, 150, 300, 450, 600, span(20, 60), span(40, 80)},
    };
    for (const auto& c : cases) {
        Rig rig(c.scale);
        rig.picture.line(c.flags, c.x1, c.y1, c.x2, c.y2, red);
        EXPECT_EQ(rig.columnsOf(red), c.columns) << c.name;
        EXPECT_EQ(rig.rowsOf(red), c.rows) << c.name;
        EXPECT_EQ(rig.count(red), static_cast<int>(c.columns.size() * c.rows.size())) << c.name;
    }
}

// A box whose top edge is a line's point leaves the line whole, at every
// ratio and wherever the edge falls between pixel centres.
TEST(Raster, ABoxBelowALineLeavesItWhole)
{
    for (double scale : {1.0, 1.25, 1.35, 1.5, 2.0, 0.55, 3.0})
        for (float y : {1867.5f, 1870.0f, 303.75f, 311.25f}) {
            Rig rig(scale);
            rig.picture.line(platform::LineFlag::ForegroundLine, 1045.5f, y, 9409.5f, y, 0);
            rig.picture.line(platform::LineFlag::ForegroundLine, 2718.3f, y - 373.5f, 2718.3f, y, 0);
            const int drawn = rig.count(black);
            const std::set<int> rows = rig.rowsOf(black);
            rig.picture.line(platform::LineFlag::FilledBox, 522.75f, y, 9932.25f, y + 560.25f, red);
            EXPECT_EQ(rig.count(black), drawn) << "scale " << scale << ", edge at " << y;
            EXPECT_EQ(rig.rowsOf(red).count(*rows.rbegin() + 1), 1u)
                << "the box starts right below the line, scale " << scale << ", edge at " << y;
        }
}

TEST(Raster, EveryPixelIsCyanOrTheStrokeColour)
{
    for (double scale : {1.0, 2.0, 1.37}) {
        Rig rig(scale);
        rig.picture.line(platform::LineFlag::ColouredLine, 1000, 1000, 4321.5f, 2345.25f, blue);
        rig.picture.circle(platform::CircleFlag::ColouredCircle, 5000, 2000, 104.55f, blue);
        const auto counts = rig.census();
        EXPECT_EQ(counts.size(), 2u) << scale;
        EXPECT_GT(counts.at(blue), 0) << scale;
    }
}

TEST(Raster, ForegroundLinesAreBlackWhateverColourIsPassed)
{
    Rig rig;
    rig.picture.line(platform::LineFlag::ForegroundLine, 1045.5f, 1867.5f, 9409.5f, 1867.5f, red);
    EXPECT_EQ(rig.count(red), 0);
    EXPECT_EQ(rig.rowsOf(black), span(123, 125)) << "the axis at 0.5H, the two rows above it";
}

TEST(Raster, ALineToItsOwnStartOnlyPlacesThePosition)
{
    Rig rig;
    rig.picture.line(platform::LineFlag::ForegroundLine, 836.4f, 2054.25f, 836.4f, 2054.25f, 0);
    EXPECT_EQ(rig.count(cyan), 693 * 245);
    EXPECT_TRUE(rig.picture.takeChanged().empty());
    EXPECT_EQ(rig.picture.heldPrimitives(), 0u) << "nothing to draw again";
}

TEST(Raster, ALineWithoutItsFirstPointStartsAtTheCurrentPosition)
{
    Rig rig;
    rig.picture.line(platform::LineFlag::ColouredLine, 0, 0, 150, 300, cyan);
    rig.picture.line(platform::LineFlag::UseColour, 9999, 9999, 1500, 300, red);
    EXPECT_EQ(rig.columnsOf(red), span(8, 100));
    EXPECT_EQ(rig.rowsOf(red), span(18, 20));
}

// Radius 30 twips (2 pixels) with a 2-pixel pen leaves no room for a hole;
// a wheel of 0.01W (about 7 pixels) is a ring two pixels wide. Both lie up
// and left of their centre with the pen.
TEST(Raster, TrailDotsAreSolidSpotsAndWheelsAreRings)
{
    for (double scale : {1.0, 2.0}) {
        Rig rig(scale);
        const int s = static_cast<int>(scale);
        rig.picture.circle(platform::CircleFlag::ColouredCircle, 1500, 180, 30, red); // (100, 12)
        // The four pixels about the centre moved to (99, 11), where a ring would have its hole.
        for (const auto& [x, y] : {std::pair{98, 10}, {99, 10}, {98, 11}, {99, 11}})
            EXPECT_EQ(rig.picture.colourAt(x * s + s / 2, y * s + s / 2), red)
                << "dot centre, scale " << scale;
        EXPECT_EQ(rig.rowsOf(red), span(8 * s, 14 * s)) << "dot height, scale " << scale;
        EXPECT_EQ(rig.columnsOf(red), span(96 * s, 102 * s)) << "dot width, scale " << scale;

        rig.picture.circle(platform::CircleFlag::ColouredCircle, 6000, 2000, 104.55f, blue);
        const int wheelX = 399 * s;
        const int wheelY = 132 * s;
        EXPECT_EQ(rig.picture.colourAt(wheelX, wheelY), cyan) << "wheel hub, scale " << scale;
        // Along the row through the hub: two pixels of ring on each side per scale.
        int ring = 0;
        for (int x = wheelX - 9 * s; x <= wheelX + 9 * s; ++x)
            ring += rig.picture.colourAt(x, wheelY) == blue;
        EXPECT_EQ(ring, 4 * s) << "ring width, scale " << scale;
    }
}

TEST(Raster, ACircleNoWiderThanItsPenIsASolidSpot)
{
    const struct
    {
        const char* name;
        float radius; // twips
        int pen;
        bool solid;
    } cases[] = {
        {"a trail dot: radius 2 px, pen 2", 30, 2, true},
        {"radius 1 px, pen 2", 15, 2, true},
        {"radius 3 px, pen 2: room for a hole", 45, 2, false},
        {"radius 2 px, pen 1", 30, 1, false},
    };
    for (const auto& c : cases) {
        Rig rig;
        rig.picture.setDrawWidth(c.pen);
        rig.picture.circle(platform::CircleFlag::ColouredCircle, 3001.7f, 186.75f, c.radius, red);
        const int centreX = static_cast<int>(3001.7 / 15 - c.pen / 2.0);
        const int centreY = static_cast<int>(186.75 / 15 - c.pen / 2.0);
        EXPECT_EQ(rig.picture.colourAt(centreX, centreY) == red, c.solid) << c.name;
    }
}

// Redrawing in cyan is the only erasure there is, so it must remove a glyph
// completely at every position and raster scale, leaving nothing blended.
TEST(Raster, AGlyphDrawnAgainInCyanIsGone)
{
    for (double scale : {1.0, 2.0, 1.37, 0.8, 0.55}) {
        for (const sim::Glyph glyph : {sim::Carro_Derecho, sim::Carro_Izquierdo}) {
            Rig rig(scale);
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

// A shape drawn again with the same geometry replaces the one held: the
// picture keeps one of them, whichever sign a zero coordinate carries.
TEST(Raster, AShapeDrawnAgainInPlaceIsHeldOnce)
{
    const auto line = [](Raster& r, float x, Colour c) { r.line(platform::LineFlag::ColouredLine, x, 300, 1500, 300, c); };
    const auto box = [](Raster& r, float x, Colour c) { r.line(platform::LineFlag::FilledBox, x, 300, 1500, 600, c); };
    const auto circle = [](Raster& r, float x, Colour c) { r.circle(platform::CircleFlag::ColouredCircle, 1500, x, 30, c); };
    const auto text = [](Raster& r, float x, Colour) {
        r.line(platform::LineFlag::ForegroundLine, x, 600, x, 600, 0);
        r.print("-12,5");
    };
    const struct
    {
        const char* name;
        void (*draw)(Raster&, float, Colour);
    } cases[] = {{"line", line}, {"box", box}, {"circle", circle}, {"text", text}};
    for (const auto& c : cases)
        for (const auto& [first, second] : {std::pair{0.0f, 0.0f}, {0.0f, -0.0f}, {-0.0f, 0.0f}, {750.0f, 750.0f}}) {
            Rig rig;
            c.draw(rig.picture, first, red);
            c.draw(rig.picture, second, blue);
            EXPECT_EQ(rig.picture.heldPrimitives(), 1u) << c.name << " at " << first << " then " << second;
        }
}

TEST(Raster, TextIsItsCoverageCutAtOneHalfInTheForegroundColour)
{
    for (double scale : {1.0, 2.0}) {
        Rig rig(scale);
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

// The text's corner goes to the raster pixel nearest the drawing position,
// not the one it falls in; each case has a fraction above one half on each axis.
TEST(Raster, TextLandsOnTheNearestRasterPixel)
{
    const struct
    {
        double scale;
        float x, y; // twips
        int column, row;
    } cases[] = {
        {1, 3010, 2065, 201, 138},          // (200.67, 137.67)
        {1.35, 836.4f, 2054.25f, 75, 185},  // (55.76, 136.95) x (1.3506, 1.3510): (75.31, 185.02)
        {1.35, 2718.3f, 2064, 245, 186},    // (181.22, 137.6): (244.76, 185.90)
        {1.5, 1045.5f, 2054.25f, 105, 206}, // (69.7, 136.95) x (1.5, 1.502): (104.55, 205.70)
        {2, 1045.5f, 2054.25f, 139, 274},   // (139.4, 273.9)
        {0.55, 8374.5f, 2054.25f, 307, 75}, // (558.3, 136.95) x (0.5498, 0.5510): (306.95, 75.46)
    };
    for (const auto& c : cases) {
        CornerDot dot;
        Raster picture(outer, area, rasterAt(c.scale, c.scale), dot);
        picture.line(platform::LineFlag::ForegroundLine, c.x, c.y, c.x, c.y, 0);
        picture.print("1");
        int found = 0;
        for (int y = 0; y < picture.raster().height; ++y)
            for (int x = 0; x < picture.raster().width; ++x)
                if (picture.colourAt(x, y) == black) {
                    ++found;
                    EXPECT_EQ(x, c.column) << "scale " << c.scale << " at " << c.x << "," << c.y;
                    EXPECT_EQ(y, c.row) << "scale " << c.scale << " at " << c.x << "," << c.y;
                }
        EXPECT_EQ(found, 1) << "scale " << c.scale;
    }
}

TEST(Raster, AWipeRemovesText)
{
    Rig rig;
    rig.picture.line(platform::LineFlag::ForegroundLine, 836.4f, 2054.25f, 836.4f, 2054.25f, 0);
    rig.picture.print("-100,0");
    ASSERT_GT(rig.count(black), 0);
    rig.picture.line(platform::LineFlag::FilledBox, 522.75f, 1867.5f, 9932.25f, 2427.75f, cyan);
    EXPECT_EQ(rig.count(black), 0);
}

TEST(Raster, DrawingBeyondTheAreaIsClipped)
{
    Rig rig;
    sim::drawGlyph(sim::Carro_Derecho, rig.picture, 0, 1120.5, red); // the first start's erasure place
    sim::drawGlyph(sim::Carro_Izquierdo, rig.picture, 10455, 3361.5, blue);
    rig.picture.line(platform::LineFlag::FilledBox, -5000, -5000, 20000, 20000, red);
    rig.picture.line(platform::LineFlag::ForegroundLine, 0, 0, 0, 0, 0);
    rig.picture.line(platform::LineFlag::ForegroundLine, -3000, -3000, -3000, -3000, 0);
    rig.picture.print("-200,0");
    EXPECT_EQ(rig.count(red), 693 * 245 - rig.count(black));
}

// A cart on an empty extent has no place: its coordinates are not numbers.
TEST(Raster, ShapesWithoutAPlaceDrawNothing)
{
    Rig rig;
    const float nan = std::nanf("");
    const float inf = HUGE_VALF;
    rig.picture.line(platform::LineFlag::ColouredLine, nan, 300, 1500, 300, red);
    rig.picture.line(platform::LineFlag::FilledBox, 0, 0, inf, 300, red);
    rig.picture.circle(platform::CircleFlag::ColouredCircle, 1500, nan, 104.55f, red);
    EXPECT_EQ(rig.count(cyan), 693 * 245);
    EXPECT_EQ(rig.picture.heldPrimitives(), 0u);
}

TEST(Raster, ReportsTheAreaEachDrawingChanged)
{
    Rig rig;
    rig.picture.line(platform::LineFlag::ColouredLine, 150, 300, 1500, 300, red);
    EXPECT_EQ(changedOf(rig.picture), (std::vector{PixelRect{8, 18, 100, 20}}));
    // Far apart: two rectangles, not the hull between them.
    rig.picture.circle(platform::CircleFlag::ColouredCircle, 1500, 180, 30, red);
    rig.picture.line(platform::LineFlag::FilledBox, 6000, 3000, 6150, 3150, blue);
    EXPECT_EQ(changedOf(rig.picture), (std::vector{PixelRect{96, 8, 102, 14}, PixelRect{400, 200, 410, 210}}));
    EXPECT_TRUE(rig.picture.takeChanged().empty());
    // Touching: one.
    rig.picture.line(platform::LineFlag::FilledBox, 3000, 600, 3150, 750, red);
    rig.picture.line(platform::LineFlag::FilledBox, 3150, 600, 3300, 750, red);
    EXPECT_EQ(changedOf(rig.picture), (std::vector{PixelRect{200, 40, 220, 50}}));
}

// A front end copies only the rectangles reported: every pixel a start, a
// tick or a refused start changes lies in one of them, and a tick's cover a
// small part of the picture, where the hull of two carts on two tracks
// covered half of it.
TEST(Raster, EveryChangedPixelLiesInARectangleReported)
{
    constexpr sim::Parameters refused{.P1 = 0, .P2 = 0, .V1 = 0, .V2 = 0, .S1 = 0, .S2 = 0, .F = 20};
    for (const double scale : {1.0, 1.25, 1.5, 2.0, 3.0}) {
        Rig rig(scale);
        sim::Simulation simulation(rig.picture, {});
        const Size size = rig.picture.raster();
        const auto snapshot = [&] {
            return std::vector<std::uint32_t>(rig.picture.pixels(),
                                              rig.picture.pixels() + std::size_t(size.width) * size.height);
        };
        std::vector<std::uint32_t> before = snapshot();
        std::int64_t largestTick = 0;
        const auto check = [&](const std::string& when, bool tick) {
            const picture::ChangedArea changed = rig.picture.takeChanged();
            std::int64_t covered = 0;
            for (const PixelRect& r : changed)
                covered += std::int64_t(r.right - r.left) * (r.bottom - r.top);
            if (tick)
                largestTick = std::max(largestTick, covered);
            int missed = 0;
            std::string first;
            for (int y = 0; y < size.height; ++y)
                for (int x = 0; x < size.width; ++x) {
                    if (rig.picture.pixel(x, y) == before[std::size_t(y) * size.width + x])
                        continue;
                    const bool inside = std::any_of(changed.begin(), changed.end(), [&](const PixelRect& r) {
                        return x >= r.left && x < r.right && y >= r.top && y < r.bottom;
                    });
                    if (!inside && missed++ == 0)
                        first = " first at " + std::to_string(x) + "," + std::to_string(y);
                }
            EXPECT_EQ(missed, 0) << "changed pixels outside the rectangles after " << when << " at scale " << scale
                                 << "," << first;
            before = snapshot();
        };
        ASSERT_TRUE(simulation.start(apartDots));
        check("the start", false);
        for (int tick = 1; simulation.tick(apartDots); ++tick)
            check("tick " + std::to_string(tick), true);
        ASSERT_FALSE(simulation.start(refused));
        check("a refused start", false);
        EXPECT_LT(largestTick, std::int64_t(size.width) * size.height / 10) << "at scale " << scale;
    }
}

// The desktop's screen takes each pixel as the word 0xffRRGGBB; the same
// drawing holds the same colours in either format.
TEST(Raster, TheScreensFormatHoldsTheSameColoursAsWords)
{
    GradientText text;
    Raster canvas(outer, area, {693, 245}, text);
    Raster screen(outer, area, {693, 245}, text, picture::PixelFormat::XrgbWord);
    sim::Simulation onCanvas(canvas, {});
    sim::Simulation onScreen(screen, {});
    for (sim::Simulation* s : {&onCanvas, &onScreen}) {
        ASSERT_TRUE(s->start(shortLabels));
        for (int tick = 0; tick < 30; ++tick)
            s->tick(shortLabels);
    }
    std::map<Colour, std::uint32_t> words;
    int differ = 0;
    for (int y = 0; y < 245; ++y)
        for (int x = 0; x < 693; ++x) {
            differ += canvas.colourAt(x, y) != screen.colourAt(x, y);
            words[screen.colourAt(x, y)] = screen.pixel(x, y);
        }
    EXPECT_EQ(differ, 0);
    EXPECT_EQ(words, (std::map<Colour, std::uint32_t>{
                         {black, 0xff000000u}, {cyan, 0xff00ffffu}, {red, 0xffff0000u}, {blue, 0xff0000ffu}}));
}

// Any real ratio, each axis its own: a wipe of the whole area fills the whole
// raster, and the right end of the axis (0.9W) lands 0.9 of the way across.
TEST(Raster, ScalesEachAxisByItsOwnRealRatio)
{
    const struct
    {
        double scaleX, scaleY;
    } cases[] = {{2, 3}, {1.35, 1.35}, {1.25, 1.25}, {0.55, 0.55}, {1.5, 0.75}, {3, 3}};
    for (const auto& c : cases) {
        Rig rig(c.scaleX, c.scaleY);
        const Size r = rig.picture.raster();
        rig.picture.line(platform::LineFlag::FilledBox, 0, 0, 10455, 3735, red);
        EXPECT_EQ(rig.count(red), r.width * r.height) << c.scaleX << " x " << c.scaleY;

        rig.picture.line(platform::LineFlag::ForegroundLine, 9409.5f, 1494, 9409.5f, 1867.5f, 0);
        const double x = 9409.5 / 15 * r.width / area.width;
        const double y = 1867.5 / 15 * r.height / area.height;
        const std::set<int> columns = rig.columnsOf(black);
        const std::set<int> rows = rig.rowsOf(black);
        ASSERT_FALSE(columns.empty()) << c.scaleX << " x " << c.scaleY;
        // The last pixel whose centre lies at or before the point.
        EXPECT_EQ(*columns.rbegin(), static_cast<int>(std::floor(x - 0.5))) << c.scaleX << " x " << c.scaleY;
        EXPECT_EQ(*rows.rbegin(), static_cast<int>(std::floor(y - 0.5))) << c.scaleX << " x " << c.scaleY;
    }
}

// A whole run on the picture, then the next start: the carts left by the run
// are erased and the dots wiped, at the scales the page draws at.
TEST(Raster, TheNextStartLeavesNothingOfARun)
{
    for (double scale : {1.0, 2.0, 1.37}) {
        Rig rig(scale);
        sim::Simulation simulation(rig.picture, {});
        wholeRun(simulation, apartDots);
        const int dotRows = static_cast<int>(0.08 * 245 * scale); // above the cart's roof
        EXPECT_GT(rig.census(0, dotRows)[red], 20 * 20) << "twenty solid dots, scale " << scale;
        EXPECT_GT(rig.count(blue), 0) << scale;

        ASSERT_TRUE(simulation.start(apartDots));
        EXPECT_EQ(rig.count(red), 0) << "scale " << scale;
        EXPECT_EQ(rig.count(blue), 0) << "scale " << scale;
        EXPECT_GT(rig.count(black), 0) << "the scale is drawn again, scale " << scale;
    }
}

// Every sliders back to 0 but the final time: the start is refused after it
// has wiped the strips, and the axis and ticks above the scale strip stay.
TEST(Raster, ARefusedStartKeepsEveryAxisAndTickPixel)
{
    const sim::Parameters refused{.P1 = 0, .P2 = 0, .V1 = 0, .V2 = 0, .S1 = 0, .S2 = 0, .F = 20};
    for (double scale : {1.0, 1.25, 1.35, 1.5, 2.0, 0.55, 3.0}) {
        Rig rig(scale);
        sim::Simulation simulation(rig.picture, {});
        wholeRun(simulation, shortLabels);
        const double scaleY = static_cast<double>(rig.picture.raster().height) / area.height;
        // The first row whose centre lies below 0.5H (124.5 pixels), where the scale strip begins.
        const int stripTop = static_cast<int>(std::floor(124.5 * scaleY - 0.5)) + 1;
        std::vector<std::pair<int, int>> axis;
        for (int y = 0; y < stripTop; ++y)
            for (int x = 0; x < rig.picture.raster().width; ++x)
                if (rig.picture.colourAt(x, y) == black)
                    axis.emplace_back(x, y);
        ASSERT_GT(axis.size(), static_cast<std::size_t>(2 * 0.8 * 693 * scale * scale * 0.9)) << scale;

        ASSERT_FALSE(simulation.start(refused));
        int lost = 0;
        for (const auto& [x, y] : axis)
            lost += rig.picture.colourAt(x, y) != black;
        EXPECT_EQ(lost, 0) << "of " << axis.size() << " axis and tick pixels, scale " << scale;
        EXPECT_EQ(rig.census(stripTop, static_cast<int>(161.85 * scaleY))[black], 0)
            << "the labels are wiped, scale " << scale;
    }
}

// A new raster draws everything held afresh: the same pixels as a raster of
// that size that was drawn on from the start, in the middle of a run, after it
// or after a refused start, labels included, and later ticks erase exactly.
// The second run's labels differ from the first's, whose longest reaches past
// the scale strip, so the strip's wipe is all that hides the rest of it.
TEST(Raster, ANewRasterIsDrawnAfreshAsIfItHadBeenThereFromTheStart)
{
    constexpr sim::Parameters second{.P1 = -90, .P2 = 70, .V1 = 100, .V2 = -45, .S1 = 0, .S2 = 3, .F = 20};
    constexpr sim::Parameters refused{.P1 = 0, .P2 = 0, .V1 = 0, .V2 = 0, .S1 = 0, .S2 = 0, .F = 20};
    constexpr int AfterTheRun = 1000;
    constexpr int RefusedStart = -1;
    const struct
    {
        double from, to;
        int ticksBefore; // of the second run, then the rest of it
    } cases[] = {
        {1, 1.5, AfterTheRun}, {1, 1.5, 37},           {1.5, 1, 40},
        {1, 2, AfterTheRun},   {2, 0.55, 61},          {1.35, 1.25, AfterTheRun},
        {0.55, 3, 22},         {1, 1.5, RefusedStart}, {1.25, 2, RefusedStart},
    };
    for (const auto& c : cases) {
        Rig resized(c.from);
        Rig fresh(c.to);
        sim::Simulation onResized(resized.picture, {});
        sim::Simulation onFresh(fresh.picture, {});
        wholeRun(onResized, apartDots);
        wholeRun(onFresh, apartDots);
        const sim::Parameters& next = c.ticksBefore == RefusedStart ? refused : second;
        for (sim::Simulation* s : {&onResized, &onFresh})
            ASSERT_EQ(s->start(next), c.ticksBefore != RefusedStart);
        for (int tick = 0; tick < c.ticksBefore && onFresh.tick(next); ++tick)
            onResized.tick(next);

        resized.picture.setRaster(fresh.picture.raster());
        EXPECT_EQ(changedOf(resized.picture),
                  (std::vector{PixelRect{0, 0, fresh.picture.raster().width, fresh.picture.raster().height}}))
            << "the whole raster is new";
        EXPECT_EQ(differences(resized.picture, fresh.picture), "")
            << c.from << " to " << c.to << " after " << c.ticksBefore << " ticks";

        if (c.ticksBefore == RefusedStart)
            continue;
        while (onFresh.tick(next))
            onResized.tick(next);
        EXPECT_EQ(differences(resized.picture, fresh.picture), "")
            << c.from << " to " << c.to << " after " << c.ticksBefore << " ticks, at the end of the run";
    }
}

// After a resize the pen keeps its layout width: the axis is a band 2 x scale
// raster pixels high, round(2 x scale) rows where the band's edges fall as
// at 2 and 0.8, and the next run leaves nothing of the one before.
TEST(Raster, AResizedPictureKeepsThePenWideAndTheNextRunErasesThePrevious)
{
    const sim::Parameters next{.P1 = 40, .P2 = -30, .V1 = -55, .V2 = 80, .S1 = 2, .S2 = 0, .F = 15};
    // Whole and fractional scales, among them ones where the pen's band alone
    // would cover 4 or 5 rows depending on where the axis falls.
    for (const double scale : {1600.0 / 800, 640.0 / 800, 1.5, 1.35, 1.25, 1600.0 / 725, 0.55, 3.0}) {
        Rig rig(1);
        sim::Simulation simulation(rig.picture, {});
        wholeRun(simulation, shortLabels);
        rig.picture.setRaster(rasterAt(scale, scale));

        // Lines are the pen's width rounded at the new raster, across and along.
        const auto pen = [](int raster, int layout) { return std::lround(2.0 * raster / layout); };
        const int column = rig.picture.raster().width / 2;
        int axisRows = 0;
        for (int y = 0; y < static_cast<int>(0.55 * 245 * scale); ++y)
            axisRows += rig.picture.colourAt(column, y) == black;
        EXPECT_EQ(axisRows, pen(rig.picture.raster().height, area.height)) << "the axis, scale " << scale;
        const int tickRow = static_cast<int>(0.45 * rig.picture.raster().height);
        int tickColumns = 0;
        for (int x = 0; x < rig.picture.raster().width; ++x)
            tickColumns += rig.picture.colourAt(x, tickRow) == black;
        EXPECT_EQ(tickColumns, 6 * pen(rig.picture.raster().width, area.width))
            << "six ticks, scale " << scale;

        wholeRun(simulation, next);
        Rig alone(scale);
        sim::Simulation onAlone(alone.picture, {});
        wholeRun(onAlone, next);
        EXPECT_EQ(differences(rig.picture, alone.picture), "") << "scale " << scale;
    }
}

// Thousands of runs must not make the picture hold more and more: erased carts,
// wiped dots and labels, and the scale drawn again over itself all go.
TEST(Raster, ALongSeriesOfRunsHoldsFewPrimitives)
{
    Rig rig;
    sim::Simulation simulation(rig.picture, {});
    std::size_t most = 0;
    for (int i = 0; i < 120; ++i) {
        const auto spread = [i](int factor, int low, int high) {
            return static_cast<std::int16_t>(low + (i * factor) % (high - low + 1));
        };
        const sim::Parameters p{spread(37, -100, 100), spread(53, -100, 100), spread(29, -100, 100),
                                spread(71, -100, 100), spread(7, 0, 10),      spread(11, 0, 10),
                                spread(13, 0, 30)};
        if (simulation.start(p))
            while (simulation.tick(p)) {
            }
        most = std::max(most, rig.picture.heldPrimitives());
    }
    // At most a run's dots and carts, the scale, and what waits for the next tidying.
    EXPECT_LT(most, 1000u);
}

} // namespace
