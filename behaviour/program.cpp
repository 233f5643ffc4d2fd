#include "behaviour/program.h"

#include "platform/picture.h"

#include <cstdint>
#include <utility>

namespace behaviour {

Program::Program(ProgramView& view, platform::NumberMarks marks) : view_(view), marks_(std::move(marks)) {}

Program::~Program() = default;

void Program::start()
{
    // Once in the program's life: a repeated call must not show a window.
    if (started_)
        return;
    started_ = true;
    view_.show(Window::Title);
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
    view_.show(Window::Simulation);
}

void Program::exitPressed()
{
    if (state_ == ProgramState::Title)
        end();
}

void Program::titleClosed()
{
    if (state_ == ProgramState::Title)
        end();
}

// Load of the simulation window: once, before it first shows.
void Program::load()
{
    platform::Picture& picture = window_->picture();
    picture.setDrawWidth(2);
    picture.setFontSize(15);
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
    if (simulation_->start(parameters()))
        setRunControls(true);
    else
        stopTimer();
}

void Program::timerFired()
{
    if (state_ != ProgramState::Simulation || !timerRunning_)
        return;
    if (simulation_->tick(parameters())) {
        window_->setBoxText(TimeBox, simulation_->timeText());
        return;
    }
    stopTimer();
    setRunControls(false);
}

void Program::stopPressed()
{
    if (state_ != ProgramState::Simulation || !stopEnabled_)
        return;
    stopTimer();
    setRunControls(false);
}

void Program::returnPressed()
{
    if (state_ != ProgramState::Simulation)
        return;
    stopTimer();
    // The final time keeps its flag: left during a run, it stays locked.
    setSlidersEnabled(SliderCount - 1, true);
    setButtonEnabled(Button::Start, true);
    setButtonEnabled(Button::Stop, false);
    state_ = ProgramState::Title;
    view_.show(Window::Title);
}

void Program::simulationClosed()
{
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
// and at "Detener Movimiento", in the same order of steps. The pressed button
// disables itself, so the keyboard focus goes to the button that takes over:
// Space then toggles a run and never walks into "Regresar".
void Program::setRunControls(bool running)
{
    const Button pressed = running ? Button::Start : Button::Stop;
    const bool handOver = window_->hasFocus(pressed);
    setSlidersEnabled(SliderCount, !running);
    setButtonEnabled(Button::Start, !running);
    setButtonEnabled(Button::Stop, running);
    if (handOver)
        window_->setFocus(running ? Button::Stop : Button::Start);
}

void Program::end()
{
    state_ = ProgramState::Ended;
    view_.endProgram();
}

} // namespace behaviour
