/// \file The outline rasteriser: each character's quadratic contours traced into winding numbers on
/// a grid of samples, and the samples' coverage made into a mask.

#include "picture/outlineglyphs.h"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <vector>

namespace picture {
namespace {

constexpr int N = OutlineGlyphs::Samples;
// Largest distance, in samples, between a curve and the chords that stand for it.
constexpr double Flatness = 0.2;
constexpr int MostChords = 64;
// Unhinted strokes of a regular face come out thinner than the same text from
// a hinting rasteriser, and cut at one half a minus or a stem may keep one row
// or column where it should have two: each stroke is thickened by this share
// of the size.
constexpr double Darkening = 1.0 / 48;

// The character at text[at], moving `at` past it; 0 when the text is not
// well-formed UTF-8 there.
char32_t nextCharacter(std::string_view text, std::size_t& at)
{
    const auto lead = static_cast<unsigned char>(text[at++]);
    const int more = lead < 0x80   ? 0
                     : lead < 0xc0 ? -1
                     : lead < 0xe0 ? 1
                     : lead < 0xf0 ? 2
                     : lead < 0xf8 ? 3
                                   : -1;
    if (more < 0 || text.size() - at < static_cast<std::size_t>(more))
        return 0;
    char32_t code = more == 0 ? lead : lead & (0x3f >> more);
    for (int k = 0; k < more; ++k) {
        const auto next = static_cast<unsigned char>(text[at++]);
        if ((next & 0xc0) != 0x80)
            return 0;
        code = (code << 6) | (next & 0x3f);
    }
    return code;
}

struct Point
{
    double x = 0;
    double y = 0;
};

Point midway(Point a, Point b)
{
    return {(a.x + b.x) / 2, (a.y + b.y) / 2};
}

// The outlines' winding numbers at the samples of a mask, the sample (i, j)
// standing at (i + 0.5, j + 0.5) in sample units, x across and y down. Each
// edge adds its direction where it crosses a row of samples; the running sum
// along the row is then the winding number of every sample, with no sorting.
class Winding
{
public:
    Winding(int across, int down)
        : across_(across), down_(down),
          sums_(static_cast<std::size_t>(across + 1) * static_cast<std::size_t>(down), 0)
    {
    }

    void moveTo(Point to) { at_ = to; }
    void lineTo(Point to)
    {
        edge(at_, to);
        at_ = to;
    }
    void curveTo(Point control, Point to)
    {
        const double bendX = at_.x - 2 * control.x + to.x;
        const double bendY = at_.y - 2 * control.y + to.y;
        // n equal chords of a parabola stray from it by at most its bend over 4 n^2.
        const double bend = std::sqrt(bendX * bendX + bendY * bendY);
        const int chords =
            std::clamp(static_cast<int>(std::ceil(std::sqrt(bend / (4 * Flatness)))), 1, MostChords);
        const Point from = at_;
        for (int k = 1; k < chords; ++k) {
            const double t = static_cast<double>(k) / chords;
            const double s = 1 - t;
            lineTo({s * s * from.x + 2 * s * t * control.x + t * t * to.x,
                    s * s * from.y + 2 * s * t * control.y + t * t * to.y});
        }
        lineTo(to);
    }

    // Samples of mask pixel (column, row) with a non-zero winding number.
    void countInside(std::vector<int>& inside, int row) const
    {
        std::fill(inside.begin(), inside.end(), 0);
        for (int j = row * N; j < (row + 1) * N; ++j) {
            int winding = 0;
            for (int i = 0; i < across_; ++i) {
                winding += sums_[index(i, j)];
                if (winding != 0)
                    ++inside[static_cast<std::size_t>(i / N)];
            }
        }
    }

private:
    // A crossing at x turns the samples with i + 0.5 >= x, the rows those with
    // top <= j + 0.5 < bottom, so that edges that meet count once.
    void edge(Point a, Point b)
    {
        if (a.y == b.y)
            return;
        const int direction = b.y > a.y ? 1 : -1;
        const double top = std::min(a.y, b.y);
        const double bottom = std::max(a.y, b.y);
        const int last = std::min(down_, static_cast<int>(std::ceil(bottom - 0.5)));
        for (int j = std::max(0, static_cast<int>(std::ceil(top - 0.5))); j < last; ++j) {
            const double x = a.x + (j + 0.5 - a.y) * (b.x - a.x) / (b.y - a.y);
            const double first = std::clamp(std::ceil(x - 0.5), 0.0, static_cast<double>(across_));
            sums_[index(static_cast<int>(first), j)] += direction;
        }
    }
    std::size_t index(int i, int j) const
    {
        return static_cast<std::size_t>(j) * static_cast<std::size_t>(across_ + 1) +
               static_cast<std::size_t>(i);
    }

