#pragma once

#include "picture/raster.h"

#include <QFont>

#include <map>
#include <string>
#include <utility>

// Text masks from Qt's font rasteriser, in the picture's face at the size the
// raster asks for, for a text with a character the labels' outlines lack.
// Drawn without antialiasing: the raster keeps only what is covered at least
// half, and the hinted one-bit outlines are the crisper cut.
class GlyphMasks final : public picture::GlyphSource
{
public:
    picture::GlyphMask render(std::string_view utf8, double pixelSize) override;

    // The face the scale labels are printed in: Arial's metrics, installed everywhere.
    static QFont fontAt(double pixelSize);

private:
    // The scale labels come back with every start and every redraw; a painter
    // per label would cost more than the rest of a start.
    std::map<std::pair<std::string, int>, picture::GlyphMask> rendered_;
};
