/// \file The simulation window's widgets, its events forwarded to the program, and the view that
/// carries out the program's requests.

#include "desktop/simulationwindow.h"

#include "behaviour/layout.h"
#include "behaviour/program.h"
#include "desktop/accessibility.h"
#include "desktop/controls.h"
#include "desktop/focusmark.h"
#include "desktop/picturewidget.h"
#include "desktop/scrollbar.h"
#include "desktop/valuebox.h"

#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>

#include <string>

// What the program asks of the window, carried out on its widgets.
class SimulationWindow::View : public behaviour::SimulationView
{
public:
    // Made in the window's initialiser list, before the widgets exist, so it may only store the
    // reference here. Calls that reach widgets must wait until buildControls() has filled the
    // pointers.
    explicit View(SimulationWindow& window) : window_(window) {}

    platform::Picture& picture() override { return *window_.picture_; }
    // Numbers start at 1, and slider() looks up number - 1 with at(), so 0 or 8 throws
    // std::out_of_range.
    int sliderValue(int number) const override { return window_.slider(number)->value(); }
    void finishSliderDrags() override
    {
        for (ScrollBar* slider : window_.sliders_)
            slider->finishDrag();
    }
    void setSliderEnabled(int number, bool enabled) override { window_.slider(number)->setEnabled(enabled); }
    void setButtonEnabled(behaviour::Button button, bool enabled) override
    {
        buttonOf(button)->setEnabled(enabled);
    }
    // The window's own focus widget, so that it is known also while another window is active.
    std::string_view focusedControl() const override
    {
        const QWidget* focused = window_.focusWidget();
        // The returned view needs storage that outlives this call, hence the member. It is mutable
        // because the method is const, and the next call overwrites the text, so a caller that
        // keeps the name must copy it.
        focused_ = focused ? focused->objectName().toStdString() : std::string();
        return focused_;
    }
    void setFocus(std::string_view control) override
    {
        if (auto* widget = window_.findChild<QWidget*>(toQString(control)))
            widget->setFocus(Qt::OtherFocusReason); // a disabled widget does not take it
    }
    void setBoxText(int number, std::string_view text) override
    {
        window_.box(number)->setText(toQString(text));
    }
    void announce(std::string_view sentence) override { window_.announcer_->announce(toQString(sentence)); }
    // Starting a QTimer that already runs restarts it with the new interval, so a tick that was
    // pending is put off.
    void startTimer(int milliseconds) override { window_.timer1_->start(milliseconds); }
    void stopTimer() override { window_.timer1_->stop(); }

    QPushButton* buttonOf(behaviour::Button button) const
    {
        switch (button) {
        case behaviour::Button::Start:
            return window_.startButton_;
        case behaviour::Button::Return:
            return window_.returnButton_;
        case behaviour::Button::Stop:
            break;
        }
        // Stop leaves the switch to reach this return, which also gives the function a result
        // after the switch.
        return window_.stopButton_;
    }

private:
    SimulationWindow& window_;
    mutable std::string focused_;
};

SimulationWindow::SimulationWindow(behaviour::Program& program, QWidget* parent)
    : QWidget(parent), program_(program), timer1_(new QTimer(this)), view_(std::make_unique<View>(*this))
{
    // The order below matters: naming reads the label, box and slider arrays that buildControls()
    // fills.
    setUpProgramWindow(*this);
    buildControls();
    nameSlidersAfterLabels();
    announcer_ = new Announcer(this);
    focusMark_ = new FocusMark(*this);
    // Ticks are wall-clock events; a late one is not made up.
    timer1_->setObjectName(QStringLiteral("Timer1"));
    // Qt's default coarse timer may stray by up to 5% of the interval; the precise type aims at
    // milliseconds.
    timer1_->setTimerType(Qt::PreciseTimer);
    connectEvents();
}

// View is complete only in this source file, so the unique_ptr that owns it must be destroyed
// here.
SimulationWindow::~SimulationWindow() = default;

behaviour::SimulationView& SimulationWindow::view() const
{
    return *view_;
}

const sim::Simulation& SimulationWindow::simulation() const
{
    // The program must already hold a simulation, because its pointer is followed without a check.
    return *program_.simulation();
}

