/// \file The slider's thumb in the look table's colours, its keys, and a drag finished on request.

#include "desktop/scrollbar.h"

#include "behaviour/layout.h"
#include "behaviour/look.h"
#include "desktop/controls.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOptionSlider>

namespace {

// The platform's own scroll bar with a thumb that stands out: Fusion, the
// style Qt gives this program on Linux, draws the thumb barely lighter than
// its track. Everything else of an enabled slider, and all of a disabled one,
// is left to the base style, so a disabled slider keeps the faint look that
// says it takes no input. The focus mark is the window's (FocusMark).
class ThumbStyle : public QProxyStyle
{
public:
    using QProxyStyle::QProxyStyle;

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

        if (bar->subControls & SC_ScrollBarSlider) {
            // Contrast with the window leaves the track beside it, near the
            // window's colour, above 3:1 too.
            const bool held = (bar->state & State_Sunken) && (bar->activeSubControls & SC_ScrollBarSlider);
            const platform::Colour thumb =
                behaviour::thumbColour(colourOf(bar->palette.color(QPalette::Window)),
                                       colourOf(bar->palette.color(QPalette::WindowText)), held);
            painter->fillRect(subControlRect(control, bar, SC_ScrollBarSlider, widget), toQColor(thumb));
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
