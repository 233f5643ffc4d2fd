#pragma once

/// \file The program's rules as the user meets them (windows, focus, control states, run control,
/// which input counts), carried out through the views a front end provides.

#include "behaviour/layout.h"
#include "behaviour/scenetext.h"
#include "behaviour/view.h"
#include "platform/numbertext.h"
#include "sim/simulation.h"

#include <array>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>

namespace behaviour {

enum class ProgramState { Title, Simulation, Ended };

// Every 100 ms of wall time a tick advances the simulated clock by 0.025 s.
inline constexpr int TickMilliseconds = 100;

// The keys a front end reports: the two that press a focused push button, and the rest.
enum class Key { Space, Enter, Other };

// The program's rules as the user meets them: which window shows and where
// the focus goes, which controls a run locks and unlocks, which input presses
// a button, and how a start, a tick, a stop, "Regresar" and a close follow
// each other. A front end forwards the user's events here and carries out
// what the program asks of its views. Events that a user could not have
// raised (a disabled control, a hidden window, a stopped timer, an ended
// program) change nothing.
class Program
{
public:
    Program(ProgramView& view, platform::NumberMarks marks);
    ~Program();
    Program(const Program&) = delete;
    Program& operator=(const Program&) = delete;

    // Marks read once, when the simulation window first loads, in place of
    // those given at construction: the title window, which shows no number,
    // need not wait for them.
    void readMarksOnLoad(std::function<platform::NumberMarks()> read);

    // Start-up shows the title window.
    void start();

    // What a control of the window that shows raises: "Salir", "Continuar",
    // "Iniciar Movimiento", "Detener Movimiento", "Regresar", or a committed
    // change of HScroll<number>.
    void raise(Action action, int number = 0);
    void titleClosed();
    void simulationClosed();
    void timerFired();

    // Raw input, reported before the toolkit turns it into an activation. A
    // press that began on a disabled control is no press when it is released
    // after the control is enabled, and is forgotten once the activation its
    // release may bring has come or not: a later press of that control by an
    // assistive tool counts. Enter presses a focused push button once at its
    // key-down and never on its auto-repeats; Space presses it when released
    // (the toolkit's activation).
    void pointerDown(Window window, std::string_view control); // on it, enabled or not
    // The pointer's button let go, over `control` ("" over none).
    void pointerUp(Window window, std::string_view control);
    // Returns whether the key is spent: Enter on a push button is the
    // program's alone, and the front end keeps the toolkit from acting on it
    // any further, so that a press that ended the program or showed the other
    // window presses nothing where the focus has gone.
    bool keyDown(Window window, std::string_view control, Key key, bool repeat);
    // The toolkit activated a control (a click, a key, an assistive tool): a
    // press if the raw input that led to it was one.
    void activated(Window window, std::string_view control);

    ProgramState state() const { return state_; }
    // A run is active exactly while Timer1 runs.
    bool runActive() const { return timerRunning_; }
    bool sliderEnabled(int number) const;
    bool buttonEnabled(Button button) const;
    // Whether a control of a window takes input and the focus now.
    bool takesInput(Window window, std::string_view control) const;
    // Null until the simulation window is first shown.
    const sim::Simulation* simulation() const { return simulation_.get(); }
    // What the drawing area shows, told for assistive technology; current
    // whenever it is asked, so a front end asks when it is read.
    std::string sceneDescription() const;

private:
    // A press begun by the pointer or a key on a control, and whether its
    // activation may count.
    struct Press
    {
        Window window = Window::Title;
        std::string control;
        bool counts = false;

        bool on(Window w, std::string_view c) const { return window == w && control == c; }
    };

    void continuePressed();
    void exitPressed();
    void sliderChanged(int number);
    void startPressed();
    void stopPressed();
    void returnPressed();

    // The program hears of something: a record that lasts only until then goes.
    void heard();

    void load();
    void show(Window window);
    bool shows(Window window) const;
    sim::Parameters parameters() const;
    void setSlidersEnabled(int count, bool enabled);
    void setButtonEnabled(Button button, bool enabled);
    void startTimer();
    void stopTimer();
    void setRunControls(bool running);
    void end();

    ProgramView& view_;
    std::function<platform::NumberMarks()> marksSource_;
    platform::NumberMarks marks_;
    bool started_ = false;
    ProgramState state_ = ProgramState::Title;
    SimulationView* window_ = nullptr;
    std::unique_ptr<sim::Simulation> simulation_;
    // What the drawing shows, for telling it.
    DrawnScene scene_;

    // The enabled flags this program has set, as the views show them.
    std::array<bool, SliderCount> slidersEnabled_{};
    bool startEnabled_ = true;
    bool stopEnabled_ = true;
    bool timerRunning_ = false;

    // The control that had the simulation window's focus when it was left.
    std::string simulationFocus_;

    std::optional<Press> pointerPress_; // until the pointer is let go or pressed again
    std::optional<Press> spacePress_;   // until its release activates the control
    // The two records below last until the program hears of anything else.
    // The control an Enter key-down has just dealt with: the activation that
    // the toolkit brings with that key-down, on whichever control, is no
    // second press.
    std::optional<Press> enterPress_;
    // A press begun on a disabled control, just let go: the activation the
    // toolkit may bring with the release is no press.
    std::optional<Press> releasedPress_;
};

} // namespace behaviour
