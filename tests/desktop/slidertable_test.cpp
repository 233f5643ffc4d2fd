/*
 * Plays rows of scripted slider events on real scroll bars and checks the value each row ends at,
 * then compares the drawn thumbs with the model's geometry. An event is split into words, and
 * Player turns the first word into a key, mouse or waiting step. Press, move and release share the
 * pointer place and the held button, so a "move" or "up" builds on the "down" before it. Waiting
 * runs on a simulated clock that sends the scroll bar its timer events directly, without real time
 * passing.
 */
#include "behaviour/slider.h"
#include "support/slidertable.h"
#include "desktop/scrollbar.h"
#include "windowtesting.h"

#include <QAbstractEventDispatcher>
#include <QApplication>
#include <QStyleFactory>
#include <QTest>
#include <QTimerEvent>

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <optional>
#include <sstream>
#include <string>

namespace {

using testing_support::scrollBarPart;

// The table of slider cases on the desktop's own scroll bars, in the simulation window as the
// program opens it: Qt's keys, presses and repeat timer, the timer's events sent by the test
// as its clock runs.
class DesktopSliderCaseTest : public ::testing::TestWithParam<testing_support::SliderCase>
{
protected:
    // One named style fixes where arrows, track and thumb lie, whatever the platform's default. It
    // is set before the suite's first window is created.
    static void SetUpTestSuite() { QApplication::setStyle(QStyleFactory::create(QStringLiteral("Fusion"))); }
};

// Compared as a whole: a different id or a different interval both count as a new timer, whose
// time starts at zero.
struct RepeatTimer
{
    int id = 0;
    int interval = 0;
    bool operator==(const RepeatTimer&) const = default;
};

// Plays the table's events on one scroll bar.
class Player
{
public:
    explicit Player(ScrollBar* bar) : bar_(bar) {}

    void apply(const std::vector<std::string>& words)
    {
        // The words are read with at(), so an event that is too short throws and fails the test
        // instead of reading past the end.
        const std::string& verb = words.at(0);
        if (verb == "set") {
            bar_->setValue(std::stoi(words.at(1)));
        } else if (verb == "key") {
            static const std::map<std::string, Qt::Key> keys = {
                {"Left", Qt::Key_Left},     {"Right", Qt::Key_Right},       {"Up", Qt::Key_Up},
                {"Down", Qt::Key_Down},     {"PageUp", Qt::Key_PageUp},     {"PageDown", Qt::Key_PageDown},
                {"Home", Qt::Key_Home},     {"End", Qt::Key_End}};
            static const std::map<std::string, Qt::KeyboardModifier> modifiers = {
                {"ctrl", Qt::ControlModifier}, {"alt", Qt::AltModifier}, {"meta", Qt::MetaModifier},
                {"shift", Qt::ShiftModifier}};
            // An optional third word names a modifier, as in "key Left ctrl".
            QTest::keyClick(bar_, keys.at(words.at(1)), words.size() > 2 ? modifiers.at(words[2]) : Qt::NoModifier);
        } else if (verb == "down") {
            press(words);
        } else if (verb == "move") {
            // Moves are relative and add up: after "move 5" and "move 3" the pointer is 8 pixels
            // right of the press.
            pointer_ += QPoint(std::stoi(words.at(1)), 0);
            send(QEvent::MouseMove, Qt::NoButton, held_);
        } else if (verb == "wait") {
            wait(std::stoi(words.at(1)));
        } else if (verb == "up") {
            // Kept aside because a release event names the button let go but no longer lists it
            // among those held.
            const Qt::MouseButton button = held_;
            held_ = Qt::NoButton;
            send(QEvent::MouseButtonRelease, button, Qt::NoButton);
            seen_.reset();
        } else {
            FAIL() << "no event " << verb;
        }
    }

private:
    void press(const std::vector<std::string>& words)
    {
        const std::string& where = words.at(1);
        // Measured at the moment of the press, since earlier events may have moved the thumb.
        const QRect thumb = scrollBarPart(bar_, QStyle::SC_ScrollBarSlider);
        const QRect groove = scrollBarPart(bar_, QStyle::SC_ScrollBarGroove);
        int x = 0;
        // QRect::right() is the last column inside the rectangle. For a thumb at left 30 and 10
        // wide, "thumb-start" is 30, "before-thumb" 29 and "thumb-end" 40, the first column past
        // it.
        if (where == "lower")
            x = scrollBarPart(bar_, QStyle::SC_ScrollBarSubLine).center().x();
        else if (where == "raise")
            x = scrollBarPart(bar_, QStyle::SC_ScrollBarAddLine).center().x();
        else if (where == "thumb")
            x = thumb.center().x();
        else if (where == "thumb-start")
            x = thumb.left();
        else if (where == "thumb-end")
            x = thumb.right() + 1;
        else if (where == "before-thumb")
            x = thumb.left() - 1;
        else if (where == "track")
            x = groove.left() + std::stoi(words.at(2));
        else
            FAIL() << "no place " << where;
        pointer_ = QPoint(x, bar_->height() / 2);
        // The button is the last word if that is "right" or "middle". Any other last word, such as
        // the place itself, means the left button.
        held_ = words.back() == "right" ? Qt::RightButton : words.back() == "middle" ? Qt::MiddleButton : Qt::LeftButton;
        // Forgets the earlier timer, so one started by this press counts from zero even if it has
        // the same id and interval.
        seen_.reset();
        send(QEvent::MouseButtonPress, held_, held_);
    }

