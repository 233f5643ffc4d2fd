// Random drawing with new raster sizes in between: the raster that was drawn
// afresh at each new size must hold the same pixels as one that had that size
// from the start. The cases come from a small generator of our own, so that
// they are the same natively and as WebAssembly; a failing case is cut down to
// the few calls that still fail and printed with its number.

#include "picture/raster.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <optional>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace {

using picture::Raster;
using picture::Size;
using platform::Colour;

// Text as a font rasteriser gives it: bars of a seven-segment figure per
// character, each pixel covered by the share of its square the bars cover, so
// that the cut at one half moves an edge by a row at some sizes and not at
// others. The line's top is row 0 and the baseline at 0.9 em, the figures
// start on the whole pixel nearest their place, as the page's labels do.
// `bolderBelow`: under that size every bar is `bolderBy` raster pixels wider to
// the right, as a font's hinting may make a small text's stems.
class BarGlyphs final : public picture::GlyphSource
{
public:
    explicit BarGlyphs(double bolderBelow = 0, double bolderBy = 1)
        : bolderBelow_(bolderBelow), bolderBy_(bolderBy)
    {
    }

    static constexpr double Advance = 0.56;

    picture::GlyphMask render(std::string_view text, double size) override
    {
        const double bolder = size < bolderBelow_ ? bolderBy_ : 0;
        picture::GlyphMask mask;
        mask.width =
            static_cast<int>(std::ceil(static_cast<double>(text.size()) * Advance * size + bolder)) + 1;
        mask.height = static_cast<int>(std::round(0.9 * size) + std::round(0.25 * size));
        std::vector<double> cover(static_cast<std::size_t>(mask.width * mask.height), 0.0);
        for (std::size_t i = 0; i < text.size(); ++i) {
            const double left = std::round(static_cast<double>(i) * Advance * size);
            for (const Bar& bar : barsOf(text[i]))
                addCover(cover, mask.width, mask.height, left + bar.left * size, bar.top * size,
                         left + bar.right * size + bolder, bar.bottom * size);
        }
        for (const double c : cover)
            mask.coverage.push_back(static_cast<std::uint8_t>(std::lround(255 * std::min(1.0, c))));
        return mask;
    }

    // Where the bars of a text lie, in em from the line's top-left corner:
    // left, top, right, bottom.
    static std::array<double, 4> inkOf(std::string_view text)
    {
        std::array<double, 4> ink = {1e9, 1e9, -1e9, -1e9};
        for (std::size_t i = 0; i < text.size(); ++i)
            for (const Bar& bar : barsOf(text[i])) {
                const double left = static_cast<double>(i) * Advance;
                ink = {std::min(ink[0], left + bar.left), std::min(ink[1], bar.top),
                       std::max(ink[2], left + bar.right), std::max(ink[3], bar.bottom)};
            }
        return ink;
    }

private:
    struct Bar
    {
        double left, top, right, bottom; // em
    };

    double bolderBelow_;
    double bolderBy_;

    static std::vector<Bar> barsOf(char c)
    {
        // Segments a (top) to g (middle) of a figure 0.46 em wide, 0.72 em tall.
        constexpr double L = 0.06, R = 0.46, T = 0.18, M = 0.54, B = 0.9, W = 0.085;
        const std::array<Bar, 7> segment = {{
            {L, T, R, T + W},             // a
            {R - W, T, R, M},             // b
            {R - W, M, R, B},             // c
            {L, B - W, R, B},             // d
            {L, M, L + W, B},             // e
            {L, T, L + W, M},             // f
            {L, M - W / 2, R, M + W / 2}, // g
        }};
        static const char* const figures[] = {"abcdef", "bc",     "abdeg", "abcdg",   "bcfg",
                                              "acdfg",  "acdefg", "abc",   "abcdefg", "abcdfg"};
        std::vector<Bar> bars;
        if (c >= '0' && c <= '9')
            for (const char* s = figures[c - '0']; *s; ++s)
                bars.push_back(segment[static_cast<std::size_t>(*s - 'a')]);
        else if (c == '-')
            bars.push_back(segment[6]);
        else if (c == ',')
            bars.push_back({0.12, 0.8, 0.2, 1.05});
        else if (c == '.')
            bars.push_back({0.12, 0.8, 0.2, 0.9});
        return bars;
    }

