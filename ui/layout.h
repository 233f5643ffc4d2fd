#pragma once

#include <QRect>

// Places in the windows' client areas are laid out in twips, 15 to a pixel.
constexpr int TwipsPerPixel = 15;

constexpr QRect fromTwips(int left, int top, int width, int height)
{
    return {left / TwipsPerPixel, top / TwipsPerPixel, width / TwipsPerPixel, height / TwipsPerPixel};
}

// Both windows have a client area of 10875 x 7995 twips.
constexpr QSize ClientSize{10875 / TwipsPerPixel, 7995 / TwipsPerPixel};
