/// \file How each request of the program becomes a call into the page's script: controls as JSON
/// records, texts as UTF-8, the drawing's changed rectangles for the canvas.

#include "web/page/pageview.h"

#include "behaviour/layout.h"
#include "behaviour/look.h"
#include "behaviour/scenetext.h"
#include "behaviour/slider.h"
#include "behaviour/targets.h"
#include "picture/labelglyphs.h"
#include "platform/numbertext.h"
#include "platform/picture.h"

#include <emscripten/emscripten.h>

#include <array>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <span>
#include <string>
#include <vector>

// The page's side of each request: the page's script holds the elements.
// Texts cross as UTF-8 pointer and length; a control's whole description
// crosses as one JSON record.

EM_JS(void, js_create_view, (const char* record, int length),
      { Module.page.createView(JSON.parse(UTF8ToString(record, length))); });
EM_JS(void, js_add_control, (int view, const char* record, int length),
      { Module.page.addControl(view, JSON.parse(UTF8ToString(record, length))); });
// The pointer is a byte address, while HEAP32 is indexed in four-byte integers, hence the shift:
// address 1024 is element 256, and the second number goes to element 257. The caller must provide
// room for two ints.
EM_JS(void, js_take_raster, (int* raster), {
    const size = Module.page.takeRaster();
    HEAP32[raster >> 2] = size[0];
    HEAP32[(raster >> 2) + 1] = size[1];
});
EM_JS(void, js_show, (int view, const char* focus, int focusLength),
      { Module.page.show(view, UTF8ToString(focus, focusLength)); });
EM_JS(void, js_end, (const char* record, int length),
      { Module.page.end(JSON.parse(UTF8ToString(record, length))); });

EM_JS(int, js_slider_value, (const char* name, int nameLength),
      { return Module.page.sliderValue(UTF8ToString(name, nameLength)); });
EM_JS(void, js_finish_slider_drags, (), { Module.page.finishSliderDrags(); });
// The flag crosses as 0 or 1, and the double negation gives the page a real boolean.
EM_JS(void, js_set_enabled, (int view, const char* name, int nameLength, int enabled),
      { Module.page.setEnabled(view, UTF8ToString(name, nameLength), !!enabled); });
// The focused control's name, as a string from malloc.
EM_JS(char*, js_focused_control, (int view), { return allocateUTF8(Module.page.focusedControl(view)); });
EM_JS(void, js_set_focus, (int view, const char* name, int nameLength),
      { Module.page.setFocus(view, UTF8ToString(name, nameLength)); });
EM_JS(void, js_set_text, (int view, const char* name, int nameLength, const char* text, int textLength),
      { Module.page.setText(view, UTF8ToString(name, nameLength), UTF8ToString(text, textLength)); });
EM_JS(void, js_set_value_text, (const char* name, int nameLength, const char* text, int textLength),
      { Module.page.setValueText(UTF8ToString(name, nameLength), UTF8ToString(text, textLength)); });
EM_JS(void, js_set_targets, (int view, const char* name, int nameLength, const char* record, int length), {
    Module.page.setTargets(view, UTF8ToString(name, nameLength), JSON.parse(UTF8ToString(record, length)));
});
EM_JS(double, js_scale, (), { return Module.page.scale; });
EM_JS(void, js_announce, (const char* text, int length),
      { Module.page.announce(UTF8ToString(text, length)); });
EM_JS(void, js_set_look, (const char* record, int length),
      { Module.page.setLook(JSON.parse(UTF8ToString(record, length))); });
EM_JS(void, js_describe, (const char* text, int length),
      { Module.page.describe(UTF8ToString(text, length)); });
EM_JS(void, js_start_timer, (int milliseconds), { Module.page.startTimer(milliseconds); });
EM_JS(void, js_stop_timer, (), { Module.page.stopTimer(); });

// `rects`: `count` rectangles as left, top, right, bottom.
EM_JS(void, js_blit, (const std::uint32_t* pixels, int stride, const int* rects, int count),
      { Module.page.picture.blit(HEAPU8, pixels, stride, HEAP32.subarray(rects >> 2, (rects >> 2) + 4 * count)); });