    static void addCover(std::vector<double>& cover, int width, int height, double left, double top,
                         double right, double bottom)
    {
        for (int y = std::max(0, static_cast<int>(std::floor(top)));
             y < std::min(height, static_cast<int>(std::ceil(bottom))); ++y)
            for (int x = std::max(0, static_cast<int>(std::floor(left)));
                 x < std::min(width, static_cast<int>(std::ceil(right))); ++x) {
                const double across = std::min<double>(right, x + 1) - std::max<double>(left, x);
                const double down = std::min<double>(bottom, y + 1) - std::max<double>(top, y);
                cover[static_cast<std::size_t>(y * width + x)] += across * down;
            }
    }
};

// One call on the picture, with the pen and the font it is drawn with, or a new raster size.
struct Call
{
    enum class Kind { Line, Circle, Print, NewRaster } kind = Kind::Line;
    int flags = 0;
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0; // a circle: centre and radius in x2
    Colour colour = 0;
    int pen = 2;
    float points = 15;
    std::string text;
    Size raster;
};

std::string colourName(Colour c)
{
    switch (c) {
    case platform::Cyan:
        return "cyan";
    case platform::Red:
        return "red";
    case platform::Blue:
        return "blue";
    case 0:
        return "black";
    default:
        return std::to_string(c);
    }
}

std::string describe(const Call& c)
{
    std::ostringstream out;
    out.precision(9);
    switch (c.kind) {
    case Call::Kind::Line:
        out << "line(" << c.flags << ", " << c.x1 << ", " << c.y1 << ", " << c.x2 << ", " << c.y2 << ", "
            << colourName(c.colour) << ") pen " << c.pen;
        break;
    case Call::Kind::Circle:
        out << "circle(" << c.x1 << ", " << c.y1 << ", " << c.x2 << ", " << colourName(c.colour) << ") pen "
            << c.pen;
        break;
    case Call::Kind::Print:
        out << "print(\"" << c.text << "\") at " << c.points << " pt";
        break;
    case Call::Kind::NewRaster:
        out << "new raster " << c.raster.width << " x " << c.raster.height;
        break;
    }
    return out.str();
}

void play(Raster& raster, const Call& c, bool resizes)
{
    switch (c.kind) {
    case Call::Kind::NewRaster:
        if (resizes)
            raster.setRaster(c.raster);
        return;
    case Call::Kind::Line:
        raster.setDrawWidth(c.pen);
        raster.line(c.flags, c.x1, c.y1, c.x2, c.y2, c.colour);
        return;
    case Call::Kind::Circle:
        raster.setDrawWidth(c.pen);
        raster.circle(platform::CircleFlag::ColouredCircle, c.x1, c.y1, c.x2, c.colour);
        return;
    case Call::Kind::Print:
        raster.setFontSize(c.points);
        raster.print(c.text);
        return;
    }
}

// A small, fast generator whose numbers are the same on every machine.
class Numbers
{
public:
    explicit Numbers(std::uint64_t caseNumber) : state_(caseNumber * 0x9e3779b97f4a7c15ull + 12345) {}

    std::uint64_t next()
    {
        std::uint64_t z = (state_ += 0x9e3779b97f4a7c15ull);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
        return z ^ (z >> 31);
    }
    // In [low, high].
    int between(int low, int high)
    {
        return low + static_cast<int>(next() % static_cast<std::uint64_t>(high - low + 1));
    }
    double unit() { return static_cast<double>(next() >> 11) / 9007199254740992.0; }
    bool chance(double p) { return unit() < p; }
    template <typename T, std::size_t N> const T& pick(const std::array<T, N>& from)
    {
        return from[next() % N];
    }

private:
    std::uint64_t state_;
};

// Screen ratios the two editions meet, and ones where a rounding of the raster
// falls differently on the two axes. A front end asks for one ratio on both
// axes: a text's width follows the ratio down the raster, so the text would
// not keep its layout width across rasters whose axes differ by more.
constexpr std::array<double, 11> Ratios = {1, 1.25, 1.35, 1.5, 2, 0.55, 3, 1.75, 1.2511, 2.2069, 0.8};

