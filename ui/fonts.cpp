/*
 * Builds both windows' bold fonts through one helper, so that they differ just in first face, size
 * and slant.
 */
#include "ui/fonts.h"

#include <QStringList>

namespace {

QFont arialLike(const QString& preferred, double points, bool italic)
{
    QFont font;
    // Qt tries these families in order; the style hint below guides the choice where none is
    // installed.
    font.setFamilies(QStringList{preferred, QStringLiteral("Arial Unicode MS"), QStringLiteral("Arial"),
                                 QStringLiteral("Liberation Sans")});
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(points);
    font.setWeight(QFont::Bold);
    font.setItalic(italic);
    font.setUnderline(false);
    return font;
}

} // namespace

QFont simulationFont()
{
    return arialLike(QStringLiteral("@Arial Unicode MS"), 9.75, false);
}

QFont titleFont(double points)
{
    return arialLike(QStringLiteral("Arial Unicode MS"), points, true);
}
