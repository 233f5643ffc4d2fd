#pragma once

/// \file The desktop's view of the program's windows: the title and simulation windows the
/// behaviour core shows, hides and ends.

#include "behaviour/program.h"
#include "behaviour/view.h"

#include <QObject>

#include <memory>

class SimulationWindow;
class TitleWindow;

// The program's two windows and the behaviour core they carry out: exactly one
// window is visible from start until the program ends. The simulation window is
// created on the first "Continuar" and then only hidden, so it keeps its state.
class Shell : public QObject, private behaviour::ProgramView
{
    Q_OBJECT

public:
    Shell();
    ~Shell() override;

    void start();

    TitleWindow& titleWindow() const { return *titleWindow_; }
    // Null until the first "Continuar".
    SimulationWindow* simulationWindow() const { return simulationWindow_.get(); }
    const behaviour::Program& program() const { return program_; }

signals:
    // "Salir" or a window was closed: the program must end now.
    void ended();

private:
    behaviour::SimulationView& createSimulationWindow() override;
    void show(behaviour::Window window, std::string_view focus) override;
    void endProgram() override;

    behaviour::Program program_;
    std::unique_ptr<TitleWindow> titleWindow_;
    std::unique_ptr<SimulationWindow> simulationWindow_;
};
