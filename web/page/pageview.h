#pragma once

/// \file The page's view of the program: both windows as calls into the page's script, and the
/// texts that cross between them.

#include "behaviour/layout.h"
#include "behaviour/view.h"
#include "picture/outlineglyphs.h"
#include "picture/raster.h"

#include <memory>
#include <string>
#include <string_view>

namespace web {

// The one line and the button that stand for the ended program.
inline constexpr std::string_view EndedLine = "Kelvaro ha terminado.";
inline constexpr std::string_view RestartCaption = "Volver a empezar";

// The text of a string the page's script allocated with malloc; frees it.
std::string takeText(char* text);

// Both windows as views of the page, built from the layout tables: each
// request of the program becomes a call into the page's script, which holds
// the elements and reports the user's input to the program.
class PageView final : public behaviour::ProgramView, public behaviour::SimulationView
{
public:
    // Builds the title view, hidden until the program shows it.
    PageView();
    ~PageView() override;
    PageView(const PageView&) = delete;
    PageView& operator=(const PageView&) = delete;

    behaviour::SimulationView& createSimulationWindow() override;
    void show(behaviour::Window window, std::string_view focus) override;
    void endProgram() override;

    platform::Picture& picture() override { return *picture_; }
    int sliderValue(int number) const override;
    void finishSliderDrags() override;
    void setSliderEnabled(int number, bool enabled) override;
    void setButtonEnabled(behaviour::Button button, bool enabled) override;
    std::string_view focusedControl() const override;
    void setFocus(std::string_view control) override;
    void setBoxText(int number, std::string_view text) override;
    void announce(std::string_view sentence) override;
    void startTimer(int milliseconds) override;
    void stopTimer() override;

    // The drawing area now covers another number of device pixels: its raster
    // is drawn afresh at that size.
    void setRaster(picture::Size raster);
    // The window is drawn at `scale` CSS pixels a layout pixel now: each control's pointer zone
    // is placed for that scale.
    void placeTargets(double scale);
    // What the drawing area shows, told: handed to the page when it has changed.
    void describe(std::string_view description);
    // Hands the pixels drawn since the last call to the page's canvas.
    void showDrawing();

private:
    // The same pixels in every engine.
    picture::OutlineGlyphs text_;
    std::unique_ptr<picture::Raster> picture_;
    mutable std::string focused_;
    std::string description_;
};

} // namespace web
