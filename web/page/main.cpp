// The browser edition's entry points: the page's script starts the program
// and reports every user event here; the program answers through PageView.

#include "behaviour/program.h"
#include "web/page/pageview.h"

#include <emscripten/emscripten.h>

#include <memory>
#include <utility>

namespace {

struct Session
{
    explicit Session(platform::NumberMarks marks) : program(view, std::move(marks)) {}

    web::PageView view;
    behaviour::Program program;
};

// The one program of the page, from its start to the next fresh start.
std::unique_ptr<Session>& current()
{
    static std::unique_ptr<Session> session;
    return session;
}

} // namespace

extern "C" {

// Starts the program afresh with the marks of the browser's language; an
// ended program's session goes first.
EMSCRIPTEN_KEEPALIVE void kelvaro_start(const char* decimal, const char* group)
{
    std::unique_ptr<Session>& session = current();
    session.reset();
    session = std::make_unique<Session>(platform::NumberMarks{decimal, group});
    session->program.start();
}

EMSCRIPTEN_KEEPALIVE void kelvaro_event(int event, int number)
{
    Session* const session = current().get();
    if (!session)
        return;
    behaviour::Program& program = session->program;
    switch (static_cast<web::PageEvent>(event)) {
    case web::PageEvent::Continue:
        program.continuePressed();
        break;
    case web::PageEvent::Exit:
        program.exitPressed();
        break;
    case web::PageEvent::TitleClosed:
        program.titleClosed();
        break;
    case web::PageEvent::SliderChanged:
        program.sliderChanged(number);
        break;
    case web::PageEvent::Start:
        program.startPressed();
        break;
    case web::PageEvent::Stop:
        program.stopPressed();
        break;
    case web::PageEvent::Return:
        program.returnPressed();
        break;
    case web::PageEvent::SimulationClosed:
        program.simulationClosed();
        break;
    case web::PageEvent::Timer:
        program.timerFired();
        break;
    }
    // Each event's drawing shows once the event is done, as one frame.
    session->view.showDrawing();
}

} // extern "C"
