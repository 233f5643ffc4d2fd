/// \file The list of primitives a raster keeps for drawing afresh, and its tidying.

#include "picture/keptprimitives.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <utility>

namespace picture {
namespace {

// Rounding room of the bounds tests: far below a pixel, far above a double's error.
constexpr double Slack = 1e-3;
// The tidying runs when the list has doubled since the last one, plus this.
constexpr std::size_t TidySlack = 256;
// Layout pixels a side of a cell of the tidying's grid.
constexpr double CellSize = 16;

// Folds a value into a running hash (FNV-1a, a byte at a time).
void mix(std::uint64_t& hash, std::uint64_t value, int bytes = 8)
{
    for (int i = 0; i < bytes; ++i, value >>= 8) {
        hash ^= value & 0xffu;
        hash *= 0x100000001b3ull;
    }
}

// Numbers compare equal when == says so: 0 and -0 hash alike.
std::uint64_t bitsOf(double value)
{
    std::uint64_t bits = 0;
    if (value != 0)
        std::memcpy(&bits, &value, sizeof bits);
    return bits;
}

std::uint64_t geometryKey(const Primitive& p)
{
    std::uint64_t key = 0xcbf29ce484222325ull;
    mix(key, static_cast<std::uint64_t>(p.kind), 1);
    for (const float f : {p.x1, p.y1, p.x2, p.y2})
        mix(key, bitsOf(f));
    mix(key, bitsOf(p.pen));
    mix(key, bitsOf(p.font));
    for (const char c : p.text)
        mix(key, static_cast<unsigned char>(c), 1);
    return key;
}

bool overlap(double aLow, double aHigh, double bLow, double bHigh)
{
    return aLow <= bHigh + Slack && bLow <= aHigh + Slack;
}

} // namespace

bool Primitive::sameGeometry(const Primitive& other) const
{
    return kind == other.kind && x1 == other.x1 && y1 == other.y1 && x2 == other.x2 && y2 == other.y2 &&
           pen == other.pen && font == other.font && text == other.text;
}

KeptPrimitives::KeptPrimitives(double areaWidth, double areaHeight, std::uint32_t background)
    : areaWidth_(areaWidth), areaHeight_(areaHeight), background_(background)
{
}

void KeptPrimitives::hold(Primitive p)
{
    const std::uint64_t key = geometryKey(p);
    if (const std::size_t same = sameGeometryAs(p, key); same < entries_.size())
        drop(same);
    if (p.kind == Primitive::Kind::Box)
        dropContainedIn(p.bounds);

    entries_.push_back({std::move(p), key, true});
    addToGeometryIndex(entries_.size() - 1);
    if (entries_.size() >= tidyAt_) {
        dropInvisibleErasures();
        squeeze();
        tidyAt_ = 2 * entries_.size() + TidySlack;
    }
}

void KeptPrimitives::drop(std::size_t at)
{
    entries_[at].live = false;
    ++dead_;
}

// The live entry with p's geometry, or entries_.size() if none.
std::size_t KeptPrimitives::sameGeometryAs(const Primitive& p, std::uint64_t key) const
{
    if (byGeometry_.empty())
        return entries_.size();
    const std::size_t mask = byGeometry_.size() - 1;
    for (std::size_t slot = key & mask; byGeometry_[slot] != 0; slot = (slot + 1) & mask) {
        const Entry& held = entries_[byGeometry_[slot] - 1];
        if (held.live && held.key == key && held.primitive.sameGeometry(p))
            return byGeometry_[slot] - 1;
    }
    return entries_.size();
}

void KeptPrimitives::addToGeometryIndex(std::size_t at)
{
    if (2 * (geometrySlotsUsed_ + 1) > byGeometry_.size())
        rebuildGeometryIndex(); // places `at` too
    else
        placeInGeometryIndex(at);
}

void KeptPrimitives::placeInGeometryIndex(std::size_t at)
{
    const std::size_t mask = byGeometry_.size() - 1;
    std::size_t slot = entries_[at].key & mask;
    while (byGeometry_[slot] != 0)
        slot = (slot + 1) & mask;
    byGeometry_[slot] = static_cast<std::uint32_t>(at + 1);
    ++geometrySlotsUsed_;
}

// Room for four times the live entries: the table stays at most half full
// until they double.
void KeptPrimitives::rebuildGeometryIndex()
{
    byGeometry_.assign(std::bit_ceil(std::max<std::size_t>(64, 4 * size())), 0);
    geometrySlotsUsed_ = 0;
    for (std::size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].live)
            placeInGeometryIndex(i);
}

