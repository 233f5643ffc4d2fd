#include "ui/scrollbar.h"

#include "behaviour/layout.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOptionSlider>

#include <algorithm>
#include <cmath>

namespace {

// Relative luminance of an sRGB colour, as the WCAG contrast ratio uses it.
double luminance(const QColor& colour)
{
    const auto linear = [](double c) {
        return c <= 0.04045 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(colour.redF()) + 0.7152 * linear(colour.greenF()) +
           0.0722 * linear(colour.blueF());
}

double contrast(const QColor& a, const QColor& b)
{
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The colour closest to the window's, on the way to its text, that contrasts
// with the window by the ratio; in a light or a dark palette alike.
QColor standingOut(const QColor& window, const QColor& text, double ratio)
{
    constexpr int steps = 64;
    for (int step = 1; step < steps; ++step) {
        const double t = double(step) / steps;
        const auto mix = [t](double from, double to) { return from + t * (to - from); };
        const QColor mixed = QColor::fromRgbF(float(mix(window.redF(), text.redF())),
                                              float(mix(window.greenF(), text.greenF())),
                                              float(mix(window.blueF(), text.blueF())));
        if (contrast(mixed, window) >= ratio)
            return mixed;
    }
    return text;
}

// The platform's own scroll bar with a thumb that stands out and a mark for
// the keyboard focus: Fusion, the style Qt gives this program on Linux, draws
// the thumb barely lighter than its track and no focus mark at all. Everything
// else of an enabled slider, and all of a disabled one, is left to the base
// style, so a disabled slider keeps the faint look that says it takes no input.
class ThumbStyle : public QProxyStyle
{
public:
    using QProxyStyle::QProxyStyle;

    // The focus mark's width, in pixels.
    static constexpr int FocusMarkWidth = 2;

    int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override
    {
        // Fusion makes each arrow as wide as this extent.
        if (metric == PM_ScrollBarExtent)
            return behaviour::SliderArrowWidth;
        if (metric == PM_ScrollBarSliderMin)
            return behaviour::SliderThumbMinimum;
        return QProxyStyle::pixelMetric(metric, option, widget);
    }

    void drawComplexControl(ComplexControl control, const QStyleOptionComplex* option, QPainter* painter,
                            const QWidget* widget) const override
    {
        const auto* bar = qstyleoption_cast<const QStyleOptionSlider*>(option);
        if (control != CC_ScrollBar || !bar || !(bar->state & State_Enabled)) {
            QProxyStyle::drawComplexControl(control, option, painter, widget);
            return;
        }
        QStyleOptionSlider withoutThumb = *bar;
        withoutThumb.subControls &= ~SC_ScrollBarSlider;
        QProxyStyle::drawComplexControl(control, &withoutThumb, painter, widget);

        const QColor window = bar->palette.color(QPalette::Window);
        const QColor text = bar->palette.color(QPalette::WindowText);
        if (bar->subControls & SC_ScrollBarSlider) {
            // Text contrast with the window leaves the track beside it above 3:1;
            // a held thumb darkens further.
            const bool held = (bar->state & State_Sunken) && (bar->activeSubControls & SC_ScrollBarSlider);
            painter->fillRect(subControlRect(control, bar, SC_ScrollBarSlider, widget),
                              standingOut(window, text, held ? 7.0 : 4.5));
        }
        if (bar->state & State_HasFocus) {
            // A frame around the whole bar in the palette's highlight, or, where
            // that hardly shows on the window, in a colour that does.
            const QColor highlight = bar->palette.color(QPalette::Highlight);
            const QColor mark =
                contrast(highlight, window) >= 3.0 ? highlight : standingOut(window, text, 4.5);
            const QRect r = bar->rect;
            const int w = FocusMarkWidth;
            painter->fillRect(QRect(r.left(), r.top(), r.width(), w), mark);
            painter->fillRect(QRect(r.left(), r.bottom() - w + 1, r.width(), w), mark);
            painter->fillRect(QRect(r.left(), r.top(), w, r.height()), mark);
            painter->fillRect(QRect(r.right() - w + 1, r.top(), w, r.height()), mark);
        }
    }
};

} // namespace

ScrollBar::ScrollBar(QWidget* parent) : QScrollBar(Qt::Horizontal, parent)
{
    // Its own copy of the application's style, owned by the scroll bar.
    auto* style = new ThumbStyle(QStyleFactory::create(QApplication::style()->name()));
    style->setParent(this);
    setStyle(style);

    // Only committed changes count: a dragged thumb reports its value on release.
    setTracking(false);
    setFocusPolicy(Qt::StrongFocus);
    setContextMenuPolicy(Qt::NoContextMenu);
}

void ScrollBar::finishDrag()
{
    if (!isSliderDown())
        return;
    // The scroll bar's own release: it commits the thumb's place and forgets the
    // press, so it ignores the mouse until the next one. Where it happens does
    // not matter.
    QMouseEvent release(QEvent::MouseButtonRelease, QPointF(), QPointF(), Qt::LeftButton, Qt::NoButton,
                        Qt::NoModifier);
    QScrollBar::mouseReleaseEvent(&release);
}

void ScrollBar::keyPressEvent(QKeyEvent* event)
{
    // A scroll bar inverts its controls so that PageDown and the wheel move
    // towards the maximum, as on any desktop; for a horizontal bar that also
    // turns the arrow keys around, so they are set right here: each moves the
    // thumb the way it points.
    if (event->key() == Qt::Key_Left || event->key() == Qt::Key_Right) {
        const bool rightwards = event->key() == Qt::Key_Right;
        triggerAction(rightwards != isRightToLeft() ? SliderSingleStepAdd : SliderSingleStepSub);
        event->accept();
        return;
    }
    QScrollBar::keyPressEvent(event);
}
