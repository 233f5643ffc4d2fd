#pragma once

#include <QColor>
#include <QImage>

namespace testing_support {

inline constexpr QRgb cyan = qRgb(0, 255, 255);
inline constexpr QRgb red = qRgb(255, 0, 0);
inline constexpr QRgb blue = qRgb(0, 0, 255);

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

} // namespace testing_support
