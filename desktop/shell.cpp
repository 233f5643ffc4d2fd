/// \file How the shell creates, shows and hides the two windows and ends the program as the
/// behaviour core asks.

#include "desktop/shell.h"

#include "desktop/controls.h"
#include "desktop/localemarks.h"
#include "desktop/simulationwindow.h"
#include "desktop/titlewindow.h"

#include <QLocale>

// program_ is declared before both windows, so it is built first and destroyed last: each window
// keeps a reference to it.
Shell::Shell()
    : program_(*this, platform::marksOf(QLocale())), titleWindow_(std::make_unique<TitleWindow>(program_))
{
}

// Defined here because the header only forward-declares the windows, and unique_ptr needs their
// full types to delete them.
Shell::~Shell() = default;

void Shell::start()
{
    program_.start();
}

behaviour::SimulationView& Shell::createSimulationWindow()
{
    // Assigning destroys any window made earlier, and the view returned below lives only as long
    // as this window.
    simulationWindow_ = std::make_unique<SimulationWindow>(program_);
    return simulationWindow_->view();
}

void Shell::show(behaviour::Window window, std::string_view focus)
{
    QWidget* const shown = window == behaviour::Window::Title ? static_cast<QWidget*>(titleWindow_.get())
                                                              : simulationWindow_.get();
    // Null when the title is shown before the simulation window exists. Showing the simulation, by
    // contrast, requires createSimulationWindow() to have run, since shown is used unchecked.
    QWidget* const hidden = window == behaviour::Window::Title
                                ? static_cast<QWidget*>(simulationWindow_.get())
                                : titleWindow_.get();
    if (hidden)
        hidden->hide();
    shown->show();
    shown->activateWindow();
    if (auto* control = shown->findChild<QWidget*>(toQString(focus)))
        control->setFocus(Qt::OtherFocusReason);
}

void Shell::endProgram()
{
    // Hiding sends no close event, so closeEvent() does not report a closing to the program here.
    titleWindow_->hide();
    if (simulationWindow_)
        simulationWindow_->hide();
    emit ended();
}