void SimulationWindow::buildControls()
{
    using behaviour::ControlKind;
    using behaviour::Window;
    // Makers for the kinds of control this window builds itself. Each gives its widget the window
    // as parent, so Qt deletes it with the window and the raw pointers kept below own nothing.
    const OwnMakers own = {
        {ControlKind::Slider,
         [this](QWidget& window, const behaviour::Control& row) {
             const behaviour::SliderRange& range = behaviour::sliderRange(row.number);
             auto* slider = new ScrollBar(&window);
             slider->setRange(range.minimum, range.maximum);
             slider->setSingleStep(range.singleStep);
             slider->setPageStep(range.pageStep);
             // Connected after the range is set, because setRange() can move the value into range
             // and emit valueChanged, which would raise an action while the window is still being
             // built. The action and number are copied, so the handler does not depend on row.
             connect(slider, &ScrollBar::valueChanged, this,
                     [this, action = row.action, number = row.number] { program_.raise(action, number); });
             return slider;
         }},
        {ControlKind::Box,
         [](QWidget& window, const behaviour::Control& row) {
             auto* box = new ValueBox(&window);
             if (behaviour::BoxesReadOnly)
                 exposeAsReadOnly(*box);
             box->setFont(fontOf(row.font));
             box->setReadOnly(behaviour::BoxesReadOnly);
             if (!behaviour::changesAreTold(row.number))
                 tellTextOnlyWhenAsked(*box);
             return box;
         }},
        {ControlKind::Picture,
         [this](QWidget& window, const behaviour::Control&) {
             auto* picture = new PictureWidget(&window);
             // The description is handed over as a function, not as text, so that it can follow
             // the scene as it changes.
             exposeAsImage(*picture, toQString(behaviour::PictureName),
                           [this] { return toQString(program_.sceneDescription()); });
             return picture;
         }},
    };
    ::buildControls(*this, Window::Simulation, program_, own);
    // Looks controls up in the same layout table the widgets were built from, so this must follow
    // the call above.
    const auto at = [this](ControlKind kind, int number) {
        return behaviour::findControl(Window::Simulation, kind, number);
    };
    // Control numbers start at 1 and array places at 0: number 3 goes to place 2. There is one
    // more box than there are sliders, so number 8 gets a label and a box but no slider.
    for (int number = 1; number <= behaviour::BoxCount; ++number) {
        const auto index = static_cast<std::size_t>(number - 1);
        labels_.at(index) = widgetOf<QLabel>(*this, at(ControlKind::Label, number));
        boxes_.at(index) = widgetOf<QLineEdit>(*this, at(ControlKind::Box, number));
        if (number <= behaviour::SliderCount)
            sliders_.at(index) = widgetOf<ScrollBar>(*this, at(ControlKind::Slider, number));
    }
    // Run buttons are found by the action they raise rather than by their number, so renumbering
    // them in the table does not mix them up.
    const auto button = [this](behaviour::Button role) {
        return widgetOf<QPushButton>(*this,
                                     behaviour::findButton(Window::Simulation, behaviour::actionOf(role)));
    };
    startButton_ = button(behaviour::Button::Start);
    returnButton_ = button(behaviour::Button::Return);
    stopButton_ = button(behaviour::Button::Stop);
    picture_ = widgetOf<PictureWidget>(*this, at(ControlKind::Picture, 0));
}

// Screen readers name each slider and box after the label beside it, and
// read a slider's value as its box shows it.
void SimulationWindow::nameSlidersAfterLabels()
{
    for (std::size_t i = 0; i < boxes_.size(); ++i) {
        // The last box, at place 7, has no slider and only takes its label's name.
        if (i < sliders_.size()) {
            // Before the name: naming it makes Qt's own interface for it.
            const double unit = behaviour::sliderRange(static_cast<int>(i) + 1).tenths ? 0.1 : 1.0;
            // A slider holds whole numbers, so with a unit of 0.1 position 25 stands for 2.5. The
            // box pointer is captured and its text read when asked for, so the spoken value
            // follows later changes.
            exposeValueAsText(*sliders_[i], unit, [box = boxes_[i]] { return box->text(); });
            sliders_[i]->setAccessibleName(labels_[i]->text());
            // A label with a mnemonic passes the focus to its buddy, here the slider rather than
            // the box.
            labels_[i]->setBuddy(sliders_[i]);
        }
        boxes_[i]->setAccessibleName(labels_[i]->text());
    }
}

void SimulationWindow::connectEvents()
{
    // The timer goes through the public tick(), so calling that directly takes the same path as a
    // real timeout.
    connect(timer1_, &QTimer::timeout, this, &SimulationWindow::tick);
}

void SimulationWindow::tick()
{
    program_.timerFired();
}

void SimulationWindow::closeEvent(QCloseEvent* event)
{
    // Accepting lets the window close. It does not delete the window, so the program can still use
    // the view while it handles the closing.
    event->accept();
    program_.simulationClosed();
}
