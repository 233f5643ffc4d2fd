/*
 * Builds the title window from the rows of the behaviour layout table, one widget for each row,
 * and tells the program when the window closes.
 */
#include "app/titlewindow.h"

#include "behaviour/layout.h"
#include "behaviour/program.h"
#include "ui/controls.h"
#include "ui/focusmark.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>

TitleWindow::TitleWindow(behaviour::Program& program, QWidget* parent) : QWidget(parent), program_(program)
{
    setUpProgramWindow(*this);
    std::vector<std::pair<int, QWidget*>> order;
    for (const behaviour::Control& row : behaviour::titleWindowControls()) {
        switch (row.kind) {
        case behaviour::ControlKind::Image:
            emblem_ = new QLabel(this);
            emblem_->setObjectName(toQString(row.name));
            emblem_->setGeometry(placeOf(row.place));
            emblem_->setPixmap(QPixmap(QStringLiteral(":/kelvaro/emblem.gif")));
            // The pixmap stretches to the table's place, whatever its own size.
            emblem_->setScaledContents(true);
            break;
        case behaviour::ControlKind::Label:
            makeLabel(*this, row);
            break;
        case behaviour::ControlKind::Button: {
            QPushButton* button = makeButton(*this, row, program_, behaviour::Window::Title);
            (row.action == behaviour::Action::Exit ? exitButton_ : continueButton_) = button;
            // Only the buttons take focus: "Salir" has tab index 0 and "Continuar" 1, while the
            // image and labels have -1.
            order.emplace_back(row.tabIndex, button);
            break;
        }
        default:
            break;
        }
    }
    orderTabs(std::move(order));
    focusMark_ = new FocusMark(*this);
}

void TitleWindow::closeEvent(QCloseEvent* event)
{
    event->accept();
    // Ends the program only in its title state; a close in another state ends nothing.
    program_.titleClosed();
}
