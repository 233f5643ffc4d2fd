/// \file The raster's pixel rules and the rectangles its drawing changed.

#include "picture/raster.h"

#include "platform/rect.h"

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <tuple>
#include <utility>

namespace picture {
namespace {

constexpr double TwipsPerPixel = platform::TwipsPerPixel;
constexpr std::uint32_t Foreground = opaque(platform::RGB(0, 0, 0));
constexpr std::uint32_t Background = opaque(platform::Cyan);

// A text's bounds come from its mask at the raster it was drawn at; a font
// rasteriser at another size may put ink a little further out (hinting, the
// rounding of the text's place).
double textMargin(double font)
{
    return 1 + 0.1 * font;
}

// What a front end pays for one rectangle more, in pixels it could copy
// instead: rectangles that cost less together than apart are joined.
constexpr std::int64_t RectangleCost = 8192;
std::int64_t area(const PixelRect& r)
{
    return static_cast<std::int64_t>(r.right - r.left) * static_cast<std::int64_t>(r.bottom - r.top);
}

// The pixels copied in vain when a and b are copied as their union.
std::int64_t joinCost(const PixelRect& a, const PixelRect& b)
{
    return area(platform::united(a, b)) - area(a) - area(b);
}

// Text sizes follow a 96 dpi screen, as the window's layout does.
double pointsToPixels(float points)
{
    return std::max(1.0, std::round(points * 96.0 / 72.0));
}

// The first of n pixels whose centre lies beyond `edge`, or n.
int firstBeyond(double edge, double scale, int n)
{
    int c = static_cast<int>(std::clamp(std::floor(edge * scale - 0.5), 0.0, static_cast<double>(n)));
    while (c > 0 && (c - 0.5) / scale > edge)
        --c;
    while (c < n && !((c + 0.5) / scale > edge))
        ++c;
    return c;
}

// The last of n pixels whose centre lies at or before `edge`, or -1.
int lastUpTo(double edge, double scale, int n)
{
    int c = static_cast<int>(std::clamp(std::floor(edge * scale - 0.5), -1.0, static_cast<double>(n - 1)));
    while (c + 1 < n && (c + 1.5) / scale <= edge)
        ++c;
    while (c >= 0 && !((c + 0.5) / scale <= edge))
        --c;
    return c;
}

// A shape at a place that is no number draws nothing.
bool finite(std::initializer_list<float> values)
{
    return std::all_of(values.begin(), values.end(), [](float v) { return std::isfinite(v); });
}

} // namespace

Raster::Raster(Size outerTwips, Size area, Size raster, GlyphSource& glyphs, PixelFormat format)
    : outerTwips_(outerTwips), area_(area), format_(format), glyphs_(glyphs),
      kept_(area.width, area.height, Background)
{
    setFontSize(platform::StartFontPoints);
    setRaster(raster);
}

void Raster::setDrawWidth(int pixels)
{
    penWidth_ = std::max(1, pixels);
}

void Raster::setFontSize(float points)
{
    fontPixels_ = pointsToPixels(points);
}

Raster::Point Raster::toLayout(float xTwips, float yTwips)
{
    return {xTwips / TwipsPerPixel, yTwips / TwipsPerPixel};
}

// Red and blue trade places between the two formats; green and the 255 stay.
std::uint32_t Raster::stored(std::uint32_t rgba) const
{
    if (format_ == PixelFormat::RgbaBytes)
        return rgba;
    return (rgba & 0xff00ff00u) | ((rgba & 0xffu) << 16) | ((rgba >> 16) & 0xffu);
}

platform::Colour Raster::colourAt(int x, int y) const
{
    return static_cast<platform::Colour>(stored(pixel(x, y)) & 0xffffffu);
}

ChangedArea Raster::takeChanged()
{
    ChangedArea area;
    std::copy_n(changed_.begin(), changedCount_, area.rects.begin());
    area.count = std::exchange(changedCount_, 0);
    return area;
}

// No two rectangles kept would cost less joined: one joined to a new one is
// offered to the others again. Beyond the most there may be, the two that cost
// least together are joined.
void Raster::touch(PixelRect painted)
{
    if (painted.empty())
        return;
    for (std::size_t i = 0; i < changedCount_;) {
        if (joinCost(changed_[i], painted) > RectangleCost) {
            ++i;
            continue;
        }
        painted = platform::united(changed_[i], painted);
        changed_[i] = changed_[--changedCount_];
        i = 0;
    }
    changed_[changedCount_++] = painted;
    if (changedCount_ <= MostChangedRects)
        return;
    std::size_t a = 0;
    std::size_t b = 1;
    for (std::size_t i = 0; i < changedCount_; ++i)
        for (std::size_t j = i + 1; j < changedCount_; ++j)
            if (joinCost(changed_[i], changed_[j]) < joinCost(changed_[a], changed_[b])) {
                a = i;
                b = j;
            }
    const PixelRect both = platform::united(changed_[a], changed_[b]);
    changed_[b] = changed_[--changedCount_];
    changed_[a] = changed_[--changedCount_];
    touch(both);
}

void Raster::setRaster(Size raster)
{
    raster_ = {std::max(0, raster.width), std::max(0, raster.height)};
    scaleX_ = area_.width > 0 ? static_cast<double>(raster_.width) / area_.width : 1.0;
    scaleY_ = area_.height > 0 ? static_cast<double>(raster_.height) / area_.height : 1.0;
    pixels_.assign(static_cast<std::size_t>(raster_.width) * static_cast<std::size_t>(raster_.height),
                   stored(Background));
    kept_.forEach([this](Primitive& p) { draw(p, true); });
    changed_[0] = {0, 0, raster_.width, raster_.height};
    changedCount_ = 1;
}

void Raster::line(int flags, float x1, float y1, float x2, float y2, platform::Colour colour)
{
    if (!finite({x1, y1, x2, y2}))
        return;
    const bool firstPoint = flags & platform::LineFlag::FirstPoint;
    const float fromX = firstPoint ? x1 : currentX_;
    const float fromY = firstPoint ? y1 : currentY_;
    currentX_ = x2;
    currentY_ = y2;

    Primitive p;
    p.ink = (flags & platform::LineFlag::UseColour) ? opaque(colour) : Foreground;
    if (flags & platform::LineFlag::FillBox) {
        p.kind = Primitive::Kind::Box;
        p.pen = 0;
        p.x1 = std::min(fromX, x2);
        p.y1 = std::min(fromY, y2);
        p.x2 = std::max(fromX, x2);
        p.y2 = std::max(fromY, y2);
    } else {
        // A line from a point to itself only places the drawing position: the
        // place of a text to come, where a dot would look like a flaw.
        if (fromX == x2 && fromY == y2)
            return;
        // The same segment covers the same pixels whichever end it starts from.
        const bool forwards = std::pair(fromX, fromY) < std::pair(x2, y2);
        p.kind = Primitive::Kind::Line;
        p.pen = penWidth_;
        p.x1 = forwards ? fromX : x2;
        p.y1 = forwards ? fromY : y2;
        p.x2 = forwards ? x2 : fromX;
        p.y2 = forwards ? y2 : fromY;
    }
    draw(p);
    kept_.hold(std::move(p));
}

void Raster::circle(int /*flags: the colour is always given*/, float x, float y, float radius,
                    platform::Colour colour)
{
    if (!finite({x, y, radius}))
        return;
    Primitive p;
    p.kind = Primitive::Kind::Circle;
    p.ink = opaque(colour);
    p.pen = penWidth_;
    p.x1 = x;
    p.y1 = y;
    p.x2 = radius;
    draw(p);
    kept_.hold(std::move(p));
}

void Raster::print(std::string_view text)
{
    Primitive p;
    p.kind = Primitive::Kind::Text;
    p.ink = Foreground;
    p.pen = 0;
    p.font = fontPixels_;
    p.text = text;
    p.x1 = currentX_;
    p.y1 = currentY_;
    draw(p);
    kept_.hold(std::move(p));
}

// Draws a primitive at the present raster and sets its bounds; a text drawn
// again keeps the union of its bounds at every raster so far.
void Raster::draw(Primitive& p, bool again)
{
    const std::uint32_t ink = stored(p.ink);
    switch (p.kind) {
    case Primitive::Kind::Box:
        p.bounds = {p.x1 / TwipsPerPixel, p.y1 / TwipsPerPixel, p.x2 / TwipsPerPixel, p.y2 / TwipsPerPixel};
        drawBox(p.bounds.left, p.bounds.top, p.bounds.right, p.bounds.bottom, ink);
        return;
    case Primitive::Kind::Line:
        if (p.x1 == p.x2 || p.y1 == p.y2) {
            // Level or upright: the box from (x1 - w, y1 - w) to (x2, y2), its edges
            // formed as a box's are, so that the two agree to the pixel; across the
            // line it is a whole number of raster pixels, the pen's width rounded at
            // this raster, so a line keeps one thickness wherever it lies.
            const double w = p.pen * TwipsPerPixel;
            const bool level = p.y1 == p.y2;
            drawPenBox((p.x1 - w) / TwipsPerPixel, (p.y1 - w) / TwipsPerPixel, p.x2 / TwipsPerPixel,
                       p.y2 / TwipsPerPixel, level, p.pen, ink);
            // The rounding may reach half a raster pixel, at most one layout pixel,
            // beyond the exact band, on the side away from the point.
            p.bounds = {(p.x1 - w) / TwipsPerPixel - (level ? 0 : 1),
                        (p.y1 - w) / TwipsPerPixel - (level ? 1 : 0), p.x2 / TwipsPerPixel,
                        p.y2 / TwipsPerPixel};
        } else {
            drawStroke(toLayout(p.x1, p.y1), toLayout(p.x2, p.y2), p.pen, ink);
            const double half = p.pen / 2;
            const double reach = half * std::sqrt(2.0);
            const Point a = toLayout(p.x1, p.y1);
            const Point b = toLayout(p.x2, p.y2);
            p.bounds = {std::min(a.x, b.x) - half - reach, std::min(a.y, b.y) - half - reach,
                        std::max(a.x, b.x) - half + reach, std::max(a.y, b.y) - half + reach};
        }
        return;
    case Primitive::Kind::Circle: {
        const Point centre = toLayout(p.x1, p.y1);
        const double r = p.x2 / TwipsPerPixel;
        const double half = p.pen / 2;
        drawCircle(centre, r, p.pen, ink);
        p.bounds = {centre.x - half - r - half, centre.y - half - r - half, centre.x - half + r + half,
                    centre.y - half + r + half};
        return;
    }
    case Primitive::Kind::Text: {
        const Bounds drawn = drawText(toLayout(p.x1, p.y1), p.text, p.font);
        p.bounds = again ? platform::united(p.bounds, drawn) : drawn;
        return;
    }
    }
}

// Columns x0..x1 of rows y0..y1, all in the raster; nothing when either is empty.
void Raster::paintCells(int x0, int y0, int x1, int y1, std::uint32_t ink)
{
    if (x1 < x0 || y1 < y0)
        return;
    for (int row = y0; row <= y1; ++row) {
        const auto begin = pixels_.begin() + static_cast<std::ptrdiff_t>(index(x0, row));
        std::fill(begin, begin + (x1 - x0 + 1), ink);
    }
    touch({x0, y0, x1 + 1, y1 + 1});
}

// The pixels whose centres c lie in left < c <= right and top < c <= bottom.
void Raster::drawBox(double left, double top, double right, double bottom, std::uint32_t ink)
{
    const int x0 = firstBeyond(left, scaleX_, raster_.width);
    const int x1 = lastUpTo(right, scaleX_, raster_.width);
    const int y0 = firstBeyond(top, scaleY_, raster_.height);
    const int y1 = lastUpTo(bottom, scaleY_, raster_.height);
    paintCells(x0, y0, x1, y1, ink);
}

// A level (or else upright) line's box: as drawBox() along the line, and across
// it the pen's width in whole raster pixels, ending where the box would.
void Raster::drawPenBox(double left, double top, double right, double bottom, bool level, double pen,
                        std::uint32_t ink)
{
    // Far beyond any raster, so that a line off its edge keeps its own rows.
    constexpr int Unclipped = 1 << 28;
    const auto across = [pen](double high, double scale, int count) {
        const int last = lastUpTo(high, scale, Unclipped);
        const int thickness = std::max(1, static_cast<int>(std::lround(pen * scale)));
        return std::pair(std::max(0, last - thickness + 1), std::min(count - 1, last));
    };
    int x0 = 0, x1 = 0, y0 = 0, y1 = 0;
    if (level) {
        x0 = firstBeyond(left, scaleX_, raster_.width);
        x1 = lastUpTo(right, scaleX_, raster_.width);
        std::tie(y0, y1) = across(bottom, scaleY_, raster_.height);
    } else {
        y0 = firstBeyond(top, scaleY_, raster_.height);
        y1 = lastUpTo(bottom, scaleY_, raster_.height);
        std::tie(x0, x1) = across(right, scaleX_, raster_.width);
    }
    paintCells(x0, y0, x1, y1, ink);
}

// Paints every raster pixel within `around` whose centre, in layout pixels,
// is inside the shape.
template <typename Inside> void Raster::fill(const Bounds& around, std::uint32_t ink, Inside inside)
{
    const auto first = [](double edge, double scale) { return std::floor(edge * scale - 0.5); };
    const auto last = [](double edge, double scale) { return std::ceil(edge * scale - 0.5); };
    const auto within = [](double index, int count) {
        return static_cast<int>(std::clamp(index, -1.0, static_cast<double>(count)));
    };
    const int x0 = std::max(0, within(first(around.left, scaleX_), raster_.width));
    const int x1 = std::min(raster_.width - 1, within(last(around.right, scaleX_), raster_.width));
    const int y0 = std::max(0, within(first(around.top, scaleY_), raster_.height));
    const int y1 = std::min(raster_.height - 1, within(last(around.bottom, scaleY_), raster_.height));
    PixelRect painted;
    for (int row = y0; row <= y1; ++row) {
        const double y = centreY(row);
        int firstPainted = -1;
        int lastPainted = -1;
        for (int column = x0; column <= x1; ++column) {
            if (!inside(centreX(column), y))
                continue;
            pixels_[index(column, row)] = ink;
            if (firstPainted < 0)
                firstPainted = column;
            lastPainted = column;
        }
        if (firstPainted < 0)
            continue;
        painted = platform::united(painted, {firstPainted, row, lastPainted + 1, row + 1});
    }
    touch(painted);
}

// The pen's square swept along the segment: a band as wide as the pen, moved
// up and left by half a pen, its ends squared off half a pen beyond the points.
// Its edges are half-open, so abutting bands neither overlap nor part.
void Raster::drawStroke(Point from, Point to, double pen, std::uint32_t ink)
{
    const double half = pen / 2;
    from = {from.x - half, from.y - half};
    to = {to.x - half, to.y - half};
    const double dx = to.x - from.x;
    const double dy = to.y - from.y;
    const double length = std::hypot(dx, dy);
    const double ux = dx / length;
    const double uy = dy / length;
    const double reach = half * std::sqrt(2.0);
    const Bounds around{std::min(from.x, to.x) - reach, std::min(from.y, to.y) - reach,
                        std::max(from.x, to.x) + reach, std::max(from.y, to.y) + reach};
    fill(around, ink, [&](double x, double y) {
        const double along = (x - from.x) * ux + (y - from.y) * uy;
        const double across = (y - from.y) * ux - (x - from.x) * uy;
        return along >= -half && along < length + half && across >= -half && across < half;
    });
}

void Raster::drawCircle(Point centre, double radius, double pen, std::uint32_t ink)
{
    const double half = pen / 2;
    centre = {centre.x - half, centre.y - half};
    const double outer = (radius + half) * (radius + half);
    // No room for a hole: a solid spot.
    const double inner = radius <= pen ? -1.0 : (radius - half) * (radius - half);
    const double reach = radius + half;
    fill({centre.x - reach, centre.y - reach, centre.x + reach, centre.y + reach}, ink,
         [&](double x, double y) {
             const double distance = (x - centre.x) * (x - centre.x) + (y - centre.y) * (y - centre.y);
             return distance >= inner && distance < outer;
         });
}

// Every pixel the mask covers at least half becomes the foreground colour and
// the others stay as they were, so a wipe in the background leaves nothing of
// the text. Returns where its ink can lie, with room for other rasters.
Bounds Raster::drawText(Point at, std::string_view text, double font)
{
    const GlyphMask mask = glyphs_.render(text, font * scaleY_);
    const std::uint32_t ink = stored(Foreground);
    const int left = static_cast<int>(std::lround(at.x * scaleX_));
    const int top = static_cast<int>(std::lround(at.y * scaleY_));
    PixelRect inked; // in the mask
    PixelRect painted;
    const bool whole = mask.coverage.size() >= static_cast<std::size_t>(std::max(0, mask.width)) *
                                                   static_cast<std::size_t>(std::max(0, mask.height));
    for (int my = 0; whole && my < mask.height; ++my) {
        const int row = top + my;
        for (int mx = 0; mx < mask.width; ++mx) {
            const auto cell = static_cast<std::size_t>(my) * static_cast<std::size_t>(mask.width) +
                              static_cast<std::size_t>(mx);
            if (mask.coverage[cell] < 128)
                continue;
            inked = platform::united(inked, {mx, my, mx + 1, my + 1});
            const int column = left + mx;
            if (column < 0 || column >= raster_.width || row < 0 || row >= raster_.height)
                continue;
            pixels_[index(column, row)] = ink;
            painted = platform::united(painted, {column, row, column + 1, row + 1});
        }
    }
    touch(painted);
    if (inked.empty()) // nothing at this size; maybe something at another
        inked = {0, 0, std::max(0, mask.width), std::max(0, mask.height)};
    const double margin = textMargin(font);
    return {(left + inked.left) / scaleX_ - margin, (top + inked.top) / scaleY_ - margin,
            (left + inked.right) / scaleX_ + margin, (top + inked.bottom) / scaleY_ + margin};
}

} // namespace picture