const std::array<std::string, 9> Labels = {"-100,0", "0,0", "25,5", "-3,75", "1.000", "88", "7", "-", "42,0"};
constexpr std::array<Colour, 6> Inks = {
    platform::Cyan, platform::Cyan, platform::Red, platform::Blue, 0, platform::RGB(0, 128, 0)};
constexpr std::array<int, 4> Pens = {2, 2, 1, 3};
constexpr std::array<float, 5> Points = {15, 15, 8.25f, 12, 18.75f};

// Where a call's ink lies as the shapes are defined, in twips: a box to hide
// it with, or to miss it by a hair.
std::array<float, 4> extentOf(const Call& c, float fromX, float fromY)
{
    const float w = static_cast<float>(c.pen * 15);
    const float half = w / 2;
    switch (c.kind) {
    case Call::Kind::Circle:
        return {c.x1 - c.x2 - w, c.y1 - c.x2 - w, c.x1 + c.x2, c.y1 + c.x2};
    case Call::Kind::Print: {
        const double em = std::max(1.0, std::round(c.points * 96.0 / 72.0)) * 15;
        const auto ink = BarGlyphs::inkOf(c.text);
        return {fromX + static_cast<float>(ink[0] * em), fromY + static_cast<float>(ink[1] * em),
                fromX + static_cast<float>(ink[2] * em), fromY + static_cast<float>(ink[3] * em)};
    }
    default:
        break;
    }
    const float left = std::min(fromX, c.x2), right = std::max(fromX, c.x2);
    const float top = std::min(fromY, c.y2), bottom = std::max(fromY, c.y2);
    if (c.flags & platform::LineFlag::FillBox)
        return {left, top, right, bottom};
    if (fromX == c.x2 || fromY == c.y2)
        return {left - w, top - w, right, bottom};
    const float reach = half * std::sqrt(2.0f); // the pen's square turned with the stroke
    return {left - half - reach, top - half - reach, right - half + reach, bottom - half + reach};
}

struct Sequence
{
    Size area; // layout pixels
    Size first;
    std::vector<Call> calls;
    double bolderBelow = 0; // the glyphs'
    double bolderBy = 1;
};

Size rasterAt(Size area, double ratio)
{
    return {static_cast<int>(std::lround(area.width * ratio)),
            static_cast<int>(std::lround(area.height * ratio))};
}

// The drawing of one case: a small area, where shapes meet often, or the
// program's own.
class Drawer
{
public:
    explicit Drawer(std::uint64_t caseNumber) : n(caseNumber)
    {
        own = n.chance(0.3);
        area = own ? Size{693, 245} : Size{n.between(24, 160), n.between(16, 72)};
        span = {area.width * 15, area.height * 15};
    }

    Numbers n;
    bool own = false;
    Size area;
    Size span; // twips

    // Anywhere (a little beyond the area too), on the half pixels where pixel
    // centres and box edges meet, or where the program draws.
    float place(int extent)
    {
        static constexpr std::array<float, 10> drawn = {1045.5f, 1867.5f, 9409.5f,  522.75f, 9932.25f,
                                                        112.05f, 560.25f, 2427.75f, 1120.5f, 3361.5f};
        static constexpr std::array<float, 7> nudges = {0, 0, 0.75f, -0.75f, 3.75f, -3.75f, 0.05f};
        switch (n.between(0, own ? 3 : 2)) {
        case 0:
            return static_cast<float>(-150 + n.unit() * (extent + 300));
        case 1:
        case 2:
            return static_cast<float>(n.between(-4, extent / 15 * 2 + 4)) * 7.5f + n.pick(nudges);
        default:
            return n.pick(drawn) + n.pick(nudges);
        }
    }
    // Up to a third of a small area across, either way, and a cart's length on the program's.
    float reach(int extent)
    {
        const int most = std::min(extent / 3, 1200);
        return static_cast<float>(n.between(-most, most));
    }
};

