/// \file The program's rules: each event a front end forwards turned into what its views must show,
/// lock, focus, draw and say.

#include "behaviour/program.h"

#include "behaviour/look.h"

#include "platform/picture.h"

#include <cstdint>
#include <utility>

namespace behaviour {

Program::Program(ProgramView& view, platform::NumberMarks marks) : view_(view), marks_(std::move(marks)) {}

void Program::readMarksOnLoad(std::function<platform::NumberMarks()> read)
{
    marksSource_ = std::move(read);
}

Program::~Program() = default;

void Program::start()
{
    // Once in the program's life: a repeated call must not show a window.
    if (started_)
        return;
    started_ = true;
    show(Window::Title);
}

// The title window opens on its first control, "Salir"; the simulation window
// on the control the user left it from, unless that one no longer takes the
// focus, and on its first control otherwise.
void Program::show(Window window)
{
    const bool back = window == Window::Simulation && takesInput(window, simulationFocus_);
    view_.show(window, back ? std::string_view(simulationFocus_) : firstInTabOrder(window));
}

void Program::raise(Action action, int number)
{
    heard();
    switch (action) {
    case Action::None:
        return;
    case Action::Exit:
        exitPressed();
        return;
    case Action::Continue:
        continuePressed();
        return;
    case Action::SliderChanged:
        sliderChanged(number);
        return;
    case Action::Start:
        startPressed();
        return;
    case Action::Stop:
        stopPressed();
        return;
    case Action::Return:
        returnPressed();
        return;
    }
}

bool Program::takesInput(Window window, std::string_view control) const
{
    const Control* row = findControl(window, control);
    if (!row || row->tabIndex < 0)
        return false;
    if (window == Window::Title)
        return true;
    if (!window_)
        return false;
    switch (row->kind) {
    case ControlKind::Slider:
        return sliderEnabled(row->number);
    case ControlKind::Button:
        return row->action == Action::Start  ? startEnabled_
               : row->action == Action::Stop ? stopEnabled_
                                             : true;
    default:
        return true; // the boxes and the picture are never disabled
    }
}

void Program::pointerDown(Window window, std::string_view control)
{
    heard();
    if (spacePress_ && spacePress_->on(window, control))
        spacePress_.reset();
    pointerPress_ = Press{window, std::string(control), takesInput(window, control)};
}

// Where it is let go does not matter: the toolkit activates only the control
// the press began on, and only at once.
void Program::pointerUp(Window /*window*/, std::string_view /*control*/)
{
    heard();
    if (pointerPress_ && !pointerPress_->counts)
        releasedPress_ = std::move(pointerPress_);
    pointerPress_.reset();
}

bool Program::keyDown(Window window, std::string_view control, Key key, bool repeat)
{
    heard();
    if (key == Key::Other)
        return false;
    const Control* row = findControl(window, control);
    const bool onButton = row && row->kind == ControlKind::Button;
    if (repeat) {
        // An auto-repeat presses nothing, also where the focus has moved to
        // under the held key.
        if (key == Key::Enter)
            enterPress_ = Press{window, std::string(control), false};
        else if (!spacePress_ || !spacePress_->on(window, control))
            spacePress_ = Press{window, std::string(control), false};
        return key == Key::Enter && onButton;
    }
    if (pointerPress_ && pointerPress_->on(window, control))
        pointerPress_.reset();
    if (key == Key::Space) {
        spacePress_ = Press{window, std::string(control), takesInput(window, control)};
        return false;
    }
    if (onButton && shows(window) && takesInput(window, control))
        raise(row->action, row->number);
    enterPress_ = Press{window, std::string(control), false};
    return onButton;
}

void Program::activated(Window window, std::string_view control)
{
    // The activation an Enter key-down brings lands where the focus is after
    // the press it made: in a browser, on the control the press handed the
    // focus to, even in the window it showed. It is no press anywhere.
    bool counts = !enterPress_;
    for (std::optional<Press>* press : {&pointerPress_, &spacePress_, &releasedPress_})
        if (*press && (*press)->on(window, control)) {
            counts = counts && (*press)->counts;
            press->reset();
        }
    heard();
    const Control* row = findControl(window, control);
    if (counts && row && shows(window))
        raise(row->action, row->number);
}

void Program::heard()
{
    enterPress_.reset();
    releasedPress_.reset();
}

bool Program::shows(Window window) const
{
    return state_ == (window == Window::Title ? ProgramState::Title : ProgramState::Simulation);
}

void Program::continuePressed()
{
    if (state_ != ProgramState::Title)
        return;
    if (!window_) {
        window_ = &view_.createSimulationWindow();
        load();
    }
    state_ = ProgramState::Simulation;
    show(Window::Simulation);
}

void Program::exitPressed()
{
    if (state_ == ProgramState::Title)
        end();
}

void Program::titleClosed()
{
    heard();
    if (state_ == ProgramState::Title)
        end();
}

// Load of the simulation window: once, before it first shows.
void Program::load()
{
    if (marksSource_)
        marks_ = marksSource_();
    platform::Picture& picture = window_->picture();
    picture.setDrawWidth(PicturePenWidth);
    picture.setFontSize(PictureLabelPoints);
    simulation_ = std::make_unique<sim::Simulation>(picture, marks_);
    slidersEnabled_.fill(true);
    setButtonEnabled(Button::Stop, false);
    for (int number = 1; number <= BoxCount; ++number)
        window_->setBoxText(number, platform::integerText(0));
}

void Program::sliderChanged(int number)
{
    if (state_ != ProgramState::Simulation || number < 1 || number > SliderCount)
        return;
    const int value = window_->sliderValue(number);
    window_->setBoxText(number, sliderRange(number).tenths ? platform::doubleText(value / 10.0, marks_)
                                                           : platform::integerText(value));
}

sim::Parameters Program::parameters() const
{
    const auto value = [this](int number) { return static_cast<std::int16_t>(window_->sliderValue(number)); };
    return {.P1 = value(1),
            .P2 = value(2),
            .V1 = value(3),
            .V2 = value(4),
            .S1 = value(5),
            .S2 = value(6),
            .F = value(7)};
}

void Program::startPressed()
{
    if (state_ != ProgramState::Simulation || !startEnabled_)
        return;
    // The run must start with the values its ticks will read and its boxes show.
    window_->finishSliderDrags();
    startTimer();
    const sim::Parameters values = parameters();
    if (simulation_->start(values)) {
        scene_ = DrawnScene{DrawnScene::Run::Running, values, 0, std::nullopt};
        setRunControls(true);
        window_->announce(startAnnouncement(scene_, marks_));
    } else {
        stopTimer();
        scene_.refused = values;
        // Nothing on the screen says so.
        window_->announce(refusalAnnouncement(values, marks_));
    }
}

void Program::timerFired()
{
    heard();
    if (state_ != ProgramState::Simulation || !timerRunning_)
        return;
    if (simulation_->tick(parameters())) {
        scene_.time = simulation_->state().Tiempo;
        window_->setBoxText(TimeBox, simulation_->timeText());
        return;
    }
    stopTimer();
    setRunControls(false);
    scene_.run = DrawnScene::Run::Ended;
    window_->announce(endAnnouncement(scene_, marks_));
}

void Program::stopPressed()
{
    if (state_ != ProgramState::Simulation || !stopEnabled_)
        return;
    stopTimer();
    setRunControls(false);
    scene_.run = DrawnScene::Run::Stopped;
    window_->announce(endAnnouncement(scene_, marks_));
}

void Program::returnPressed()
{
    if (state_ != ProgramState::Simulation)
        return;
    // Asked before the steps below can move it off a button they disable.
    simulationFocus_ = window_->focusedControl();
    // The run stops unannounced: the title window that shows says enough.
    if (timerRunning_)
        scene_.run = DrawnScene::Run::Stopped;
    stopTimer();
    // The final time keeps its flag: left during a run, it stays locked.
    setSlidersEnabled(SliderCount - 1, true);
    setButtonEnabled(Button::Start, true);
    setButtonEnabled(Button::Stop, false);
    state_ = ProgramState::Title;
    show(Window::Title);
}

void Program::simulationClosed()
{
    heard();
    if (state_ != ProgramState::Simulation)
        return;
    stopTimer();
    end();
}

bool Program::sliderEnabled(int number) const
{
    return slidersEnabled_.at(static_cast<std::size_t>(number - 1));
}

bool Program::buttonEnabled(Button button) const
{
    switch (button) {
    case Button::Start:
        return startEnabled_;
    case Button::Stop:
        return stopEnabled_;
    case Button::Return:
        return true; // never disabled
    }
    return true;
}

void Program::setSlidersEnabled(int count, bool enabled)
{
    for (int number = 1; number <= count; ++number) {
        slidersEnabled_[static_cast<std::size_t>(number - 1)] = enabled;
        window_->setSliderEnabled(number, enabled);
    }
}

void Program::setButtonEnabled(Button button, bool enabled)
{
    if (button == Button::Start)
        startEnabled_ = enabled;
    else if (button == Button::Stop)
        stopEnabled_ = enabled;
    window_->setButtonEnabled(button, enabled);
}

void Program::startTimer()
{
    timerRunning_ = true;
    window_->startTimer(TickMilliseconds);
}

void Program::stopTimer()
{
    timerRunning_ = false;
    window_->stopTimer();
}

// Locks the controls at an accepted start and unlocks them at the end of a run
// and at "Detener Movimiento". Where the focus is on a control the step
// disables, it goes in one step to the button that takes over, which is
// enabled first: Space then toggles a run, and a screen reader hears of no
// control on the way.
void Program::setRunControls(bool running)
{
    const std::string focused(window_->focusedControl());
    if (running) {
        const Control* row = findControl(Window::Simulation, focused);
        const bool handOver =
            row && (row->kind == ControlKind::Slider || focused == buttonName(Button::Start));
        setButtonEnabled(Button::Stop, true);
        if (handOver)
            window_->setFocus(buttonName(Button::Stop));
        setSlidersEnabled(SliderCount, false);
        setButtonEnabled(Button::Start, false);
        return;
    }
    setSlidersEnabled(SliderCount, true);
    setButtonEnabled(Button::Start, true);
    if (focused == buttonName(Button::Stop))
        window_->setFocus(buttonName(Button::Start));
    setButtonEnabled(Button::Stop, false);
}

std::string Program::sceneDescription() const
{
    return behaviour::sceneDescription(scene_, marks_);
}

void Program::end()
{
    state_ = ProgramState::Ended;
    view_.endProgram();
}

} // namespace behaviour
