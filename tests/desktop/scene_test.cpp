/*
 * Plays the table of scene cases on the real simulation window and reads back what a screen reader
 * would get. TellingDesktop sits between the behaviour core and the window: the core calls it as
 * its view, it passes the calls on to the window's own view, and for an announcement it also
 * records what the accessible interface then says. DesktopSceneTest offers the window to
 * runSceneCase as a front end of clicks, ticks and readings. The core has to create the window
 * before any forwarded call, as view() dereferences it.
 */
#include "behaviour/program.h"
#include "desktop/accessibility.h"
#include "desktop/localemarks.h"
#include "desktop/picturewidget.h"
#include "desktop/simulationwindow.h"
#include "support/scenetable.h"

#include <QAccessible>
#include <QLocale>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

using testing_support::SceneCase;

// The simulation window over the behaviour core, with what it said to
// assistive technology recorded as its notification told it, each time it
// showed: the words that reach a screen reader, not those the program chose.
class TellingDesktop : private behaviour::ProgramView, private behaviour::SimulationView
{
public:
    TellingDesktop() : program_(*this, platform::marksOf(QLocale(QLocale::Spanish, QLocale::Spain)))
    {
        // The core calls back into this object, and window_ is constructed after program_, so
        // these calls belong in the constructor's body. Once Continue has been raised the
        // simulation window must exist, since window() dereferences it unchecked.
        program_.start();
        program_.raise(behaviour::Action::Continue);
    }

    SimulationWindow& window() const { return *window_; }
    std::vector<std::string> said;

private:
    behaviour::SimulationView& view() const { return window_->view(); }

    behaviour::SimulationView& createSimulationWindow() override
    {
        window_ = std::make_unique<SimulationWindow>(program_);
        // Returns this object and not the window's own view, so that the core's announcements pass
        // through announce() below and get recorded.
        return *this;
    }
    void show(behaviour::Window window, std::string_view /*focus*/) override
    {
        if (window == behaviour::Window::Simulation)
            window_->show();
    }
    void endProgram() override {}

    platform::Picture& picture() override { return view().picture(); }
    int sliderValue(int number) const override { return view().sliderValue(number); }
    void finishSliderDrags() override { view().finishSliderDrags(); }
    void setSliderEnabled(int number, bool enabled) override { view().setSliderEnabled(number, enabled); }
    void setButtonEnabled(behaviour::Button button, bool enabled) override
    {
        view().setButtonEnabled(button, enabled);
    }
    std::string_view focusedControl() const override { return view().focusedControl(); }
    void setFocus(std::string_view control) override { view().setFocus(control); }
    void setBoxText(int number, std::string_view text) override { view().setBoxText(number, text); }
    void announce(std::string_view sentence) override
    {
        // Passed on first: the notification has to hold the new sentence before it is read back.
        view().announce(sentence);
        const Announcer& notice = window_->announcer();
        QAccessibleInterface* told = QAccessible::queryAccessibleInterface(const_cast<Announcer*>(&notice));
        // A missing, hidden or wrongly typed notification is recorded too, as a text of its own,
        // so said gains one entry for each announcement and a silent one does not go unnoticed.
        said.push_back(notice.isVisible() && told && told->role() == QAccessible::Notification
                           ? told->text(QAccessible::Name).toStdString()
                           : "<no notification shows>");
    }
    void startTimer(int milliseconds) override { view().startTimer(milliseconds); }
    void stopTimer() override { view().stopTimer(); }

    behaviour::Program program_;
    // Declared after program_, so it is destroyed first, while the program its constructor was
    // given still exists.
    std::unique_ptr<SimulationWindow> window_;
};

// The table of scene cases with the desktop's own widgets: clicks on its
// buttons, its timer's events, and the drawing area's description as its
// accessible interface gives it.
class DesktopSceneTest : public ::testing::TestWithParam<SceneCase>, private testing_support::SceneFrontEnd
{
protected:
    void run()
    {
        ASSERT_TRUE(QTest::qWaitForWindowExposed(&window()));
        testing_support::runSceneCase(GetParam(), *this);
    }

private:
    SimulationWindow& window() const { return desktop.window(); }

    void setSlider(int number, int value) override { window().slider(number)->setValue(value); }
    void clickStart() override { QTest::mouseClick(window().startButton(), Qt::LeftButton); }
    void clickStop() override { QTest::mouseClick(window().stopButton(), Qt::LeftButton); }
    void tick() override { window().tick(); }
    bool runActive() const override { return window().runActive(); }
    const std::vector<std::string>& said() const override { return desktop.said; }
    std::string description() const override
    {
        // A missing interface becomes a text, so that a comparison fails readably instead of
        // crashing.
        QAccessibleInterface* picture = QAccessible::queryAccessibleInterface(window().picture());
        return picture ? picture->text(QAccessible::Description).toStdString() : "<no interface>";
    }

    TellingDesktop desktop;
};

TEST_P(DesktopSceneTest, TellsWhatTheDrawingShows)
{
    run();
}

INSTANTIATE_TEST_SUITE_P(Table, DesktopSceneTest, ::testing::ValuesIn(testing_support::sceneCases()),
                         [](const ::testing::TestParamInfo<SceneCase>& info) {
                             return testing_support::caseName(info.param);
                         });

} // namespace
