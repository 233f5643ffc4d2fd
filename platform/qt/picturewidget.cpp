/*
 * Shows a picture::Raster inside a Qt frame. Drawing calls go to a raster made on first use by
 * drawing(), and drawn() queues one showChanges() to ask for the repaint. paintEvent() then copies
 * the raster's pixels to the device unscaled. fitRaster() keeps the raster at the device's pixel
 * size: until something is drawn it throws an outdated raster away, afterwards it has the picture
 * redrawn at the new size.
 */
#include "platform/qt/picturewidget.h"

#include "picture/labelglyphs.h"

#include <QEvent>
#include <QPainter>
#include <QPaintEvent>

#include <algorithm>
#include <cmath>

namespace {

constexpr int TwipsPerPixel = platform::TwipsPerPixel;

QImage imageOver(const picture::Raster& raster)
{
    const picture::Size size = raster.raster();
    // The image borrows the raster's memory, so it must not outlive the raster or its next change
    // of size. Format_RGBX8888 matches PixelFormat::RgbaBytes, the default that drawing() leaves
    // in place.
    return QImage(reinterpret_cast<const uchar*>(raster.pixels()), size.width, size.height,
                  static_cast<qsizetype>(size.width) * 4, QImage::Format_RGBX8888);
}

} // namespace

PictureWidget::PictureWidget(QWidget* parent) : QFrame(parent), glyphs_(picture::labelGlyphs)
{
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(2);
    setAttribute(Qt::WA_StaticContents);
    // Qt erases nothing beneath an opaque widget before painting, so the frame and the raster have
    // to supply the pixels themselves.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
}

PictureWidget::~PictureWidget() = default;

picture::Size PictureWidget::rasterSize() const
{
    const qreal ratio = devicePixelRatioF();
    const QSize inside = contentsRect().size();
    return {static_cast<int>(std::lround(inside.width() * ratio)),
            static_cast<int>(std::lround(inside.height() * ratio))};
}

picture::Raster& PictureWidget::drawing() const
{
    if (!raster_) {
        const QSize inside = contentsRect().size();
        // The outer size counts the frame and the area does not: a widget 200 pixels wide reports
        // 3000 twips but draws on 196, with 2 pixels of frame each side.
        raster_ = std::make_unique<picture::Raster>(
            picture::Size{width() * TwipsPerPixel, height() * TwipsPerPixel},
            picture::Size{inside.width(), inside.height()}, rasterSize(), glyphs_);
        // fitRaster() may have dropped an earlier raster, so the pen and font set on it are
        // applied again from the widget's own fields.
        raster_->setDrawWidth(drawWidth_);
        raster_->setFontSize(fontPoints_);
    }
    return *raster_;
}

float PictureWidget::widthTwips() const
{
    return drawing().widthTwips();
}

float PictureWidget::heightTwips() const
{
    return drawing().heightTwips();
}

void PictureWidget::setDrawWidth(int pixels)
{
    drawWidth_ = pixels;
    drawing().setDrawWidth(pixels);
}

void PictureWidget::setFontSize(float points)
{
    fontPoints_ = points;
    drawing().setFontSize(points);
}

void PictureWidget::line(int flags, float x1, float y1, float x2, float y2, platform::Colour colour)
{
    drawing().line(flags, x1, y1, x2, y2, colour);
    drawn();
}

void PictureWidget::circle(int flags, float x, float y, float radius, platform::Colour colour)
{
    drawing().circle(flags, x, y, radius, colour);
    drawn();
}

void PictureWidget::print(std::string_view text)
{
    drawing().print(text);
    drawn();
}

// The changed pixels reach the screen once, after the handler that drew them.
void PictureWidget::drawn()
{
    // Must be set before the early return: from here on fitRaster() may no longer discard the
    // raster, since the picture would go with it.
    drawnOn_ = true;
    if (showPending_)
        return;
    showPending_ = true;
    QMetaObject::invokeMethod(this, &PictureWidget::showChanges, Qt::QueuedConnection);
}

