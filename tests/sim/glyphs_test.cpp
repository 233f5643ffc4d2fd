/*
 * Checks the cart picture that sim::drawGlyph makes on a recording picture: exact primitives for
 * one placement, then symmetry, a closed outline, extent and scaling; the last test covers the
 * choice of facing by velocity. glyphLog draws one glyph on a fresh picture and returns its
 * primitives, which the tests pick by row number or cut down to the body. Rows 1 to 12 are the
 * body both facings share, rows 13 and 14 the pair that differs. A line keeps its ends in x1, y1
 * and x2, y2, but a circle keeps its centre in x1, y1 and its radius in x2.
 */
#include "sim/glyphs.h"

#include "simtesting.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

namespace {

using namespace simtesting;
using platform::CircleFlag;
using platform::LineFlag;
using testing_support::circleCall;
using testing_support::lineCall;

using Kind = Primitive::Kind;

// The worked example's placement: the layout size, cart 1's track.
constexpr double exampleX = 5227.5;
constexpr double exampleY = 0.3 * 3735.0;
constexpr double W = layoutWidth;
constexpr double H = layoutHeight;

// Coordinates are rounded to float once, from the double sums; comparisons of
// two primitives go by offsets from (centreX, trackY), so allow a few float steps.
constexpr double tolerance = 0.01; // twips

struct Point
{
    double x, y;
};

// Each coordinate is compared on its own, and a difference of exactly the tolerance still counts
// as near. The 0.003W shift between the two facings is about 31 twips, far beyond this limit.
bool near(Point a, Point b)
{
    return std::fabs(a.x - b.x) <= tolerance && std::fabs(a.y - b.y) <= tolerance;
}

Point first(const Primitive& p)
{
    return {p.x1, p.y1};
}
// Meaningful for lines only: a circle's x2 is its radius, so a row that may be a circle needs its
// kind checked first.
Point second(const Primitive& p)
{
    return {p.x2, p.y2};
}

// The point mirrored about the vertical line x = centreX.
Point mirrored(Point p, double centreX)
{
    return {2 * centreX - p.x, p.y};
}

// Rows as numbered in the drawing order, from 1.
const Primitive& row(const Log& log, int number)
{
    // A number of 0 wraps to a huge index, and at() then throws as it does past the end. The
    // reference points into log, which must outlive it.
    return log.at(static_cast<std::size_t>(number - 1));
}

// The rows of the body, without the facing pair.
Log bodyOf(const Log& log)
{
    return slice(log, 0, 12);
}

// A wheel's leftmost and rightmost points, where the bottom line meets it.
std::vector<Point> sidesOf(const Primitive& wheel)
{
    // One radius to either side of the centre, at the centre's height. The worked right wheel,
    // centre 5750.25 and radius 104.55, gives 5645.7 and 5854.8.
    return {{wheel.x1 - wheel.x2, wheel.y1}, {wheel.x1 + wheel.x2, wheel.y1}};
}

std::vector<Point> lineEnds(const Log& rows)
{
    // Two entries for each line, in drawing order, so entry i is end i % 2 + 1 of line i / 2 + 1.
    // Circles are skipped and take no number in that count.
    std::vector<Point> ends;
    for (const Primitive& p : rows)
        if (p.kind == Kind::Line) {
            ends.push_back(first(p));
            ends.push_back(second(p));
        }
    return ends;
}

TEST(CartGlyphs, WorkedExampleOnTheUpperTrack)
{
    // The literals below hold only for a trackY of 1120.5, so the product 0.3 * 3735 must come out
    // exact before they are compared.
    ASSERT_EQ(exampleY, 1120.5);
    const Log right = glyphLog(sim::Carro_Derecho, exampleX, exampleY, platform::Red);
    const Log left = glyphLog(sim::Carro_Izquierdo, exampleX, exampleY, platform::Red);
    ASSERT_EQ(right.size(), 14u);
    ASSERT_EQ(left.size(), 14u);

    // With W 10455 and H 3735 the roof reaches 0.025W to either side, 5227.5 - 261.375 = 4966.125,
    // at 1120.5 - 0.2H = 373.5. The wheels' centres lie 0.05W from centreX and 0.055H above the
    // track, 1120.5 - 205.425 = 915.075. Row 14 starts 0.021W from the centre when facing right,
    // but 0.018W when facing left.
    const struct
    {
        const char* name;
        // Refers into right or left, which both live to the end of the test.
        const Primitive& actual;
        Primitive expected;
    } cases[] = {
        {"roof", row(right, 1),
         lineCall(LineFlag::ColouredLine, 4966.125f, 373.5f, 5488.875f, 373.5f, platform::Red)},
        {"right wheel", row(right, 7),
         circleCall(CircleFlag::ColouredCircle, 5750.25f, 915.075f, 104.55f, platform::Red)},
        {"left wheel", row(right, 9),
         circleCall(CircleFlag::ColouredCircle, 4704.75f, 915.075f, 104.55f, platform::Red)},
        {"row 14 facing right", row(right, 14),
         lineCall(LineFlag::ColouredLine, 5447.055f, 709.65f, 5603.88f, 560.25f, platform::Red)},
        {"row 14 facing left", row(left, 14),
         lineCall(LineFlag::ColouredLine, 5039.31f, 709.65f, 4882.485f, 560.25f, platform::Red)},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.actual, c.expected) << c.name;
}

// The expected values are summed in double, cast once at the end and compared with == instead of
// near(), so that a difference of one float step fails.
TEST(CartGlyphs, EachCoordinateIsRoundedOnceFromItsDoubleSum)
{
    // Places where rounding centreX or trackY to a float before the sum moves the roof and
    // the right wheel by a float step.
    const double centreX = 3959.641332;
    const double trackY = 1044.552062;
    const Log right = glyphLog(sim::Carro_Derecho, centreX, trackY, platform::Red);
    ASSERT_EQ(right.size(), 14u);
    EXPECT_EQ(row(right, 1),
              lineCall(LineFlag::ColouredLine, static_cast<float>(centreX - 0.025 * W),
                       static_cast<float>(trackY - 0.2 * H), static_cast<float>(centreX + 0.025 * W),
                       static_cast<float>(trackY - 0.2 * H), platform::Red));
    EXPECT_EQ(row(right, 7), circleCall(CircleFlag::ColouredCircle, static_cast<float>(centreX + 0.05 * W),
                                        static_cast<float>(trackY - 0.055 * H), static_cast<float>(0.01 * W),
                                        platform::Red));
}

TEST(CartGlyphs, FourteenPrimitivesInOrderOfKindsAllInTheGivenColour)
{
    const Kind L = Kind::Line;
    const Kind C = Kind::Circle;
    // Rows 7 and 9 are the wheels. Rows count from 1, hence the index n - 1 below.
    const Kind kinds[14] = {L, L, L, L, L, L, C, L, C, L, L, L, L, L};
    for (const sim::Glyph glyph : {sim::Carro_Derecho, sim::Carro_Izquierdo})
        for (const platform::Colour colour : {platform::Red, platform::Blue, platform::Cyan}) {
            const Log log = glyphLog(glyph, exampleX, exampleY, colour);
            // An assertion, since row() would throw on a log that is too short.
            ASSERT_EQ(log.size(), 14u);
            for (int n = 1; n <= 14; ++n) {
                const Primitive& p = row(log, n);
                EXPECT_EQ(p.kind, kinds[n - 1]) << "row " << n;
                // Line and circle flags are different types, so both arms are cast to int to give
                // the conditional one type.
                EXPECT_EQ(p.flags,
                          p.kind == L ? int(LineFlag::ColouredLine) : int(CircleFlag::ColouredCircle))
                    << "row " << n;
                EXPECT_EQ(p.colour, colour) << "row " << n;
            }
        }
}

TEST(CartGlyphs, BothFacingsShareTheBodyAndDifferInTheLastTwoRows)
{
    const Log right = glyphLog(sim::Carro_Derecho, exampleX, exampleY, platform::Red);
    const Log left = glyphLog(sim::Carro_Izquierdo, exampleX, exampleY, platform::Red);
    // No tolerance here: the first twelve rows may not depend on the facing, not even by a float
    // step.
    EXPECT_EQ(bodyOf(right), bodyOf(left));
    EXPECT_NE(row(right, 13), row(left, 13));
    EXPECT_NE(row(right, 14), row(left, 14));
}

TEST(CartGlyphs, BodyIsSymmetricAboutX)
{
    const Log body = bodyOf(glyphLog(sim::Carro_Derecho, exampleX, exampleY, platform::Red));
    ASSERT_EQ(body.size(), 12u);
    for (std::size_t i = 0; i < body.size(); ++i) {
        const Primitive& p = body[i];
        bool hasMirror = false;
        // The search includes p itself, because a line across the centre is its own mirror: the
        // roof runs from 4966.125 to 5488.875, and its mirrored ends are the same two in reverse.
        // Matches are not used up, so this shows that each row has a partner, not that rows pair
        // off one to one.
        for (const Primitive& q : body) {
            if (q.kind != p.kind)
                continue;
            // A mirrored line may be drawn in either direction, so both orders of its ends are
            // accepted. For a circle the mirrored centre and an equal radius are enough.
            const Point a = mirrored(first(p), exampleX);
            if (p.kind == Kind::Circle)
                hasMirror = hasMirror || (near(a, first(q)) && std::fabs(p.x2 - q.x2) <= tolerance);
            else
                hasMirror = hasMirror ||
                            (near(a, first(q)) && near(mirrored(second(p), exampleX), second(q))) ||
                            (near(a, second(q)) && near(mirrored(second(p), exampleX), first(q)));
        }
        EXPECT_TRUE(hasMirror) << "row " << i + 1 << ", " << p << ", has no mirror image about centreX";
    }
}

TEST(CartGlyphs, BodyIsOneOutlineWithTheBottomLineBrokenAtTheWheels)
{
    const Log body = bodyOf(glyphLog(sim::Carro_Derecho, exampleX, exampleY, platform::Red));
    const std::vector<Point> ends = lineEnds(body);
    std::vector<Point> wheelSides; // each wheel's leftmost and rightmost points
    for (const Primitive& p : body)
        if (p.kind == Kind::Circle)
            for (const Point side : sidesOf(p))
                wheelSides.push_back(side);
    ASSERT_EQ(wheelSides.size(), 4u);

    // Every end of a line meets the end of another line, or a wheel's side.
    for (std::size_t i = 0; i < ends.size(); ++i) {
        // Exactly one meeting is wanted: 0 is a loose end, 2 or more a fork or a line drawn twice.
        // The body's ten lines have 20 ends, of which four land on wheel sides and the other 16
        // pair up. Without j != i each end would also meet itself.
        int meets = 0;
        for (std::size_t j = 0; j < ends.size(); ++j)
            meets += j != i && near(ends[i], ends[j]);
        for (const Point& side : wheelSides)
            meets += near(ends[i], side);
        EXPECT_EQ(meets, 1) << "end " << i % 2 + 1 << " of line " << i / 2 + 1 << " at (" << ends[i].x << ", "
                            << ends[i].y << ")";
    }
    // Each wheel's two sides are reached by the bottom line.
    for (const Point& side : wheelSides) {
        // The loop above would also pass for an outline that closes without touching the wheels,
        // so the sides are counted from the wheels' end as well.
        int reached = 0;
        for (const Point& end : ends)
            reached += near(end, side);
        EXPECT_EQ(reached, 1) << "wheel side at (" << side.x << ", " << side.y << ")";
    }
}

TEST(CartGlyphs, BodyIsDrawnAsOnePath)
{
    // After the roof and the cabin's sides, each line of the body continues the
    // line before it, or starts at a corner of the cabin or at a wheel's side.
    const Log body = bodyOf(glyphLog(sim::Carro_Derecho, exampleX, exampleY, platform::Red));
    const Primitive& roof = body[0];
    // Points where a line may start afresh: the roof's ends and the far ends of rows 2 and 3, the
    // cabin's sides. A wheel's sides are added only when the loop reaches that wheel, so a line
    // that starts afresh there must come after it.
    std::vector<Point> corners = {first(roof), second(roof), second(body[1]), second(body[2])};
    for (std::size_t i = 1; i < body.size(); ++i) {
        const Primitive& p = body[i];
        const Primitive& before = body[i - 1];
        if (p.kind == Kind::Circle) {
            for (const Point side : sidesOf(p))
                corners.push_back(side);
            continue;
        }
        // Straight after a wheel there is no line to continue, so the next line has to start at
        // one of the corners.
        const bool continues = before.kind == Kind::Line && near(first(p), second(before));
        const bool fromCorner =
            std::any_of(corners.begin(), corners.end(), [&](Point q) { return near(first(p), q); });
        EXPECT_TRUE(continues || fromCorner) << "row " << i + 1 << ", " << p << ", starts off the path";
    }
    // The body top is drawn from the cabin's foot outwards on both sides.
    for (const int n : {4, 12}) {
        // Distances from centreX are compared, so the same check serves the row on either side of
        // the cabin.
        const Primitive& top = row(body, n);
        EXPECT_LT(std::fabs(top.x1 - exampleX), std::fabs(top.x2 - exampleX)) << "row " << n << ", " << top;
    }
}

TEST(CartGlyphs, ExtentOfTheBody)
{
    const Log body = bodyOf(glyphLog(sim::Carro_Derecho, exampleX, exampleY, platform::Red));
    // y grows downwards, so the top is the smallest y. The start values lie far outside the
    // picture and give way to the first line or wheel.
    double left = 1e9, right = -1e9, top = 1e9, bottom = -1e9;
    for (const Primitive& p : body) {
        if (p.kind == Kind::Circle) {
            // The bottom is taken from the wheels alone, as centre plus radius: 915.075 + 104.55 =
            // 1019.625 for this placement.
            bottom = std::max(bottom, double(p.y1) + p.x2);
            continue;
        }
        for (const Point end : {first(p), second(p)}) {
            left = std::min(left, end.x);
            right = std::max(right, end.x);
            top = std::min(top, end.y);
        }
    }
    // 0.08W is 836.4, so the body spans 4391.1 to 6063.9.
    EXPECT_NEAR(left, exampleX - 0.08 * W, tolerance);
    EXPECT_NEAR(right, exampleX + 0.08 * W, tolerance);
    EXPECT_NEAR(top, exampleY - 0.2 * H, tolerance) << "the roof";
    EXPECT_NEAR(bottom, exampleY - 0.055 * H + 0.01 * W, tolerance) << "the wheels' lowest points";
}

TEST(CartGlyphs, FacingPairsAsTabled)
{
    const Log right = glyphLog(sim::Carro_Derecho, exampleX, exampleY, platform::Red);
    const Log left = glyphLog(sim::Carro_Izquierdo, exampleX, exampleY, platform::Red);
    const double nearer = 0.003 * W; // the left-facing ends lie left of centreX
    const auto mirror = [](Point p) { return mirrored(p, exampleX); };

    // Right-facing: along the cabin's foot, from the centre out to the foot of its front side.
    EXPECT_TRUE(near(second(row(right, 13)), second(row(right, 3)))) << row(right, 13);
    EXPECT_LT(row(right, 13).x1, row(right, 13).x2) << "drawn from the inner end outwards";
    // Row 13 swaps its ends between the facings: the left-facing one is drawn from the outer end
    // inwards. Adding nearer moves a mirrored end right, towards centreX. Row 14's first end,
    // 5447.055, mirrors to 10455 - 5447.055 = 5007.945, and 0.003W = 31.365 more gives 5039.31,
    // the left-facing value of the worked example.
    const struct
    {
        const char* name;
        Point actual, expected;
    } cases[] = {
        {"row 13, outer end, as the mirror", first(row(left, 13)), mirror(second(row(right, 13)))},
        {"row 13, inner end, 0.003W nearer centreX", second(row(left, 13)),
         Point{mirror(first(row(right, 13))).x + nearer, row(right, 13).y1}},
        {"row 14, first end, 0.003W nearer centreX", first(row(left, 14)),
         Point{mirror(first(row(right, 14))).x + nearer, row(right, 14).y1}},
        {"row 14, second end, 0.003W nearer centreX", second(row(left, 14)),
         Point{mirror(second(row(right, 14))).x + nearer, row(right, 14).y2}},
    };
    for (const auto& c : cases)
        EXPECT_TRUE(near(c.actual, c.expected))
            << c.name << ": (" << c.actual.x << ", " << c.actual.y << "), expected (" << c.expected.x << ", "
            << c.expected.y << ")";
}

TEST(CartGlyphs, SameShapeWhereverItStandsScaledToThePicture)
{
    // The last two pictures have other proportions than the layout, 3 to 1 and about 13 to 1
    // against 2.8 to 1, so a coordinate scaled by the wrong dimension no longer agrees.
    const struct
    {
        const char* name;
        double centreX, trackY;
        float width, height;
    } cases[] = {
        {"lower track", 7318.512345, 0.9 * 3735.0, layoutWidth, layoutHeight},
        {"left edge, partly outside: nothing is clipped here", 0.0, 0.3 * 3735.0, layoutWidth, layoutHeight},
        {"smaller picture", 1234.56789, 0.9 * 2000.0, 6000.0f, 2000.0f},
        {"wide, flat picture", 9000.0, 0.3 * 1500.0, 20000.0f, 1500.0f},
    };
    // Horizontal offsets and the radius as fractions of W, heights of H.
    const auto fractions = [](const Primitive& p, double centreX, double trackY, double width,
                              double height) {
        // Heights are measured upwards from the track. The worked roof gives -0.025, 0.2, 0.025,
        // 0.2. A circle has no second point, so its fourth value is a constant 0 that matches on
        // both sides.
        return std::vector<double>{(p.x1 - centreX) / width, (trackY - p.y1) / height,
                                   p.kind == Kind::Circle ? p.x2 / width : (p.x2 - centreX) / width,
                                   p.kind == Kind::Circle ? 0.0 : (trackY - p.y2) / height};
    };
    for (const auto& c : cases)
        for (const sim::Glyph glyph : {sim::Carro_Derecho, sim::Carro_Izquierdo}) {
            const Log reference = glyphLog(glyph, exampleX, exampleY, platform::Red);
            const Log log = glyphLog(glyph, c.centreX, c.trackY, platform::Red, c.width, c.height);
            ASSERT_EQ(log.size(), reference.size()) << c.name;
            for (std::size_t i = 0; i < log.size(); ++i) {
                const auto actual = fractions(log[i], c.centreX, c.trackY, c.width, c.height);
                const auto expected = fractions(reference[i], exampleX, exampleY, W, H);
                // The limit is a fraction: 1e-6 of the layout's width is about 0.01 twips, which
                // leaves room for rounding to float.
                for (std::size_t k = 0; k < actual.size(); ++k)
                    EXPECT_NEAR(actual[k], expected[k], 1e-6)
                        << c.name << ", row " << i + 1 << ", value " << k + 1;
            }
        }
}

TEST(CartGlyphs, FacingFollowsTheSignOfTheVelocity)
{
    // Zero belongs to the right-facing side, so the boundary is tried at 0.0 and at 0.1 to either
    // side of it.
    const struct
    {
        const char* name;
        double velocity;
        sim::Glyph expected;
    } cases[] = {
        {"at rest faces right", 0.0, sim::Carro_Derecho},
        {"slowest to the right", 0.1, sim::Carro_Derecho},
        {"slowest to the left", -0.1, sim::Carro_Izquierdo},
        {"fastest to the left", -10.0, sim::Carro_Izquierdo},
    };
    for (const auto& c : cases)
        EXPECT_EQ(sim::glyphFacing(c.velocity), c.expected) << c.name;
}

} // namespace
