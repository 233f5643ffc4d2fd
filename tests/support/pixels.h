#pragma once

/// \file Pixel helpers of the Qt tests: the picture's colours as QRgb, and counts and places of a
/// colour in an image.

#include "platform/picture.h"

#include <QColor>
#include <QImage>

#include <algorithm>
#include <vector>

namespace testing_support {

inline constexpr QRgb cyan = qRgb(0, 255, 255);
inline constexpr QRgb red = qRgb(255, 0, 0);
inline constexpr QRgb blue = qRgb(0, 0, 255);

inline constexpr QRgb qRgbOf(platform::Colour colour)
{
    return qRgb(platform::redOf(colour), platform::greenOf(colour), platform::blueOf(colour));
}

// Pixels of one colour in the rows [top, bottom) of an image (all rows by default).
inline int countOf(const QImage& image, QRgb colour, int top = 0, int bottom = -1)
{
    if (bottom < 0)
        bottom = image.height();
    int count = 0;
    for (int y = top; y < bottom; ++y)
        for (int x = 0; x < image.width(); ++x)
            count += image.pixel(x, y) == colour;
    return count;
}

// Lengths of the unbroken runs of a colour along row y, from column x0 up to x1.
inline std::vector<int> runsAlongRow(const QImage& image, QRgb colour, int y, int x0 = 0, int x1 = -1)
{
    if (x1 < 0)
        x1 = image.width();
    std::vector<int> runs;
    bool inside = false;
    for (int x = x0; x < x1; ++x) {
        const bool hit = image.pixel(x, y) == colour;
        if (hit && !inside)
            runs.push_back(0);
        if (hit)
            ++runs.back();
        inside = hit;
    }
    return runs;
}

// The most separate runs of a colour in any one row or column: 1 for a solid
// spot, 2 for a ring with a hole.
inline int mostRunsAcross(const QImage& image, QRgb colour)
{
    const QImage turned = image.transformed(QTransform().rotate(90));
    int most = 0;
    for (const QImage* each : {&image, &turned})
        for (int y = 0; y < each->height(); ++y)
            most = std::max(most, int(runsAlongRow(*each, colour, y).size()));
    return most;
}

} // namespace testing_support
