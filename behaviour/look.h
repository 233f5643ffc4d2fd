#pragma once

/// \file The look table: the focus mark, the value boxes' borders and the sliders' thumbs as
/// contrasts against the platform's colours, and the drawing area's border, pen and label size.

#include "behaviour/layout.h"
#include "platform/picture.h"

#include <array>
#include <string_view>

namespace behaviour {

// How the controls look where seeing them is a matter of access: the focus
// mark, the value boxes' borders and the sliders' thumbs. Each front end hands
// in the colours its platform gives (the window, its text, the highlight) and
// draws what comes back, so both editions keep the same contrasts.

// WCAG 2.1 relative luminance of an sRGB colour, 0 (black) to 1 (white).
double relativeLuminance(platform::Colour colour);
// WCAG 2.1 contrast ratio, 1 to 21, the same either way round.
double contrastRatio(platform::Colour a, platform::Colour b);

// The colour nearest `base` on the straight way to `toward` that contrasts
// with `base` by `ratio`; `toward` itself where nothing nearer does.
platform::Colour standingOut(platform::Colour base, platform::Colour toward, double ratio);

// The mark around the control that has the keyboard focus: a frame this many
// pixels wide, this far outside the control's edge, so that it lies on the
// window and never covers the control.
inline constexpr int FocusMarkWidth = 2;
inline constexpr int FocusMarkGap = 1;
// What every pixel of the mark keeps against the window around it.
inline constexpr double FocusMarkContrast = 3.0;
// The platform's highlight where it stands out from the window by the mark's
// contrast; where it is too faint, a shade towards the text at 4.5:1.
platform::Colour focusMarkColour(platform::Colour window, platform::Colour text, platform::Colour highlight);

// A value box's one-pixel border against the window.
inline constexpr double BoxBorderContrast = 3.0;
platform::Colour boxBorderColour(platform::Colour window, platform::Colour text);

// A slider's thumb against the window (the track beside it is near the
// window's colour), darker while the pointer holds it.
inline constexpr double ThumbContrast = 4.5;
inline constexpr double HeldThumbContrast = 7.0;
platform::Colour thumbColour(platform::Colour window, platform::Colour text, bool held);

// The drawing area: a sunken border this many layout pixels wide inside its
// place, around what is drawn on.
inline constexpr int PictureBorder = 2;
// What the drawing area draws on, in layout pixels: its place less the border all round.
struct PictureInside
{
    int width = 0;
    int height = 0;
};
PictureInside pictureInside(const Place& place);
// The pen and the size of the scale's labels the simulation window's load sets;
// until then a picture draws as platform::Picture starts.
inline constexpr int PicturePenWidth = 2;
inline constexpr float PictureLabelPoints = 15;

// A browser gives a page no palette: the page's own window, text and highlight
// colours, which its focus mark, boxes' borders and thumbs are worked out from
// as the desktop's are from the platform's.
inline constexpr platform::Colour PageWindow = platform::RGB(0xef, 0xef, 0xef);
inline constexpr platform::Colour PageText = platform::RGB(0, 0, 0);
inline constexpr platform::Colour PageHighlight = platform::RGB(0x1a, 0x5f, 0xb4);

// The faces of the page's controls, each by the part it colours.
struct PartColour
{
    std::string_view part;
    platform::Colour colour;
};
inline constexpr std::array PageParts{
    PartColour{"surround", platform::RGB(0x2b, 0x2b, 0x2b)}, // the page around the window
    PartColour{"button-border", platform::RGB(0xb3, 0xb3, 0xb3)},
    PartColour{"button-top", platform::RGB(0xfd, 0xfd, 0xfd)}, // a button's face, shaded downwards
    PartColour{"button-bottom", platform::RGB(0xec, 0xec, 0xec)},
    PartColour{"pressed-top", platform::RGB(0xda, 0xda, 0xda)},
    PartColour{"pressed-bottom", platform::RGB(0xe6, 0xe6, 0xe6)},
    PartColour{"greyed-text", platform::RGB(0xa8, 0xa8, 0xa8)},
    PartColour{"greyed-border", platform::RGB(0xcd, 0xcd, 0xcd)},
    PartColour{"greyed-face", platform::RGB(0xf2, 0xf2, 0xf2)},
    PartColour{"box", platform::RGB(0xff, 0xff, 0xff)}, // inside a value box
    PartColour{"track", platform::RGB(0xe6, 0xe6, 0xe6)},
    PartColour{"track-line", platform::RGB(0xc4, 0xc4, 0xc4)}, // above the track and beside each arrow
    PartColour{"arrow-top", platform::RGB(0xfb, 0xfb, 0xfb)},
    PartColour{"arrow-bottom", platform::RGB(0xee, 0xee, 0xee)},
    PartColour{"mark", platform::RGB(0x55, 0x55, 0x55)}, // an arrow's triangle, a thumb's sides
    PartColour{"greyed-thumb", platform::RGB(0xec, 0xec, 0xec)},
    PartColour{"greyed-thumb-border", platform::RGB(0xd4, 0xd4, 0xd4)},
    PartColour{"picture-light", platform::RGB(0xff, 0xff, 0xff)}, // the drawing area's sunken border
    PartColour{"picture-shadow", platform::RGB(0x9a, 0x9a, 0x9a)},
};

// The page's one line for an ended program and its button: the controls' face, bold.
inline constexpr Font EndedFont{FaceFallbacks.front(), 15, true, false};

} // namespace behaviour