namespace web {
namespace {

using behaviour::Window;

// The requests of SimulationView name a control but no window, so they go to the page with this
// id.
constexpr int SimulationId = static_cast<int>(Window::Simulation);

int length(std::string_view text)
{
    return static_cast<int>(text.size());
}

double pixels(int twips)
{
    // Divided as a double, so fractions of a pixel survive: at 15 twips a pixel, 100 twips give
    // 6.67 where whole-number division would give 6.
    return static_cast<double>(twips) / platform::TwipsPerPixel;
}

// One JSON object, written field by field.
class Record
{
public:
    // Like the writers below it appends one complete field and returns the record for chaining.
    // The object stays open until close() ends it, and keys are not checked for repeats.
    Record& text(std::string_view key, std::string_view value)
    {
        name(key);
        quote(value);
        return *this;
    }
    Record& number(std::string_view key, double value)
    {
        name(key);
        out_ += platform::doubleText(value, Decimal);
        return *this;
    }
    Record& flag(std::string_view key, bool value)
    {
        name(key);
        out_ += value ? "true" : "false";
        return *this;
    }
    Record& numbers(std::string_view key, std::initializer_list<double> values)
    {
        name(key);
        // The separator doubles as the opening bracket: the first value is preceded by '[', each
        // later one by a comma, so a and b come out as [a,b].
        char separator = '[';
        for (const double value : values) {
            out_ += separator;
            out_ += platform::doubleText(value, Decimal);
            separator = ',';
        }
        out_ += ']';
        return *this;
    }
    Record& texts(std::string_view key, std::span<const std::string_view> values)
    {
        name(key);
        char separator = '[';
        for (const std::string_view value : values) {
            out_ += separator;
            quote(value);
            separator = ',';
        }
        // Still '[' means the loop never ran, so both brackets are written here and an empty list
        // stays valid JSON.
        out_ += separator == '[' ? "[]" : "]";
        return *this;
    }
    Record& record(std::string_view key, const Record& value)
    {
        name(key);
        // The nested record is copied in as a closed object, so fields added to it afterwards do
        // not show up here.
        out_ += value.close();
        return *this;
    }
    // Returns a closed copy and leaves the record open, so it can be called again or after more
    // fields.
    std::string close() const { return out_.empty() ? "{}" : out_ + '}'; }

private:
    // JSON's own number marks, whatever the browser's language.
    static inline const platform::NumberMarks Decimal{".", ""};

    void name(std::string_view key)
    {
        // Empty output means no field yet, so the first name opens the object and later ones
        // follow a comma.
        out_ += out_.empty() ? '{' : ',';
        quote(key);
        out_ += ':';
    }
    void quote(std::string_view value)
    {
        static constexpr char hex[] = "0123456789abcdef";
        out_ += '"';
        // Quotes, backslashes and control characters are escaped as JSON demands; bytes from 0x80
        // up pass unchanged, which keeps UTF-8 sequences whole.
        for (const char c : value) {
            // Where char is signed, a UTF-8 byte such as 0xc3 is negative and would pass for a
            // control character below 0x20; the unsigned byte does not.
            const auto byte = static_cast<unsigned char>(c);
            if (c == '"' || c == '\\') {
                out_ += '\\';
                out_ += c;
            } else if (c == '\n') {
                out_ += "\\n";
            } else if (byte < 0x20) {
                out_ += "\\u00";
                out_ += hex[byte >> 4];
                out_ += hex[byte & 15];
            } else {
                out_ += c;
            }
        }
        out_ += '"';
    }