// Raster pixels are device pixels: the raster is the area's size times the
// ratio, rounded, so at most half a pixel at its far edges falls outside.
void PictureWidget::showChanges()
{
    showPending_ = false;
    const picture::PixelRect changed = drawing().takeChanged();
    if (changed.empty())
        return;
    const qreal ratio = devicePixelRatioF();
    const QPoint from(static_cast<int>(std::floor(changed.left / ratio)),
                      static_cast<int>(std::floor(changed.top / ratio)));
    const QPoint to(static_cast<int>(std::ceil(changed.right / ratio)),
                    static_cast<int>(std::ceil(changed.bottom / ratio)));
    update(QRect(from, to - QPoint(1, 1)).translated(contentsRect().topLeft()));
}

void PictureWidget::paintEvent(QPaintEvent* event)
{
    QFrame::paintEvent(event);
    // Comes before the reference to the raster is taken, because fitting can destroy the raster
    // and drawing() then makes another.
    fitRaster();
    const QRect inside = contentsRect();
    const QRect shown = event->rect() & inside;
    if (shown.isEmpty())
        return;
    const picture::Raster& raster = drawing();
    const qreal ratio = devicePixelRatioF();
    const QRect logical = shown.translated(-inside.topLeft());
    // Rounds outwards to whole raster pixels. QRect's right and bottom are inclusive, hence the 1
    // added before scaling and taken off after: at ratio 1.5, columns 3 to 6 give 4 to 10. The
    // intersection drops what rounding pushed past the raster's edge.
    const QRect source = QRect(QPoint(static_cast<int>(std::floor(logical.left() * ratio)),
                                      static_cast<int>(std::floor(logical.top() * ratio))),
                               QPoint(static_cast<int>(std::ceil((logical.right() + 1) * ratio)) - 1,
                                      static_cast<int>(std::ceil((logical.bottom() + 1) * ratio)) - 1)) &
                         QRect(0, 0, raster.raster().width, raster.raster().height);
    // Pixel for pixel onto the device: no scaling, no copy of the raster.
    QImage pixels = imageOver(raster);
    pixels.setDevicePixelRatio(ratio);
    QPainter painter(this);
    // The source may reach slightly past the exposed area after rounding; the clip holds it there.
    painter.setClipRect(shown);
    // The target is the source corner divided back by the ratio, left fractional so that it falls
    // on the same device pixel: column 4 at 1.5 goes to 2.67, not 2 or 3.
    painter.drawImage(QPointF(inside.left() + source.left() / ratio, inside.top() + source.top() / ratio),
                      pixels, source);
}

void PictureWidget::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    fitRaster();
}

bool PictureWidget::event(QEvent* event)
{
    // Moving to a screen of another pixel ratio draws the picture afresh at the new ratio.
    if (event->type() == QEvent::ScreenChangeInternal)
        fitRaster();
#if QT_VERSION >= QT_VERSION_CHECK(6, 6, 0)
    if (event->type() == QEvent::DevicePixelRatioChange)
        fitRaster();
#endif
    return QFrame::event(event);
}

void PictureWidget::fitRaster()
{
    if (!raster_)
        return;
    const picture::Size size = rasterSize();
    if (!drawnOn_) {
        // Nothing drawn yet: the widget is still being laid out, and the next
        // raster takes the layout it ends up with.
        const QSize inside = contentsRect().size();
        // The raster size alone would not do: 100 pixels at ratio 1.5 and 150 at ratio 1 both give
        // 150, yet the layouts differ.
        if (raster_->raster() != size || raster_->area() != picture::Size{inside.width(), inside.height()}) {
            raster_.reset();
            update();
        }
        return;
    }
    if (size == raster_->raster())
        return;
    raster_->setRaster(size);
    // setRaster() counts the whole raster as changed. The full update() below already covers that,
    // so the record is cleared to spare the next showChanges() from repeating it.
    raster_->takeChanged();
    update();
}

QImage PictureWidget::image() const
{
    const_cast<PictureWidget*>(this)->fitRaster(); // a ratio change not yet seen changes no drawing
    // The deep copy lets the caller keep the image while the raster goes on changing.
    QImage copy = imageOver(drawing()).copy();
    copy.setDevicePixelRatio(devicePixelRatioF());
    return copy;
}
