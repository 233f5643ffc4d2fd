/// \file The desktop program's start-up: the display guard, Qt's Spanish texts, and the shell that
/// runs the windows.

#include "desktop/displayguard.h"
#include "desktop/shell.h"
#include "desktop/translations.h"

#include <QApplication>
#include <QTranslator>

int main(int argc, char** argv)
{
    DisplayGuard displayGuard;
    const QApplication app(argc, argv);
    displayGuard.release();
    QApplication::setApplicationName(QStringLiteral("Kelvaro"));
    QApplication::setDesktopFileName(QStringLiteral("org.kelvaro.Kelvaro"));
    QApplication::setQuitOnLastWindowClosed(false);
    QTranslator qtSpanish;
    if (!installQtSpanish(qtSpanish))
        qWarning("Kelvaro: faltan las traducciones de Qt al español; sus menús saldrán en inglés.");

    Shell shell;
    QObject::connect(&shell, &Shell::ended, &app, [] { QApplication::exit(0); });
    shell.start();
    return QApplication::exec();
}
