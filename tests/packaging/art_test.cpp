#include <QColor>
#include <QImage>
#include <QSet>
#include <QSize>

#include <gtest/gtest.h>

namespace {

QImage load(const char* path)
{
    return QImage(QString::fromUtf8(path)).convertToFormat(QImage::Format_ARGB32);
}

TEST(Art, PicturesDecodeAtTheirSizesWithTransparentCorners)
{
    const struct
    {
        const char* path;
        QSize size;
    } rows[] = {
        {":/kelvaro/icon.xpm", {32, 32}},
        {":/kelvaro/emblem.gif", {162, 142}},
        {KELVARO_ICON_PNG, {32, 32}},
        {KELVARO_EMBLEM_PNG, {162, 142}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.path);
        const QImage image = load(row.path);
        ASSERT_FALSE(image.isNull()) << "Qt cannot read it";
        EXPECT_EQ(image.size(), row.size);
        const int right = image.width() - 1;
        const int bottom = image.height() - 1;
        for (const QPoint corner : {QPoint(0, 0), QPoint(right, 0), QPoint(0, bottom), QPoint(right, bottom)})
            EXPECT_EQ(qAlpha(image.pixel(corner)), 0) << "corner " << corner.x() << "," << corner.y();
        EXPECT_EQ(qAlpha(image.pixel(right / 2, bottom / 2)), 255) << "the middle is drawn";
    }
}

// The window icon is an old-style 16-colour icon with a mask: every pixel is either
// fully transparent or one of at most 16 opaque colours.
TEST(Art, IconHasAMaskAndAtMostSixteenColours)
{
    const QImage icon = load(":/kelvaro/icon.xpm");
    ASSERT_FALSE(icon.isNull());
    QSet<QRgb> colours;
    int transparent = 0;
    for (int y = 0; y < icon.height(); ++y)
        for (int x = 0; x < icon.width(); ++x) {
            const QRgb pixel = icon.pixel(x, y);
            if (qAlpha(pixel) == 0)
                ++transparent;
            else {
                EXPECT_EQ(qAlpha(pixel), 255) << "partly transparent at " << x << "," << y;
                colours.insert(pixel);
            }
        }
    EXPECT_LE(colours.size(), 16);
    EXPECT_GT(transparent, 0);
}

// Each PNG is made from the picture the desktop loads: the installed icon from
// the XPM, the page's emblem from the GIF. An edit to one without the other shows here.
TEST(Art, PngCopiesAreTheirSourcesPixelForPixel)
{
    const struct
    {
        const char* source;
        const char* copy;
    } rows[] = {
        {":/kelvaro/icon.xpm", KELVARO_ICON_PNG},
        {":/kelvaro/emblem.gif", KELVARO_EMBLEM_PNG},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.copy);
        const QImage source = load(row.source);
        const QImage copy = load(row.copy);
        ASSERT_EQ(source.size(), copy.size());
        for (int y = 0; y < source.height(); ++y)
            for (int x = 0; x < source.width(); ++x) {
                const QRgb a = source.pixel(x, y);
                const QRgb b = copy.pixel(x, y);
                // Colour under a transparent pixel carries no meaning.
                if (qAlpha(a) == 0 && qAlpha(b) == 0)
                    continue;
                ASSERT_EQ(QColor::fromRgba(a).name(QColor::HexArgb).toStdString(),
                          QColor::fromRgba(b).name(QColor::HexArgb).toStdString())
                    << "at " << x << "," << y;
            }
    }
}

} // namespace
