#pragma once

#include "platform/picture.h"

#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

namespace web {

// Coverage of a text as the page's font draws it, one byte (0..255) per raster
// pixel, row by row, with (0, 0) at the top-left of the text's line.
struct TextMask
{
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> coverage;
};

// Renders text in the picture's sans-serif face; the page does it with canvas text.
class TextRenderer
{
public:
    virtual ~TextRenderer() = default;
    virtual TextMask render(std::string_view text, double pixelSize) = 0;
};

struct Size
{
    int width = 0;
    int height = 0;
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

// The drawing area as a raster of solid colours, so that drawing a glyph again
// in the background colour removes it pixel for pixel. A pixel belongs to a
// shape exactly when its centre lies in it: strokes are bands as wide as the
// pen with square ends, boxes are their rectangle, circles are rings as wide as
// the pen (or solid spots when no hole would fit), and text is its coverage cut
// at one half, all in one colour. The raster may have more pixels than the
// area's layout (a high-DPI screen, a window scaled up); shapes keep their
// layout size, so a 2-pixel pen covers 2 layout pixels however many raster
// pixels that is.
class PixelPicture final : public platform::Picture
{
public:
    // outerTwips: the size the area reports, border included; area: its drawing
    // surface in layout pixels; raster: the pixels it is drawn in.
    PixelPicture(Size outerTwips, Size area, Size raster, TextRenderer& text);

    float widthTwips() const override { return static_cast<float>(outerTwips_.width); }
    float heightTwips() const override { return static_cast<float>(outerTwips_.height); }
    void setDrawWidth(int pixels) override;
    void setFontSize(float points) override;
    void line(int flags, float x1, float y1, float x2, float y2, platform::Colour colour) override;
    void circle(int flags, float x, float y, float radius, platform::Colour colour) override;
    void print(std::string_view text) override;

    Size raster() const { return raster_; }
    // Row-major pixels, each the bytes red, green, blue, 255 in memory order,
    // as a canvas takes them.
    const std::uint32_t* pixels() const { return pixels_.data(); }
    std::uint32_t pixel(int x, int y) const;
    // The colour at a raster pixel, as the drawing names colours.
    platform::Colour colourAt(int x, int y) const;

    // The pixels changed since the last call; the page copies only these.
    PixelRect takeChanged();

private:
    struct Point
    {
        double x = 0;
        double y = 0;
    };
    template <typename Inside>
    void fill(double left, double top, double right, double bottom, std::uint32_t ink, Inside inside);
    void stroke(Point from, Point to, std::uint32_t ink);
    static Point toLayout(float xTwips, float yTwips);
    std::size_t index(int x, int y) const;
    double centreX(int column) const { return (column + 0.5) / scaleX_; }
    double centreY(int row) const { return (row + 0.5) / scaleY_; }
    void touch(const PixelRect& painted);

    Size outerTwips_;
    Size raster_;
    double scaleX_ = 1; // raster pixels per layout pixel
    double scaleY_ = 1;
    TextRenderer& text_;
    std::vector<std::uint32_t> pixels_;
    PixelRect changed_;

    double penWidth_ = 1;    // layout pixels
    double fontPixels_ = 11; // the toolkit's default 8.25 pt until load sets 15
    float currentX_ = 0;     // twips
    float currentY_ = 0;
};

// A colour as the raster holds it.
constexpr std::uint32_t opaque(platform::Colour colour)
{
    return 0xff000000u | static_cast<std::uint32_t>(colour & 0xffffff);
}

} // namespace web
