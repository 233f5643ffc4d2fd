#pragma once

#include "platform/picture.h"

#include <QRect>

// Places in the windows' client areas are laid out in twips.
using platform::TwipsPerPixel;

constexpr QRect fromTwips(int left, int top, int width, int height)
{
    return {left / TwipsPerPixel, top / TwipsPerPixel, width / TwipsPerPixel, height / TwipsPerPixel};
}

// Both windows have a client area of 10875 x 7995 twips.
constexpr QSize ClientSize{10875 / TwipsPerPixel, 7995 / TwipsPerPixel};
