#pragma once

#include "behaviour/view.h"
#include "platform/picture.h"

#include <span>
#include <string_view>

namespace behaviour {

// The two windows as laid out, for every front end to build its controls from.
// Places are twips in the window's client area, from its top-left corner.

struct Place
{
    int left = 0;
    int top = 0;
    int width = 0;
    int height = 0;
};

enum class ControlKind { Label, Slider, Box, Button, Picture, Image };

// The text colour a control keeps when it has none of its own.
inline constexpr platform::Colour DefaultColour = -1;

struct Control
{
    std::string_view name; // "HScroll1", "Command2", ...
    ControlKind kind = ControlKind::Label;
    int number = 0;        // 1..8 for the sliders, boxes and labels of the simulation window
    std::string_view text; // caption or initial text, UTF-8
    Place place;
    int tabIndex = -1; // place in the focus order; -1 where the control takes no focus
    double points = 0; // font size on the title window, whose controls differ in size
    platform::Colour textColour = DefaultColour;
};

inline constexpr std::string_view Caption = "Kelvaro.";
// Both windows have the same client area.
inline constexpr int ClientWidth = 10875;
inline constexpr int ClientHeight = 7995;

// Every control of the simulation window (the timer aside), by screen row.
std::span<const Control> simulationWindowControls();
// Every control of the title window.
std::span<const Control> titleWindowControls();

// Font of the simulation window: bold, 9.75 pt, this face first.
inline constexpr std::string_view SimulationFace = "@Arial Unicode MS";
inline constexpr double SimulationPoints = 9.75;
// Font of the title window: bold italic, this face first, the size per control.
inline constexpr std::string_view TitleFace = "Arial Unicode MS";

// The sliders HScroll1..HScroll7 beyond their place: range, steps, and what
// their box shows.
struct SliderRange
{
    int minimum = 0;
    int maximum = 100;
    int singleStep = 1;
    int pageStep = 2;
    bool tenths = true; // the box shows value / 10
};
inline constexpr int SliderCount = 7;
inline constexpr int BoxCount = 8;
inline constexpr int TimeBox = 8; // Text8, "Tiempo de Simulación"
const SliderRange& sliderRange(int number);

// The name of a push button of the simulation window in its layout table.
std::string_view buttonName(Button button);

// What assistive technology says of the drawing area.
inline constexpr std::string_view PictureName = "Área de simulación";
inline constexpr std::string_view PictureDescription =
    "Los dos carros en sus pistas, con la escala de posiciones y las marcas de su recorrido";

} // namespace behaviour
