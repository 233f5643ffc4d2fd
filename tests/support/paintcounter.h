#pragma once

/// \file A count of the paint events a widget receives, for the repaint tests and the tick bench.

#include <QEvent>
#include <QObject>

namespace testing_support {

// Installed as an event filter on the widget whose paints are counted.
class PaintCounter : public QObject
{
public:
    int count = 0;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        count += event->type() == QEvent::Paint;
        return QObject::eventFilter(watched, event);
    }
};

} // namespace testing_support
