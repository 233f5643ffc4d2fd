#pragma once

/// \file Form2 on the desktop, the simulation window: sliders, boxes, run buttons, drawing area and
/// timer built from the layout table.

#include "desktop/scrollbar.h"

#include <QTimer>
#include <QWidget>

#include <array>
#include <memory>

namespace behaviour {
class Program;
class SimulationView;
} // namespace behaviour
namespace sim {
class Simulation;
}

class Announcer;
class FocusMark;
class PictureWidget;
class QLabel;
class QLineEdit;
class QPushButton;

// Form2, the simulation window: the seven sliders with their boxes, the run
// buttons, the drawing area and Timer1, built from the layout table. It
// forwards the user's events to the program and carries out what the program
// asks of it through view(); it decides nothing itself.
class SimulationWindow : public QWidget
{
    Q_OBJECT

public:
    explicit SimulationWindow(behaviour::Program& program, QWidget* parent = nullptr);
    ~SimulationWindow() override;

    behaviour::SimulationView& view() const;

    // HScroll1..HScroll7, Text1..Text8 by their number.
    ScrollBar* slider(int number) const { return sliders_.at(number - 1); }
    QLineEdit* box(int number) const { return boxes_.at(number - 1); }
    QPushButton* startButton() const { return startButton_; }   // Command1
    QPushButton* returnButton() const { return returnButton_; } // Command2
    QPushButton* stopButton() const { return stopButton_; }     // Command3
    PictureWidget* picture() const { return picture_; }
    // What the program last said to assistive technology, and the focus mark.
    const Announcer& announcer() const { return *announcer_; }
    const FocusMark& focusMark() const { return *focusMark_; }
    const sim::Simulation& simulation() const;

    bool runActive() const { return timer1_->isActive(); }
    // One event of Timer1, as the timer delivers it; tests drive it directly.
    void tick();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    class View;

    void buildControls();
    void nameSlidersAfterLabels();
    void connectEvents();

    behaviour::Program& program_;
    std::array<ScrollBar*, 7> sliders_{};
    std::array<QLineEdit*, 8> boxes_{};
    std::array<QLabel*, 8> labels_{};
    QPushButton* startButton_ = nullptr;
    QPushButton* returnButton_ = nullptr;
    QPushButton* stopButton_ = nullptr;
    PictureWidget* picture_ = nullptr;
    QTimer* timer1_ = nullptr; // Timer1
    Announcer* announcer_ = nullptr;
    FocusMark* focusMark_ = nullptr;
    std::unique_ptr<View> view_;
};
