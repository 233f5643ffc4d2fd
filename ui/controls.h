#pragma once

#include "behaviour/layout.h"

#include <QFont>
#include <QRect>
#include <QString>

#include <string_view>

#include <utility>
#include <vector>

class QIcon;
class QLabel;
class QPushButton;
class QWidget;

// The widget-making helpers both windows build their controls with, from
// the rows of their layout tables.

// UTF-8 text of the layout and the core as Qt's.
QString toQString(std::string_view utf8);

// A place in twips as pixels at 96 dpi.
QRect placeOf(const behaviour::Place& place);

// Font F of the simulation window: bold 9.75 pt, the face the window asks
// for first, then Arial-metric faces, then the default sans serif.
QFont simulationFont();
// Font T of the title window: bold italic, in the size given per control.
QFont titleFont(double points);

// The program icon, 32 x 32 in 16 colours.
QIcon programIcon();

// What both windows share: caption, program icon, a close box without
// minimise or maximise buttons, the client size, centred on the screen.
void setUpProgramWindow(QWidget& window);

// A label wrapping its text at word boundaries, in the row's colour if it has one.
QLabel* makeLabel(QWidget& parent, const behaviour::Control& row, const QFont& font, Qt::Alignment alignment);
// A push button that is never the window's default button.
QPushButton* makeButton(QWidget& parent, const behaviour::Control& row, const QFont& font);

// Chains the keyboard focus through the widgets in the order of their tab indices.
void orderTabs(std::vector<std::pair<int, QWidget*>> widgets);
