#pragma once

/// \file What a raster has drawn, kept as a short list of primitives so that another raster size
/// is drawn afresh rather than scaled; primitives that can no longer show are dropped as drawing
/// goes on.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace picture {

// Layout pixels, closed: every pixel a primitive paints has its centre in them.
struct Bounds
{
    double left = 0;
    double top = 0;
    double right = 0;
    double bottom = 0;

    bool empty() const { return right < left || bottom < top; }
};

// One drawing call with all it depends on; coordinates in twips.
struct Primitive
{
    enum class Kind : std::uint8_t { Line, Box, Circle, Text };

    Kind kind = Kind::Line;
    std::uint32_t ink = 0;
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0; // a circle: centre and radius in x2
    double pen = 1;
    double font = 0;
    std::string text;
    Bounds bounds;

    // Everything but the colour and the bounds: the same pixels at any raster.
    bool sameGeometry(const Primitive& other) const;
};

// The primitives drawn so far, in drawing order, less those that can no longer
// show: one drawn again with the same geometry, one wholly inside a later
// filled box, and one in the background colour over nothing but background.
class KeptPrimitives
{
public:
    // area: the drawing surface in layout pixels; background: the ink every
    // pixel has before anything is drawn.
    KeptPrimitives(double areaWidth, double areaHeight, std::uint32_t background);

    // Keeps a primitive just drawn, its bounds set, dropping those it hides.
    void hold(Primitive p);

    std::size_t size() const { return entries_.size() - dead_; }

    // Calls each(Primitive&) on every primitive kept, in drawing order. It may
    // change a primitive's bounds, never its geometry.
    template <typename Each> void forEach(Each&& each)
    {
        for (Entry& entry : entries_)
            if (entry.live)
                each(entry.primitive);
    }

private:
    struct Entry
    {
        Primitive primitive;
        std::uint64_t key = 0; // hash of the geometry
        bool live = true;
    };

    void drop(std::size_t at);
    std::size_t sameGeometryAs(const Primitive& p, std::uint64_t key) const;
    void addToGeometryIndex(std::size_t at);
    void placeInGeometryIndex(std::size_t at);
    void rebuildGeometryIndex();
    void dropContainedIn(const Bounds& box);
    void dropInvisibleErasures();
    void squeeze();

    double areaWidth_;
    double areaHeight_;
    std::uint32_t background_;
    std::vector<Entry> entries_; // the dropped ones marked until a squeeze
    std::size_t dead_ = 0;
    std::size_t tidyAt_ = 0; // size of entries_ at which the next tidying runs
    // The entries by geometry key: open addressing, a power of two of slots,
    // each an index into entries_ plus one, 0 when empty. Dropped ones stay
    // until the table is rebuilt (a squeeze, or growing past half full) and are
    // passed over: at most one live primitive has a given geometry.
    std::vector<std::uint32_t> byGeometry_;
    std::size_t geometrySlotsUsed_ = 0;
    std::vector<std::vector<std::uint32_t>> cells_; // scratch of the tidying
};

} // namespace picture
