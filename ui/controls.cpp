/*
 * Turns rows of the layout tables into placed, named and styled Qt widgets, and gives a top-level
 * window its shared frame. Text passes through toQString and twips through placeOf on the way into
 * Qt, for windows and controls alike. The widgets made here belong to the parent passed in;
 * orderTabs then links finished widgets into one focus chain.
 */
#include "ui/controls.h"

#include <QGuiApplication>
#include <QIcon>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStringList>
#include <QStyle>
#include <QWidget>

#include <algorithm>

namespace {

QFont arialLike(std::string_view preferred, double points, bool italic)
{
    QFont font;
    font.setFamilies(QStringList{toQString(preferred), QStringLiteral("Arial Unicode MS"),
                                 QStringLiteral("Arial"), QStringLiteral("Liberation Sans")});
    font.setStyleHint(QFont::SansSerif);
    font.setPointSizeF(points);
    font.setWeight(QFont::Bold);
    font.setItalic(italic);
    font.setUnderline(false);
    return font;
}

} // namespace

QString toQString(std::string_view utf8)
{
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

QRect placeOf(const behaviour::Place& place)
{
    // Each value is divided on its own and truncated towards zero. At 96 dpi a pixel is 15 twips,
    // so 10875 becomes 725 and 100 becomes 6.
    constexpr int twips = platform::TwipsPerPixel;
    return {place.left / twips, place.top / twips, place.width / twips, place.height / twips};
}

QFont simulationFont()
{
    return arialLike(behaviour::SimulationFace, behaviour::SimulationPoints, false);
}

QFont titleFont(double points)
{
    return arialLike(behaviour::TitleFace, points, true);
}

QIcon programIcon()
{
    return QIcon(QStringLiteral(":/kelvaro/icon.xpm"));
}

void setUpProgramWindow(QWidget& window)
{
    // CustomizeWindowHint switches off the default title bar hints, so just the ones listed here
    // apply.
    window.setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    window.setWindowTitle(toQString(behaviour::Caption));
    window.setWindowIcon(programIcon());
    const QSize client = placeOf({0, 0, behaviour::ClientWidth, behaviour::ClientHeight}).size();
    const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    // With no screen at all the window centres in a rectangle of its own size, which puts it at
    // the origin.
    const QRect available = screen ? screen->availableGeometry() : QRect(QPoint(0, 0), client);
    window.setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, client, available));
}

QLabel* makeLabel(QWidget& parent, const behaviour::Control& row, const QFont& font, Qt::Alignment alignment)
{
    auto* label = new QLabel(toQString(row.text), &parent);
    label->setObjectName(toQString(row.name));
    label->setFont(font);
    label->setGeometry(placeOf(row.place));
    label->setAlignment(alignment);
    label->setWordWrap(true);
    // A row in the default colour keeps the inherited palette and so follows the desktop's theme.
    if (row.textColour != behaviour::DefaultColour) {
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText,
                         QColor(platform::redOf(row.textColour), platform::greenOf(row.textColour),
                                platform::blueOf(row.textColour)));
        label->setPalette(palette);
    }
    return label;
}

QPushButton* makeButton(QWidget& parent, const behaviour::Control& row, const QFont& font)
{
    auto* button = new QPushButton(toQString(row.text), &parent);
    button->setObjectName(toQString(row.name));
    button->setFont(font);
    button->setGeometry(placeOf(row.place));
    button->setAutoDefault(false);
    return button;
}

void orderTabs(std::vector<std::pair<int, QWidget*>> widgets)
{
    // Just the index is compared, so widgets sharing one come in no fixed order. Indices 2, 0, 1
    // sort to 0, 1, 2 and link 0 to 1, then 1 to 2; fewer than two widgets link nothing.
    std::sort(widgets.begin(), widgets.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    for (std::size_t i = 1; i < widgets.size(); ++i)
        QWidget::setTabOrder(widgets[i - 1].second, widgets[i].second);
}
