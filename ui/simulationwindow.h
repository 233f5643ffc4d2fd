#pragma once

#include "sim/simulation.h"

#include <QTimer>
#include <QWidget>

#include <array>
#include <memory>

class PictureWidget;
class QLabel;
class QLineEdit;
class QPushButton;
class QScrollBar;

// Form2, the simulation window: the seven sliders with their boxes, the run
// buttons, the drawing area and Timer1. It owns the run state through the
// simulation and applies the control states around a run. A run is active
// exactly while Timer1 is.
class SimulationWindow : public QWidget
{
    Q_OBJECT

public:
    static constexpr int TickMilliseconds = 100;

    explicit SimulationWindow(QWidget* parent = nullptr);
    ~SimulationWindow() override;

    // HScroll1..HScroll7, Text1..Text8, Label1..Label8 by their number.
    QScrollBar* slider(int number) const { return sliders_.at(number - 1); }
    QLineEdit* box(int number) const { return boxes_.at(number - 1); }
    QLabel* label(int number) const { return labels_.at(number - 1); }
    QPushButton* startButton() const { return command1_; }  // Command1
    QPushButton* returnButton() const { return command2_; } // Command2
    QPushButton* stopButton() const { return command3_; }   // Command3
    PictureWidget* picture() const { return picture_; }
    const sim::Simulation& simulation() const { return *simulation_; }

    bool runActive() const { return timer1_.isActive(); }
    // The Timer handler of Timer1; the timer calls it, and tests drive it directly.
    void tick();

signals:
    // "Regresar" has stopped any run and the title window should be shown.
    void returnRequested();
    // The user closed the window; the timer is already stopped.
    void closeRequested();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void build();
    void load();
    sim::Parameters parameters() const;
    void sliderChanged(int number, int value);

    void startClicked();  // "Iniciar Movimiento"
    void stopClicked();   // "Detener Movimiento"
    void returnClicked(); // "Regresar"
    void lockControls();
    void unlockControls(); // the end of a run and "Detener Movimiento"

    std::array<QScrollBar*, 7> sliders_{};
    std::array<QLineEdit*, 8> boxes_{};
    std::array<QLabel*, 8> labels_{};
    QPushButton* command1_ = nullptr;
    QPushButton* command2_ = nullptr;
    QPushButton* command3_ = nullptr;
    PictureWidget* picture_ = nullptr;
    QTimer timer1_;
    std::unique_ptr<sim::Simulation> simulation_;
};
