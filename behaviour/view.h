#pragma once

/// \file The two interfaces through which the behaviour core asks a front end for its windows and
/// for the simulation window's controls.

#include <string_view>

namespace platform {
class Picture;
}

namespace behaviour {

// The program's windows; exactly one shows from start-up until the program ends.
enum class Window { Title, Simulation };

// The push buttons of the simulation window.
enum class Button {
    Start,  // Command1, "Iniciar Movimiento"
    Return, // Command2, "Regresar"
    Stop,   // Command3, "Detener Movimiento"
};

// The simulation window's controls as a front end carries them out. Sliders and
// boxes are numbered 1..7 and 1..8 (HScroll1.., Text1..). The controls are
// created enabled; a disabled control takes no input and raises no events.
class SimulationView
{
public:
    virtual ~SimulationView() = default;

    // The drawing area, Picture1.
    virtual platform::Picture& picture() = 0;

    // A slider's committed value, read afresh whenever it is needed.
    virtual int sliderValue(int number) const = 0;
    // Commits a thumb still being dragged as if it were released now.
    virtual void finishSliderDrags() = 0;
    virtual void setSliderEnabled(int number, bool enabled) = 0;
    virtual void setButtonEnabled(Button button, bool enabled) = 0;
    // The layout name ("HScroll3", "Command1", "Text8", "Picture1") of the control that has this
    // window's keyboard focus, or "" when none has it.
    virtual std::string_view focusedControl() const = 0;
    // Gives the focus to a control by its layout name; a disabled control does not take it.
    virtual void setFocus(std::string_view control) = 0;
    // UTF-8 text.
    virtual void setBoxText(int number, std::string_view text) = 0;
    // Says a sentence (UTF-8) to assistive technology once, without moving the
    // focus: a start, a stop, the end of a run and a refused start are heard
    // wherever the user is.
    virtual void announce(std::string_view sentence) = 0;

    // Timer1: a timer event every `milliseconds` until stopped; once stopped,
    // no event is delivered until it is started again.
    virtual void startTimer(int milliseconds) = 0;
    virtual void stopTimer() = 0;
};

// The windows as a front end carries them out.
class ProgramView
{
public:
    virtual ~ProgramView() = default;

    // Creates the simulation window, hidden; asked once in the program's life.
    virtual SimulationView& createSimulationWindow() = 0;
    // Hides the window that shows, then shows `window` with the keyboard focus on `focus`, a
    // control name of that window's layout table.
    virtual void show(Window window, std::string_view focus) = 0;
    // Ends the program now: every window goes and no further event is handled.
    virtual void endProgram() = 0;
};

} // namespace behaviour