    int across_;
    int down_;
    std::vector<int> sums_;
    Point at_;
};

// One closed contour of quadratic pieces, from its first on-curve point round
// to it again; a contour of off-curve points only starts midway between its
// first two.
void trace(std::span<const OutlinePoint> contour, Point origin, double scale, Winding& winding)
{
    const std::size_t n = contour.size();
    if (n < 2)
        return;
    const auto place = [&](const OutlinePoint& p) {
        return Point{(origin.x + p.x * scale) * N, (origin.y - p.y * scale) * N};
    };
    std::size_t first = 0;
    while (first < n && !contour[first].onCurve)
        ++first;
    const bool offOnly = first == n;
    if (offOnly)
        first = 0;
    const Point start = offOnly ? midway(place(contour[0]), place(contour[1])) : place(contour[first]);
    winding.moveTo(start);
    bool curving = false;
    Point control;
    for (std::size_t k = 1; k < n + (offOnly ? 1 : 0); ++k) {
        const OutlinePoint& p = contour[(first + k) % n];
        const Point here = place(p);
        if (p.onCurve) {
            if (curving)
                winding.curveTo(control, here);
            else
                winding.lineTo(here);
            curving = false;
        } else {
            if (curving)
                winding.curveTo(control, midway(control, here));
            control = here;
            curving = true;
        }
    }
    if (curving)
        winding.curveTo(control, start);
    else
        winding.lineTo(start);
}

} // namespace

const OutlineGlyph* OutlineGlyphs::find(char32_t code) const
{
    const OutlineGlyph* missing = nullptr;
    for (const OutlineGlyph& glyph : font_.glyphs) {
        if (glyph.code == code)
            return &glyph;
        if (glyph.code == MissingCharacter)
            missing = &glyph;
    }
    return missing;
}

GlyphMask OutlineGlyphs::render(std::string_view utf8, double pixelSize)
{
    std::vector<const OutlineGlyph*> line;
    for (std::size_t at = 0; at < utf8.size();) {
        if (const OutlineGlyph* glyph = find(nextCharacter(utf8, at)))
            line.push_back(glyph);
    }

    const double scale = pixelSize / font_.unitsPerEm;
    const double baseline = std::floor(font_.ascent * scale + 0.5);
    double advances = 0;
    for (const OutlineGlyph* glyph : line)
        advances += glyph->advance * scale;
    GlyphMask mask;
    mask.width = std::max(1, static_cast<int>(std::ceil(advances)) + 1);
    mask.height = std::max(1, static_cast<int>(baseline + std::floor(font_.descent * scale + 0.5)));

    Winding winding(mask.width * N, mask.height * N);
    double pen = 0;
    for (const OutlineGlyph* glyph : line) {
        const double x = std::floor(pen + 0.5);
        // The outline, then again a little right and a little up: where the
        // copies overlap their windings add, so the ink is their union, the
        // strokes a darkening wider and the baseline where it was.
        const double darkening = pixelSize * Darkening;
        for (const Point origin :
             {Point{x, baseline}, Point{x + darkening, baseline}, Point{x, baseline - darkening}})
            for (std::size_t c = glyph->firstContour; c < glyph->endContour; ++c) {
                const std::size_t begin = c == 0 ? 0 : font_.contourEnds[c - 1];
                trace(font_.points.subspan(begin, font_.contourEnds[c] - begin), origin, scale, winding);
            }
        pen += glyph->advance * scale;
    }

    mask.coverage.resize(static_cast<std::size_t>(mask.width) * static_cast<std::size_t>(mask.height));
    std::vector<int> inside(static_cast<std::size_t>(mask.width));
    for (int row = 0; row < mask.height; ++row) {
        winding.countInside(inside, row);
        for (int column = 0; column < mask.width; ++column)
            mask.coverage[static_cast<std::size_t>(row * mask.width + column)] = static_cast<std::uint8_t>(
                (inside[static_cast<std::size_t>(column)] * 255 + N * N / 2) / (N * N));
    }
    return mask;
}

} // namespace picture