Sequence generate(std::uint64_t caseNumber)
{
    Drawer d(caseNumber);
    Numbers& n = d.n;
    Sequence s{d.area, rasterAt(d.area, n.pick(Ratios)), {}};
    // Most cases are short; some run past the first tidying of what is held.
    const int length = n.chance(0.1) ? n.between(260, 520) : n.between(4, 40);
    const int resizes = n.between(1, 3);
    std::vector<int> resizeAt;
    for (int i = 0; i < resizes; ++i)
        resizeAt.push_back(n.between(1, length));
    float x = 0, y = 0;                                       // the drawing position, as the raster keeps it
    std::vector<std::pair<Call, std::array<float, 2>>> drawn; // with the position each started from
    for (int i = 0; i <= length; ++i) {
        for (int at : resizeAt)
            if (at == i) {
                Call c;
                c.kind = Call::Kind::NewRaster;
                c.raster = rasterAt(d.area, n.chance(0.7) ? n.pick(Ratios) : 0.5 + 2.5 * n.unit());
                s.calls.push_back(c);
            }
        if (i == length)
            break;
        Call c;
        c.pen = n.pick(Pens);
        c.points = n.pick(Points);
        c.colour = n.pick(Inks);
        const int kind = n.between(0, 99);
        if (kind < 22) { // a level or upright line
            c.flags = c.colour == 0 ? platform::LineFlag::ForegroundLine : platform::LineFlag::ColouredLine;
            c.x1 = d.place(d.span.width);
            c.y1 = d.place(d.span.height);
            const bool level = n.chance(0.5);
            const float length =
                static_cast<float>(n.between(1, (level ? d.area.width : d.area.height) / 2)) * 7.5f *
                    (n.chance(0.5) ? 1 : -1) +
                (n.chance(0.3) ? 0.3f : 0);
            c.x2 = level ? c.x1 + length : c.x1;
            c.y2 = level ? c.y1 : c.y1 + length;
        } else if (kind < 31) { // slanted
            c.flags = platform::LineFlag::ColouredLine;
            c.x1 = d.place(d.span.width);
            c.y1 = d.place(d.span.height);
            c.x2 = c.x1 + d.reach(d.span.width);
            c.y2 = c.y1 + d.reach(d.span.height);
            if (n.chance(0.4)) // near the cabin's sides, where the pen's corner reaches furthest
                c.y2 = c.y1 + (c.x2 - c.x1) * static_cast<float>(n.chance(0.5) ? 1 : -1) *
                                  static_cast<float>(0.9 + 0.2 * n.unit());
        } else if (kind < 35) { // on from the drawing position
            c.flags = platform::LineFlag::UseColour;
            c.x2 = n.chance(0.5) ? x : d.place(d.span.width);
            c.y2 = n.chance(0.5) ? y : d.place(d.span.height);
        } else if (kind < 44) { // a box anywhere
            c.flags = platform::LineFlag::FilledBox;
            c.x1 = d.place(d.span.width);
            c.y1 = d.place(d.span.height);
            c.x2 = n.chance(0.1) ? d.place(d.span.width) : c.x1 + d.reach(d.span.width);
            c.y2 = n.chance(0.1) ? d.place(d.span.height) : c.y1 + d.reach(d.span.height);
        } else if (kind < 58 && !drawn.empty()) {
            // A box about something drawn: beyond its ink by a little on three
            // sides, and a little short of it, on it or beyond on the fourth.
            // Layout pixels as twips: a hair, and about half a raster pixel at the ratios.
            static constexpr std::array<float, 7> beyond = {0.3f, 1.5f, 3, 4.5f, 6.75f, 10.5f, 16.5f};
            static constexpr std::array<float, 7> within = {0, -0.3f, -1.5f, -3, -4.5f, -6.75f, -10.5f};
            const auto& [earlier, from] = drawn[n.next() % drawn.size()];
            const auto e = extentOf(earlier, from[0], from[1]);
            std::array<float, 4> margin{};
            for (float& m : margin)
                m = n.pick(beyond);
            margin[n.next() % 4] = n.chance(0.5) ? n.pick(within) : n.pick(beyond);
            c.flags = platform::LineFlag::FilledBox;
            c.x1 = e[0] - margin[0];
            c.y1 = e[1] - margin[1];
            c.x2 = e[2] + margin[2];
            c.y2 = e[3] + margin[3];
        } else if (kind < 68) { // a dot, a wheel or a ring
            static constexpr std::array<float, 5> radii = {30, 30, 104.55f, 15, 45};
            c.kind = Call::Kind::Circle;
            c.x1 = d.place(d.span.width);
            c.y1 = d.place(d.span.height);
            c.x2 = n.chance(0.8) ? n.pick(radii) : static_cast<float>(n.between(1, 300));
        } else if (kind < 78) { // a label where a point places it
            Call at;
            at.flags = platform::LineFlag::ForegroundLine;
            at.x1 = at.x2 = d.place(d.span.width);
            at.y1 = at.y2 = d.place(d.span.height);
            s.calls.push_back(at);
            x = at.x2;
            y = at.y2;
            c.kind = Call::Kind::Print;
            c.text = n.pick(Labels);
        } else if (!drawn.empty()) { // something drawn before, again: an erasure or the same in its ink
            const auto& [earlier, from] = drawn[n.next() % drawn.size()];
            if (earlier.kind != Call::Kind::Print) {
                const Colour ink = c.colour;
                c = earlier;
                if (!(c.flags & platform::LineFlag::FirstPoint)) { // now from where it started then
                    c.flags |= platform::LineFlag::FirstPoint;
                    c.x1 = from[0];
                    c.y1 = from[1];
                }
                if (n.chance(0.6))
                    c.colour = platform::Cyan;
                else if (n.chance(0.5))
                    c.colour = ink;
                if (n.chance(0.15)) { // a little off the first place
                    c.x1 += 7.5f;
                    if (c.kind == Call::Kind::Line)
                        c.x2 += 7.5f;
                }
            }
        }
        if (c.kind == Call::Kind::Line && c.flags == 0)
            continue; // nothing was chosen
        const bool ownStart = c.kind == Call::Kind::Line && (c.flags & platform::LineFlag::FirstPoint);
        drawn.push_back({c, {ownStart ? c.x1 : x, ownStart ? c.y1 : y}});
        if (c.kind == Call::Kind::Line) {
            x = c.x2;
            y = c.y2;
        }
        s.calls.push_back(c);
    }
    return s;
}

