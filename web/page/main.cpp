/// \file The browser edition's entry points: the page's script starts the program
/// and reports every user event here; the program answers through PageView.

#include "behaviour/program.h"
#include "behaviour/slider.h"
#include "web/page/pageview.h"

#include <emscripten/emscripten.h>

#include <cmath>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

// The browser language's decimal or grouping mark, as a string from malloc.
EM_JS(char*, js_number_mark, (int which), { return allocateUTF8(Module.numberMarks()[which]); });

namespace {

platform::NumberMarks numberMarks()
{
    return {web::takeText(js_number_mark(0)), web::takeText(js_number_mark(1))};
}

struct Session
{
    Session() : program(view, {}) { program.readMarksOnLoad(numberMarks); }

    web::PageView view;
    behaviour::Program program;
};

// The one program of the page, from its start to the next fresh start.
std::unique_ptr<Session>& current()
{
    static std::unique_ptr<Session> session;
    return session;
}

// Runs an event on the program, if there is one; its drawing shows once the
// event is done, as one frame.
template <typename Event> void handle(Event event)
{
    Session* const session = current().get();
    if (!session)
        return;
    event(session->program);
    session->view.showDrawing();
    session->view.describe(session->program.sceneDescription());
}

behaviour::Window window(int id)
{
    return static_cast<behaviour::Window>(id);
}

behaviour::Key key(std::string_view name)
{
    if (name == " ")
        return behaviour::Key::Space;
    if (name == "Enter")
        return behaviour::Key::Enter;
    return behaviour::Key::Other;
}

// A slider key by the browser's name for it.
behaviour::SliderKey sliderKey(std::string_view name)
{
    using behaviour::SliderKey;
    static constexpr std::pair<std::string_view, SliderKey> keys[] = {
        {"ArrowLeft", SliderKey::Left}, {"ArrowRight", SliderKey::Right},     {"ArrowUp", SliderKey::Up},
        {"ArrowDown", SliderKey::Down}, {"PageUp", SliderKey::PageUp},        {"PageDown", SliderKey::PageDown},
        {"Home", SliderKey::Home},      {"End", SliderKey::End}};
    for (const auto& [named, key] : keys)
        if (named == name)
            return key;
    return SliderKey::Other;
}

} // namespace

extern "C" {

// Starts the program afresh; an ended program's session goes first.
EMSCRIPTEN_KEEPALIVE void kelvaro_start()
{
    std::unique_ptr<Session>& session = current();
    session.reset();
    session = std::make_unique<Session>();
    session->program.start();
}

// A control's action, as its record gave it to the page.
EMSCRIPTEN_KEEPALIVE void kelvaro_raise(int action, int number)
{
    handle(
        [=](behaviour::Program& program) { program.raise(static_cast<behaviour::Action>(action), number); });
}

EMSCRIPTEN_KEEPALIVE void kelvaro_pointer_down(int view, const char* control)
{
    handle([=](behaviour::Program& program) { program.pointerDown(window(view), control); });
}

// `control` is "" when the pointer is let go over none.
EMSCRIPTEN_KEEPALIVE void kelvaro_pointer_up(int view, const char* control)
{
    handle([=](behaviour::Program& program) { program.pointerUp(window(view), control); });
}

// `name` is the key's name as the browser gives it (" " for the space bar).
// Returns 1 where the key is spent: the page keeps the browser from acting on
// it any further (no click where the press has moved the focus to).
EMSCRIPTEN_KEEPALIVE int kelvaro_key_down(int view, const char* control, const char* name, int repeat)
{
    bool spent = false;
    handle([&](behaviour::Program& program) {
        spent = program.keyDown(window(view), control, key(name), repeat != 0);
    });
    return spent ? 1 : 0;
}

EMSCRIPTEN_KEEPALIVE void kelvaro_activated(int view, const char* control)
{
    handle([=](behaviour::Program& program) { program.activated(window(view), control); });
}

// The page goes while this view shows.
EMSCRIPTEN_KEEPALIVE void kelvaro_closed(int view)
{
    handle([=](behaviour::Program& program) {
        if (window(view) == behaviour::Window::Title)
            program.titleClosed();
        else
            program.simulationClosed();
    });
}

// What the drawing area shows, told in Spanish (UTF-8), as it stands now; the
// text lasts until the next call.
EMSCRIPTEN_KEEPALIVE const char* kelvaro_scene_description()
{
    static std::string text;
    const Session* const session = current().get();
    text = session ? session->program.sceneDescription() : std::string();
    return text.c_str();
}

EMSCRIPTEN_KEEPALIVE void kelvaro_timer()
{
    handle([](behaviour::Program& program) { program.timerFired(); });
}

// The window is drawn at `scale` CSS pixels a layout pixel now. Asked while the page
// is built as well: the session may still be on its way.
EMSCRIPTEN_KEEPALIVE void kelvaro_place_targets(double scale)
{
    if (Session* const session = current().get())
        session->view.placeTargets(scale);
}

// The drawing area covers `width` x `height` device pixels now.
EMSCRIPTEN_KEEPALIVE void kelvaro_set_raster(int width, int height)
{
    Session* const session = current().get();
    if (!session)
        return;
    session->view.setRaster({width, height});
    session->view.showDrawing();
}

// The slider model for the page's scroll bars: HScroll`number` as laid out, its values and
// places as the page holds them, places in layout pixels from the track's start.

// The value `key` takes the slider to, or NaN where the key is not the slider's and stays the
// browser's. `shortcut`: Alt, Control or Meta held; `thumbHeld`: the thumb is being dragged.
EMSCRIPTEN_KEEPALIVE double kelvaro_slider_key(int number, int value, const char* key, int shortcut, int thumbHeld)
{
    const std::optional<int> next =
        behaviour::SliderBar::of(number).afterKey(value, sliderKey(key), shortcut != 0, thumbHeld != 0);
    return next ? *next : std::nan("");
}

EMSCRIPTEN_KEEPALIVE int kelvaro_slider_arrow(int number, int value, int direction)
{
    return behaviour::SliderBar::of(number).arrowStep(value, direction);
}

EMSCRIPTEN_KEEPALIVE int kelvaro_slider_side(int number, int value, double point)
{
    return behaviour::SliderBar::of(number).sideOf(value, point);
}

EMSCRIPTEN_KEEPALIVE int kelvaro_slider_page(int number, int value, double point, int side)
{
    return behaviour::SliderBar::of(number).pageTowards(value, point, side);
}

EMSCRIPTEN_KEEPALIVE double kelvaro_slider_offset(int number, int position)
{
    return behaviour::SliderBar::of(number).thumbOffset(position);
}

EMSCRIPTEN_KEEPALIVE int kelvaro_slider_at(int number, double offset)
{
    return behaviour::SliderBar::of(number).valueAtThumb(offset);
}

} // extern "C"
