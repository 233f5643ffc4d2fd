#pragma once

#include <QObject>

#include <memory>

class SimulationWindow;
class TitleWindow;

// The program's two windows and the switches between them: exactly one is
// visible from start until the program ends. The simulation window is created
// on the first "Continuar" and then only hidden, so it keeps its state.
class Shell : public QObject
{
    Q_OBJECT

public:
    Shell();
    ~Shell() override;

    void start();

    TitleWindow& titleWindow() const { return *form1_; }
    // Null until the first "Continuar".
    SimulationWindow* simulationWindow() const { return form2_.get(); }

signals:
    // "Salir" or a window was closed: the program must end now.
    void ended();

private:
    void showSimulation();
    void showTitle();
    void end();

    std::unique_ptr<TitleWindow> form1_;
    std::unique_ptr<SimulationWindow> form2_;
};
