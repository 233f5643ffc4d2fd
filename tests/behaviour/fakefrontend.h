#pragma once

/// \file A stand-in front end that keeps each control's state and logs every view call and
/// drawing primitive in the order they came.

#include "behaviour/layout.h"
#include "behaviour/program.h"
#include "behaviour/view.h"
#include "support/recordingpicture.h"

#include <array>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace behaviour {
class Program;
}

namespace behaviourtesting {

using behaviour::Button;
using behaviour::Window;

class FakeFrontEnd;

// Records every primitive, and names each in the front end's call log as well,
// so that a test sees drawing and control steps in the one order they came.
class LoggingPicture : public testing_support::RecordingPicture
{
public:
    explicit LoggingPicture(std::vector<std::string>& calls) : calls_(calls) {}

    void setDrawWidth(int pixels) override;
    void setFontSize(float points) override;
    void line(int flags, float x1, float y1, float x2, float y2, platform::Colour colour) override;
    void circle(int flags, float x, float y, float radius, platform::Colour colour) override;
    void print(std::string_view text) override;

private:
    std::vector<std::string>& calls_;
};

// Both windows as a toolkit carries them out, without a toolkit. A test acts as
// the user (pointer, key, slider, timer) and the front end delivers the event to
// the program only where a real one would: to a shown window, an armed timer, a
// program that has not ended. It reports raw pointer and key input as it comes,
// and activates buttons as the most eager toolkit does, a browser: on a
// pointer's release over the button it went down on, on every Enter key-down,
// auto-repeats included, to the button that has the focus once the program
// has dealt with the key (whether the program said the key was spent or not),
// and on Space's release; never a disabled button. The
// program decides which activation is a press. What the program asks is
// carried out by the toolkit's rules (sliders clamp to their range, a disabled
// control loses the focus to the next one in the tab order and never takes it,
// a disabled slider drops its drag by committing it) and logged in order.
//
// The log names each call: "show Title", "create simulation window",
// "enable HScroll3", "disable Command1", "focus Command3", "Text8 = 0.05",
// "announce <sentence>",
// "announce Empieza ...", "start timer 100", "stop timer", "read HScroll7", "finish drags",
// "end program", and the picture's "draw width 2", "font size 15", "line",
// "circle", "print 10.0".
class FakeFrontEnd : public behaviour::ProgramView, public behaviour::SimulationView
{
public:
    FakeFrontEnd();

    // The program this front end delivers the user's events to.
    void connect(behaviour::Program& program) { program_ = &program; }

    // Raw input on the window that shows: the pointer pressed on a control
    // (which takes the focus if it can) and let go over one; a key going down
    // (or repeating) and up on the control that has the focus.
    void pointerDown(std::string_view control);
    void pointerUp(std::string_view control);
    // Another of the pointer's buttons pressed on a control: it takes the
    // focus if it can, and no toolkit reports it as a press.
    void otherButtonDown(std::string_view control);
    void keyDown(behaviour::Key key, bool repeat = false);
    void keyUp(behaviour::Key key);
    // An activation of an enabled button alone, as an assistive tool's press action sends it.
    void activate(std::string_view control);

    // The title window.
    void clickContinue();
    void clickExit();
    void closeTitle();

    // The simulation window. A click is the pointer down and up on the button,
    // which gives it the focus; trigger() activates it without moving the
    // focus, as an assistive tool's press action does; Space goes down and up
    // on the focused control.
    void click(Button button);
    void trigger(Button button);
    void pressSpace();
    void closeSimulation();
    // Gives the focus to a control of the window that shows by name ("Text8",
    // "HScroll3", "Command1"), as the Tab key would.
    void focus(std::string_view control);

    // An arrow, page or Home/End step: committed at once, clamped to the range.
    void moveSlider(int number, int value);
    // The thumb held at `value` (clamped); the slider keeps its value and its
    // box until the thumb is let go. One thumb at a time.
    void dragSlider(int number, int value);
    void releaseDrag();

