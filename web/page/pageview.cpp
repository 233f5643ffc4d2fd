#include "web/page/pageview.h"

#include "behaviour/layout.h"
#include "platform/picture.h"

#include <emscripten/emscripten.h>

#include <cstdint>
#include <cstdlib>
#include <memory>
#include <span>
#include <vector>

// The page's side of each request: page.js holds the elements. Texts cross as
// UTF-8 pointer and length; sizes and places are layout pixels.

EM_JS(void, js_create_view,
      (int view, int closeEvent, double width, double height, const char* caption, int captionLength),
      { Module.page.createView(view, closeEvent, width, height, UTF8ToString(caption, captionLength)); });

EM_JS(void, js_add_control,
      (int view, const char* kind, const char* name, int nameLength, const char* text, int textLength,
       double left, double top, double width, double height, int tabIndex, int number, int event,
       const char* face, int faceLength, double points, int bold, int italic, int colour, int centred),
      {
          Module.page.addControl(view, {
              kind : UTF8ToString(kind),
              name : UTF8ToString(name, nameLength),
              text : UTF8ToString(text, textLength),
              place : [ left, top, width, height ],
              tabIndex : tabIndex,
              number : number,
              event : event,
              font :
                  {face : UTF8ToString(face, faceLength), points : points, bold : !!bold, italic : !!italic},
              colour : colour,
              centred : !!centred
          });
      });

EM_JS(void, js_set_slider_range,
      (const char* name, int nameLength, int minimum, int maximum, int single, int page),
      { Module.page.setSliderRange(UTF8ToString(name, nameLength), minimum, maximum, single, page); });

EM_JS(void, js_add_picture,
      (int view, const char* name, int nameLength, double left, double top, double width, double height,
       double border, int tabIndex, const char* label, int labelLength, const char* description,
       int descriptionLength, int* raster),
      {
          const size = Module.page.addPicture(view, {
              name : UTF8ToString(name, nameLength),
              place : [ left, top, width, height ],
              border : border,
              tabIndex : tabIndex,
              label : UTF8ToString(label, labelLength),
              description : UTF8ToString(description, descriptionLength)
          });
          HEAP32[raster >> 2] = size[0];
          HEAP32[(raster >> 2) + 1] = size[1];
      });

EM_JS(void, js_show, (int view), { Module.page.show(view); });
EM_JS(void, js_end, (const char* line, int lineLength, const char* button, int buttonLength),
      { Module.page.end(UTF8ToString(line, lineLength), UTF8ToString(button, buttonLength)); });

EM_JS(int, js_slider_value, (const char* name, int nameLength),
      { return Module.page.sliderValue(UTF8ToString(name, nameLength)); });
EM_JS(void, js_finish_slider_drags, (), { Module.page.finishSliderDrags(); });
EM_JS(void, js_set_enabled, (int view, const char* name, int nameLength, int enabled),
      { Module.page.setEnabled(view, UTF8ToString(name, nameLength), !!enabled); });
EM_JS(int, js_has_focus, (int view, const char* name, int nameLength),
      { return Module.page.hasFocus(view, UTF8ToString(name, nameLength)) ? 1 : 0; });
EM_JS(void, js_focus, (int view, const char* name, int nameLength),
      { Module.page.focus(view, UTF8ToString(name, nameLength)); });
EM_JS(void, js_set_text, (const char* name, int nameLength, const char* text, int textLength),
      { Module.page.setText(UTF8ToString(name, nameLength), UTF8ToString(text, textLength)); });
EM_JS(void, js_start_timer, (int milliseconds, int event), { Module.page.startTimer(milliseconds, event); });
EM_JS(void, js_stop_timer, (), { Module.page.stopTimer(); });

EM_JS(void, js_blit, (const std::uint32_t* pixels, int stride, int left, int top, int right, int bottom),
      { Module.page.blit(HEAPU8, pixels, stride, left, top, right, bottom); });

// Coverage bytes in a buffer from malloc; the caller frees it.
EM_JS(std::uint8_t*, js_render_text, (const char* text, int textLength, double pixelSize, int* size), {
    const mask = Module.page.renderText(UTF8ToString(text, textLength), pixelSize);
    const bytes = _malloc(Math.max(1, mask.coverage.length));
    HEAPU8.set(mask.coverage, bytes);
    HEAP32[size >> 2] = mask.width;
    HEAP32[(size >> 2) + 1] = mask.height;
    return bytes;
});

