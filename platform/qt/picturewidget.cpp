#include "platform/qt/picturewidget.h"

#include <QEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QString>

#include <algorithm>
#include <cmath>

// Twips to pixels in double precision, as the drawing's coordinates are formed.
constexpr double TwipsPerPixel = platform::TwipsPerPixel;

QColor toQColor(platform::Colour colour)
{
    return {platform::redOf(colour), platform::greenOf(colour), platform::blueOf(colour)};
}

namespace {

// Printed text sizes follow a 96 dpi screen, as the window's layout does,
// whatever the image's own resolution.
int pointsToPixels(float points)
{
    return std::max(1, static_cast<int>(std::lround(points * 96.0 / 72.0)));
}

} // namespace

PictureWidget::PictureWidget(QWidget* parent) : QFrame(parent)
{
    setFrameStyle(QFrame::Panel | QFrame::Sunken);
    setLineWidth(2);
    setAttribute(Qt::WA_StaticContents);
    setAttribute(Qt::WA_OpaquePaintEvent);
    setFocusPolicy(Qt::StrongFocus);
    font_.setStyleHint(QFont::SansSerif);
    font_.setPixelSize(pointsToPixels(8.25f));
}

PictureWidget::~PictureWidget()
{
    finishDrawing();
}

float PictureWidget::widthTwips() const
{
    return static_cast<float>(width() * TwipsPerPixel);
}

float PictureWidget::heightTwips() const
{
    return static_cast<float>(height() * TwipsPerPixel);
}

void PictureWidget::setDrawWidth(int pixels)
{
    drawWidth_ = std::max(1, pixels);
}

void PictureWidget::setFontSize(float points)
{
    font_.setPixelSize(pointsToPixels(points));
}

QPointF PictureWidget::toPixels(float x, float y)
{
    return {x / TwipsPerPixel, y / TwipsPerPixel};
}

QPointF PictureWidget::penOffset() const
{
    const double half = drawWidth_ / 2.0;
    return {-half, -half};
}

void PictureWidget::line(int flags, float x1, float y1, float x2, float y2, platform::Colour colour)
{
    const QPointF from = (flags & platform::LineFlag::FirstPoint) ? toPixels(x1, y1)
                                                                  : toPixels(float(current_.x()), float(current_.y()));
    const QPointF to = toPixels(x2, y2);
    current_ = {x2, y2};
    const QColor ink = (flags & platform::LineFlag::UseColour) ? toQColor(colour) : QColor(Qt::black);
    const QRectF box = QRectF(from, to).normalized();

    if (flags & platform::LineFlag::FillBox) {
        // Without a pen the painter fills exactly the pixels whose centres c lie
        // in a < c <= b along each axis: it rounds each edge in image pixels,
        // halves upwards.
        canvas().fillRect(box, ink);
        changed(box);
        return;
    }
    // A line from a point to itself only places the drawing position (as the
    // scale labels do); a stray dot at each label would look like a flaw.
    if (from == to)
        return;

    QPainter& painter = canvas();
    painter.setPen(QPen(ink, drawWidth_, Qt::SolidLine, Qt::SquareCap, Qt::MiterJoin));
    painter.drawLine(from + penOffset(), to + penOffset());
    changed(box);
}

void PictureWidget::circle(int /*flags: the colour is always given*/, float x, float y, float radius,
                           platform::Colour colour)
{
    const QPointF centre = toPixels(x, y) + penOffset();
    const double r = radius / TwipsPerPixel;
    const QColor ink = toQColor(colour);
    QPainter& painter = canvas();
    painter.setPen(QPen(ink, drawWidth_));
    // No room for a hole: the trail dots are solid spots, the wheels rings.
    painter.setBrush(r <= drawWidth_ ? QBrush(ink) : QBrush(Qt::NoBrush));
    painter.drawEllipse(centre, r, r);
    changed(QRectF(centre.x() - r, centre.y() - r, 2 * r, 2 * r));
}

void PictureWidget::print(std::string_view text)
{
    const QString string = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    const QPointF topLeft = toPixels(float(current_.x()), float(current_.y()));
    QPainter& painter = canvas();
    painter.setFont(font_);
    painter.setPen(Qt::black);
    QRectF drawn;
    painter.drawText(QRectF(topLeft, QSizeF(10000, 10000)),
                     Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine | Qt::TextDontClip, string,
                     &drawn);
    changed(drawn);
}

void PictureWidget::changed(const QRectF& area)
{
    if (changed_.isNull())
        QMetaObject::invokeMethod(this, &PictureWidget::showChanges, Qt::QueuedConnection);
    const int margin = drawWidth_ + 2;
    changed_ |= area.toAlignedRect().adjusted(-margin, -margin, margin, margin);
}

void PictureWidget::showChanges()
{
    update(changed_.translated(contentsRect().topLeft()));
    changed_ = {};
}

void PictureWidget::paintEvent(QPaintEvent* event)
{
    QFrame::paintEvent(event);
    finishDrawing();
    QPainter painter(this);
    const QRect inside = contentsRect();
    painter.setClipRect(event->rect() & inside);
    painter.drawImage(inside.topLeft(), image_);
}

void PictureWidget::resizeEvent(QResizeEvent* event)
{
    QFrame::resizeEvent(event);
    fitImage();
}

bool PictureWidget::event(QEvent* event)
{
    // Moving to a screen of another pixel ratio keeps the drawing, at the new ratio.
    if (event->type() == QEvent::ScreenChangeInternal)
        fitImage();
    return QFrame::event(event);
}

const QImage& PictureWidget::image() const
{
    // Closing the painter and fitting the image change nothing that is drawn.
    auto* self = const_cast<PictureWidget*>(this);
    self->finishDrawing();
    self->fitImage();
    return image_;
}

QPainter& PictureWidget::canvas()
{
    if (!painter_.isActive()) {
        fitImage(); // the widget may be drawn on before it is first shown or resized
        painter_.begin(&image_);
        painter_.setRenderHint(QPainter::Antialiasing, false);
    }
    return painter_;
}

void PictureWidget::finishDrawing()
{
    if (painter_.isActive())
        painter_.end();
}

void PictureWidget::fitImage()
{
    const qreal ratio = devicePixelRatioF();
    const QSize logical = contentsRect().size();
    if (!image_.isNull() && image_.devicePixelRatio() == ratio &&
        image_.deviceIndependentSize().toSize() == logical)
        return;

    finishDrawing();
    QImage fresh(logical * ratio, QImage::Format_RGB32);
    fresh.setDevicePixelRatio(ratio);
    fresh.fill(toQColor(platform::Cyan));
    if (!image_.isNull()) {
        QPainter painter(&fresh);
        painter.drawImage(QRectF(QPointF(0, 0), image_.deviceIndependentSize()), image_);
    }
    image_ = fresh;
    update();
}
