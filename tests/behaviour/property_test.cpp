#include "behaviour/program.h"
#include "fakefrontend.h"

#include <gtest/gtest.h>
#include <rapidcheck.h>

#include <array>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <ostream>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

namespace behaviourtesting {
namespace {

using behaviour::ProgramState;

// What a user does, and events sent straight to the program that a user may
// not be able to raise at that moment.
enum class Kind {
    MoveSlider, // slider, value
    DragSlider, // slider, value
    ReleaseDrag,
    Click, // button
    Focus, // control
    Space,
    HeldEnter, // auto-repeats
    Continue,
    TimerEvents, // how many
    Exit,
    CloseTitle,
    CloseSimulation,
    SendStart,
    SendStop,
    SendReturn,
    SendContinue,
    SendTimer,
    SendExit,
    SendTitleClosed,
    SendSimulationClosed,
    SendStartUp,
};

const std::array<const char*, 5> focusTargets = {"Command1", "Command2", "Command3", "Text8", "HScroll1"};

struct Event
{
    Kind kind = Kind::Space;
    int first = 0;
    int second = 0;
};

std::ostream& operator<<(std::ostream& out, const Event& e)
{
    const char* names[] = {
        "move HScroll",       "drag HScroll", "release the thumb",     "click button ",
        "focus on ",          "Space",        "Enter held, repeats x", "Continuar",
        "timer events x",     "Salir",        "close the title",       "close the simulation",
        "send Iniciar",       "send Detener", "send Regresar",         "send Continuar",
        "send a timer event", "send Salir",   "send title closed",     "send simulation closed",
        "send start-up"};
    out << names[static_cast<int>(e.kind)];
    switch (e.kind) {
    case Kind::MoveSlider:
    case Kind::DragSlider:
        return out << e.first << " to " << e.second;
    case Kind::Click:
        return out << buttonName(static_cast<Button>(e.first));
    case Kind::Focus:
        return out << focusTargets[static_cast<std::size_t>(e.first)];
    case Kind::TimerEvents:
    case Kind::HeldEnter:
        return out << e.first;
    default:
        return out;
    }
}

rc::Gen<Event> anyEvent()
{
    using namespace rc;
    const auto simple = [](Kind kind) { return gen::just(Event{kind, 0, 0}); };
    // Small values often, so that runs are short enough to reach their end;
    // and values a little past the ends, which the sliders clamp.
    const auto sliderEvent = [](Kind kind) {
        return gen::apply(
            [kind](int slider, int value) {
                return Event{kind, slider, value};
            },
            gen::inRange(1, 8),
            gen::weightedOneOf<int>({{1, gen::inRange(-10, 11)}, {1, gen::inRange(-110, 111)}}));
    };
    return gen::weightedOneOf<Event>({
        {8, sliderEvent(Kind::MoveSlider)},
        {2, sliderEvent(Kind::DragSlider)},
        {2, simple(Kind::ReleaseDrag)},
        {8, gen::apply(
                [](int button) {
                    return Event{Kind::Click, button, 0};
                },
                gen::inRange(0, 3))},
        {2, gen::apply(
                [](int control) {
                    return Event{Kind::Focus, control, 0};
                },
                gen::inRange(0, static_cast<int>(focusTargets.size())))},
        {3, simple(Kind::Space)},
        {2, gen::apply(
                [](int repeats) {
                    return Event{Kind::HeldEnter, repeats, 0};
                },
                gen::inRange(0, 6))},
        {6, simple(Kind::Continue)},
        {8, gen::apply(
                [](int count) {
                    return Event{Kind::TimerEvents, count, 0};
                },
                gen::inRange(1, 100))},
        {3, gen::element(Event{Kind::SendStart, 0, 0}, Event{Kind::SendStop, 0, 0},
                         Event{Kind::SendReturn, 0, 0}, Event{Kind::SendContinue, 0, 0},
                         Event{Kind::SendTimer, 0, 0}, Event{Kind::SendStartUp, 0, 0})},
        // Rare, so that most sequences go on past the end of the program.
        {1, gen::element(Event{Kind::Exit, 0, 0}, Event{Kind::CloseTitle, 0, 0},
                         Event{Kind::CloseSimulation, 0, 0}, Event{Kind::SendExit, 0, 0},
                         Event{Kind::SendTitleClosed, 0, 0}, Event{Kind::SendSimulationClosed, 0, 0})},
    });
}

// A box's text for a value as the rules put it: the integer for the
// positions, the tenths for the others with no trailing zero.
std::string boxText(int slider, int value)
{
    if (slider <= 2)
        return std::to_string(value);
    const int magnitude = std::abs(value);
    std::string text = (value < 0 ? "-" : "") + std::to_string(magnitude / 10);
    if (magnitude % 10 != 0)
        text += "." + std::to_string(magnitude % 10);
    return text;
}

// What the user should see, worked out from the rules alone: which window
// shows, whether a run is active and the final time locked, the sliders and
// the thumb held, the clock and the boxes.
struct Model
{
    ProgramState state = ProgramState::Title;
    bool created = false;
    std::array<int, 7> values{};
    std::array<std::string, 7> boxes = {"0", "0", "0", "0", "0", "0", "0"}; // once loaded
    std::optional<std::pair<int, int>> drag;                                // slider, held value
    bool running = false;
    bool finalTimeLocked = false;
    double tiempo = 0.0;
    std::optional<double> timeShown; // "0" until the first tick
    bool mayHaveDrawn = false;       // by the last event

