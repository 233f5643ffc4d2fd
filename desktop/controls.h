#pragma once

/// \file The helpers both desktop windows build their controls with from the layout tables: texts,
/// colours, places, fonts, and the one builder of a window's rows.

#include "behaviour/layout.h"

#include <QColor>
#include <QFont>
#include <QRect>
#include <QString>
#include <QWidget>

#include <functional>
#include <map>
#include <string_view>

namespace behaviour {
class Program;
}

class QIcon;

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

// Makes the widget of one row of a layout table, a child of the window.
using ControlMaker = std::function<QWidget*(QWidget& window, const behaviour::Control& row)>;
// The makers of the kinds of control that only one window holds.
using OwnMakers = std::map<behaviour::ControlKind, ControlMaker>;

// Builds every row of the window's layout table, in the table's order, each
// named and placed as its row says: labels and push buttons alike for both
// windows, the other kinds by the window's own makers. The controls that take
// the focus report their input to the program and are chained in the tab order.
void buildControls(QWidget& window, behaviour::Window which, behaviour::Program& program,
                   const OwnMakers& own);

// The widget built for a row, or null where there is no row or no widget.
template <class Widget> Widget* widgetOf(const QWidget& window, const behaviour::Control* row)
{
    return row ? window.findChild<Widget*>(toQString(row->name), Qt::FindDirectChildrenOnly) : nullptr;
}
