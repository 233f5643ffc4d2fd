#pragma once

/// \file The desktop's drawing area: the shared raster in a sunken frame, copied to the screen
/// where it changed.

#include "picture/outlineglyphs.h"
#include "picture/raster.h"
#include "platform/picture.h"

#include <QFrame>
#include <QImage>

#include <memory>

// The drawing area on the desktop: a sunken frame around the shared raster,
// which decides every pixel. The widget only hands it the labels' outlines,
// keeps it at the size the area shows in device pixels, and copies the
// rectangles that changed to the screen.
//
// The drawing's layout (its size in twips and layout pixels) is the widget's
// size when it is first drawn on; a later resize or a screen of another pixel
// ratio draws the same picture afresh at the new size.
class PictureWidget : public QFrame, public platform::Picture
{
    Q_OBJECT

public:
    explicit PictureWidget(QWidget* parent = nullptr);
    ~PictureWidget() override;

    float widthTwips() const override;
    float heightTwips() const override;
    void setDrawWidth(int pixels) override;
    void setFontSize(float points) override;
    void line(int flags, float x1, float y1, float x2, float y2, platform::Colour colour) override;
    void circle(int flags, float x, float y, float radius, platform::Colour colour) override;
    void print(std::string_view text) override;

    // A copy of the drawing as it stands, at the device pixel ratio it is drawn at.
    QImage image() const;
    const picture::Raster& raster() const { return drawing(); }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;

private:
    picture::Raster& drawing() const;
    picture::Size rasterSize() const;
    QPointF deviceCorner() const;
    QRect rasterPlace() const;
    void fitRaster();
    void drawn();
    void showChanges();

    // The same label pixels as the page's, whatever fonts this machine has.
    mutable picture::OutlineGlyphs glyphs_;
    // Made when first needed, so that it takes the size the widget is laid out at.
    mutable std::unique_ptr<picture::Raster> raster_;
    bool drawnOn_ = false;
    bool showPending_ = false;
    // Kept for a raster made afresh before anything is drawn.
    int drawWidth_ = platform::StartDrawWidth;
    float fontPoints_ = platform::StartFontPoints;
};
