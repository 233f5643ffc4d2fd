/*
 * Turns a text into a coverage mask by painting it with Qt into an 8-bit alpha image and copying
 * the rows out. render() looks first in rendered_, keyed by the text and the whole pixel size, and
 * measures and paints with the one font from fontAt().
 */
#include "platform/qt/glyphmasks.h"

#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <QString>

#include <algorithm>
#include <cmath>

namespace {

constexpr std::size_t KeptMasks = 64;

int wholePixels(double pixelSize)
{
    // Both the font and the cache key use this size, so 12.6 and 13.4 share the mask for 13. QFont
    // needs a size above 0: 0.3 rounds to 0 and is raised to 1.
    return std::max(1, static_cast<int>(std::lround(pixelSize)));
}

} // namespace

QFont GlyphMasks::fontAt(double pixelSize)
{
    QFont font(QStringLiteral("Liberation Sans"));
    font.setStyleHint(QFont::SansSerif);
    font.setWeight(QFont::Normal);
    font.setPixelSize(wholePixels(pixelSize));
    font.setStyleStrategy(QFont::NoAntialias);
    return font;
}

picture::GlyphMask GlyphMasks::render(std::string_view utf8, double pixelSize)
{
    auto key = std::pair(std::string(utf8), wholePixels(pixelSize));
    if (const auto found = rendered_.find(key); found != rendered_.end())
        return found->second;
    // Emptying the full cache costs only repainting, as callers hold copies.
    if (rendered_.size() >= KeptMasks)
        rendered_.clear();

    const QString text = QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
    const QFont font = fontAt(pixelSize);
    const QFontMetrics metrics(font);
    // A pixel of room each side for glyphs that reach past their advance.
    const int width = std::max(1, metrics.horizontalAdvance(text) + 2);
    const int height = std::max(1, metrics.height());

    QImage image(width, height, QImage::Format_Alpha8);
    image.fill(Qt::transparent);
    {
        // The inner scope ends the painter before the image's bytes are read.
        QPainter painter(&image);
        painter.setFont(font);
        painter.setPen(Qt::black);
        painter.drawText(QPoint(0, metrics.ascent()), text);
    }
    picture::GlyphMask mask{width, height, {}};
    mask.coverage.reserve(static_cast<std::size_t>(width) * static_cast<std::size_t>(height));
    // Scan lines can be padded, so just the first width bytes of each row are taken.
    for (int y = 0; y < height; ++y) {
        const uchar* row = image.constScanLine(y);
        mask.coverage.insert(mask.coverage.end(), row, row + width);
    }
    return rendered_.emplace(std::move(key), std::move(mask)).first->second;
}
