/*
 * Runs the shell's windows until its ended signal quits with 0.
 */
#include "app/shell.h"

#include <QApplication>

int main(int argc, char** argv)
{
    const QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("Kelvaro"));
    QApplication::setDesktopFileName(QStringLiteral("org.kelvaro.Kelvaro"));
    // Shell hides one window before showing the other, so its signal alone decides when to quit.
    QApplication::setQuitOnLastWindowClosed(false);

    Shell shell;
    QObject::connect(&shell, &Shell::ended, &app, [] { QApplication::exit(0); });
    shell.start();
    return QApplication::exec();
}
