/// \file The rows of both windows' layout tables, and the orders and lookups over them.

#include "behaviour/layout.h"

#include <algorithm>
#include <array>

namespace behaviour {
namespace {

using K = ControlKind;

// Font F of the simulation window: every label, box and button.
constexpr Font F{"@Arial Unicode MS", 9.75, true, false};
// Font T of the title window: bold italic, its size per control.
constexpr Font T(double points)
{
    return {"Arial Unicode MS", points, true, true};
}
// The drawing area's own font: regular; its size is set when the window loads.
constexpr Font pictureFont{PictureFace, 0, false, false};

constexpr platform::Colour TitleBlue = platform::RGB(0, 0, 255);

// Simulation window rows. Labels take no focus; boxes and labels keep their text
// to the left, buttons centre their caption.
constexpr Control label(std::string_view name, int number, std::string_view text, Place place)
{
    return {name, K::Label, number, text, place, -1, F, Align::Left, DefaultColour, Action::None};
}
constexpr Control slider(std::string_view name, int number, Place place, int tab)
{
    return {name, K::Slider, number, "", place, tab, F, Align::Left, DefaultColour, Action::SliderChanged};
}
constexpr Control box(std::string_view name, int number, Place place, int tab)
{
    return {name, K::Box, number, "", place, tab, F, Align::Left, DefaultColour, Action::None};
}
constexpr Control button(std::string_view name, std::string_view text, Place place, int tab, Action action)
{
    return {name, K::Button, 0, text, place, tab, F, Align::Centre, DefaultColour, action};
}

// The tables keep one control a row, as they are laid out.
// clang-format off

constexpr std::array simulationControls = {
    label("Label1", 1, "Posición Inicial 1", {120, 360, 1815, 255}),
    slider("HScroll1", 1, {2160, 360, 1095, 255}, 0),
    box("Text1", 1, {3600, 360, 1095, 285}, 17),
    label("Label2", 2, "Posición Inicial 2", {5160, 360, 1815, 255}),
    slider("HScroll2", 2, {7320, 360, 1095, 255}, 1),
    box("Text2", 2, {8760, 360, 1095, 285}, 18),
    label("Label3", 3, "Velocidad 1", {360, 960, 1335, 255}),
    slider("HScroll3", 3, {2160, 960, 1095, 255}, 4),
    box("Text3", 3, {3600, 960, 1095, 285}, 19),
    label("Label4", 4, "Velocidad 2", {5400, 960, 1335, 255}),
    slider("HScroll4", 4, {7320, 960, 1095, 255}, 5),
    box("Text4", 4, {8760, 960, 1095, 285}, 20),
    label("Label5", 5, "Tiempo Inicial 1", {120, 1560, 1815, 255}),
    slider("HScroll5", 5, {2160, 1560, 1095, 255}, 6),
    box("Text5", 5, {3600, 1560, 1095, 285}, 21),
    label("Label6", 6, "Tiempo Inicial 2", {5160, 1560, 1815, 255}),
    slider("HScroll6", 6, {7320, 1560, 1095, 255}, 7),
    box("Text6", 6, {8760, 1560, 1095, 285}, 22),
    label("Label7", 7, "Tiempo Final", {240, 2400, 1335, 255}),
    slider("HScroll7", 7, {1920, 2400, 1335, 255}, 8), // wider than the others
    box("Text7", 7, {3600, 2400, 1095, 285}, 23),
    label("Label8", 8, "Tiempo de Simulación", {5880, 2400, 2415, 375}),
    box("Text8", 8, {8760, 2400, 1095, 375}, 24), // taller than the others
    button("Command1", "Iniciar Movimiento", {600, 3120, 2295, 495}, 3, Action::Start),
    button("Command3", "Detener Movimiento", {4320, 3120, 2415, 495}, 25, Action::Stop),
    button("Command2", "Regresar", {8400, 3120, 1455, 495}, 16, Action::Return),
    Control{"Picture1", K::Picture, 0, "", {240, 3960, 10455, 3735}, 2, pictureFont, Align::Left, DefaultColour, Action::None},
};

// Every text of the title window is centred in its place.
constexpr std::array titleControls = {
    Control{"Image1", K::Image, 0, "", {4560, 0, 2040, 1800}, -1, Font{}, Align::Centre, DefaultColour, Action::None},
    Control{"Label1", K::Label, 1, "Curso de Física General\nMovimiento Rectilíneo Uniforme",
            {2160, 1920, 6855, 1695}, -1, T(21.75), Align::Centre, DefaultColour, Action::None},
    Control{"Label2", K::Label, 2, "\"Kelvaro\"", {2040, 3960, 7095, 1335}, -1, T(26.25), Align::Centre, TitleBlue, Action::None},
    Control{"Label3", K::Label, 3, "Equipo Kelvaro", {3120, 5640, 4815, 615}, -1, T(18), Align::Centre, DefaultColour, Action::None},
    Control{"Command1", K::Button, 0, "Salir", {600, 6840, 2895, 855}, 0, T(15.75), Align::Centre, DefaultColour, Action::Exit},
    Control{"Command2", K::Button, 0, "Continuar", {7320, 6840, 2895, 855}, 1, T(15.75), Align::Centre, DefaultColour, Action::Continue},
};

// Positions run from -100 to 100 with a page step of 5; velocities likewise in
// tenths with a page step of 2; the three times from 0 to 10 s in tenths.
constexpr SliderRange position{-100, 100, 1, 5, false};
constexpr SliderRange velocity{-100, 100, 1, 2, true};
constexpr SliderRange time{0, 100, 1, 2, true};
constexpr std::array<SliderRange, SliderCount> sliderRanges = {position, position, velocity, velocity,
                                                               time,     time,     time};

// clang-format on

} // namespace

std::span<const Control> simulationWindowControls()
{
    return simulationControls;
}

std::span<const Control> titleWindowControls()
{
    return titleControls;
}

std::span<const Control> controlsOf(Window window)
{
    return window == Window::Title ? titleWindowControls() : simulationWindowControls();
}

const Control* findControl(Window window, std::string_view name)
{
    for (const Control& row : controlsOf(window))
        if (row.name == name)
            return &row;
    return nullptr;
}

const Control* findControl(Window window, ControlKind kind, int number)
{
    for (const Control& row : controlsOf(window))
        if (row.kind == kind && row.number == number)
            return &row;
    return nullptr;
}

const Control* findButton(Window window, Action action)
{
    for (const Control& row : controlsOf(window))
        if (row.kind == K::Button && row.action == action)
            return &row;
    return nullptr;
}

std::vector<const Control*> documentOrder(Window window)
{
    // A few rows, each put after those of a lower or the same tab index: ties
    // keep the table's order, and no sort's code grows the browser's module.
    std::vector<const Control*> rows;
    for (const Control& row : controlsOf(window)) {
        auto at = rows.end();
        while (at != rows.begin() && (*(at - 1))->tabIndex > row.tabIndex)
            --at;
        rows.insert(at, &row);
    }
    return rows;
}

std::vector<const Control*> focusOrder(Window window)
{
    std::vector<const Control*> rows = documentOrder(window);
    std::erase_if(rows, [](const Control* row) { return row->tabIndex < 0; });
    return rows;
}

std::string_view firstInTabOrder(Window window)
{
    const std::vector<const Control*> rows = focusOrder(window);
    return rows.empty() ? std::string_view() : rows.front()->name;
}

std::vector<std::string_view> facesOf(const Font& font)
{
    std::vector<std::string_view> faces;
    if (!font.face.empty())
        faces.push_back(font.face);
    for (const std::string_view face : FaceFallbacks)
        if (face != font.face)
            faces.push_back(face);
    return faces;
}

Action actionOf(Button button)
{
    switch (button) {
    case Button::Start:
        return Action::Start;
    case Button::Return:
        return Action::Return;
    case Button::Stop:
        break;
    }
    return Action::Stop;
}

std::string_view buttonName(Button button)
{
    const Control* row = findButton(Window::Simulation, actionOf(button));
    return row ? row->name : std::string_view();
}

const SliderRange& sliderRange(int number)
{
    return sliderRanges.at(static_cast<std::size_t>(number - 1));
}

} // namespace behaviour
