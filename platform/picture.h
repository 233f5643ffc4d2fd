#pragma once

/// \file The drawing interface the simulation draws through: places in twips, colours, the flags of
/// lines and circles, and the calls every picture answers.

#include <cstdint>
#include <string_view>

namespace platform {

// Places and sizes are in twips: 1/1440 inch, 15 to a pixel at 96 dpi.
inline constexpr int TwipsPerPixel = 15;

// How every picture draws until told otherwise: a one-pixel pen, and the
// toolkit's default font size.
inline constexpr int StartDrawWidth = 1;
inline constexpr float StartFontPoints = 8.25f;

// A 24-bit colour as red + 256 * green + 65536 * blue.
using Colour = std::int32_t;

constexpr Colour RGB(int red, int green, int blue)
{
    return red + 256 * green + 65536 * blue;
}

constexpr int redOf(Colour colour)
{
    return colour & 0xff;
}
constexpr int greenOf(Colour colour)
{
    return (colour >> 8) & 0xff;
}
constexpr int blueOf(Colour colour)
{
    return (colour >> 16) & 0xff;
}

// The picture's background; every wipe and every erasure is drawn in it.
inline constexpr Colour Cyan = RGB(0, 255, 255);
inline constexpr Colour Red = RGB(255, 0, 0);
inline constexpr Colour Blue = RGB(0, 0, 255);

// Flag bits of a line: which arguments count and whether the box is filled,
// and the three combinations that are drawn.
enum LineFlag : int {
    UseColour = 2,  // without it the foreground colour applies
    FirstPoint = 4, // without it the line starts at the current position
    FillBox = 32,   // fill the box with corners (x1, y1) and (x2, y2)

    ForegroundLine = FirstPoint,                  // 4
    ColouredLine = FirstPoint | UseColour,        // 6
    FilledBox = FirstPoint | UseColour | FillBox, // 38
};

enum CircleFlag : int {
    ColouredCircle = 2, // a full circle in the given colour
};

// The drawing area as the simulation sees it. Coordinates are twips (15 to a
// pixel at 96 dpi) from the area's top-left corner, y downwards. Drawing is
// persistent: what is drawn stays until something is drawn over it, and
// everything outside the area is clipped.
class Picture
{
public:
    virtual ~Picture() = default;

    // Outer size of the area in twips.
    virtual float widthTwips() const = 0;
    virtual float heightTwips() const = 0;

    // Pen width in pixels for lines and circle outlines; StartDrawWidth until set.
    virtual void setDrawWidth(int pixels) = 0;
    // Point size of the font that print() uses, StartFontPoints until set; the face stays as it is.
    virtual void setFontSize(float points) = 0;

    // A line, or with FillBox a filled box; afterwards the current drawing
    // position is (x2, y2).
    virtual void line(int flags, float x1, float y1, float x2, float y2, Colour colour) = 0;
    // A full circle outline.
    virtual void circle(int flags, float x, float y, float radius, Colour colour) = 0;
    // Text with its top-left corner at the current drawing position, in the
    // foreground colour and with no background box.
    virtual void print(std::string_view text) = 0;
};

} // namespace platform
