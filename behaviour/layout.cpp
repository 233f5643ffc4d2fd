#include "behaviour/layout.h"

#include <array>

namespace behaviour {
namespace {

using K = ControlKind;

// The tables keep one control a row, as they are laid out.
// clang-format off

constexpr std::array simulationControls = {
    Control{"Label1", K::Label, 1, "Posición Inicial 1", {120, 360, 1815, 255}},
    Control{"HScroll1", K::Slider, 1, "", {2160, 360, 1095, 255}, 0},
    Control{"Text1", K::Box, 1, "", {3600, 360, 1095, 285}, 17},
    Control{"Label2", K::Label, 2, "Posición Inicial 2", {5160, 360, 1815, 255}},
    Control{"HScroll2", K::Slider, 2, "", {7320, 360, 1095, 255}, 1},
    Control{"Text2", K::Box, 2, "", {8760, 360, 1095, 285}, 18},
    Control{"Label3", K::Label, 3, "Velocidad 1", {360, 960, 1335, 255}},
    Control{"HScroll3", K::Slider, 3, "", {2160, 960, 1095, 255}, 4},
    Control{"Text3", K::Box, 3, "", {3600, 960, 1095, 285}, 19},
    Control{"Label4", K::Label, 4, "Velocidad 2", {5400, 960, 1335, 255}},
    Control{"HScroll4", K::Slider, 4, "", {7320, 960, 1095, 255}, 5},
    Control{"Text4", K::Box, 4, "", {8760, 960, 1095, 285}, 20},
    Control{"Label5", K::Label, 5, "Tiempo Inicial 1", {120, 1560, 1815, 255}},
    Control{"HScroll5", K::Slider, 5, "", {2160, 1560, 1095, 255}, 6},
    Control{"Text5", K::Box, 5, "", {3600, 1560, 1095, 285}, 21},
    Control{"Label6", K::Label, 6, "Tiempo Inicial 2", {5160, 1560, 1815, 255}},
    Control{"HScroll6", K::Slider, 6, "", {7320, 1560, 1095, 255}, 7},
    Control{"Text6", K::Box, 6, "", {8760, 1560, 1095, 285}, 22},
    Control{"Label7", K::Label, 7, "Tiempo Final", {240, 2400, 1335, 255}},
    Control{"HScroll7", K::Slider, 7, "", {1920, 2400, 1335, 255}, 8}, // wider than the others
    Control{"Text7", K::Box, 7, "", {3600, 2400, 1095, 285}, 23},
    Control{"Label8", K::Label, 8, "Tiempo de Simulación", {5880, 2400, 2415, 375}},
    Control{"Text8", K::Box, 8, "", {8760, 2400, 1095, 375}, 24}, // taller than the others
    Control{"Command1", K::Button, 0, "Iniciar Movimiento", {600, 3120, 2295, 495}, 3},
    Control{"Command3", K::Button, 0, "Detener Movimiento", {4320, 3120, 2415, 495}, 25},
    Control{"Command2", K::Button, 0, "Regresar", {8400, 3120, 1455, 495}, 16},
    Control{"Picture1", K::Picture, 0, "", {240, 3960, 10455, 3735}, 2},
};

constexpr platform::Colour TitleBlue = platform::RGB(0, 0, 255);

constexpr std::array titleControls = {
    Control{"Image1", K::Image, 0, "", {4560, 0, 2040, 1800}},
    Control{"Label1", K::Label, 1, "Curso de Física General\nMovimiento Rectilíneo Uniforme",
            {2160, 1920, 6855, 1695}, -1, 21.75},
    Control{"Label2", K::Label, 2, "\"Kelvaro\"", {2040, 3960, 7095, 1335}, -1, 26.25, TitleBlue},
    Control{"Label3", K::Label, 3, "Equipo Kelvaro", {3120, 5640, 4815, 615}, -1, 18},
    Control{"Command1", K::Button, 0, "Salir", {600, 6840, 2895, 855}, 0, 15.75},
    Control{"Command2", K::Button, 0, "Continuar", {7320, 6840, 2895, 855}, 1, 15.75},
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

std::string_view buttonName(Button button)
{
    switch (button) {
    case Button::Start:
        return "Command1";
    case Button::Return:
        return "Command2";
    case Button::Stop:
        return "Command3";
    }
    return {};
}

const SliderRange& sliderRange(int number)
{
    return sliderRanges.at(static_cast<std::size_t>(number - 1));
}

} // namespace behaviour
