#include "desktop/accessibility.h"
#include "desktop/picturewidget.h"
#include "desktop/simulationwindow.h"
#include "windowtesting.h"

#include <QAccessible>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

namespace {

QAccessibleInterface* accessibleOf(QObject* object)
{
    return QAccessible::queryAccessibleInterface(object);
}

QString accessible(QWidget* widget, QAccessible::Text what)
{
    QAccessibleInterface* face = accessibleOf(widget);
    return face ? face->text(what) : QStringLiteral("<no interface>");
}

// Spanish marks, as in the table of scene cases: a comma before the tenths.
const QLocale spain(QLocale::Spanish, QLocale::Spain);

TEST(Accessibility, EverySliderAndBoxIsNamedAfterItsLabel)
{
    const testing_support::OpenedSimulationWindow window;
    const char* names[] = {"Posición Inicial 1", "Posición Inicial 2",  "Velocidad 1",
                           "Velocidad 2",        "Tiempo Inicial 1",    "Tiempo Inicial 2",
                           "Tiempo Final",       "Tiempo de Simulación"};
    for (int n = 1; n <= 8; ++n) {
        const QString name = QString::fromUtf8(names[n - 1]);
        if (n <= 7) {
            EXPECT_EQ(accessible(window->slider(n), QAccessible::Name), name) << "HScroll" << n;
        }
        EXPECT_EQ(accessible(window->box(n), QAccessible::Name), name) << "Text" << n;
    }
}

TEST(Accessibility, ButtonsKeepTheirCaptions)
{
    const testing_support::OpenedSimulationWindow window;
    EXPECT_EQ(accessible(window->startButton(), QAccessible::Name), "Iniciar Movimiento");
    EXPECT_EQ(accessible(window->stopButton(), QAccessible::Name), "Detener Movimiento");
    EXPECT_EQ(accessible(window->returnButton(), QAccessible::Name), "Regresar");
}

// A screen reader says of a slider what its box shows, "0,3" and not 3, and
// reads it as text: it is told as a spin button, whose text Orca speaks.
TEST(Accessibility, EachSliderIsToldAsItsBoxShowsIt)
{
    const testing_support::OpenedSimulationWindow window(spain);
    const struct
    {
        int slider, value;
        const char* text;
        double number, minimum, maximum, step;
    } rows[] = {
        {1, -100, "-100", -100, -100, 100, 1}, {2, 37, "37", 37, -100, 100, 1},
        {3, 3, "0,3", 0.3, -10, 10, 0.1},      {4, -100, "-10", -10, -10, 10, 0.1},
        {4, -99, "-9,9", -9.9, -10, 10, 0.1},  {5, 1, "0,1", 0.1, 0, 10, 0.1},
        {6, 25, "2,5", 2.5, 0, 10, 0.1},       {7, 100, "10", 10, 0, 10, 0.1},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE("HScroll" + std::to_string(row.slider) + " at " + std::to_string(row.value));
        QScrollBar* slider = window->slider(row.slider);
        slider->setValue(row.value);
        ASSERT_EQ(window->box(row.slider)->text(), row.text);
        QAccessibleInterface* face = accessibleOf(slider);
        ASSERT_NE(face, nullptr);
        EXPECT_EQ(face->role(), QAccessible::SpinBox);
        EXPECT_EQ(face->text(QAccessible::Value), row.text);
        QAccessibleTextInterface* text = face->textInterface();
        ASSERT_NE(text, nullptr);
        EXPECT_EQ(text->text(0, text->characterCount()), row.text);
        QAccessibleValueInterface* value = face->valueInterface();
        ASSERT_NE(value, nullptr);
        EXPECT_NEAR(value->currentValue().toDouble(), row.number, 1e-12);
        EXPECT_NEAR(value->minimumValue().toDouble(), row.minimum, 1e-12);
        EXPECT_NEAR(value->maximumValue().toDouble(), row.maximum, 1e-12);
        EXPECT_NEAR(value->minimumStepSize().toDouble(), row.step, 1e-12);
    }
}

// A screen reader that sets a value moves the slider as a committed change,
// and the box follows; a greyed slider takes none.
TEST(Accessibility, AScreenReaderSetsASliderByTheNumberItsBoxShows)
{
    const testing_support::OpenedSimulationWindow window(spain);
    QAccessibleValueInterface* velocity = accessibleOf(window->slider(3))->valueInterface();
    velocity->setCurrentValue(-0.7);
    EXPECT_EQ(window->slider(3)->value(), -7);
    EXPECT_EQ(window->box(3)->text(), "-0,7");

    window->slider(1)->setValue(10);
    window->slider(7)->setValue(20);
    QTest::mouseClick(window->startButton(), Qt::LeftButton);
    ASSERT_TRUE(window->runActive());
    velocity->setCurrentValue(0.4);
    EXPECT_EQ(window->slider(3)->value(), -7);
}

// The drawing area is an image whose description is the program's telling of
// it at the moment it is read.
TEST(Accessibility, TheDrawingAreaIsAnImageDescribedAsItStandsWhenRead)
{
    testing_support::OpenedSimulationWindow window(spain);
    QAccessibleInterface* picture = accessibleOf(window->picture());
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->role(), QAccessible::Graphic);
    EXPECT_EQ(picture->text(QAccessible::Name), QString::fromUtf8("Área de simulación"));
    EXPECT_TRUE(picture->state().focusable);
    EXPECT_EQ(picture->text(QAccessible::Description),
              QString::fromUtf8("El área está vacía: todavía no ha empezado ningún movimiento."));

