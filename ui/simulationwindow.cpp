/*
 * Shows the simulation on Qt widgets and leaves the decisions to the program: user events and
 * timer ticks go to it, and its answers come back through View, which acts on the same widgets.
 * The constructor builds the controls from the layout table first, since naming, tab order and
 * input reporting then find them by array index or object name. A row's number links a label,
 * slider and box to each other, while its tab index decides whether the control joins the focus
 * chain.
 */
#include "ui/simulationwindow.h"

#include "behaviour/layout.h"
#include "behaviour/program.h"
#include "platform/qt/picturewidget.h"
#include "ui/accessibility.h"
#include "ui/controls.h"
#include "ui/focusmark.h"
#include "ui/scrollbar.h"
#include "ui/valuebox.h"

#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>

#include <string>
#include <utility>
#include <vector>

// What the program asks of the window, carried out on its widgets.
class SimulationWindow::View : public behaviour::SimulationView
{
public:
    // Just the reference is stored, as the window is still under construction and has no widgets
    // yet.
    explicit View(SimulationWindow& window) : window_(window) {}

    platform::Picture& picture() override { return *window_.picture_; }
    int sliderValue(int number) const override { return window_.slider(number)->value(); }
    void finishSliderDrags() override
    {
        // A held slider commits its value on this release, so valueChanged can call program_.raise
        // before the loop is over; a slider that is not held does nothing.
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
        // Kept in a member because the caller gets a view of it: the name stays valid until the
        // next call, and is empty when nothing has the focus.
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
    void startTimer(int milliseconds) override { window_.timer1_->start(milliseconds); }
    void stopTimer() override { window_.timer1_->stop(); }

    // The window's member that holds the button.
    QPushButton*& buttonOf(behaviour::Button button) const
    {
        // A reference to the pointer comes back so that buildControls can fill the member through
        // it. Stop leaves the switch and shares the return below with values outside the
        // enumeration.
        switch (button) {
        case behaviour::Button::Start:
            return window_.startButton_;
        case behaviour::Button::Return:
            return window_.returnButton_;
        case behaviour::Button::Stop:
            break;
        }
        return window_.stopButton_;
    }

private:
    SimulationWindow& window_;
    mutable std::string focused_;
};

SimulationWindow::SimulationWindow(behaviour::Program& program, QWidget* parent)
    : QWidget(parent), program_(program), timer1_(new QTimer(this)), view_(std::make_unique<View>(*this))
{
    setUpProgramWindow(*this);
    // Goes before the steps below, which look up widgets by the names and indices set here, and
    // needs view_ to exist already to store the buttons.
    buildControls();
    nameSlidersAfterLabels();
    orderTabs();
    announcer_ = new Announcer(this);
    focusMark_ = new FocusMark(*this);
    // Ticks are wall-clock events; a late one is not made up.
    timer1_->setObjectName(QStringLiteral("Timer1"));
    timer1_->setTimerType(Qt::PreciseTimer);
    connectEvents();
}

// Defined here because destroying view_ needs the complete View, which this file alone defines.
SimulationWindow::~SimulationWindow() = default;

behaviour::SimulationView& SimulationWindow::view() const
{
    return *view_;
}

const sim::Simulation& SimulationWindow::simulation() const
{
    // Call it only while the program holds a simulation: the result is dereferenced.
    return *program_.simulation();
}

void SimulationWindow::buildControls()
{
    using behaviour::ControlKind;
    for (const behaviour::Control& row : behaviour::simulationWindowControls()) {
        // Row numbers count from 1, array places from 0. A row numbered 0 wraps to a huge index,
        // which at() would refuse with an exception; kinds that do not use the index are
        // unaffected.
        const auto index = static_cast<std::size_t>(row.number - 1);
        switch (row.kind) {
        case ControlKind::Label:
            labels_.at(index) = makeLabel(*this, row);
            break;
        case ControlKind::Slider: {
            const behaviour::SliderRange& range = behaviour::sliderRange(row.number);
            auto* slider = new ScrollBar(this);
            slider->setObjectName(toQString(row.name));
            slider->setGeometry(placeOf(row.place));
            // Set before valueChanged is connected: a minimum above 0 moves the value, and that
            // must not reach the program as a user's change.
            slider->setRange(range.minimum, range.maximum);
            slider->setSingleStep(range.singleStep);
            slider->setPageStep(range.pageStep);
            connect(slider, &ScrollBar::valueChanged, this,
                    [this, action = row.action, number = row.number] { program_.raise(action, number); });
            sliders_.at(index) = slider;
            break;
        }
        case ControlKind::Box: {
            auto* box = new ValueBox(this);
            if (behaviour::BoxesReadOnly)
                exposeAsReadOnly(*box);
            box->setObjectName(toQString(row.name));
            box->setFont(fontOf(row.font));
            box->setGeometry(placeOf(row.place));
            box->setReadOnly(behaviour::BoxesReadOnly);
            if (!behaviour::changesAreTold(row.number))
                tellTextOnlyWhenAsked(*box);
            boxes_.at(index) = box;
            break;
        }
        case ControlKind::Button: {
            QPushButton* button = makeButton(*this, row, program_, behaviour::Window::Simulation);
            // The row's name decides which of the three members gets the button; a name matching
            // none leaves them as they are.
            for (behaviour::Button role :
                 {behaviour::Button::Start, behaviour::Button::Return, behaviour::Button::Stop})
                if (row.name == behaviour::buttonName(role))
                    view_->buttonOf(role) = button;
            break;
        }
        case ControlKind::Picture:
            picture_ = new PictureWidget(this);
            picture_->setObjectName(toQString(row.name));
            picture_->setGeometry(placeOf(row.place));
            exposeAsImage(*picture_, toQString(behaviour::PictureName),
                          [this] { return toQString(program_.sceneDescription()); });
            break;
        case ControlKind::Image:
            break;
        }
    }
}

// Screen readers name each slider and box after the label beside it, and
// read a slider's value as its box shows it.
void SimulationWindow::nameSlidersAfterLabels()
{
    // Labels are paired by position, so each box needs a label of the same number; a box beyond
    // the last slider just takes the name.
    for (std::size_t i = 0; i < boxes_.size(); ++i) {
        if (i < sliders_.size()) {
            // Before the name: naming it makes Qt's own interface for it.
            const double unit = behaviour::sliderRange(static_cast<int>(i) + 1).tenths ? 0.1 : 1.0;
            exposeValueAsText(*sliders_[i], unit, [box = boxes_[i]] { return box->text(); });
            sliders_[i]->setAccessibleName(labels_[i]->text());
            labels_[i]->setBuddy(sliders_[i]);
        }
        boxes_[i]->setAccessibleName(labels_[i]->text());
    }
}

void SimulationWindow::orderTabs()
{
    // A negative tab index keeps a control out of the chain. For the others the row's name must
    // find a built widget, as the pointer goes on to setTabOrder.
    std::vector<std::pair<int, QWidget*>> order;
    for (const behaviour::Control& row : behaviour::simulationWindowControls())
        if (row.tabIndex >= 0)
            order.emplace_back(row.tabIndex, findChild<QWidget*>(toQString(row.name)));
    ::orderTabs(std::move(order));
}

void SimulationWindow::connectEvents()
{
    connect(timer1_, &QTimer::timeout, this, &SimulationWindow::tick);
    // The buttons report their own input (makeButton); the other focusable
    // controls report theirs, so that a key's repeats are known wherever the
    // focus goes under it.
    for (const behaviour::Control& row : behaviour::simulationWindowControls())
        if (row.tabIndex >= 0 && row.kind != behaviour::ControlKind::Button)
            reportInput(*findChild<QWidget*>(toQString(row.name)), program_, behaviour::Window::Simulation);
}

void SimulationWindow::tick()
{
    program_.timerFired();
}

void SimulationWindow::closeEvent(QCloseEvent* event)
{
    // The close is granted before the program hears of it, so the program cannot refuse it here.
    event->accept();
    program_.simulationClosed();
}
