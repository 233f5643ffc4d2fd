#pragma once

/// \file What the desktop window tests share: contrasts worked out apart from the look table,
/// scroll bar parts and mouse events, and a simulation window opened on its own.

#include "behaviour/program.h"
#include "desktop/localemarks.h"
#include "desktop/simulationwindow.h"

#include <QApplication>
#include <QLocale>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string_view>

namespace testing_support {

// WCAG 2.1 contrast ratio, worked out here rather than by the look table
// under test.
inline double contrast(QRgb a, QRgb b)
{
    const auto luminance = [](QRgb colour) {
        const auto linear = [](int c) {
            const double s = c / 255.0;
            return s <= 0.04045 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
        };
        return 0.2126 * linear(qRed(colour)) + 0.7152 * linear(qGreen(colour)) + 0.0722 * linear(qBlue(colour));
    };
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// Where a part of a horizontal scroll bar lies, as its style draws it.
inline QRect scrollBarPart(QScrollBar* bar, QStyle::SubControl part)
{
    QStyleOptionSlider option;
    option.initFrom(bar);
    option.subControls = QStyle::SC_All;
    option.orientation = bar->orientation();
    option.state |= QStyle::State_Horizontal;
    option.minimum = bar->minimum();
    option.maximum = bar->maximum();
    option.sliderPosition = bar->sliderPosition();
    option.sliderValue = bar->value();
    option.singleStep = bar->singleStep();
    option.pageStep = bar->pageStep();
    option.upsideDown = false;
    return bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, part, bar);
}

inline void clickPart(QScrollBar* bar, QStyle::SubControl part)
{
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, scrollBarPart(bar, part).center());
}

inline void sendMouse(QWidget* widget, QEvent::Type type, QPoint at, Qt::MouseButtons held)
{
    const QPointF local(at);
    QMouseEvent event(type, local, widget->mapToGlobal(local), Qt::LeftButton, held, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

// The simulation window as the program first opens it, without the title
// window: the behaviour core with a front end of this window alone.
class OpenedSimulationWindow : private behaviour::ProgramView
{
public:
    explicit OpenedSimulationWindow(const QLocale& locale = QLocale())
        : program_(*this, platform::marksOf(locale))
    {
        program_.start();
        program_.raise(behaviour::Action::Continue);
    }

    SimulationWindow& operator*() const { return *window_; }
    SimulationWindow* operator->() const { return window_.get(); }
    SimulationWindow* get() const { return window_.get(); }
    const behaviour::Program& program() const { return program_; }

private:
    behaviour::SimulationView& createSimulationWindow() override
    {
        window_ = std::make_unique<SimulationWindow>(program_);
        return window_->view();
    }
    void show(behaviour::Window window, std::string_view focus) override
    {
        if (window == behaviour::Window::Simulation) {
            window_->show();
            window_->activateWindow();
            if (auto* control =
                    window_->findChild<QWidget*>(QString::fromUtf8(focus.data(), qsizetype(focus.size()))))
                control->setFocus(Qt::OtherFocusReason);
        } else if (window_) {
            window_->hide();
        }
    }
    void endProgram() override
    {
        if (window_)
            window_->hide();
    }

    behaviour::Program program_;
    std::unique_ptr<SimulationWindow> window_;
};

} // namespace testing_support
