#pragma once

/// \file Both windows' layout tables (places, fonts and faces, alignment, tab order, what each
/// control raises) and the lookups every front end builds its controls from.

#include "behaviour/view.h"
#include "platform/picture.h"

#include <array>
#include <span>
#include <string_view>
#include <vector>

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

// What a control raises when the user works it: a push button's press, a slider's committed change.
enum class Action { None, Exit, Continue, SliderChanged, Start, Stop, Return };

enum class Align { Left, Centre };

// A control's font: the face asked for first (FaceFallbacks follow it), in points.
struct Font
{
    std::string_view face;
    double points = 0;
    bool bold = true;
    bool italic = false;
};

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
    Font font;
    Align align = Align::Left; // of the text in its box
    platform::Colour textColour = DefaultColour;
    Action action = Action::None;
};

// The faces asked for after a control's own, in this order, before the platform's generic sans serif.
inline constexpr std::array<std::string_view, 3> FaceFallbacks = {"Arial Unicode MS", "Arial",
                                                                  "Liberation Sans"};
// The face of the drawing area's labels: Arial's metrics, and found by every engine.
inline constexpr std::string_view PictureFace = "Liberation Sans";
// Layout pixels: the width of each arrow of a slider.
inline constexpr int SliderArrowWidth = 14;
// Layout pixels: the shortest a slider's thumb becomes, however large its range.
inline constexpr int SliderThumbMinimum = 26;

inline constexpr std::string_view Caption = "Kelvaro.";
// Both windows have the same client area.
inline constexpr int ClientWidth = 10875;
inline constexpr int ClientHeight = 7995;

// Every control of the simulation window (the timer aside), by screen row.
std::span<const Control> simulationWindowControls();
// Every control of the title window.
std::span<const Control> titleWindowControls();
std::span<const Control> controlsOf(Window window);
// The row of a control by its name, or null where the window has none of that name.
const Control* findControl(Window window, std::string_view name);
// The row of the control of that kind and number (the one drawing area and the
// push buttons have number 0), or null where the window has none.
const Control* findControl(Window window, ControlKind kind, int number);
// The row of the push button that raises `action`, or null where the window has none.
const Control* findButton(Window window, Action action);

// The controls that take the focus, in the order Tab moves it through them (the tab order).
std::vector<const Control*> focusOrder(Window window);
// Every control of the window, those that take no focus first in the table's
// order, then the tab order: the order of a document whose focus follows it.
std::vector<const Control*> documentOrder(Window window);
// The control that takes the focus first: the lowest tab index.
std::string_view firstInTabOrder(Window window);

// The faces to ask for a control's font, in the order to try them: its own
// where it names one, then the fallbacks it does not already name.
std::vector<std::string_view> facesOf(const Font& font);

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
// The boxes show what their sliders hold and nothing else: they take no
// typing, and their text can be selected and copied.
inline constexpr bool BoxesReadOnly = true;
// Whether a screen reader hears a box's text change as it comes. The time box
// changes on every tick: it is read when the user asks, never as a stream.
constexpr bool changesAreTold(int box)
{
    return box != TimeBox;
}
const SliderRange& sliderRange(int number);

// The name of a push button of the simulation window in its layout table, and what it raises.
std::string_view buttonName(Button button);
Action actionOf(Button button);

// What assistive technology names the drawing area; Program::sceneDescription() tells what it shows.
inline constexpr std::string_view PictureName = "Área de simulación";

} // namespace behaviour
