#pragma once

#include "picture/raster.h"

#include <QFont>

// Text masks from Qt's font rasteriser, in the picture's face at the size the
// raster asks for. Drawn without antialiasing: the raster keeps only what is
// covered at least half, and the hinted one-bit outlines are the crisper cut.
class GlyphMasks final : public picture::GlyphSource
{
public:
    picture::GlyphMask render(std::string_view utf8, double pixelSize) override;

    // The face the scale labels are printed in: Arial's metrics, installed everywhere.
    static QFont fontAt(double pixelSize);
};