    // One timer event, if the timer runs.
    void fireTimer();
    // Lets time pass on a clock of the front end's own: a running timer fires
    // each time its interval has gone by since it was started.
    void elapse(int milliseconds);

    // What the user sees.
    std::optional<Window> shown() const { return shown_; }
    bool ended() const { return ended_; }
    int windowsCreated() const { return windowsCreated_; }
    int value(int slider) const;
    std::optional<int> draggedSlider() const;
    bool isSliderEnabled(int slider) const;
    bool isButtonEnabled(Button button) const;
    const std::string& boxText(int box) const;
    // The control that has the focus in the simulation window, or "".
    const std::string& focused() const { return focus_; }
    // The control that has the focus in the title window, or "".
    const std::string& titleFocused() const { return titleFocus_; }
    // The control the program named to focus at its last show.
    const std::string& focusAsked() const { return focusAsked_; }
    // Every control the simulation window's focus went to, however it moved
    // (the user, the program, a control disabled under it), in order; "" where
    // it went to none.
    const std::vector<std::string>& focusMoves() const { return focusMoves_; }
    void clearFocusMoves() { focusMoves_.clear(); }
    // What the program said to assistive technology, in order.
    const std::vector<std::string>& announcements() const { return announcements_; }
    void clearAnnouncements() { announcements_.clear(); }
    bool timerRunning() const { return timerRunning_; }
    int timerInterval() const { return timerInterval_; }

    const std::vector<std::string>& calls() const { return calls_; }
    void clearCalls() { calls_.clear(); }
    const testing_support::RecordingPicture& drawing() const { return picture_; }
    void clearDrawing() { picture_.log.clear(); }

    // behaviour::ProgramView
    behaviour::SimulationView& createSimulationWindow() override;
    void show(Window window, std::string_view focus) override;
    void endProgram() override;

    // behaviour::SimulationView
    platform::Picture& picture() override { return picture_; }
    int sliderValue(int number) const override;
    void finishSliderDrags() override;
    void setSliderEnabled(int number, bool enabled) override;
    void setButtonEnabled(Button button, bool enabled) override;
    std::string_view focusedControl() const override { return focus_; }
    void setFocus(std::string_view control) override;
    void setBoxText(int number, std::string_view text) override;
    void announce(std::string_view sentence) override;
    void startTimer(int milliseconds) override;
    void stopTimer() override;

private:
    struct Drag
    {
        int slider = 0;
        int value = 0;
    };

    // Where raw input lands: the control and its window.
    struct Target
    {
        Window window = Window::Title;
        std::string control;
        bool operator==(const Target&) const = default;
    };

    bool takesInput() const;
    bool isEnabled(Window window, std::string_view control) const;
    bool focusable(Window window, std::string_view control) const;
    bool activates(const Target& target) const;
    const std::string& focusIn(Window window) const { return window == Window::Title ? titleFocus_ : focus_; }
    // Moves the focus of a window, and records a move of the simulation window's.
    void moveFocus(Window window, std::string_view control);
    void commitDrag();
    void loseFocus(std::string_view control);

    behaviour::Program* program_ = nullptr;
    mutable std::vector<std::string> calls_; // slider reads are logged too
    LoggingPicture picture_;

    std::optional<Window> shown_;
    bool ended_ = false;
    int windowsCreated_ = 0;

    std::array<int, behaviour::SliderCount> values_{};
    std::array<bool, behaviour::SliderCount> slidersEnabled_{};
    std::optional<Drag> drag_;
    std::array<bool, 3> buttonsEnabled_{}; // by Button
    std::array<std::string, behaviour::BoxCount> boxes_;
    std::string focus_;
    std::string titleFocus_;
    std::string focusAsked_;
    std::vector<std::string> focusMoves_;
    std::vector<std::string> announcements_;
    std::optional<Target> pointerOn_; // where the pointer went down
    std::optional<Target> spaceOn_;   // where Space went down

    bool timerRunning_ = false;
    int timerInterval_ = 0;
    long long now_ = 0; // milliseconds on the front end's clock
    long long nextTimerEvent_ = 0;
};

using behaviour::buttonName;

} // namespace behaviourtesting