    bool sawRunStart = false;
    bool sawRunEnd = false;
    bool sawReturnMidRun = false;
    bool sawRefusedStart = false;
    bool sawDragTakenByStart = false;

    static int clamped(int slider, int value)
    {
        const int low = slider <= 4 ? -100 : 0;
        return value < low ? low : value > 100 ? 100 : value;
    }

    bool sliderEnabled(int slider) const { return !running && !(slider == 7 && finalTimeLocked); }
    bool shows() const { return state == ProgramState::Simulation; }
    int value(int slider) const { return values[static_cast<std::size_t>(slider - 1)]; }

    // All four path ends equal: the extent is empty and no run takes place.
    bool extentEmpty() const
    {
        const int F = value(7);
        return (F - value(5)) * value(3) == 0 && (F - value(6)) * value(4) == 0 && value(1) == value(2);
    }

    void change(int slider, int value)
    {
        values[static_cast<std::size_t>(slider - 1)] = value;
        boxes[static_cast<std::size_t>(slider - 1)] = boxText(slider, value);
    }

    // Each returns whether the program is to act on the event at all.
    bool move(int slider, int to)
    {
        if (!shows() || !sliderEnabled(slider) || (drag && drag->first == slider) ||
            clamped(slider, to) == value(slider))
            return false;
        change(slider, clamped(slider, to));
        return true;
    }
    bool hold(int slider, int at)
    {
        if (!shows() || !sliderEnabled(slider) || (drag && drag->first != slider))
            return false;
        drag = {slider, clamped(slider, at)};
        return false; // the program hears of a drag only when the thumb is let go
    }
    bool release()
    {
        if (!shows() || !drag)
            return false;
        const auto [slider, held] = *drag;
        drag.reset();
        if (held == value(slider))
            return false;
        change(slider, held);
        return true;
    }
    bool start()
    {
        if (!shows() || running)
            return false;
        if (drag) {
            sawDragTakenByStart = true;
            release();
        }
        tiempo = 0.0;
        mayHaveDrawn = true; // an empty extent still wipes the strips
        if (extentEmpty()) {
            sawRefusedStart = true;
        } else {
            running = true;
            finalTimeLocked = true;
            sawRunStart = true;
        }
        return true;
    }
    bool stop()
    {
        if (!shows() || !running)
            return false;
        running = false;
        finalTimeLocked = false;
        return true;
    }
    bool regresar()
    {
        if (!shows())
            return false;
        sawReturnMidRun |= running;
        running = false;
        state = ProgramState::Title;
        return true;
    }
    bool continuar()
    {
        if (state != ProgramState::Title)
            return false;
        state = ProgramState::Simulation;
        mayHaveDrawn = !created; // the load sets the pen and the font
        created = true;
        return true;
    }
    bool timerEvent()
    {
        if (state == ProgramState::Ended || !running)
            return false;
        if (tiempo < value(7) / 10.0) {
            tiempo += 0.025;
            timeShown = tiempo;
            mayHaveDrawn = true;
        } else {
            running = false;
            finalTimeLocked = false;
            sawRunEnd = true;
        }
        return true;
    }
    bool leaveTitle()
    {
        if (state != ProgramState::Title)
            return false;
        state = ProgramState::Ended;
        return true;
    }
    bool closeSimulation()
    {
        if (!shows())
            return false;
        running = false;
        state = ProgramState::Ended;
        return true;
    }
};

// The time box shows the time with two decimals: read back in hundredths.
std::optional<long> hundredths(const std::string& text)
{
    const auto point = text.find('.');
    if (point == std::string::npos || point == 0 || text.size() != point + 3)
        return std::nullopt;
    long value = 0;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (i == point)
            continue;
        if (text[i] < '0' || text[i] > '9')
            return std::nullopt;
        value = value * 10 + (text[i] - '0');
    }
    return value;
}

struct Session
{
    Session() : program(fake, {})
    {
        fake.connect(program);
        program.start();
    }

