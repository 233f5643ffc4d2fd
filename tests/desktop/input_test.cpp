#include "behaviour/program.h"
#include "desktop/localemarks.h"
#include "desktop/scrollbar.h"
#include "desktop/simulationwindow.h"
#include "desktop/titlewindow.h"
#include "support/inputtable.h"

#include <QAbstractButton>
#include <QApplication>
#include <QKeyEvent>
#include <QLocale>
#include <QMouseEvent>
#include <QPointer>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using testing_support::InputCase;

// Both windows of the desktop over the behaviour core, as the shell puts them
// together, with the steps the program asks of them logged by the names the
// fake front end uses, so that the presses are told the same way.
class LoggedDesktop : private behaviour::ProgramView, private behaviour::SimulationView
{
public:
    LoggedDesktop() : program_(*this, platform::marksOf(QLocale::c())), title_(program_) { program_.start(); }

    QWidget* shown() const
    {
        if (title_.isVisible())
            return const_cast<TitleWindow*>(&title_);
        return simulation_ && simulation_->isVisible() ? simulation_.get() : nullptr;
    }
    SimulationWindow* simulation() const { return simulation_.get(); }
    std::vector<std::string> calls;

private:
    behaviour::SimulationView& view() const { return simulation_->view(); }

    // behaviour::ProgramView
    behaviour::SimulationView& createSimulationWindow() override
    {
        simulation_ = std::make_unique<SimulationWindow>(program_);
        return *this;
    }
    void show(behaviour::Window window, std::string_view focus) override
    {
        calls.emplace_back(window == behaviour::Window::Title ? "show Title" : "show Simulation");
        QWidget* next =
            window == behaviour::Window::Title ? static_cast<QWidget*>(&title_) : simulation_.get();
        if (QWidget* now = shown())
            now->hide();
        next->show();
        next->activateWindow();
        if (auto* control =
                next->findChild<QWidget*>(QString::fromUtf8(focus.data(), qsizetype(focus.size()))))
            control->setFocus(Qt::OtherFocusReason);
    }
    void endProgram() override
    {
        calls.emplace_back("end program");
        if (QWidget* now = shown())
            now->hide();
    }

    // behaviour::SimulationView, carried out by the window's own view
    platform::Picture& picture() override { return view().picture(); }
    int sliderValue(int number) const override { return view().sliderValue(number); }
    void finishSliderDrags() override
    {
        calls.emplace_back("finish drags");
        view().finishSliderDrags();
    }
    void setSliderEnabled(int number, bool enabled) override { view().setSliderEnabled(number, enabled); }
    void setButtonEnabled(behaviour::Button button, bool enabled) override
    {
        calls.push_back((enabled ? "enable " : "disable ") + std::string(behaviour::buttonName(button)));
        view().setButtonEnabled(button, enabled);
    }
    std::string_view focusedControl() const override { return view().focusedControl(); }
    void setFocus(std::string_view control) override { view().setFocus(control); }
    void setBoxText(int number, std::string_view text) override { view().setBoxText(number, text); }
    void announce(std::string_view sentence) override { view().announce(sentence); }
    void startTimer(int milliseconds) override { view().startTimer(milliseconds); }
    void stopTimer() override { view().stopTimer(); }

    behaviour::Program program_;
    TitleWindow title_;
    std::unique_ptr<SimulationWindow> simulation_;
};

// The table of input cases with Qt's own mouse and key events: what the
// desktop's widgets do with them, and what the program makes of it.
class DesktopInputTest : public ::testing::TestWithParam<InputCase>
{
protected:
    QWidget* control(const std::string& name) const
    {
        QWidget* widget = desktop.shown()->findChild<QWidget*>(QString::fromStdString(name));
        EXPECT_NE(widget, nullptr) << "no control " << name;
        return widget;
    }

    struct KeyEvent
    {
        int key = Qt::Key_Space;
        Qt::KeyboardModifiers modifiers;
        QString text;
    };
    // As the X server delivers them: keypad Enter is Key_Enter from the keypad.
    static KeyEvent keyNamed(const std::string& name)
    {
        if (name == "Enter")
            return {Qt::Key_Return, Qt::NoModifier, QStringLiteral("\r")};
        if (name == "KeypadEnter")
            return {Qt::Key_Enter, Qt::KeypadModifier, QStringLiteral("\r")};
        if (name == "Select")
            return {Qt::Key_Select, Qt::NoModifier, QString()};
        EXPECT_EQ(name, "Space") << "no key " << name;
        return {Qt::Key_Space, Qt::NoModifier, QStringLiteral(" ")};
    }

