#pragma once

/// \file The raster both editions draw on: the pixel rules of strokes, boxes, spots, rings and text
/// at any device ratio, and its changes as a few rectangles; what it keeps for a redraw at a new
/// size is in keptprimitives.h.

#include "picture/keptprimitives.h"
#include "platform/picture.h"

#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace picture {

struct Size
{
    int width = 0;
    int height = 0;

    bool operator==(const Size&) const = default;
};

// Raster pixels [left, right) x [top, bottom).
struct PixelRect
{
    int left = 0;
    int top = 0;
    int right = 0;
    int bottom = 0;

    bool empty() const { return right <= left || bottom <= top; }
    bool operator==(const PixelRect&) const = default;
};

// What changed since a front end last copied: at most this many rectangles,
// which may overlap.
inline constexpr std::size_t MostChangedRects = 8;
struct ChangedArea
{
    std::array<PixelRect, MostChangedRects> rects{};
    std::size_t count = 0;

    bool empty() const { return count == 0; }
    const PixelRect* begin() const { return rects.data(); }
    const PixelRect* end() const { return rects.data() + count; }
};

// Coverage of a text, one byte (0..255) per raster pixel, row by row, with
// (0, 0) at the top-left of the text's line.
struct GlyphMask
{
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> coverage;
};

// A font rasteriser.
// The same text at the same size must give the same mask every time: erasure
// and the redraw at another raster rely on it.
class GlyphSource
{
public:
    virtual ~GlyphSource() = default;
    virtual GlyphMask render(std::string_view utf8, double pixelSize) = 0;
};

// A colour as a raster of RgbaBytes holds it: the bytes red, green, blue, 255
// in memory order.
constexpr std::uint32_t opaque(platform::Colour colour)
{
    return 0xff000000u | static_cast<std::uint32_t>(colour & 0xffffff);
}

// How a raster pixel's 32 bits hold its colour: the bytes red, green, blue,
// 255 in memory order, as a canvas's image data takes them; or the word
// 0xffRRGGBB, as Qt's 32-bit RGB images and the screen they go to hold it,
// which Qt copies without converting a pixel.
enum class PixelFormat : std::uint8_t { RgbaBytes, XrgbWord };

// The drawing area as a raster of solid colours, so that drawing a shape again
// in the background colour removes it pixel for pixel. A pixel belongs to a
// shape exactly when its centre lies in it:
// - a box covers the centres c with left < c <= right (and the same down);
//   boxes that share an edge neither overlap nor leave a gap;
// - the pen is a square of the drawing width lying up and left of the point it
//   draws, as the box from (x - w, y - w) to (x, y): a line along a box's top
//   or left edge stays outside the box, so a box drawn over it in the background
//   leaves it whole. Slanted strokes are that square's band
//   along the segment, with square ends;
// - a circle is the ring as wide as the pen about its centre, moved up and
//   left with the pen; one whose radius is no more than the pen's width would
//   keep only a speck of a hole, so it is a solid spot instead;
// - a line from a point to itself only places the drawing position;
// - text is its mask cut at one half, in the foreground colour, placed at the
//   nearest raster pixel to the drawing position.
// Shapes keep their layout size at any raster: the raster may have any real
// number of pixels per layout pixel, each axis its own.
//
// What has been drawn is kept (KeptPrimitives), so that a new raster size is
// drawn afresh rather than scaled.
class Raster final : public platform::Picture
{
public:
    // outerTwips: the size the area reports, its border included; area: the
    // drawing surface in layout pixels; raster: the device pixels it is drawn in.
    Raster(Size outerTwips, Size area, Size raster, GlyphSource& glyphs,
           PixelFormat format = PixelFormat::RgbaBytes);

    float widthTwips() const override { return static_cast<float>(outerTwips_.width); }
    float heightTwips() const override { return static_cast<float>(outerTwips_.height); }
    void setDrawWidth(int pixels) override;
    void setFontSize(float points) override;
    void line(int flags, float x1, float y1, float x2, float y2, platform::Colour colour) override;
    void circle(int flags, float x, float y, float radius, platform::Colour colour) override;
    void print(std::string_view text) override;

    // Draws everything held afresh at a new raster size; the whole raster
    // counts as changed.
    void setRaster(Size raster);

    Size raster() const { return raster_; }
    Size area() const { return area_; }
    // The size print() draws text at, in layout pixels.
    double fontPixels() const { return fontPixels_; }
    // Row-major, stride raster().width, in the raster's format.
    const std::uint32_t* pixels() const { return pixels_.data(); }
    std::uint32_t pixel(int x, int y) const { return pixels_[index(x, y)]; }
    // The colour at a raster pixel, as the drawing names colours.
    platform::Colour colourAt(int x, int y) const;

    // The pixels changed since the last call, as a few rectangles, one for
    // each patch of drawing; a front end copies only these.
    ChangedArea takeChanged();

    // How many primitives a redraw would draw.
    std::size_t heldPrimitives() const { return kept_.size(); }

private:
    struct Point
    {
        double x = 0;
        double y = 0;
    };
    void draw(Primitive& p, bool again = false);
    void paintCells(int x0, int y0, int x1, int y1, std::uint32_t ink);
    void drawBox(double left, double top, double right, double bottom, std::uint32_t ink);
    void drawPenBox(double left, double top, double right, double bottom, bool level, double pen,
                    std::uint32_t ink);
    void drawStroke(Point from, Point to, double pen, std::uint32_t ink);
    void drawCircle(Point centre, double radius, double pen, std::uint32_t ink);
    Bounds drawText(Point at, std::string_view text, double font);
    template <typename Inside> void fill(const Bounds& around, std::uint32_t ink, Inside inside);

    static Point toLayout(float xTwips, float yTwips);
    std::size_t index(int x, int y) const
    {
        return static_cast<std::size_t>(y) * static_cast<std::size_t>(raster_.width) +
               static_cast<std::size_t>(x);
    }
    double centreX(int column) const { return (column + 0.5) / scaleX_; }
    double centreY(int row) const { return (row + 0.5) / scaleY_; }
    void touch(PixelRect painted);
    // A colour held as RgbaBytes, as this raster stores it; and back.
    std::uint32_t stored(std::uint32_t rgba) const;

    Size outerTwips_;
    Size area_;
    Size raster_;
    PixelFormat format_;
    double scaleX_ = 1; // raster pixels per layout pixel
    double scaleY_ = 1;
    GlyphSource& glyphs_;
    std::vector<std::uint32_t> pixels_;
    std::array<PixelRect, MostChangedRects + 1> changed_{}; // one more while joining
    std::size_t changedCount_ = 0;

    double penWidth_ = platform::StartDrawWidth; // layout pixels
    double fontPixels_ = 0;
    float currentX_ = 0; // twips
    float currentY_ = 0;

    KeptPrimitives kept_;
};

} // namespace picture