    FakeFrontEnd fake;
    behaviour::Program program;
};

// The model's press of a control of a window, if it is one of its buttons.
bool press(Model& model, Window window, std::string_view control)
{
    if (window == Window::Title)
        return control == "Command1" ? model.leaveTitle() : control == "Command2" && model.continuar();
    if (control == buttonName(Button::Start))
        return model.start();
    if (control == buttonName(Button::Stop))
        return model.stop();
    if (control == buttonName(Button::Return))
        return model.regresar();
    return false;
}

// Applies one event to both; returns whether the program was to act on it.
bool apply(Session& s, Model& model, const Event& e)
{
    FakeFrontEnd& fake = s.fake;
    behaviour::Program& program = s.program;
    switch (e.kind) {
    case Kind::MoveSlider:
        fake.moveSlider(e.first, e.second);
        return model.move(e.first, e.second);
    case Kind::DragSlider:
        fake.dragSlider(e.first, e.second);
        return model.hold(e.first, e.second);
    case Kind::ReleaseDrag:
        fake.releaseDrag();
        return model.release();
    case Kind::Focus:
        fake.focus(focusTargets[static_cast<std::size_t>(e.first)]);
        return false;
    case Kind::Click:
        fake.click(static_cast<Button>(e.first));
        return press(model, Window::Simulation, buttonName(static_cast<Button>(e.first)));
    case Kind::Space:
    case Kind::HeldEnter: {
        // The key presses the button that has the focus when it goes down, once.
        if (!fake.shown())
            return false;
        const Window window = *fake.shown();
        const std::string focused = window == Window::Title ? fake.titleFocused() : fake.focused();
        if (e.kind == Kind::Space) {
            fake.pressSpace();
        } else {
            fake.keyDown(behaviour::Key::Enter);
            for (int repeat = 0; repeat < e.first; ++repeat)
                fake.keyDown(behaviour::Key::Enter, true);
            fake.keyUp(behaviour::Key::Enter);
        }
        return press(model, window, focused);
    }
    case Kind::Continue:
        fake.clickContinue();
        return model.continuar();
    case Kind::TimerEvents:
        fake.fireTimer();
        return model.timerEvent();
    case Kind::Exit:
        fake.clickExit();
        return model.leaveTitle();
    case Kind::CloseTitle:
        fake.closeTitle();
        return model.leaveTitle();
    case Kind::CloseSimulation:
        fake.closeSimulation();
        return model.closeSimulation();
    case Kind::SendStart:
        program.raise(behaviour::Action::Start);
        return model.start();
    case Kind::SendStop:
        program.raise(behaviour::Action::Stop);
        return model.stop();
    case Kind::SendReturn:
        program.raise(behaviour::Action::Return);
        return model.regresar();
    case Kind::SendContinue:
        program.raise(behaviour::Action::Continue);
        return model.continuar();
    case Kind::SendTimer:
        program.timerFired();
        return model.timerEvent();
    case Kind::SendExit:
        program.raise(behaviour::Action::Exit);
        return model.leaveTitle();
    case Kind::SendTitleClosed:
        program.titleClosed();
        return model.leaveTitle();
    case Kind::SendSimulationClosed:
        program.simulationClosed();
        return model.closeSimulation();
    case Kind::SendStartUp:
        program.start();
        return false; // it started up already
    }
    return false;
}

// Where the program and its front end differ from the model: the first
// difference found, or an empty text. Built only on a difference, because a
// check runs after every event of every sequence.
std::string disagreement(const Session& s, const Model& model)
{
    const FakeFrontEnd& fake = s.fake;
    const behaviour::Program& program = s.program;
    std::string wrong;
    const auto differs = [&wrong](const auto& seen, const auto& expected, const auto&... what) {
        if (seen == expected)
            return false;
        std::ostringstream text;
        ((text << what), ...);
        text << ": " << std::boolalpha << seen << ", the model " << expected;
        wrong = text.str();
        return true;
    };
    const auto windowOf = [](ProgramState state) -> std::string_view {
        return state == ProgramState::Title        ? "Title"
               : state == ProgramState::Simulation ? "Simulation"
                                                   : "Ended";
    };
    const bool ended = model.state == ProgramState::Ended;
    const std::string_view shown = !fake.shown()                    ? "none"
                                   : *fake.shown() == Window::Title ? "Title"
                                                                    : "Simulation";
    if (differs(windowOf(program.state()), windowOf(model.state), "the program's state") ||
        differs(shown, ended ? "none" : windowOf(model.state), "the window shown") ||
        differs(fake.ended(), ended, "the program ended") ||
        differs(fake.windowsCreated(), model.created ? 1 : 0, "simulation windows created") ||
        differs(program.runActive(), model.running, "the program's run") ||
        differs(fake.timerRunning(), model.running, "the timer runs") ||
        (model.running && differs(fake.timerInterval(), 100, "the timer's interval")))
        return wrong;
    if (!model.created || ended)
        return {};

    for (int slider = 1; slider <= 7; ++slider) {
        if (differs(fake.value(slider), model.value(slider), "HScroll", slider, "'s value") ||
            differs(fake.isSliderEnabled(slider), model.sliderEnabled(slider), "HScroll", slider,
                    " enabled") ||
            differs(program.sliderEnabled(slider), model.sliderEnabled(slider), "HScroll", slider,
                    " reported enabled") ||
            differs(fake.boxText(slider), model.boxes[static_cast<std::size_t>(slider - 1)], "Text", slider))
            return wrong;
    }
    if (differs(fake.draggedSlider().value_or(0), model.drag ? model.drag->first : 0, "the thumb held") ||
        differs(fake.isButtonEnabled(Button::Start), !model.running, "Iniciar enabled") ||
        differs(fake.isButtonEnabled(Button::Stop), model.running, "Detener enabled") ||
        differs(fake.isButtonEnabled(Button::Return), true, "Regresar enabled") ||
        differs(program.buttonEnabled(Button::Start), !model.running, "Iniciar reported enabled") ||
        differs(program.buttonEnabled(Button::Stop), model.running, "Detener reported enabled") ||
        differs(program.simulation()->state().Tiempo, model.tiempo, "Tiempo"))
        return wrong;

    const std::string& timeBox = fake.boxText(8);
    if (!model.timeShown)
        return differs(timeBox, std::string_view("0"), "Text8") ? wrong : std::string();
    const std::optional<long> shownTime = hundredths(timeBox);
    if (!shownTime || std::fabs(static_cast<double>(*shownTime) - *model.timeShown * 100) > 0.5 + 1e-6)
        return "Text8: " + timeBox + ", the model's time " + std::to_string(*model.timeShown);
    return {};
}

void followsTheModel()
{
    const auto events = *rc::gen::container<std::vector<Event>>(anyEvent());
    Session session;
    Model model;
    RC_ASSERT(disagreement(session, model) == "");

    // The program asks nothing of the views for an event it is not to act
    // on, and draws only at a start, on a tick that advances the clock and at
    // the load.
    const auto step = [&](const Event& e) {
        session.fake.clearCalls();
        session.fake.clearDrawing();
        model.mayHaveDrawn = false;
        if (!apply(session, model, e) && !session.fake.calls().empty())
            RC_FAIL("asked the views for an event it was not to act on: " + session.fake.calls().front());
        if (!model.mayHaveDrawn && !session.fake.drawing().log.empty())
            RC_FAIL("drew on an event that draws nothing");
        if (const std::string wrong = disagreement(session, model); !wrong.empty())
            RC_FAIL(wrong);
    };
    for (const Event& e : events) {
        // A burst of timer events is checked one event at a time, up to the
        // event that ends the run: past it the timer delivers none.
        const int repeat = e.kind == Kind::TimerEvents ? e.first : 1;
        for (int i = 0; i < repeat; ++i) {
            step(e);
            if (!model.running)
                break;
        }
    }

    RC_CLASSIFY(model.sawRunStart, "a run started");
    RC_CLASSIFY(model.sawRunEnd, "a run reached its final time");
    RC_CLASSIFY(model.sawReturnMidRun, "left during a run");
    RC_CLASSIFY(model.sawRefusedStart, "a start refused");
    RC_CLASSIFY(model.sawDragTakenByStart, "a held thumb taken by a start");
    RC_CLASSIFY(model.state == ProgramState::Ended, "the program ended");
}

// Ten thousand sequences on every run, each from a fresh random start that
// RapidCheck prints with any failure (and reads back from RC_PARAMS).
TEST(BehaviourProperty, ProgramFollowsItsModelOverAnyEvents)
{
    rc::detail::TestParams params = rc::detail::configuration().testParams;
    params.maxSuccess = 10'000;
    params.maxSize = 200; // events per sequence, at most
    const ::testing::TestInfo* test = ::testing::UnitTest::GetInstance()->current_test_info();
    rc::detail::TestMetadata metadata;
    metadata.id = std::string(test->test_suite_name()) + "/" + test->name();
    metadata.description = test->name();

    const rc::detail::TestResult result = rc::detail::checkTestable(&followsTheModel, metadata, params);
    std::ostringstream message;
    rc::detail::printResultMessage(result, message);
    ASSERT_TRUE(result.is<rc::detail::SuccessResult>()) << message.str();
    EXPECT_EQ(result.get<rc::detail::SuccessResult>().numSuccess, 10'000);
    std::cout << message.str() << std::endl;
}

} // namespace
} // namespace behaviourtesting