namespace web {
namespace {

constexpr int TitleId = static_cast<int>(behaviour::Window::Title);
constexpr int SimulationId = static_cast<int>(behaviour::Window::Simulation);

int length(std::string_view text)
{
    return static_cast<int>(text.size());
}

double pixels(int twips)
{
    return static_cast<double>(twips) / platform::TwipsPerPixel;
}

// The picture's sunken border, in layout pixels, as on the desktop.
constexpr int PictureBorder = 2;

PageEvent titleEvent(std::string_view name)
{
    return name == "Command1" ? PageEvent::Exit : PageEvent::Continue;
}

PageEvent simulationEvent(const behaviour::Control& row)
{
    if (row.kind == behaviour::ControlKind::Slider)
        return PageEvent::SliderChanged;
    if (row.name == behaviour::buttonName(behaviour::Button::Start))
        return PageEvent::Start;
    if (row.name == behaviour::buttonName(behaviour::Button::Return))
        return PageEvent::Return;
    return PageEvent::Stop;
}

// The kind of element the page makes for a control.
const char* elementKind(behaviour::ControlKind kind)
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
    return "";
}

// HScroll<number> or Text<number>, as the layout names them.
std::string_view nameOf(behaviour::ControlKind kind, int number)
{
    for (const behaviour::Control& row : behaviour::simulationWindowControls())
        if (row.kind == kind && row.number == number)
            return row.name;
    return {};
}

// A window of the program: the client area, its caption and what closing it raises.
void createView(int view, PageEvent closed)
{
    js_create_view(view, static_cast<int>(closed), pixels(behaviour::ClientWidth),
                   pixels(behaviour::ClientHeight), behaviour::Caption.data(), length(behaviour::Caption));
}

struct Font
{
    std::string_view face;
    double points;
    bool italic;
};

void addControls(int view, std::span<const behaviour::Control> rows, Font font, bool centred)
{
    for (const behaviour::Control& row : rows) {
        const PageEvent event = view == TitleId ? titleEvent(row.name) : simulationEvent(row);
        const bool raises =
            row.kind == behaviour::ControlKind::Button || row.kind == behaviour::ControlKind::Slider;
        js_add_control(view, elementKind(row.kind), row.name.data(), length(row.name), row.text.data(),
                       length(row.text), pixels(row.place.left), pixels(row.place.top),
                       pixels(row.place.width), pixels(row.place.height), row.tabIndex, row.number,
                       raises ? static_cast<int>(event) : 0, font.face.data(), length(font.face),
                       row.points > 0 ? row.points : font.points, 1, font.italic ? 1 : 0, row.textColour,
                       centred ? 1 : 0);
    }
}

} // namespace

picture::GlyphMask CanvasText::render(std::string_view text, double pixelSize)
{
    int size[2] = {0, 0};
    const std::unique_ptr<std::uint8_t, decltype(&std::free)> bytes(
        js_render_text(text.data(), length(text), pixelSize, size), &std::free);
    const std::span<const std::uint8_t> coverage(bytes.get(), static_cast<std::size_t>(size[0]) *
                                                                  static_cast<std::size_t>(size[1]));
    return {size[0], size[1], {coverage.begin(), coverage.end()}};
}

PageView::PageView()
{
    createView(TitleId, PageEvent::TitleClosed);
    addControls(TitleId, behaviour::titleWindowControls(), {behaviour::TitleFace, 0, true}, true);
}

PageView::~PageView() = default;

behaviour::SimulationView& PageView::createSimulationWindow()
{
    createView(SimulationId, PageEvent::SimulationClosed);
    std::vector<behaviour::Control> controls;
    for (const behaviour::Control& row : behaviour::simulationWindowControls()) {
        if (row.kind != behaviour::ControlKind::Picture) {
            controls.push_back(row);
            continue;
        }
        // The page decides the raster: the area's size in device pixels as it shows now.
        int raster[2] = {0, 0};
        js_add_picture(SimulationId, row.name.data(), length(row.name), pixels(row.place.left),
                       pixels(row.place.top), pixels(row.place.width), pixels(row.place.height),
                       PictureBorder, row.tabIndex, behaviour::PictureName.data(),
                       length(behaviour::PictureName), behaviour::PictureDescription.data(),
                       length(behaviour::PictureDescription), raster);
        const picture::Size area{row.place.width / platform::TwipsPerPixel - 2 * PictureBorder,
                                 row.place.height / platform::TwipsPerPixel - 2 * PictureBorder};
        picture_ = std::make_unique<picture::Raster>(picture::Size{row.place.width, row.place.height}, area,
                                                     picture::Size{raster[0], raster[1]}, text_);
    }
    addControls(SimulationId, controls, {behaviour::SimulationFace, behaviour::SimulationPoints, false},
                false);
    for (int number = 1; number <= behaviour::SliderCount; ++number) {
        const behaviour::SliderRange& range = behaviour::sliderRange(number);
        const std::string_view name = nameOf(behaviour::ControlKind::Slider, number);
        js_set_slider_range(name.data(), length(name), range.minimum, range.maximum, range.singleStep,
                            range.pageStep);
    }
    return *this;
}

void PageView::show(behaviour::Window window)
{
    js_show(static_cast<int>(window));
    // The title view opens with the focus on "Salir", its first control.
    if (window == behaviour::Window::Title)
        for (const behaviour::Control& row : behaviour::titleWindowControls())
            if (row.tabIndex == 0)
                js_focus(TitleId, row.name.data(), length(row.name));
}

void PageView::endProgram()
{
    js_end(EndedLine.data(), length(EndedLine), RestartCaption.data(), length(RestartCaption));
}

int PageView::sliderValue(int number) const
{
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

bool PageView::hasFocus(behaviour::Button button) const
{
    const std::string_view name = behaviour::buttonName(button);
    return js_has_focus(SimulationId, name.data(), length(name)) != 0;
}

void PageView::setFocus(behaviour::Button button)
{
    const std::string_view name = behaviour::buttonName(button);
    js_focus(SimulationId, name.data(), length(name));
}

void PageView::setBoxText(int number, std::string_view text)
{
    const std::string_view name = nameOf(behaviour::ControlKind::Box, number);
    js_set_text(name.data(), length(name), text.data(), length(text));
}

void PageView::startTimer(int milliseconds)
{
    js_start_timer(milliseconds, static_cast<int>(PageEvent::Timer));
}

void PageView::stopTimer()
{
    js_stop_timer();
}

void PageView::showDrawing()
{
    if (!picture_)
        return;
    const picture::PixelRect changed = picture_->takeChanged();
    if (!changed.empty())
        js_blit(picture_->pixels(), picture_->raster().width, changed.left, changed.top, changed.right,
                changed.bottom);
}

} // namespace web
