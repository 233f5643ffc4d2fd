/// \file The fake front end's two views: each request logged and carried out on plain state, as a
/// front end would.

#include "fakefrontend.h"

#include "behaviour/program.h"

#include <algorithm>
#include <cstddef>
#include <sstream>
#include <utility>

namespace behaviourtesting {
namespace {

// Sliders and boxes count from 1: HScroll1 is at index 0, HScroll7 at 6. A number of 0 wraps round
// to the largest size_t, which at() answers with an exception while plain [] does not check.
std::size_t indexOf(int number)
{
    return static_cast<std::size_t>(number - 1);
}

// The enumerator's own value is the index, so the three buttons must have the values 0 to 2 to fit
// buttonsEnabled_.
std::size_t indexOf(Button button)
{
    return static_cast<std::size_t>(button);
}

std::string_view sliderName(int number)
{
    static constexpr std::array<std::string_view, behaviour::SliderCount> names = {
        "HScroll1", "HScroll2", "HScroll3", "HScroll4", "HScroll5", "HScroll6", "HScroll7"};
    return names.at(indexOf(number));
}

// The focusable controls of a window in their tab order.
std::vector<std::string_view> sortedByTabIndex(Window window)
{
    // Pointers into the layout's rows, used only within this function; the rows must outlive the
    // loop that collects them.
    std::vector<const behaviour::Control*> focusable;
    for (const behaviour::Control& control : behaviour::controlsOf(window))
        if (control.tabIndex >= 0)
            focusable.push_back(&control);
    // The sort is not stable, so two controls with the same tab index would come in no guaranteed
    // order.
    std::sort(
        focusable.begin(), focusable.end(),
        [](const behaviour::Control* a, const behaviour::Control* b) { return a->tabIndex < b->tabIndex; });
    std::vector<std::string_view> names;
    for (const behaviour::Control* control : focusable)
        names.push_back(control->name);
    return names;
}

const std::vector<std::string_view>& tabOrder(Window window = Window::Simulation)
{
    // Each order is built on the first call and kept until the process ends, so the returned
    // reference stays valid.
    static const std::vector<std::string_view> title = sortedByTabIndex(Window::Title);
    static const std::vector<std::string_view> simulation = sortedByTabIndex(Window::Simulation);
    return window == Window::Title ? title : simulation;
}

int clamped(int number, int value)
{
    const behaviour::SliderRange& range = behaviour::sliderRange(number);
    return std::clamp(value, range.minimum, range.maximum);
}

} // namespace

void LoggingPicture::setDrawWidth(int pixels)
{
    calls_.push_back("draw width " + std::to_string(pixels));
    RecordingPicture::setDrawWidth(pixels);
}

void LoggingPicture::setFontSize(float points)
{
    std::ostringstream text;
    // A stream writes 15 as "15", where std::to_string would give "15.000000" and the log entry
    // would not match.
    text << "font size " << points;
    calls_.push_back(text.str());
    RecordingPicture::setFontSize(points);
}

void LoggingPicture::line(int flags, float x1, float y1, float x2, float y2, platform::Colour colour)
{
    // The log holds the bare name to show the order; the coordinates and colour go to the recorded
    // primitive.
    calls_.emplace_back("line");
    RecordingPicture::line(flags, x1, y1, x2, y2, colour);
}

void LoggingPicture::circle(int flags, float x, float y, float radius, platform::Colour colour)
{
    calls_.emplace_back("circle");
    RecordingPicture::circle(flags, x, y, radius, colour);
}

void LoggingPicture::print(std::string_view text)
{
    calls_.push_back("print " + std::string(text));
    RecordingPicture::print(text);
}

// Controls are created enabled, boxes empty, the timer idle.
FakeFrontEnd::FakeFrontEnd() : picture_(calls_)
{
    // The arrays start out all false, so without these two fills every slider and button would
    // begin disabled.
    slidersEnabled_.fill(true);
    buttonsEnabled_.fill(true);
}

// False until connect() and again after endProgram(). Callers ask again after each call into the
// program, because that call may have ended it.
bool FakeFrontEnd::takesInput() const
{
    return program_ && !ended_;
}

bool FakeFrontEnd::isEnabled(Window window, std::string_view control) const
{
    // Enabling and disabling exist only for the simulation window's controls, so names are not
    // looked up for the title window.
    if (window == Window::Title)
        return true;
    for (int number = 1; number <= behaviour::SliderCount; ++number)
        if (control == sliderName(number))
            return slidersEnabled_[indexOf(number)];
    for (Button button : {Button::Start, Button::Return, Button::Stop})
        if (control == buttonName(button))
            return buttonsEnabled_[indexOf(button)];
    return true; // the boxes and the picture are never disabled
}

bool FakeFrontEnd::focusable(Window window, std::string_view control) const
{
    const std::vector<std::string_view>& order = tabOrder(window);
    // A name missing from the tab order, whether unknown or of a control with a negative tab
    // index, never takes the focus.
    return std::find(order.begin(), order.end(), control) != order.end() && isEnabled(window, control);
}

// Only an enabled push button is activated.
bool FakeFrontEnd::activates(const Target& target) const
{
    const behaviour::Control* row = behaviour::findControl(target.window, target.control);
    return row && row->kind == behaviour::ControlKind::Button && isEnabled(target.window, target.control);
}

void FakeFrontEnd::pointerDown(std::string_view control)
{
    if (!takesInput() || !shown_)
        return;
    // Copied first, because the program may show the other window while it handles the press,
    // which still belongs to the window it landed on.
    const Window window = *shown_;
    program_->pointerDown(window, control);
    pointerOn_ = Target{window, std::string(control)};
    // The focus moves after the program has been told, so during its handling focusedControl()
    // still names the previous control. A control disabled by that handling is refused here.
    if (focusable(window, control))
        moveFocus(window, control);
}

void FakeFrontEnd::otherButtonDown(std::string_view control)
{
    if (takesInput() && shown_ && focusable(*shown_, control))
        moveFocus(*shown_, control);
}

void FakeFrontEnd::pointerUp(std::string_view control)
{
    // Emptied before the early return, so that one press can match one release at most, even if
    // that release is not delivered.
    const std::optional<Target> down = std::exchange(pointerOn_, std::nullopt);
    if (!takesInput() || !shown_)
        return;
    program_->pointerUp(*shown_, control);
    // The window counts as well as the name: both windows have a Command1, and a press on one
    // released over the other activates nothing. takesInput() comes first because an ended program
    // leaves shown_ empty.
    if (takesInput() && down == Target{*shown_, std::string(control)} && activates(*down))
        program_->activated(down->window, down->control);
}

void FakeFrontEnd::keyDown(behaviour::Key key, bool repeat)
{
    if (!takesInput() || !shown_)
        return;
    const Target on{*shown_, focusIn(*shown_)};
    program_->keyDown(on.window, on.control, key, repeat);
    // Auto-repeats leave the first key-down's target in place, so a focus that moved while Space
    // was held does not become the new target.
    if (key == behaviour::Key::Space && !repeat)
        spaceOn_ = on;
    // The activation comes with the key-down, to the control that has the
    // focus once the program has dealt with it, as in a browser that does not
    // keep the key from it: possibly in the window the key-down showed.
    if (key != behaviour::Key::Enter || !takesInput() || !shown_)
        return;
    const Target now{*shown_, focusIn(*shown_)};
    if (activates(now))
        program_->activated(now.window, now.control);
}

void FakeFrontEnd::keyUp(behaviour::Key key)
{
    if (key != behaviour::Key::Space)
        return;
    const std::optional<Target> down = std::exchange(spaceOn_, std::nullopt);
    // Space activates only if the focus is still on the control, in the window, where it went
    // down.
    if (takesInput() && shown_ && down == Target{*shown_, focusIn(*shown_)} && activates(*down))
        program_->activated(down->window, down->control);
}

void FakeFrontEnd::clickContinue()
{
    if (shown_ != Window::Title)
        return;
    pointerDown("Command2");
    pointerUp("Command2");
}

void FakeFrontEnd::clickExit()
{
    // The simulation window has a Command1 too, and without this check the click would land on it.
    if (shown_ != Window::Title)
        return;
    pointerDown("Command1");
    pointerUp("Command1");
}

void FakeFrontEnd::closeTitle()
{
    if (takesInput() && shown_ == Window::Title)
        program_->titleClosed();
}

void FakeFrontEnd::closeSimulation()
{
    if (takesInput() && shown_ == Window::Simulation)
        program_->simulationClosed();
}

void FakeFrontEnd::click(Button button)
{
    if (shown_ != Window::Simulation)
        return;
    pointerDown(buttonName(button));
    pointerUp(buttonName(button));
}

void FakeFrontEnd::trigger(Button button)
{
    if (shown_ == Window::Simulation)
        activate(buttonName(button));
}

void FakeFrontEnd::activate(std::string_view control)
{
    if (takesInput() && shown_ && activates(Target{*shown_, std::string(control)}))
        program_->activated(*shown_, control);
}

void FakeFrontEnd::pressSpace()
{
    keyDown(behaviour::Key::Space);
    keyUp(behaviour::Key::Space);
}

void FakeFrontEnd::focus(std::string_view control)
{
    if (shown_ && focusable(*shown_, control))
        moveFocus(*shown_, control);
}

void FakeFrontEnd::moveSlider(int number, int value)
{
    // A step on a slider whose thumb is held is ignored, so that its committed value cannot change
    // under the drag.
    if (!takesInput() || shown_ != Window::Simulation || !slidersEnabled_.at(indexOf(number)) ||
        (drag_ && drag_->slider == number))
        return;
    const int committed = clamped(number, value);
    if (committed == values_[indexOf(number)])
        return; // a slider reports only changes
    // Stored before the report, so that the program reads the new value if it asks for it while
    // handling the change.
    values_[indexOf(number)] = committed;
    program_->raise(behaviour::Action::SliderChanged, number);
}

void FakeFrontEnd::dragSlider(int number, int value)
{
    // Unlike moveSlider(), this lets the held slider through: a second call moves its thumb on,
    // while a call for another slider is ignored until the first is let go.
    if (!takesInput() || shown_ != Window::Simulation || !slidersEnabled_.at(indexOf(number)) ||
        (drag_ && drag_->slider != number))
        return;
    moveFocus(Window::Simulation, sliderName(number)); // the mouse press on the thumb takes the focus
    drag_ = Drag{number, clamped(number, value)};
}

void FakeFrontEnd::releaseDrag()
{
    if (takesInput() && shown_ == Window::Simulation && drag_)
        commitDrag();
}

// The thumb is let go: its value is committed and reported if it changed.
void FakeFrontEnd::commitDrag()
{
    const Drag drag = *drag_;
    // Cleared before the change is raised, so that a finishSliderDrags() from the program's
    // handling finds no drag and cannot commit twice.
    drag_.reset();
    // A thumb brought back to where it started, say from 10 to 50 and back to 10, reports nothing.
    if (values_[indexOf(drag.slider)] == drag.value)
        return;
    values_[indexOf(drag.slider)] = drag.value;
    program_->raise(behaviour::Action::SliderChanged, drag.slider);
}

void FakeFrontEnd::fireTimer()
{
    // Leaves now_ and nextTimerEvent_ alone, so events fired by hand do not shift the schedule
    // that elapse() follows.
    if (takesInput() && timerRunning_ && timerInterval_ > 0)
        program_->timerFired();
}

// A timer of 100 started at 0 fires at 100 and 200 during elapse(250), which leaves the clock at
// 250 and the next event due at 300; elapse(50) then fires that one.
void FakeFrontEnd::elapse(int milliseconds)
{
    const long long until = now_ + milliseconds;
    // Checked again on each pass, because an event may stop the timer or end the program. An
    // interval of 0 would never move the next event on, and the loop would not end.
    while (takesInput() && timerRunning_ && timerInterval_ > 0 && nextTimerEvent_ <= until) {
        now_ = nextTimerEvent_;
        // Both times are set before the program is called, so that a startTimer() made while it
        // handles the event counts from the event's time and is not overwritten.
        nextTimerEvent_ += timerInterval_;
        program_->timerFired();
    }
    now_ = until;
}

int FakeFrontEnd::value(int slider) const
{
    // Not logged, unlike sliderValue(), so a test's own look at a value does not appear among the
    // program's reads.
    return values_.at(indexOf(slider));
}

std::optional<int> FakeFrontEnd::draggedSlider() const
{
    if (drag_)
        return drag_->slider;
    return std::nullopt;
}

bool FakeFrontEnd::isSliderEnabled(int slider) const
{
    return slidersEnabled_.at(indexOf(slider));
}

bool FakeFrontEnd::isButtonEnabled(Button button) const
{
    return buttonsEnabled_.at(indexOf(button));
}

const std::string& FakeFrontEnd::boxText(int box) const
{
    return boxes_.at(indexOf(box));
}

behaviour::SimulationView& FakeFrontEnd::createSimulationWindow()
{
    calls_.emplace_back("create simulation window");
    ++windowsCreated_;
    // One object plays both views, so "creating" the window only counts and logs the request.
    return *this;
}

void FakeFrontEnd::show(Window window, std::string_view focus)
{
    calls_.emplace_back(window == Window::Title ? "show Title" : "show Simulation");
    shown_ = window;
    focusAsked_ = focus;
    // If the named control cannot take the focus, the window keeps the one it had; focusAsked_
    // still records the request.
    if (focusable(window, focus))
        moveFocus(window, focus);
}

void FakeFrontEnd::endProgram()
{
    calls_.emplace_back("end program");
    ended_ = true;
    shown_.reset();
}

int FakeFrontEnd::sliderValue(int number) const
{
    calls_.push_back("read " + std::string(sliderName(number)));
    // The committed value, even while a thumb is held elsewhere; a held value counts only after
    // finishSliderDrags() has committed it.
    return values_.at(indexOf(number));
}

void FakeFrontEnd::finishSliderDrags()
{
    calls_.emplace_back("finish drags");
    if (drag_)
        commitDrag();
}

void FakeFrontEnd::setSliderEnabled(int number, bool enabled)
{
    // Logged first, so that calls the program makes when a held value is committed below come
    // after this entry.
    calls_.push_back((enabled ? "enable " : "disable ") + std::string(sliderName(number)));
    slidersEnabled_.at(indexOf(number)) = enabled;
    if (enabled)
        return;
    loseFocus(sliderName(number));
    // A slider disabled under the mouse lets its thumb go, which commits it.
    if (drag_ && drag_->slider == number)
        commitDrag();
}

void FakeFrontEnd::setButtonEnabled(Button button, bool enabled)
{
    calls_.push_back((enabled ? "enable " : "disable ") + std::string(buttonName(button)));
    buttonsEnabled_[indexOf(button)] = enabled;
    if (!enabled)
        loseFocus(buttonName(button));
}

// A control that is disabled while it has the focus passes it on along the tab
// order, skipping disabled controls, as desktop toolkits do.
void FakeFrontEnd::loseFocus(std::string_view control)
{
    if (focus_ != control)
        return;
    const std::vector<std::string_view>& order = tabOrder();
    const auto at = std::find(order.begin(), order.end(), control);
    // Starts one past the control and wraps round, never reaching the control itself: from index 3
    // of 4 it tries 0, 1 and 2.
    for (std::size_t step = 1; step < order.size(); ++step) {
        const std::string_view next =
            order[(static_cast<std::size_t>(at - order.begin()) + step) % order.size()];
        if (isEnabled(Window::Simulation, next)) {
            moveFocus(Window::Simulation, next);
            return;
        }
    }
    // No other control is enabled, so the focus goes to none, recorded as an empty name.
    moveFocus(Window::Simulation, "");
}

void FakeFrontEnd::setFocus(std::string_view control)
{
    // The request is logged even when the control cannot take the focus; focusMoves() shows
    // whether it moved.
    calls_.push_back("focus " + std::string(control));
    if (focusable(Window::Simulation, control))
        moveFocus(Window::Simulation, control);
}

void FakeFrontEnd::moveFocus(Window window, std::string_view control)
{
    // Each window keeps its own focus, so one that is shown again still has the control it had
    // before.
    std::string& focus = window == Window::Title ? titleFocus_ : focus_;
    if (focus == control)
        return;
    focus = control;
    if (window == Window::Simulation)
        focusMoves_.push_back(focus);
}

void FakeFrontEnd::announce(std::string_view sentence)
{
    calls_.push_back("announce " + std::string(sentence));
    announcements_.emplace_back(sentence);
}

void FakeFrontEnd::setBoxText(int number, std::string_view text)
{
    calls_.push_back("Text" + std::to_string(number) + " = " + std::string(text));
    boxes_.at(indexOf(number)) = text;
}

void FakeFrontEnd::startTimer(int milliseconds)
{
    calls_.push_back("start timer " + std::to_string(milliseconds));
    timerRunning_ = true;
    timerInterval_ = milliseconds;
    // A start while the timer runs replaces the old schedule: the next event is a full interval
    // from now.
    nextTimerEvent_ = now_ + milliseconds;
}

void FakeFrontEnd::stopTimer()
{
    calls_.emplace_back("stop timer");
    // The interval stays as it was, so timerInterval() still gives the last one asked for;
    // timerRunning_ alone holds events back.
    timerRunning_ = false;
}

} // namespace behaviourtesting
