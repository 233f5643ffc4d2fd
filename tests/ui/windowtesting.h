/*
 * Lets window tests work widgets by mouse without fixed pixel positions, since a scroll bar's own
 * style says where each part lies.
 */
#pragma once

#include <QApplication>
#include <QMouseEvent>
#include <QScrollBar>
#include <QStyle>
#include <QStyleOptionSlider>
#include <QTest>

namespace testing_support {

// Where a part of a horizontal scroll bar lies, as its style draws it.
inline QRect scrollBarPart(QScrollBar* bar, QStyle::SubControl part)
{
    QStyleOptionSlider option;
    // initFrom copies only what widgets have in common, so the range, position and steps that
    // place the handle are filled in by hand.
    option.initFrom(bar);
    option.subControls = QStyle::SC_All;
    option.orientation = bar->orientation();
    option.state |= QStyle::State_Horizontal;
    option.minimum = bar->minimum();
    option.maximum = bar->maximum();
    option.sliderPosition = bar->sliderPosition();
    option.sliderValue = bar->value();
    option.singleStep = bar->singleStep();
    option.pageStep = bar->pageStep();
    option.upsideDown = false;
    return bar->style()->subControlRect(QStyle::CC_ScrollBar, &option, part, bar);
}

inline void clickPart(QScrollBar* bar, QStyle::SubControl part)
{
    QTest::mouseClick(bar, Qt::LeftButton, Qt::NoModifier, scrollBarPart(bar, part).center());
}

inline void sendMouse(QWidget* widget, QEvent::Type type, QPoint at, Qt::MouseButtons held)
{
    const QPointF local(at);
    // The left button is named for each event type, while `held` is the caller's account of which
    // buttons are down.
    QMouseEvent event(type, local, widget->mapToGlobal(local), Qt::LeftButton, held, Qt::NoModifier);
    QApplication::sendEvent(widget, &event);
}

} // namespace testing_support
