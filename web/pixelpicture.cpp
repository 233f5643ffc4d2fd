#include "web/pixelpicture.h"

#include <algorithm>
#include <cmath>
#include <utility>

namespace web {
namespace {

constexpr double TwipsPerPixel = platform::TwipsPerPixel;
constexpr std::uint32_t Foreground = opaque(platform::RGB(0, 0, 0));

// Text sizes follow a 96 dpi screen, as the window's layout does.
double pointsToPixels(float points)
{
    return std::max(1.0, std::round(points * 96.0 / 72.0));
}

// The smallest rectangle holding the pixels painted so far.
class Painted
{
public:
    void add(int column, int row)
    {
        rect_ = rect_.empty() ? PixelRect{column, row, column + 1, row + 1}
                              : PixelRect{std::min(rect_.left, column), std::min(rect_.top, row),
                                          std::max(rect_.right, column + 1), std::max(rect_.bottom, row + 1)};
    }
    const PixelRect& rect() const { return rect_; }

private:
    PixelRect rect_;
};

} // namespace

PixelPicture::PixelPicture(Size outerTwips, Size area, Size raster, TextRenderer& text)
    : outerTwips_(outerTwips), raster_(raster), scaleX_(static_cast<double>(raster.width) / area.width),
      scaleY_(static_cast<double>(raster.height) / area.height), text_(text),
      pixels_(static_cast<std::size_t>(raster.width) * static_cast<std::size_t>(raster.height),
              opaque(platform::Cyan)),
      changed_{0, 0, raster.width, raster.height}
{
}

void PixelPicture::setDrawWidth(int pixels)
{
    penWidth_ = std::max(1, pixels);
}

void PixelPicture::setFontSize(float points)
{
    fontPixels_ = pointsToPixels(points);
}

PixelPicture::Point PixelPicture::toLayout(float xTwips, float yTwips)
{
    return {xTwips / TwipsPerPixel, yTwips / TwipsPerPixel};
}

std::size_t PixelPicture::index(int x, int y) const
{
    return static_cast<std::size_t>(y) * static_cast<std::size_t>(raster_.width) +
           static_cast<std::size_t>(x);
}

std::uint32_t PixelPicture::pixel(int x, int y) const
{
    return pixels_[index(x, y)];
}

platform::Colour PixelPicture::colourAt(int x, int y) const
{
    return static_cast<platform::Colour>(pixel(x, y) & 0xffffffu);
}

PixelRect PixelPicture::takeChanged()
{
    return std::exchange(changed_, PixelRect{});
}

void PixelPicture::touch(const PixelRect& painted)
{
    if (painted.empty())
        return;
    changed_ =
        changed_.empty()
            ? painted
            : PixelRect{std::min(changed_.left, painted.left), std::min(changed_.top, painted.top),
                        std::max(changed_.right, painted.right), std::max(changed_.bottom, painted.bottom)};
}

// Paints every raster pixel whose centre, in layout pixels, is inside the shape;
// [left, right] x [top, bottom] bounds the shape.
template <typename Inside>
void PixelPicture::fill(double left, double top, double right, double bottom, std::uint32_t ink,
                        Inside inside)
{
    const auto firstIndex = [](double edge, double scale) {
        return static_cast<int>(std::floor(edge * scale - 0.5));
    };
    const auto lastIndex = [](double edge, double scale) {
        return static_cast<int>(std::ceil(edge * scale - 0.5));
    };
    const int x0 = std::max(0, firstIndex(left, scaleX_));
    const int x1 = std::min(raster_.width - 1, lastIndex(right, scaleX_));
    const int y0 = std::max(0, firstIndex(top, scaleY_));
    const int y1 = std::min(raster_.height - 1, lastIndex(bottom, scaleY_));
    Painted painted;
    for (int row = y0; row <= y1; ++row) {
        for (int column = x0; column <= x1; ++column) {
            if (!inside(centreX(column), centreY(row)))
                continue;
            pixels_[index(column, row)] = ink;
            painted.add(column, row);
        }
    }
    touch(painted.rect());
}

// A band as wide as the pen along the segment, its ends squared off half a pen
// beyond the end points, so that joined strokes meet without notches. Its edges
// are half-open, so a 2-pixel pen covers exactly two rows of a level line.
void PixelPicture::stroke(Point from, Point to, std::uint32_t ink)
{
    // The same segment covers the same pixels whichever end it starts from.
    if (std::pair(to.x, to.y) < std::pair(from.x, from.y))
        std::swap(from, to);
    const double dx = to.x - from.x;
    const double dy = to.y - from.y;
    const double length = std::hypot(dx, dy);
    const double ux = dx / length;
    const double uy = dy / length;
    const double half = penWidth_ / 2;
    const double reach = half * std::sqrt(2.0);
    fill(std::min(from.x, to.x) - reach, std::min(from.y, to.y) - reach, std::max(from.x, to.x) + reach,
         std::max(from.y, to.y) + reach, ink, [&](double x, double y) {
             const double along = (x - from.x) * ux + (y - from.y) * uy;
             const double across = (y - from.y) * ux - (x - from.x) * uy;
             return along >= -half && along < length + half && across >= -half && across < half;
         });
}

void PixelPicture::line(int flags, float x1, float y1, float x2, float y2, platform::Colour colour)
{
    const Point from =
        (flags & platform::LineFlag::FirstPoint) ? toLayout(x1, y1) : toLayout(currentX_, currentY_);
    const Point to = toLayout(x2, y2);
    currentX_ = x2;
    currentY_ = y2;
    const std::uint32_t ink = (flags & platform::LineFlag::UseColour) ? opaque(colour) : Foreground;

    if (flags & platform::LineFlag::FillBox) {
        const double left = std::min(from.x, to.x);
        const double right = std::max(from.x, to.x);
        const double top = std::min(from.y, to.y);
        const double bottom = std::max(from.y, to.y);
        fill(left, top, right, bottom, ink,
             [&](double x, double y) { return x >= left && x < right && y >= top && y < bottom; });
        return;
    }
    // A line from a point to itself only places the drawing position (the
    // scale labels' places); it leaves no dot.
    if (from.x == to.x && from.y == to.y)
        return;
    stroke(from, to, ink);
}

// A circle whose hole would be no wider than its outline is drawn as a solid
// spot (the trail dots); larger ones (the wheels) are rings as wide as the pen.
void PixelPicture::circle(int /*flags: the colour is always given*/, float x, float y, float radius,
                          platform::Colour colour)
{
    const Point centre = toLayout(x, y);
    const double r = radius / TwipsPerPixel;
    const double half = penWidth_ / 2;
    const double outer = (r + half) * (r + half);
    const double inner = r <= penWidth_ ? -1.0 : (r - half) * (r - half);
    fill(centre.x - r - half, centre.y - r - half, centre.x + r + half, centre.y + r + half, opaque(colour),
         [&](double px, double py) {
             const double distance = (px - centre.x) * (px - centre.x) + (py - centre.y) * (py - centre.y);
             return distance >= inner && distance < outer;
         });
}

// The page's font draws the text; every pixel it covers at least half becomes
// the foreground colour and the others stay as they were, so a wipe in the
// background colour leaves nothing of it.
void PixelPicture::print(std::string_view text)
{
    const TextMask mask = text_.render(text, fontPixels_ * scaleY_);
    const Point at = toLayout(currentX_, currentY_);
    const int left = static_cast<int>(std::lround(at.x * scaleX_));
    const int top = static_cast<int>(std::lround(at.y * scaleY_));
    Painted painted;
    for (int my = 0; my < mask.height; ++my) {
        const int row = top + my;
        if (row < 0 || row >= raster_.height)
            continue;
        for (int mx = 0; mx < mask.width; ++mx) {
            const int column = left + mx;
            const auto cell = static_cast<std::size_t>(my) * static_cast<std::size_t>(mask.width) +
                              static_cast<std::size_t>(mx);
            if (column < 0 || column >= raster_.width || mask.coverage[cell] < 128)
                continue;
            pixels_[index(column, row)] = Foreground;
            painted.add(column, row);
        }
    }
    touch(painted.rect());
}

} // namespace web
