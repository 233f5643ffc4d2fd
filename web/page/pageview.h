#pragma once

#include "behaviour/layout.h"
#include "behaviour/view.h"
#include "picture/raster.h"

#include <memory>
#include <string_view>

namespace web {

// What the page reports back: each control is told at creation which of these
// it raises, so the page itself knows no rule.
enum class PageEvent : int {
    Continue = 1,     // "Continuar"
    Exit,             // "Salir"
    TitleClosed,      // the page goes while the title view shows
    SliderChanged,    // a committed change of HScroll<number>
    Start,            // "Iniciar Movimiento"
    Stop,             // "Detener Movimiento"
    Return,           // "Regresar"
    SimulationClosed, // the page goes while the simulation view shows
    Timer,            // a tick of Timer1
};

// The one line and the button that stand for the ended program.
inline constexpr std::string_view EndedLine = "Kelvaro ha terminado.";
inline constexpr std::string_view RestartCaption = "Volver a empezar";

// Canvas text of the page, in its sans-serif face.
class CanvasText final : public picture::GlyphSource
{
public:
    picture::GlyphMask render(std::string_view text, double pixelSize) override;
};

// Both windows as views of the page, built from the layout tables: each
// request of the program becomes a call into the page's script, which holds
// the elements and reports the user's input as PageEvents.
class PageView final : public behaviour::ProgramView, public behaviour::SimulationView
{
public:
    // Builds the title view, hidden until the program shows it.
    PageView();
    ~PageView() override;
    PageView(const PageView&) = delete;
    PageView& operator=(const PageView&) = delete;

    behaviour::SimulationView& createSimulationWindow() override;
    void show(behaviour::Window window) override;
    void endProgram() override;

    platform::Picture& picture() override { return *picture_; }
    int sliderValue(int number) const override;
    void finishSliderDrags() override;
    void setSliderEnabled(int number, bool enabled) override;
    void setButtonEnabled(behaviour::Button button, bool enabled) override;
    bool hasFocus(behaviour::Button button) const override;
    void setFocus(behaviour::Button button) override;
    void setBoxText(int number, std::string_view text) override;
    void startTimer(int milliseconds) override;
    void stopTimer() override;

    // Hands the pixels drawn since the last call to the page's canvas.
    void showDrawing();
    const picture::Raster* pixelPicture() const { return picture_.get(); }

private:
    CanvasText text_;
    std::unique_ptr<picture::Raster> picture_;
};

} // namespace web