    void send(QEvent::Type type, Qt::MouseButton button, Qt::MouseButtons buttons)
    {
        const QPointF at(pointer_);
        QMouseEvent event(type, at, bar_->mapToGlobal(at), button, buttons, Qt::NoModifier);
        // Delivered synchronously, so the scroll bar's value and timer are up to date on return,
        // and the event may live on the stack.
        QApplication::sendEvent(bar_, &event);
    }

    // The scroll bar's one timer, if it has one.
    std::optional<RepeatTimer> timer()
    {
        // Asks the event dispatcher, as the timer belongs to the scroll bar and is not otherwise
        // reachable from here.
        const auto timers = QAbstractEventDispatcher::instance()->registeredTimers(bar_);
        if (timers.isEmpty())
            return std::nullopt;
        EXPECT_EQ(timers.size(), 1) << "the scroll bar keeps one timer";
        return RepeatTimer{timers.front().timerId, int(timers.front().interval)};
    }

    // The clock runs `milliseconds` on: each time the timer comes due its event is sent, and a
    // timer started afresh, or with another interval, counts from then.
    void wait(int milliseconds)
    {
        // The timer is looked up anew each round because handling an event may stop or replace it.
        // Suppose it first runs at 500 ms and then at 50: waiting 600 sends one event at 500,
        // leaves 100, and sends two more at 550 and 600. The loop ends when the time is used up or
        // no timer is left.
        while (const std::optional<RepeatTimer> running = timer()) {
            if (running != seen_) {
                seen_ = running;
                elapsed_ = 0;
            }
            const int left = running->interval - elapsed_;
            if (milliseconds < left) {
                // The unfinished part is kept for the next wait: 300 and then 200 make a 500 ms
                // timer due just as a single 500 does.
                elapsed_ += milliseconds;
                return;
            }
            milliseconds -= left;
            elapsed_ = 0;
            QTimerEvent event(running->id);
            QApplication::sendEvent(bar_, &event);
        }
    }

    // Not owned; the window that holds the bar must outlive the player.
    ScrollBar* bar_;
    // In the scroll bar's own coordinates.
    QPoint pointer_;
    Qt::MouseButton held_ = Qt::NoButton;
    // The timer that elapsed_ belongs to; empty until a wait finds one.
    std::optional<RepeatTimer> seen_;
    int elapsed_ = 0;
};

TEST_P(DesktopSliderCaseTest, EndsAtTheValueTheTableGives)
{
    const testing_support::SliderCase& row = GetParam();
    testing_support::OpenedSimulationWindow window;
    ASSERT_TRUE(QTest::qWaitForWindowExposed(window.get()));
    ScrollBar* const bar = window->slider(row.slider);
    bar->setFocus(Qt::OtherFocusReason);
    // The table's pixel distances hold only for a track of the modelled length, so another width
    // ends the test before any event is played.
    ASSERT_EQ(bar->width(), behaviour::SliderBar::of(row.slider).track() + 2 * behaviour::SliderArrowWidth)
        << "the scroll bar as wide as laid out";
    Player player(bar);
    for (const std::string& event : row.events) {
        player.apply(testing_support::wordsOf(event));
        // FAIL() inside the player only returns from the function it stands in, so the test has to
        // ask for the failure and stop here itself.
        ASSERT_FALSE(HasFatalFailure()) << event;
    }
    EXPECT_EQ(bar->value(), row.value) << row.name;
}

INSTANTIATE_TEST_SUITE_P(Table, DesktopSliderCaseTest,
                         ::testing::ValuesIn(testing_support::sliderCasesOrFailure()),
                         [](const ::testing::TestParamInfo<testing_support::SliderCase>& info) {
                             // GoogleTest requires these names to be unique and made of letters,
                             // digits and underscores.
                             return testing_support::caseName(info.param);
                         });

// Where the desktop draws each thumb is where the model places it, on whole pixels: Qt rounds
// a place half a pixel or more upwards.
TEST_F(DesktopSliderCaseTest, ThumbsLieWhereTheModelPlacesThem)
{
    // A plain test on the parameterized fixture, used for its style setup; GetParam() has no value
    // here.
    testing_support::OpenedSimulationWindow window;
    for (int number = 1; number <= behaviour::SliderCount; ++number) {
        ScrollBar* const bar = window->slider(number);
        const behaviour::SliderBar model = behaviour::SliderBar::of(number);
        const QRect groove = scrollBarPart(bar, QStyle::SC_ScrollBarGroove);
        EXPECT_EQ(groove.width(), model.track()) << "HScroll" << number;
        for (int value = bar->minimum(); value <= bar->maximum(); ++value) {
            bar->setValue(value);
            const QRect thumb = scrollBarPart(bar, QStyle::SC_ScrollBarSlider);
            ASSERT_EQ(thumb.width(), model.thumbLength()) << "HScroll" << number << " at " << value;
            // Adding a half and rounding down sends 12.5 to 13 and 12.4 to 12. The check is fatal,
            // so one wrong offset does not repeat for each remaining value.
            ASSERT_EQ(thumb.left() - groove.left(), std::floor(model.thumbOffset(value) + 0.5))
                << "HScroll" << number << " at " << value;
        }
    }
}

} // namespace
