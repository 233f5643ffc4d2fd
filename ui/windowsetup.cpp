/*
 * Gives a top-level window its frame, caption, icon and starting size, centred on the window's own
 * screen or, failing that, the primary one.
 */
#include "ui/windowsetup.h"

#include "ui/layout.h"

#include <QGuiApplication>
#include <QIcon>
#include <QScreen>
#include <QStyle>
#include <QWidget>

QIcon programIcon()
{
    return QIcon(QStringLiteral(":/kelvaro/icon.xpm"));
}

void setUpProgramWindow(QWidget& window)
{
    window.setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    window.setWindowTitle(QStringLiteral("Kelvaro."));
    window.setWindowIcon(programIcon());
    const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    // With no screen to ask, centring inside a rectangle of the client size leaves the window at
    // the origin.
    const QRect available = screen ? screen->availableGeometry() : QRect(QPoint(0, 0), ClientSize);
    window.setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, ClientSize, available));
}