std::string differences(const Raster& a, const Raster& b)
{
    if (!(a.raster() == b.raster()))
        return "raster sizes differ";
    const std::size_t size =
        static_cast<std::size_t>(a.raster().width) * static_cast<std::size_t>(a.raster().height);
    if (std::equal(a.pixels(), a.pixels() + size, b.pixels()))
        return "";
    int count = 0;
    std::string first;
    for (int y = 0; y < a.raster().height; ++y)
        for (int x = 0; x < a.raster().width; ++x)
            if (a.pixel(x, y) != b.pixel(x, y) && count++ == 0)
                first = " first at " + std::to_string(x) + "," + std::to_string(y) + ": " +
                        colourName(a.colourAt(x, y)) + " where a fresh raster has " +
                        colourName(b.colourAt(x, y));
    return count == 0 ? "" : std::to_string(count) + " pixels differ," + first;
}

// Plays the calls on a raster that changes size as they say and, at each new
// size and at the end, on one of that size from the start; the first
// difference found, or nothing.
std::optional<std::string> failure(const Sequence& s)
{
    const Size outer{s.area.width * 15 + 60, s.area.height * 15 + 60}; // a two-pixel border about it
    BarGlyphs glyphs(s.bolderBelow, s.bolderBy);
    Raster resized(outer, s.area, s.first, glyphs);
    for (std::size_t i = 0; i <= s.calls.size(); ++i) {
        const bool end = i == s.calls.size();
        if (!end)
            play(resized, s.calls[i], true);
        if (!end && s.calls[i].kind != Call::Kind::NewRaster)
            continue;
        BarGlyphs freshGlyphs(s.bolderBelow, s.bolderBy);
        Raster fresh(outer, s.area, resized.raster(), freshGlyphs);
        for (std::size_t j = 0; j < i; ++j)
            play(fresh, s.calls[j], false);
        const std::string found = differences(resized, fresh);
        if (!found.empty())
            return (end ? "at the end: " : "after call " + std::to_string(i + 1) + ": ") + found;
    }
    return std::nullopt;
}

// The failing case with every call left out that it can fail without.
Sequence shortest(Sequence s)
{
    for (bool cut = true; cut;) {
        cut = false;
        for (std::size_t chunk = std::max<std::size_t>(1, s.calls.size() / 2); chunk >= 1; chunk /= 2) {
            for (std::size_t at = 0; at + chunk <= s.calls.size();) {
                Sequence shorter = s;
                shorter.calls.erase(shorter.calls.begin() + static_cast<std::ptrdiff_t>(at),
                                    shorter.calls.begin() + static_cast<std::ptrdiff_t>(at + chunk));
                if (failure(shorter)) {
                    s = std::move(shorter);
                    cut = true;
                } else {
                    at += chunk;
                }
            }
            if (chunk == 1)
                break;
        }
    }
    return s;
}

