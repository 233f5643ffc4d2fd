#pragma once

#include "platform/picture.h"

#include <QColor>
#include <QFont>
#include <QFrame>
#include <QImage>
#include <QPainter>
#include <QPointF>
#include <QRect>

// A colour of the drawing interface as Qt's.
QColor toQColor(platform::Colour colour);

// The drawing area: a persistent picture kept in an image that paint events
// only copy. Drawing goes straight into the image, so it survives hiding,
// covering and repainting; the image is held at the screen's device pixel ratio
// so that lines stay crisp on high-DPI screens.
//
// Which pixels a shape covers, in pixels of the image at any ratio, with no
// antialiasing, so that drawing a shape again in the background removes it:
// - A filled box covers the pixels whose centres lie inside it, a centre on its
//   left or top edge counting out and one on its right or bottom edge counting
//   in; boxes that share an edge neither overlap nor leave a gap.
// - The pen is a square of the drawing width that lies up and to the left of
//   the point it draws, the way a box from (x - w, y - w) to (x, y) would. A
//   line along a box's top or left edge therefore lies just outside the box:
//   the axis on the top edge of the scale strip survives the strip's wipe.
// - A circle outline is the ring of the pen's width about the circle, moved up
//   and left with the pen. A circle whose radius is no more than the pen's
//   width would keep only a speck of background in the middle, narrower than
//   the ring itself; it is drawn as a solid spot out to the ring's outer edge.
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

    // The drawing as it stands, at the device pixel ratio it was drawn at.
    const QImage& image() const;
    QFont font() const { return font_; }

protected:
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    bool event(QEvent* event) override;

private:
    void fitImage();
    QPainter& canvas();
    void finishDrawing();
    void changed(const QRectF& area);
    void showChanges();
    static QPointF toPixels(float x, float y);
    QPointF penOffset() const;

    QImage image_;
    // One painter stays open on the image across the primitives of a tick and
    // is closed before the image is read; the changed areas are gathered and
    // handed to the widget once, after the handler that drew them.
    QPainter painter_;
    QRect changed_;
    QFont font_;
    int drawWidth_ = 1;
    QPointF current_; // current drawing position, twips
};
