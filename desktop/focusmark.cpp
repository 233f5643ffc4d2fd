/// \file How the focus mark follows the window's focused control and draws its frame in the look
/// table's colour.

#include "desktop/focusmark.h"

#include "behaviour/look.h"
#include "desktop/controls.h"

#include <QApplication>
#include <QEvent>
#include <QPainter>
#include <QRegion>

FocusMark::FocusMark(QWidget& window) : QWidget(&window), window_(window)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    hide();
    window_.installEventFilter(this);
    connect(qApp, &QApplication::focusChanged, this, [this] { follow(); });
}

// The window's own focus widget, also while the window is not active: its
// mark shows as soon as the window does.
void FocusMark::follow()
{
    QWidget* focused = window_.focusWidget();
    if (focused == this || (focused && (!focused->isVisible() || !focused->isEnabled())))
        focused = nullptr;
    if (marked_ != focused) {
        if (marked_)
            marked_->removeEventFilter(this);
        marked_ = focused;
        if (marked_)
            marked_->installEventFilter(this);
    }
    if (!marked_) {
        hide();
        return;
    }
    const int reach = behaviour::FocusMarkGap + behaviour::FocusMarkWidth;
    const QRect control(marked_->mapTo(&window_, QPoint(0, 0)), marked_->size());
    const QRect outer = control.adjusted(-reach, -reach, reach, reach);
    setGeometry(outer);
    const QRect local(QPoint(0, 0), outer.size());
    const int width = behaviour::FocusMarkWidth;
    setMask(QRegion(local).subtracted(QRegion(local.adjusted(width, width, -width, -width))));
    raise();
    show();
    update();
}

bool FocusMark::eventFilter(QObject* watched, QEvent* event)
{
    // The shell gives the focus once the window shows, possibly before it is active.
    if (watched == &window_ && event->type() == QEvent::Show)
        QMetaObject::invokeMethod(this, &FocusMark::follow, Qt::QueuedConnection);
    switch (event->type()) {
    case QEvent::Show:
    case QEvent::Hide:
    case QEvent::Move:
    case QEvent::Resize:
    case QEvent::EnabledChange:
    case QEvent::WindowActivate:
    case QEvent::FocusIn:
        if (watched == &window_ || watched == marked_)
            follow();
        break;
    default:
        break;
    }
    return QWidget::eventFilter(watched, event);
}

void FocusMark::paintEvent(QPaintEvent* /*event*/)
{
    const QPalette& palette = window_.palette();
    const platform::Colour mark = behaviour::focusMarkColour(colourOf(palette.color(QPalette::Window)),
                                                             colourOf(palette.color(QPalette::WindowText)),
                                                             colourOf(palette.color(QPalette::Highlight)));
    QPainter(this).fillRect(rect(), toQColor(mark));
}
