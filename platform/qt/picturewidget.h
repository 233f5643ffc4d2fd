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
