/// \file The slider's thumb in the look table's colours, its keys, and a drag finished on request.

#include "desktop/scrollbar.h"

#include "behaviour/layout.h"
#include "behaviour/look.h"
#include "behaviour/slider.h"
#include "desktop/controls.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOptionSlider>
#include <QTimerEvent>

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

behaviour::SliderBar ScrollBar::model() const
{
    return {{minimum(), maximum(), singleStep(), pageStep()}, double(width())};
}

double ScrollBar::trackPoint(double x) const
{
    QStyleOptionSlider option;
    initStyleOption(&option);
    const QRect groove = style()->subControlRect(QStyle::CC_ScrollBar, &option, QStyle::SC_ScrollBarGroove, this);
    return isRightToLeft() ? groove.left() + groove.width() - x : x - groove.left();
}

void ScrollBar::keyPressEvent(QKeyEvent* event)
{
    // The arrow keys go the way they point, so a bar laid out right to left
    // turns them round.
    const bool flipped = isRightToLeft();
    behaviour::SliderKey key = behaviour::SliderKey::Other;
    switch (event->key()) {
    case Qt::Key_Left:
        key = flipped ? behaviour::SliderKey::Right : behaviour::SliderKey::Left;
        break;
    case Qt::Key_Right:
        key = flipped ? behaviour::SliderKey::Left : behaviour::SliderKey::Right;
        break;
    case Qt::Key_Up:
        key = behaviour::SliderKey::Up;
        break;
    case Qt::Key_Down:
        key = behaviour::SliderKey::Down;
        break;
    case Qt::Key_PageUp:
        key = behaviour::SliderKey::PageUp;
        break;
    case Qt::Key_PageDown:
        key = behaviour::SliderKey::PageDown;
        break;
    case Qt::Key_Home:
        key = behaviour::SliderKey::Home;
        break;
    case Qt::Key_End:
        key = behaviour::SliderKey::End;
        break;
    default:
        break;
    }
    const bool shortcut = event->modifiers() & (Qt::AltModifier | Qt::ControlModifier | Qt::MetaModifier);
    const std::optional<int> next = model().afterKey(value(), key, shortcut, isSliderDown());
    if (!next) {
        event->ignore();
        return;
    }
    event->accept();
    if (!isSliderDown())
        setValue(*next);
}

void ScrollBar::mousePressEvent(QMouseEvent* event)
{
    // The primary button alone: the middle one would move the thumb to the pointer.
    if (event->button() != Qt::LeftButton) {
        event->ignore();
        return;
    }
    pointer_ = event->position().x();
    QScrollBar::mousePressEvent(event);
    if (repeatAction() != SliderNoAction)
        setRepeatAction(repeatAction(), behaviour::SliderRepeatDelay, behaviour::SliderRepeatInterval);
}

void ScrollBar::mouseMoveEvent(QMouseEvent* event)
{
    pointer_ = event->position().x();
    QScrollBar::mouseMoveEvent(event);
}

void ScrollBar::timerEvent(QTimerEvent* event)
{
    // A held track pages only while the thumb has not reached the pointer; the
    // repeat goes on at its interval, for the pointer may move on.
    const SliderAction action = repeatAction();
    if (action == SliderPageStepAdd || action == SliderPageStepSub) {
        const int side = action == SliderPageStepAdd ? 1 : -1;
        if (model().pageTowards(sliderPosition(), trackPoint(pointer_), side) == sliderPosition()) {
            setRepeatAction(action, behaviour::SliderRepeatInterval, behaviour::SliderRepeatInterval);
            return;
        }
    }
    QScrollBar::timerEvent(event);
}
