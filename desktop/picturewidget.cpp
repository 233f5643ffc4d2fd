/// \file How the picture widget keeps the raster at the size the area shows in device pixels and
/// copies the changed rectangles to the screen.

#include "desktop/picturewidget.h"

#include "behaviour/look.h"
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
    return QImage(reinterpret_cast<const uchar*>(raster.pixels()), size.width, size.height,
                  static_cast<qsizetype>(size.width) * 4, QImage::Format_RGB32);
}

} // namespace

PictureWidget::PictureWidget(QWidget* parent) : QFrame(parent), glyphs_(picture::labelGlyphs)
{
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(behaviour::PictureBorder);
    setAttribute(Qt::WA_StaticContents);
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
        raster_ = std::make_unique<picture::Raster>(
            picture::Size{width() * TwipsPerPixel, height() * TwipsPerPixel},
            picture::Size{inside.width(), inside.height()}, rasterSize(), glyphs_, picture::PixelFormat::XrgbWord);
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
    drawnOn_ = true;
    if (showPending_)
        return;
    showPending_ = true;
    QMetaObject::invokeMethod(this, &PictureWidget::showChanges, Qt::QueuedConnection);
}

// The widget's corner in its window's device pixels: a fraction where the
// ratio does not take the widget's place to a whole device pixel (1.3, say).
QPointF PictureWidget::deviceCorner() const
{
    return QPointF(mapTo(window(), QPoint(0, 0))) * devicePixelRatioF();
}

// Where the raster shows, in its window's device pixels: the pixels whose
// centres are inside the frame, one raster pixel to one device pixel. The
// raster is the inside's size rounded, so half a pixel of it may fall beyond
// them, under the frame, where it is not shown.
QRect PictureWidget::rasterPlace() const
{
    const qreal ratio = devicePixelRatioF();
    const picture::Size size = drawing().raster();
    const QRect inside = contentsRect().translated(mapTo(window(), QPoint(0, 0)));
    const QPoint first(static_cast<int>(std::lround(inside.left() * ratio)),
                       static_cast<int>(std::lround(inside.top() * ratio)));
    const QPoint end(static_cast<int>(std::lround((inside.right() + 1) * ratio)),
                     static_cast<int>(std::lround((inside.bottom() + 1) * ratio)));
    return {first, QSize(std::min(size.width, end.x() - first.x()), std::min(size.height, end.y() - first.y()))};
}

void PictureWidget::showChanges()
{
    showPending_ = false;
    const qreal ratio = devicePixelRatioF();
    const QPoint at = rasterPlace().topLeft();
    const QPoint corner = mapTo(window(), QPoint(0, 0));
    for (const picture::PixelRect& changed : drawing().takeChanged()) {
        // The widget's pixels that hold a device pixel of the rectangle.
        const QPoint from(static_cast<int>(std::floor((at.x() + changed.left) / ratio)),
                          static_cast<int>(std::floor((at.y() + changed.top) / ratio)));
        const QPoint to(static_cast<int>(std::ceil((at.x() + changed.right) / ratio)),
                        static_cast<int>(std::ceil((at.y() + changed.bottom) / ratio)));
        update(QRect(from - corner, to - corner - QPoint(1, 1)));
    }
}

void PictureWidget::paintEvent(QPaintEvent* event)
{
    // A tick's changes lie inside the frame, which stays as it was.
    if (!contentsRect().contains(event->rect()))
        QFrame::paintEvent(event);
    fitRaster();
    const qreal ratio = devicePixelRatioF();
    const QRect place = rasterPlace();
    const QPointF corner = deviceCorner();
    const QPoint offset = mapTo(window(), QPoint(0, 0));
    const QImage pixels = imageOver(drawing());
    QPainter painter(this);
    // In the window's device pixels, the raster at the same place whatever is
    // repainted: Qt copies its rows as they are, with no scaling and no conversion.
    painter.setWorldTransform(QTransform::fromScale(1 / ratio, 1 / ratio));
    for (const QRect& each : event->region()) {
        const QRect logical = each.translated(offset);
        const QRect device(QPoint(static_cast<int>(std::floor(logical.left() * ratio)),
                                  static_cast<int>(std::floor(logical.top() * ratio))),
                           QPoint(static_cast<int>(std::ceil((logical.right() + 1) * ratio)) - 1,
                                  static_cast<int>(std::ceil((logical.bottom() + 1) * ratio)) - 1));
        const QRect shown = device & place;
        if (shown.isEmpty())
            continue;
        painter.setClipRect(QRectF(shown).translated(-corner));
        painter.drawImage(QPointF(place.topLeft()) - corner, pixels);
    }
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
        if (raster_->raster() != size || raster_->area() != picture::Size{inside.width(), inside.height()}) {
            raster_.reset();
            update();
        }
        return;
    }
    if (size == raster_->raster())
        return;
    raster_->setRaster(size);
    raster_->takeChanged();
    update();
}

QImage PictureWidget::image() const
{
    const_cast<PictureWidget*>(this)->fitRaster(); // a ratio change not yet seen changes no drawing
    QImage copy = imageOver(drawing()).copy();
    copy.setDevicePixelRatio(devicePixelRatioF());
    return copy;
}
