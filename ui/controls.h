#pragma once

#include "behaviour/layout.h"

#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>

#include <string_view>

#include <utility>
#include <vector>

namespace behaviour {
class Program;
}

class QIcon;
class QLabel;
class QPushButton;
class QWidget;

// The widget-making helpers both windows build their controls with, from
// the rows of their layout tables.

// UTF-8 text of the layout and the core as Qt's.
QString toQString(std::string_view utf8);

// Colours between Qt and the cores.
platform::Colour colourOf(const QColor& colour);
QColor toQColor(platform::Colour colour);

// A place in twips as pixels at 96 dpi.
QRect placeOf(const behaviour::Place& place);

// A row's font: its face first, then the shared fallbacks, then the default sans serif.
QFont fontOf(const behaviour::Font& font);
// A row's alignment for a text that may wrap onto further lines.
Qt::Alignment alignmentOf(behaviour::Align align);

// The program icon, 32 x 32 in 16 colours.
QIcon programIcon();

// What both windows share: caption, program icon, a close box without
// minimise or maximise buttons, the client size, centred on the screen.
void setUpProgramWindow(QWidget& window);

// A label wrapping its text at word boundaries, in the row's font, alignment and
// colour.
QLabel* makeLabel(QWidget& parent, const behaviour::Control& row);
// A push button that is never the window's default button. Its activations
// and the raw input that leads to them go to the program, which decides what
// presses it.
QPushButton* makeButton(QWidget& parent, const behaviour::Control& row, behaviour::Program& program,
                        behaviour::Window window);
// Reports the left button's presses and releases and the keys on a control to
// the program, before the control itself handles them.
void reportInput(QWidget& control, behaviour::Program& program, behaviour::Window window);

// Chains the keyboard focus through the widgets in the order of their tab indices.
void orderTabs(std::vector<std::pair<int, QWidget*>> widgets);