// Each shape, then a box that hides it but for a hair on one side, then a
// new ratio: the box hides what it covers and must not take the rest with it,
// wherever the shape falls between pixel centres. The box's edge sweeps from
// inside the shape's ink to beyond where any rounding could put it.
TEST(Redraw, ABoxThatMissesAShapeByAHairLeavesWhatAFreshRasterLeaves)
{
    constexpr Size small{80, 40};
    constexpr std::array<const char*, 4> sides = {"left", "top", "right", "bottom"};
    // Layout pixels beyond the shape's ink: finely across the pixel, then on to
    // where a label's room ends.
    std::vector<float> beyond;
    for (int eighth = -4; eighth <= 12; ++eighth)
        beyond.push_back(0.125f * static_cast<float>(eighth));
    for (const float more : {2.0f, 2.5f, 3.0f, 3.5f, 4.0f})
        beyond.push_back(more);
    const auto line = [](int pen, float x1, float y1, float x2, float y2) {
        Call c;
        c.flags = platform::LineFlag::ColouredLine;
        c.colour = platform::Red;
        c.pen = pen;
        c.x1 = x1, c.y1 = y1, c.x2 = x2, c.y2 = y2;
        return c;
    };
    const auto circle = [](int pen, float radius) {
        Call c;
        c.kind = Call::Kind::Circle;
        c.colour = platform::Blue;
        c.pen = pen;
        c.x1 = 360, c.y1 = 300, c.x2 = radius;
        return c;
    };
    const auto text = [](float points, std::string label) {
        Call c;
        c.kind = Call::Kind::Print;
        c.points = points;
        c.text = std::move(label);
        return c;
    };
    const struct
    {
        const char* name;
        Call shape;
    } shapes[] = {
        {"a level line, pen 1", line(1, 150, 300, 600, 300)},
        {"a level line, pen 2", line(2, 150, 300, 600, 300)},
        {"a level line, pen 3", line(3, 150, 300, 600, 300)},
        {"an upright line, pen 1", line(1, 300, 150, 300, 500)},
        {"an upright line, pen 2", line(2, 300, 150, 300, 500)},
        {"an upright line, pen 3", line(3, 300, 150, 300, 500)},
        {"a cabin's side down to the right", line(2, 200, 150, 500, 450)},
        {"a cabin's side down to the left", line(2, 500, 150, 200, 450)},
        {"a shallow stroke", line(2, 150, 300, 600, 360)},
        {"a steep stroke", line(2, 300, 150, 345, 500)},
        {"a wheel", circle(2, 104.55f)},
        {"a trail dot", circle(2, 30)},
        {"a ring with pen 1", circle(1, 45)},
        {"a label at 15 points", text(15, "-3,75")},
        {"a label at 8.25 points", text(8.25f, "88")},
    };
    // To ratios where the pen's rows are rounded up, and down, and from far.
    constexpr std::array<std::pair<double, double>, 4> ratios = {
        {{1, 1.25}, {1.25, 1.5}, {2, 0.55}, {0.55, 3}}};
    constexpr std::array<float, 6> offsets = {0, 2.5f, 5, 7.5f, 10, 12.5f}; // twips off the pixel grid
    int failures = 0;
    for (const auto& [name, shape] : shapes)
        for (const float offset : offsets)
            for (const auto& [from, to] : ratios)
                for (int side = 0; side < 4; ++side)
                    for (const float margin : beyond) {
                        // Small labels a pixel bolder, as hinting makes them.
                        Sequence s{small, rasterAt(small, from), {}, 12, 1};
                        Call at;
                        at.flags = platform::LineFlag::ForegroundLine;
                        at.x1 = at.x2 = 150 + offset;
                        at.y1 = at.y2 = 150 + offset;
                        s.calls.push_back(at);
                        Call placed = shape;
                        if (placed.kind != Call::Kind::Print) {
                            placed.x1 += offset, placed.y1 += offset;
                            if (placed.kind == Call::Kind::Line)
                                placed.x2 += offset, placed.y2 += offset;
                        }
                        s.calls.push_back(placed);
                        std::array<float, 4> e = extentOf(placed, 150 + offset, 150 + offset);
                        for (int other = 0; other < 4; ++other)
                            e[static_cast<std::size_t>(other)] += (other < 2 ? -1.0f : 1.0f) * 45;
                        e[static_cast<std::size_t>(side)] =
                            extentOf(placed, 150 + offset, 150 + offset)[static_cast<std::size_t>(side)] +
                            (side < 2 ? -1.0f : 1.0f) * 15 * margin;
                        Call box;
                        box.flags = platform::LineFlag::FilledBox;
                        box.colour = platform::Cyan;
                        box.x1 = e[0], box.y1 = e[1], box.x2 = e[2], box.y2 = e[3];
                        s.calls.push_back(box);
                        Call resize;
                        resize.kind = Call::Kind::NewRaster;
                        resize.raster = rasterAt(small, to);
                        s.calls.push_back(resize);
                        if (const auto found = failure(s); found && failures++ < 5)
                            ADD_FAILURE()
                                << name << ", " << offset << " twips off the grid, from ratio " << from
                                << " to " << to << ", the box's " << sides[static_cast<std::size_t>(side)]
                                << " edge " << margin << " px beyond: " << *found;
                    }
    EXPECT_EQ(failures, 0);
}

