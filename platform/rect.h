#pragma once

/// \file The union of two rectangles, for every rectangle type of the program.

#include <algorithm>

namespace platform {

// The smallest rectangle holding both, for any rectangle with left, top, right
// and bottom and a test for being empty: an empty one adds nothing.
template <typename Rect> constexpr Rect united(const Rect& a, const Rect& b)
{
    if (a.empty())
        return b;
    if (b.empty())
        return a;
    return {std::min(a.left, b.left), std::min(a.top, b.top), std::max(a.right, b.right),
            std::max(a.bottom, b.bottom)};
}

} // namespace platform
