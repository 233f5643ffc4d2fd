#include "app/shell.h"

#include "app/titlewindow.h"
#include "ui/simulationwindow.h"

Shell::Shell() : form1_(std::make_unique<TitleWindow>())
{
    connect(form1_.get(), &TitleWindow::continueRequested, this, &Shell::showSimulation);
    connect(form1_.get(), &TitleWindow::exitRequested, this, &Shell::end);
}

Shell::~Shell() = default;

void Shell::start()
{
    form1_->show();
}

void Shell::showSimulation()
{
    form1_->hide();
    if (!form2_) {
        form2_ = std::make_unique<SimulationWindow>();
        connect(form2_.get(), &SimulationWindow::returnRequested, this, &Shell::showTitle);
        connect(form2_.get(), &SimulationWindow::closeRequested, this, &Shell::end);
    }
    form2_->show();
    form2_->activateWindow();
}

void Shell::showTitle()
{
    form2_->hide();
    form1_->show();
    form1_->activateWindow();
}

void Shell::end()
{
    // No run can be active here: closing the simulation window stops its timer
    // first, and the title window is only shown after "Regresar" stopped it.
    form1_->hide();
    if (form2_)
        form2_->hide();
    emit ended();
}