// A filled box paints every pixel whose centre lies inside it, at any raster,
// so what lies wholly inside it can no longer show. An edge on or beyond the
// area's stops nothing: every pixel centre lies inside the area.
void KeptPrimitives::dropContainedIn(const Bounds& box)
{
    constexpr double Everything = 1e30;
    const double left = box.left <= 0 ? -Everything : box.left;
    const double top = box.top <= 0 ? -Everything : box.top;
    const double right = box.right >= areaWidth_ ? Everything : box.right;
    const double bottom = box.bottom >= areaHeight_ ? Everything : box.bottom;
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        const Bounds& p = entries_[i].primitive.bounds;
        if (entries_[i].live && p.left > left + Slack && p.top > top + Slack && p.right < right - Slack &&
            p.bottom < bottom - Slack)
            drop(i);
    }
}

// A primitive in the background colour that overlaps nothing held before it
// in another colour paints background on background: every pixel starts as
// background, and whatever was dropped before it is hidden by what came after.
void KeptPrimitives::dropInvisibleErasures()
{
    const int columns = std::max(1, static_cast<int>(std::ceil(areaWidth_ / CellSize)));
    const int rows = std::max(1, static_cast<int>(std::ceil(areaHeight_ / CellSize)));
    cells_.resize(static_cast<std::size_t>(columns) * static_cast<std::size_t>(rows));
    for (auto& cell : cells_)
        cell.clear();
    const auto cellsOf = [&](const Bounds& b, auto&& each) {
        const auto cell = [](double at, int count) {
            return std::clamp(static_cast<int>(std::floor(at / CellSize)), 0, count - 1);
        };
        for (int row = cell(b.top - Slack, rows); row <= cell(b.bottom + Slack, rows); ++row)
            for (int column = cell(b.left - Slack, columns); column <= cell(b.right + Slack, columns);
                 ++column)
                if (each(cells_[static_cast<std::size_t>(row) * static_cast<std::size_t>(columns) +
                                static_cast<std::size_t>(column)]))
                    return true;
        return false;
    };
    const auto erases = [&](const Entry& e) { return e.primitive.ink == background_; };

    for (std::size_t i = 0; i < entries_.size(); ++i)
        if (entries_[i].live && !erases(entries_[i]))
            cellsOf(entries_[i].primitive.bounds, [&](std::vector<std::uint32_t>& cell) {
                cell.push_back(static_cast<std::uint32_t>(i));
                return false;
            });
    for (std::size_t i = 0; i < entries_.size(); ++i) {
        if (!entries_[i].live || !erases(entries_[i]))
            continue;
        const Bounds& erasure = entries_[i].primitive.bounds;
        const bool over = cellsOf(erasure, [&](const std::vector<std::uint32_t>& cell) {
            for (const std::uint32_t j : cell) {
                if (j >= i)
                    break;
                const Bounds& b = entries_[j].primitive.bounds;
                if (overlap(b.left, b.right, erasure.left, erasure.right) &&
                    overlap(b.top, b.bottom, erasure.top, erasure.bottom))
                    return true;
            }
            return false;
        });
        if (!over)
            drop(i);
    }
}

void KeptPrimitives::squeeze()
{
    if (dead_ == 0)
        return;
    std::erase_if(entries_, [](const Entry& e) { return !e.live; });
    dead_ = 0;
    rebuildGeometryIndex();
}

} // namespace picture
