#include "app/shell.h"

#include <QApplication>
#include <cstdio>

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("Kelvaro"));
    app.setDesktopFileName(QStringLiteral("org.kelvaro.Kelvaro"));
    app.setQuitOnLastWindowClosed(false);

    Shell shell;
    QObject::connect(&shell, &Shell::ended, &app, [] { QApplication::exit(0); });
    shell.start();
    return app.exec();
}
