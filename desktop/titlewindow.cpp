/// \file The title window's widgets from its layout table, and its buttons' presses and its close
/// forwarded to the program.

#include "desktop/titlewindow.h"

#include "behaviour/layout.h"
#include "behaviour/program.h"
#include "desktop/controls.h"
#include "desktop/focusmark.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>

TitleWindow::TitleWindow(behaviour::Program& program, QWidget* parent) : QWidget(parent), program_(program)
{
    using behaviour::Window;
    setUpProgramWindow(*this);
    // The emblem is the title's own: the program's art, stretched over its place.
    const OwnMakers own = {{behaviour::ControlKind::Image, [](QWidget& window, const behaviour::Control&) {
                                auto* emblem = new QLabel(&window);
                                emblem->setPixmap(QPixmap(QStringLiteral(":/kelvaro/emblem.gif")));
                                emblem->setScaledContents(true);
                                return emblem;
                            }}};
    buildControls(*this, Window::Title, program_, own);
    emblem_ =
        widgetOf<QLabel>(*this, behaviour::findControl(Window::Title, behaviour::ControlKind::Image, 0));
    exitButton_ = widgetOf<QPushButton>(*this, behaviour::findButton(Window::Title, behaviour::Action::Exit));
    continueButton_ =
        widgetOf<QPushButton>(*this, behaviour::findButton(Window::Title, behaviour::Action::Continue));
    focusMark_ = new FocusMark(*this);
}

void TitleWindow::closeEvent(QCloseEvent* event)
{
    event->accept();
    program_.titleClosed();
}