// A label drawn at a small ratio, where its font gives it bolder stems, then
// at a larger one: a box that hides all it covers at the larger ratio hides
// it no longer once the small ratio is back.
TEST(Redraw, ALabelKeepsTheRoomItTookAtEveryRasterItWasDrawnAt)
{
    constexpr Size small{80, 40};
    Call at;
    at.flags = platform::LineFlag::ForegroundLine;
    at.x1 = at.x2 = 150;
    at.y1 = at.y2 = 150;
    Call label;
    label.kind = Call::Kind::Print;
    label.text = "-3,75";
    const auto ink = extentOf(label, 150, 150);
    for (const double beyond : {3.5, 4.0, 4.5, 5.0}) { // layout pixels right of its ink at ratio 1
        Call box;
        box.flags = platform::LineFlag::FilledBox;
        box.colour = platform::Cyan;
        box.x1 = ink[0] - 60, box.y1 = ink[1] - 60, box.y2 = ink[3] + 60;
        box.x2 = ink[2] + static_cast<float>(15 * beyond);
        Call large, smaller;
        large.kind = smaller.kind = Call::Kind::NewRaster;
        large.raster = rasterAt(small, 1);
        smaller.raster = rasterAt(small, 0.55); // 15 points as 11 raster pixels
        const Sequence s{small, smaller.raster, {at, label, large, box, smaller}, 12, 3};
        EXPECT_EQ(failure(s).value_or(""), "") << "the box " << beyond << " px right of the label's ink";
    }
}

// KELVARO_REDRAW_CASE=n runs case n alone.
TEST(Redraw, ANewRasterHoldsWhatARasterOfThatSizeFromTheStartHolds)
{
#ifdef __SANITIZE_ADDRESS__
    // The sanitizers look for memory faults, which the first cases reach as
    // well as all of them, and run ten times slower.
    constexpr std::uint64_t Cases = 250;
#else
    constexpr std::uint64_t Cases = 1000;
#endif
    std::uint64_t from = 0, to = Cases;
    if (const char* only = std::getenv("KELVARO_REDRAW_CASE")) {
        from = std::strtoull(only, nullptr, 10);
        to = from + 1;
    }
    for (std::uint64_t number = from; number < to; ++number) {
        const Sequence s = generate(number);
        if (!failure(s))
            continue;
        const Sequence small = shortest(s);
        std::ostringstream calls;
        calls << "an area of " << small.area.width << " x " << small.area.height << " from a raster of "
              << small.first.width << " x " << small.first.height << ":";
        for (const Call& c : small.calls)
            calls << "\n  " << describe(c);
        ADD_FAILURE() << "case " << number << " (KELVARO_REDRAW_CASE=" << number << " runs it alone), "
                      << s.calls.size() << " calls, fails with these " << small.calls.size() << ": "
                      << *failure(small) << "\n"
                      << calls.str();
        return; // one case to look into
    }
}

} // namespace