    // To the control that has the focus in the window that shows, as the
    // window system delivers keys once that window is active; nowhere once
    // the program has ended.
    void sendKey(QEvent::Type type, const KeyEvent& key, bool repeat) const
    {
        if (!desktop.shown())
            return;
        QWidget* focused = desktop.shown()->focusWidget();
        ASSERT_NE(focused, nullptr);
        QKeyEvent event(type, key.key, key.modifiers, key.text, repeat);
        QApplication::sendEvent(focused, &event);
    }

    static Qt::MouseButton buttonNamed(const std::string& name)
    {
        return name == "right" ? Qt::RightButton : name == "middle" ? Qt::MiddleButton : Qt::LeftButton;
    }

    // Over `over`, to the control the press began on: Qt's grab of the mouse
    // sends it there wherever the pointer is let go.
    void release(QWidget* over, Qt::MouseButton button)
    {
        QWidget* to = pressed ? pressed.data() : over;
        pressed = nullptr;
        const QPoint centre = over->mapTo(over->window(), over->rect().center());
        QTest::mouseRelease(to, button, {}, to->mapFrom(to->window(), centre));
    }

    // The second press of a double-click, as Qt delivers it: a double-click
    // event in place of the press.
    static void doubleClick(QWidget* control)
    {
        const QPointF at = control->rect().center();
        QMouseEvent event(QEvent::MouseButtonDblClick, at, control->mapToGlobal(at), Qt::LeftButton,
                          Qt::LeftButton, Qt::NoModifier);
        QApplication::sendEvent(control, &event);
    }

    // One event of a case; false where the case names one that does not exist.
    bool apply(const std::string& event)
    {
        const auto space = event.find(' ');
        const std::string verb = event.substr(0, space);
        const std::string what = space == std::string::npos ? "" : event.substr(space + 1);
        SimulationWindow* window = desktop.simulation();
        if (verb == "run-end") {
            for (int tick = 0; tick < 1000 && window->runActive(); ++tick)
                window->tick();
        } else if (verb == "set") {
            const auto value = what.find(' ');
            qobject_cast<ScrollBar*>(control(what.substr(0, value)))
                ->setValue(std::stoi(what.substr(value + 1)));
        } else if (verb == "focus") {
            control(what)->setFocus(Qt::TabFocusReason);
        } else if (verb == "down" || verb == "up") {
            const auto button = what.find(' ');
            QWidget* on = control(what.substr(0, button));
            const Qt::MouseButton which =
                buttonNamed(button == std::string::npos ? std::string() : what.substr(button + 1));
            if (verb == "up") {
                release(on, which);
            } else {
                pressed = on;
                QTest::mousePress(pressed, which);
            }
        } else if (verb == "double") {
            pressed = control(what);
            doubleClick(pressed);
        } else if (verb == "key") {
            sendKey(QEvent::KeyPress, keyNamed(what), false);
        } else if (verb == "repeat") {
            // An auto-repeat comes as a release and a press, both marked so.
            sendKey(QEvent::KeyRelease, keyNamed(what), true);
            sendKey(QEvent::KeyPress, keyNamed(what), true);
        } else if (verb == "release") {
            sendKey(QEvent::KeyRelease, keyNamed(what), false);
        } else if (verb == "activate") {
            // Where a screen reader's press action ends, after its animation.
            qobject_cast<QAbstractButton*>(control(what))->click();
        } else {
            return false;
        }
        return true;
    }

    LoggedDesktop desktop;
    QPointer<QWidget> pressed; // until the pointer is let go
};

TEST_P(DesktopInputTest, PressesWhatTheInputPresses)
{
    const InputCase& row = GetParam();
    QTest::mouseClick(control("Command2"), Qt::LeftButton); // Continuar
    ASSERT_EQ(desktop.shown(), desktop.simulation());
    ASSERT_TRUE(QTest::qWaitForWindowActive(desktop.simulation()));
    desktop.simulation()->slider(1)->setValue(10);
    desktop.simulation()->slider(7)->setValue(5);

    std::vector<std::string> presses;
    for (const std::string& event : row.events) {
        desktop.calls.clear();
        ASSERT_TRUE(apply(event)) << "no event " << event;
        if (event != "run-end")
            for (const std::string& press : testing_support::pressesIn(desktop.calls))
                presses.push_back(press);
    }
    EXPECT_EQ(presses, row.presses);
    const QWidget* focused = desktop.shown() ? desktop.shown()->focusWidget() : nullptr;
    EXPECT_EQ(focused ? focused->objectName().toStdString() : "", row.focus);
}

INSTANTIATE_TEST_SUITE_P(Table, DesktopInputTest, ::testing::ValuesIn(testing_support::inputCasesOrFailure()),
                         [](const ::testing::TestParamInfo<InputCase>& info) {
                             return testing_support::caseName(info.param);
                         });

} // namespace
