/*
 * Checks the colours chosen for focus marks, borders and thumbs by their contrast with the window.
 * The contrast formula is tested first against known figures, since the later tests rely on it.
 * The shades are then checked over several palettes: expectNearestReaching() works back from a
 * shade to its place between window and text, and requires that it reaches the ratio while a
 * slightly nearer one does not. The last test covers a text too close to the window to reach the
 * ratio at all.
 */
#include "behaviour/look.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <string>

namespace {

using platform::Colour;
using platform::RGB;

// Eight characters hold the #, six digits and the closing null. RGB(48, 140, 198) becomes #308cc6.
std::string hex(Colour colour)
{
    char text[8];
    std::snprintf(text, sizeof text, "#%02x%02x%02x", platform::redOf(colour), platform::greenOf(colour),
                  platform::blueOf(colour));
    return text;
}

// Figures any WCAG contrast checker gives.
TEST(Look, ContrastRatiosAsWcagDefinesThem)
{
    // The first two rows swap the same colours, because the order must not matter. The tolerance
    // of 0.005 is half a unit of the last decimal given.
    const struct
    {
        Colour a, b;
        double ratio;
    } rows[] = {
        {RGB(0, 0, 0), RGB(255, 255, 255), 21.0},
        {RGB(255, 255, 255), RGB(0, 0, 0), 21.0},
        {RGB(120, 120, 120), RGB(120, 120, 120), 1.0},
        {RGB(118, 118, 118), RGB(255, 255, 255), 4.54}, // the lightest grey on white for text
        {RGB(255, 0, 0), RGB(255, 255, 255), 4.00},
        {RGB(0, 0, 255), RGB(255, 255, 255), 8.59},
    };
    for (const auto& row : rows)
        EXPECT_NEAR(behaviour::contrastRatio(row.a, row.b), row.ratio, 0.005)
            << hex(row.a) << " on " << hex(row.b);
}

// Windows light and dark, grey and tinted, as platforms and themes give them.
struct Palette
{
    const char* name;
    Colour window, text, highlight;
};
// The first two highlights have contrasts of about 3.2 and 3.6 with their windows and are kept as
// focus marks. The other three stay below 2 and need a computed shade, so both branches of the
// focus test are exercised.
const Palette palettes[] = {
    {"Fusion's light palette", RGB(239, 239, 239), RGB(0, 0, 0), RGB(48, 140, 198)},
    {"a dark theme", RGB(43, 43, 43), RGB(255, 255, 255), RGB(42, 130, 218)},
    {"a pale highlight", RGB(239, 239, 239), RGB(0, 0, 0), RGB(200, 222, 240)},
    {"a highlight as dark as a dark window", RGB(30, 30, 30), RGB(230, 230, 230), RGB(40, 40, 90)},
    {"a tinted window", RGB(250, 240, 200), RGB(60, 40, 0), RGB(230, 180, 60)},
};

// The shade lies on the way from the window to the text and is the nearest
// to the window that reaches the ratio: a 64th of the way back falls short.
void expectNearestReaching(Colour shade, Colour window, Colour text, double ratio)
{
    EXPECT_GE(behaviour::contrastRatio(shade, window), ratio) << hex(shade) << " on " << hex(window);
    // Each row holds one channel as window, text and shade, in that order.
    const int channels[3][3] = {
        {platform::redOf(window), platform::redOf(text), platform::redOf(shade)},
        {platform::greenOf(window), platform::greenOf(text), platform::greenOf(shade)},
        {platform::blueOf(window), platform::blueOf(text), platform::blueOf(shade)}};
    // The channel with the longest way loses least to rounding, so it gives the best estimate. In
    // the tinted palette red spans 190 and green and blue 200 each; green is taken, as a tie keeps
    // the earlier one. Window and text must differ in some channel, or the division below has a
    // zero divisor.
    int widest = 0;
    for (int c = 1; c < 3; ++c)
        if (std::abs(channels[c][1] - channels[c][0]) > std::abs(channels[widest][1] - channels[widest][0]))
            widest = c;
    // The share of the way covered, from 0 at the window to 1 at the text. For a window of 239, a
    // text of 0 and a shade of 139 it is -100 / -239, about 0.42. The signs cancel, so dark
    // windows work too.
    const double way =
        double(channels[widest][2] - channels[widest][0]) / (channels[widest][1] - channels[widest][0]);
    int back[3];
    for (int c = 0; c < 3; ++c) {
        const double along = channels[c][0] + way * (channels[c][1] - channels[c][0]);
        // One level of slack allows for the rounding of the shade and of the share derived from
        // it.
        EXPECT_NEAR(channels[c][2], along, 1.0)
            << hex(shade) << " off the way from " << hex(window) << " to " << hex(text);
        // From 239 to 0, a 64th of the way is about 3.7 levels, enough to change the rounded
        // colour.
        back[c] = static_cast<int>(
            std::lround(channels[c][0] + (way - 1.0 / 64) * (channels[c][1] - channels[c][0])));
    }
    const Colour nearer = RGB(back[0], back[1], back[2]);
    EXPECT_LT(behaviour::contrastRatio(nearer, window), ratio) << hex(nearer) << " on " << hex(window);
}

TEST(Look, FocusMarkStandsOutFromEveryWindow)
{
    for (const Palette& p : palettes) {
        SCOPED_TRACE(p.name);
        const Colour mark = behaviour::focusMarkColour(p.window, p.text, p.highlight);
        // Holds for both branches below, whichever colour was chosen.
        EXPECT_GE(behaviour::contrastRatio(mark, p.window), behaviour::FocusMarkContrast) << hex(mark);
        // The platform's own highlight wherever it shows well enough.
        if (behaviour::contrastRatio(p.highlight, p.window) >= 3.0)
            EXPECT_EQ(hex(mark), hex(p.highlight));
        else
            expectNearestReaching(mark, p.window, p.text, 4.5);
    }
}

TEST(Look, BoxBordersAndThumbsAreTheNearestShadesThatReachTheirContrast)
{
    for (const Palette& p : palettes) {
        SCOPED_TRACE(p.name);
        // The ratios rise from border to thumb, and again when the thumb's flag is true. Each
        // palette's text has a contrast above 7 with its window, so all three can be reached.
        expectNearestReaching(behaviour::boxBorderColour(p.window, p.text), p.window, p.text, 3.0);
        expectNearestReaching(behaviour::thumbColour(p.window, p.text, false), p.window, p.text, 4.5);
        expectNearestReaching(behaviour::thumbColour(p.window, p.text, true), p.window, p.text, 7.0);
    }
}

// Where even the text falls short, the text is the most there is.
TEST(Look, AShadeThatCannotReachItsRatioIsTheTextItself)
{
    // These two greys have a contrast of only about 1.5, well short of the 3.0 asked of a border.
    const Colour window = RGB(128, 128, 128);
    const Colour text = RGB(100, 100, 100);
    EXPECT_EQ(hex(behaviour::boxBorderColour(window, text)), hex(text));
}

} // namespace
