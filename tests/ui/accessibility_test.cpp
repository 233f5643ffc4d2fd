/*
 * Opens the simulation window and reads from Qt's accessibility layer the texts a screen reader
 * would get. Sliders, boxes and buttons are held to exact texts. The picture needs only some name
 * and some description, so their wording can change freely.
 */
#include "platform/qt/picturewidget.h"
#include "ui/simulationwindow.h"
#include "windowtesting.h"

#include <QAccessible>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>

#include <gtest/gtest.h>

namespace {

QString accessible(QWidget* widget, QAccessible::Text what)
{
    QAccessibleInterface* face = QAccessible::queryAccessibleInterface(widget);
    // A widget without an interface yields a marker text, so a comparison with a label fails
    // readably instead of dereferencing null.
    return face ? face->text(what) : QStringLiteral("<no interface>");
}

TEST(Accessibility, EverySliderAndBoxIsNamedAfterItsLabel)
{
    const testing_support::OpenedSimulationWindow window;
    const char* names[] = {"Posición Inicial 1", "Posición Inicial 2", "Velocidad 1",
                           "Velocidad 2",        "Tiempo Inicial 1",   "Tiempo Inicial 2",
                           "Tiempo Final",       "Tiempo de Simulación"};
    for (int n = 1; n <= 8; ++n) {
        const QString name = QString::fromUtf8(names[n - 1]);
        // Names are numbered from 1, hence names[n - 1]; the eighth, "Tiempo de Simulación", is
        // checked on a box alone.
        if (n <= 7) {
            EXPECT_EQ(accessible(window->slider(n), QAccessible::Name), name) << "HScroll" << n;
        }
        EXPECT_EQ(accessible(window->box(n), QAccessible::Name), name) << "Text" << n;
    }
}

TEST(Accessibility, ButtonsKeepTheirCaptionsAndThePictureIsDescribed)
{
    const testing_support::OpenedSimulationWindow window;
    EXPECT_EQ(accessible(window->startButton(), QAccessible::Name), "Iniciar Movimiento");
    EXPECT_EQ(accessible(window->stopButton(), QAccessible::Name), "Detener Movimiento");
    EXPECT_EQ(accessible(window->returnButton(), QAccessible::Name), "Regresar");
    EXPECT_FALSE(accessible(window->picture(), QAccessible::Name).isEmpty());
    EXPECT_FALSE(accessible(window->picture(), QAccessible::Description).isEmpty());
}

} // namespace