    std::string out_;
};

const char* kindName(behaviour::ControlKind kind)
{
    switch (kind) {
    case behaviour::ControlKind::Label:
        return "label";
    case behaviour::ControlKind::Slider:
        return "slider";
    case behaviour::ControlKind::Box:
        return "box";
    case behaviour::ControlKind::Button:
        return "button";
    case behaviour::ControlKind::Picture:
        return "picture";
    case behaviour::ControlKind::Image:
        return "image";
    }
    // Without a default label a compiler can warn when a new kind has no name; this return covers
    // values that match no case.
    return "";
}

// The face asked for, then the fallbacks, then the generic family.
Record fontRecord(const behaviour::Font& font)
{
    Record record;
    record.texts("faces", behaviour::facesOf(font)).text("generic", "sans-serif");
    record.number("points", font.points).flag("bold", font.bold).flag("italic", font.italic);
    return record;
}

std::string cssColour(platform::Colour colour)
{
    static constexpr char hex[] = "0123456789abcdef";
    std::string text = "#";
    // Red sits in the lowest byte and CSS wants it first, so the bytes are read from the low end:
    // 0x0080ff gives ff, 80 and 00, or "#ff8000".
    for (const int shift : {0, 8, 16}) {
        const int channel = (colour >> shift) & 0xff;
        text += hex[channel >> 4];
        text += hex[channel & 15];
    }
    return text;
}

std::string controlRecord(const behaviour::Control& row)
{
    // Fields common to all kinds come first, then those of the row's own kind.
    Record record;
    record.text("name", row.name).text("kind", kindName(row.kind)).number("number", row.number);
    record.text("text", row.text);
    record.numbers("place", {pixels(row.place.left), pixels(row.place.top), pixels(row.place.width),
                             pixels(row.place.height)});
    record.record("font", fontRecord(row.font));
    record.text("align", row.align == behaviour::Align::Centre ? "center" : "left");
    // The field is left out for the default colour, so the page must treat it as optional.
    if (row.textColour != behaviour::DefaultColour)
        record.text("colour", cssColour(row.textColour));
    // The page sends this number back through kelvaro_raise, which casts it to an Action again.
    record.number("action", static_cast<int>(row.action));
    switch (row.kind) {
    case behaviour::ControlKind::Slider: {
        // What the scroll bar draws by; every rule it asks the module for (main.cpp).
        const behaviour::SliderBar bar = behaviour::SliderBar::of(row.number);
        record.number("minimum", bar.range().minimum).number("maximum", bar.range().maximum);
        record.number("arrowWidth", behaviour::SliderArrowWidth).number("track", bar.track());
        record.number("thumb", bar.thumbLength());
        record.numbers("repeat", {behaviour::SliderRepeatDelay, behaviour::SliderRepeatInterval});
        break;
    }
    case behaviour::ControlKind::Box:
        record.flag("readOnly", behaviour::BoxesReadOnly)
            .flag("changesTold", behaviour::changesAreTold(row.number));
        break;
    case behaviour::ControlKind::Picture:
        record.number("border", behaviour::PictureBorder);
        // What it shows before the first start; the program tells the rest when asked.
        record.text("label", behaviour::PictureName)
            .text("description", behaviour::sceneDescription(behaviour::DrawnScene{}, {}));
        break;
    default:
        break;
    }
    return record.close();
}

// Where a pointer takes each control of the window at the window's scale now: the
// zones as far as they reach beyond the control, in layout pixels.
void placeTargets(Window window, double scale)
{
    // A scale of zero or less gives no usable zones, so nothing is sent and the page keeps what it
    // has.
    if (scale <= 0)
        return;
    const int view = static_cast<int>(window);
    for (const behaviour::PointerTarget& target : behaviour::pointerTargets(window, scale)) {
        // Each target's name must be that of a row in the same window, as the result is
        // dereferenced.
        const behaviour::Control& row = *behaviour::findControl(window, target.name);
        const double left = pixels(row.place.left), top = pixels(row.place.top);
        // Position and size are added in twips before the conversion, so each far edge comes from
        // one division.
        const double right = pixels(row.place.left + row.place.width);
        const double bottom = pixels(row.place.top + row.place.height);
        const behaviour::Zone& zone = target.zone;
        Record record;
        // Each difference is taken outwards, in the order left, top, right, bottom. A control from
        // 100 to 200 with a zone from 96 to 206 reaches 4 beyond its left edge and 6 beyond its
        // right.
        record.numbers("beyond",
                       {left - zone.left, top - zone.top, zone.right - right, zone.bottom - bottom});
        if (row.kind == behaviour::ControlKind::Slider)
            record.number("thumbWidth", target.thumbWidth);
        // Held in a variable so that pointer and length describe the same string, which must live
        // until the call returns.
        const std::string text = record.close();
        js_set_targets(view, target.name.data(), length(target.name), text.data(), length(text));
    }
}

// A window of the program: its client area and caption, then its controls in
// their tab order, which is the page's focus order; those that take no focus first.
void createView(Window window)
{
    // The view goes to the page first, then its controls, then their targets, because each step
    // refers to what the one before has made.
    const int view = static_cast<int>(window);
    Record record;
    record.number("id", view).text("caption", behaviour::Caption);
    record.number("width", pixels(behaviour::ClientWidth)).number("height", pixels(behaviour::ClientHeight));
    const std::string text = record.close();
    js_create_view(text.data(), length(text));

    for (const behaviour::Control* row : behaviour::documentOrder(window)) {
        const std::string control = controlRecord(*row);
        js_add_control(view, control.data(), length(control));
    }
    placeTargets(window, js_scale());
}

// HScroll<number> or Text<number>, as the layout names them.
std::string_view nameOf(behaviour::ControlKind kind, int number)
{
    // The result is empty where no row has this kind and number; setBoxText relies on that.
    const behaviour::Control* row = behaviour::findControl(Window::Simulation, kind, number);
    return row ? row->name : std::string_view();
}

// The page's colours and its focus mark, as custom properties of the page's
// style: the focus mark, the boxes' borders and the thumbs worked out from the
// page's palette as the desktop works them out from its own.
void applyLook()
{
    using namespace behaviour;
    Record record;
    record.text("--window", cssColour(PageWindow)).text("--text", cssColour(PageText));
    record.text("--highlight", cssColour(PageHighlight));
    for (const PartColour& part : PageParts)
        record.text("--" + std::string(part.part), cssColour(part.colour));
    record.text("--focus-ring", cssColour(focusMarkColour(PageWindow, PageText, PageHighlight)));
    record.number("--focus-width", FocusMarkWidth).number("--focus-gap", FocusMarkGap);
    record.text("--box-border", cssColour(boxBorderColour(PageWindow, PageText)));
    record.text("--thumb", cssColour(thumbColour(PageWindow, PageText, false)));
    record.text("--held-thumb", cssColour(thumbColour(PageWindow, PageText, true)));
    const std::string look = record.close();
    js_set_look(look.data(), length(look));
}

} // namespace

std::string takeText(char* text)
{
    // The buffer comes from malloc, so free must release it. The returned string is built from it
    // before owned goes out of scope.
    const std::unique_ptr<char, decltype(&std::free)> owned(text, &std::free);
    return text;
}

PageView::PageView() : text_(picture::labelGlyphs)
{
    // The look goes out before the first view. Just the title view is made here; the simulation's
    // waits for createSimulationWindow.
    applyLook();
    createView(Window::Title);
}

PageView::~PageView() = default;

behaviour::SimulationView& PageView::createSimulationWindow()
{
    // The page is asked for the picture's raster further down, so the view and its controls have
    // to be there first.
    createView(Window::Simulation);
    const behaviour::Control* row =
        behaviour::findControl(Window::Simulation, behaviour::ControlKind::Picture, 0);
    // The page decides the raster: the area's size in device pixels as it shows now.
    int raster[2] = {0, 0};
    js_take_raster(raster);
    const behaviour::PictureInside inside = behaviour::pictureInside(row->place);
    // A non-null picture_ also marks that the simulation window exists: placeTargets, describe,
    // setRaster and showDrawing test it. Another call replaces the raster with a new one.
    picture_ = std::make_unique<picture::Raster>(picture::Size{row->place.width, row->place.height},
                                                 picture::Size{inside.width, inside.height},
                                                 picture::Size{raster[0], raster[1]}, text_);
    return *this;
}

void PageView::show(Window window, std::string_view focus)
{
    js_show(static_cast<int>(window), focus.data(), length(focus));
}

void PageView::endProgram()
{
    Record record;
    record.text("line", EndedLine).text("button", RestartCaption);
    record.record("font", fontRecord(behaviour::EndedFont));
    const std::string text = record.close();
    js_end(text.data(), length(text));
}

int PageView::sliderValue(int number) const
{
    // The page holds the value, so each call asks it afresh instead of reading a copy kept here.
    const std::string_view name = nameOf(behaviour::ControlKind::Slider, number);
    return js_slider_value(name.data(), length(name));
}

void PageView::finishSliderDrags()
{
    js_finish_slider_drags();
}

void PageView::setSliderEnabled(int number, bool enabled)
{
    const std::string_view name = nameOf(behaviour::ControlKind::Slider, number);
    js_set_enabled(SimulationId, name.data(), length(name), enabled ? 1 : 0);
}

void PageView::setButtonEnabled(behaviour::Button button, bool enabled)
{
    const std::string_view name = behaviour::buttonName(button);
    js_set_enabled(SimulationId, name.data(), length(name), enabled ? 1 : 0);
}

std::string_view PageView::focusedControl() const
{
    // The view returned points into this member, so it lasts until the next call.
    focused_ = takeText(js_focused_control(SimulationId));
    return focused_;
}

void PageView::setFocus(std::string_view control)
{
    js_set_focus(SimulationId, control.data(), length(control));
}

// The box shows the text, and the slider of the same number says it to
// assistive technology as its value.
void PageView::setBoxText(int number, std::string_view text)
{
    const std::string_view box = nameOf(behaviour::ControlKind::Box, number);
    js_set_text(SimulationId, box.data(), length(box), text.data(), length(text));
    const std::string_view slider = nameOf(behaviour::ControlKind::Slider, number);
    // A box with no slider of its number has no value text to pass on.
    if (!slider.empty())
        js_set_value_text(slider.data(), length(slider), text.data(), length(text));
}

void PageView::announce(std::string_view sentence)
{
    js_announce(sentence.data(), length(sentence));
}

void PageView::startTimer(int milliseconds)
{
    js_start_timer(milliseconds);
}

void PageView::stopTimer()
{
    js_stop_timer();
}

void PageView::placeTargets(double scale)
{
    // The qualified name is needed, since the member hides the free function. The simulation's
    // targets wait until its controls are on the page.
    web::placeTargets(Window::Title, scale);
    if (picture_)
        web::placeTargets(Window::Simulation, scale);
}

void PageView::describe(std::string_view description)
{
    // The entry points call this after each handled event, so an unchanged description stops here
    // and the page is told just of changes.
    if (!picture_ || description == description_)
        return;
    // Copied, because the caller's text may be a temporary that is gone by the next comparison.
    description_ = description;
    js_describe(description.data(), length(description));
}

void PageView::setRaster(picture::Size raster)
{
    // Before the simulation window exists the size is dropped; createSimulationWindow then asks
    // the page for it.
    if (picture_)
        picture_->setRaster(raster);
}

void PageView::showDrawing()
{
    if (!picture_)
        return;
    const picture::ChangedArea changed = picture_->takeChanged();
    if (changed.empty())
        return;
    // Room for the largest number of rectangles at four ints each. The unused tail stays zero and
    // is not read, as the count goes along: two rectangles use the first 8 ints.
    std::array<int, 4 * picture::MostChangedRects> rects{};
    int* edge = rects.data();
    for (const picture::PixelRect& r : changed)
        for (const int value : {r.left, r.top, r.right, r.bottom})
            *edge++ = value;
    // The stride is counted in pixels, not bytes, and the count in rectangles, not ints.
    js_blit(picture_->pixels(), picture_->raster().width, rects.data(), static_cast<int>(changed.count));
}

} // namespace web