    window->slider(1)->setValue(-10);
    window->slider(3)->setValue(20);
    window->slider(7)->setValue(10);
    QTest::mouseClick(window->startButton(), Qt::LeftButton);
    QString before = picture->text(QAccessible::Description);
    for (int tick = 1; tick <= 8; ++tick) {
        window->tick();
        const QString now = picture->text(QAccessible::Description);
        EXPECT_EQ(now.toStdString(), window.program().sceneDescription()) << "tick " << tick;
        EXPECT_NE(now, before) << "tick " << tick;
        before = now;
    }
    EXPECT_TRUE(before.contains(QString::fromUtf8("está en la posición -9,6 y se mueve hacia la derecha")))
        << before.toStdString();
}

// The boxes show what the program holds: a screen reader says they are
// read-only, and one that writes into them changes nothing.
TEST(Accessibility, BoxesAreToldReadOnlyAndTakeNoText)
{
    const testing_support::OpenedSimulationWindow window;
    for (int n = 1; n <= 8; ++n) {
        SCOPED_TRACE("Text" + std::to_string(n));
        QAccessibleInterface* box = accessibleOf(window->box(n));
        ASSERT_NE(box, nullptr);
        EXPECT_EQ(box->role(), QAccessible::EditableText);
        EXPECT_TRUE(box->state().readOnly);
        EXPECT_TRUE(box->state().focusable);
        if (QAccessibleEditableTextInterface* editable = box->editableTextInterface()) {
            editable->insertText(0, "-35");
            editable->replaceText(0, 1, "7");
            editable->deleteText(0, 1);
        }
        box->setText(QAccessible::Value, "-35");
        EXPECT_EQ(window->box(n)->text(), "0");
    }
}

// A start, a stop and the end of a run are said as a notification that shows,
// and the focus stays where it is.
TEST(Accessibility, AnnouncementsShowAsANotificationAndLeaveTheFocus)
{
    testing_support::OpenedSimulationWindow window(spain);
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    window->slider(1)->setValue(10);
    window->slider(7)->setValue(1);
    window->box(2)->setFocus(Qt::TabFocusReason);
    const Announcer& announcer = window->announcer();
    QAccessibleInterface* notice = accessibleOf(const_cast<Announcer*>(&announcer));
    ASSERT_NE(notice, nullptr);
    EXPECT_EQ(notice->role(), QAccessible::Notification);
    EXPECT_FALSE(announcer.isVisible());

    window->startButton()->click(); // where a screen reader's press ends
    ASSERT_TRUE(window->runActive());
    EXPECT_TRUE(announcer.isVisible());
    EXPECT_TRUE(notice->text(QAccessible::Name).startsWith("Empieza un movimiento de 0,1 segundos."))
        << notice->text(QAccessible::Name).toStdString();
    while (window->runActive())
        window->tick();
    EXPECT_TRUE(notice->text(QAccessible::Name).startsWith("Fin del movimiento a los 0,1 segundos."))
        << notice->text(QAccessible::Name).toStdString();
    EXPECT_EQ(window->focusWidget(), window->box(2));
    EXPECT_FALSE(notice->state().focusable);
}

// The time box changes on every tick: its changes are not told as they come,
// so a screen reader on it reads the time when asked and never a stream.
// Other boxes and other events of the time box are told.
TEST(Accessibility, TheTimeBoxsChangesAreNotToldAsTheyCome)
{
    const testing_support::OpenedSimulationWindow window;
    QLineEdit* time = window->box(8);
    QLineEdit* position = window->box(1);
    for (QLineEdit* box : {time, position}) {
        const bool told = box == position;
        const QAccessibleTextUpdateEvent update(box, 0, "0,05", "0,08");
        const QAccessibleTextInsertEvent insert(box, 0, "1");
        const QAccessibleTextRemoveEvent remove(box, 0, "1");
        const QAccessibleTextCursorEvent caret(box, 2);
        EXPECT_EQ(toldAsItComes(update), told) << box->objectName().toStdString();
        EXPECT_EQ(toldAsItComes(insert), told) << box->objectName().toStdString();
        EXPECT_EQ(toldAsItComes(remove), told) << box->objectName().toStdString();
        EXPECT_EQ(toldAsItComes(caret), told) << box->objectName().toStdString();
        const QAccessibleEvent focus(box, QAccessible::Focus);
        EXPECT_TRUE(toldAsItComes(focus)) << box->objectName().toStdString();
    }
}

} // namespace
