#pragma once

#include "behaviour/layout.h"
#include "behaviour/view.h"
#include "platform/numbertext.h"
#include "sim/simulation.h"

#include <array>
#include <memory>

namespace behaviour {

enum class ProgramState { Title, Simulation, Ended };

// Every 100 ms of wall time a tick advances the simulated clock by 0.025 s.
inline constexpr int TickMilliseconds = 100;

// The program's rules as the user meets them: which window shows, which
// controls a run locks and unlocks, and how a start, a tick, a stop, "Regresar"
// and a close follow each other. A front end forwards the user's events here
// and carries out what the program asks of its views. Events that a user could
// not have raised (a disabled control, a hidden window, a stopped timer, an
// ended program) change nothing.
class Program
{
public:
    Program(ProgramView& view, platform::NumberMarks marks);
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // Start-up shows the title window.
    void start();

    // The title window.
    void continuePressed(); // "Continuar"
    void exitPressed();     // "Salir"
    void titleClosed();

    // The simulation window.
    void sliderChanged(int number); // a committed change of HScroll<number>
    void startPressed();            // "Iniciar Movimiento"
    void stopPressed();             // "Detener Movimiento"
    void returnPressed();           // "Regresar"
    void simulationClosed();
    void timerFired();

    ProgramState state() const { return state_; }
    // A run is active exactly while Timer1 runs.
    bool runActive() const { return timerRunning_; }
    bool sliderEnabled(int number) const;
    bool buttonEnabled(Button button) const;
    // Null until the simulation window is first shown.
    const sim::Simulation* simulation() const { return simulation_.get(); }

private:
    void load();
    sim::Parameters parameters() const;
    void setSlidersEnabled(int count, bool enabled);
    void setButtonEnabled(Button button, bool enabled);
    void startTimer();
    void stopTimer();
    void setRunControls(bool running);
    void end();

    ProgramView& view_;
    platform::NumberMarks marks_;
    bool started_ = false;
    ProgramState state_ = ProgramState::Title;
    SimulationView* window_ = nullptr;
    std::unique_ptr<sim::Simulation> simulation_;

    // The enabled flags this program has set, as the views show them.
    std::array<bool, SliderCount> slidersEnabled_{};
    bool startEnabled_ = true;
    bool stopEnabled_ = true;
    bool timerRunning_ = false;
};

} // namespace behaviour
