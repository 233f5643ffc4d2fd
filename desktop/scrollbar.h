#pragma once

/// \file A slider of the desktop's parameter panel: a QScrollBar whose thumb stands out from its
/// track and whose value changes only by committed moves.

#include <QScrollBar>

namespace behaviour {
class SliderBar;
}

// A horizontal slider of the parameter panel: a scroll bar whose thumb stands
// out from its track, changed only by committed moves (a dragged thumb counts
// when it is let go). Its keys, which button works it, how long a held press
// waits and where a held track stops paging are the core's slider rules; the
// wheel is the platform's.
class ScrollBar : public QScrollBar
{
    Q_OBJECT

public:
    explicit ScrollBar(QWidget* parent = nullptr);

    // Commits a thumb that is being dragged at the place it was dragged to, and
    // ends the drag: the mouse's further moves and its release change nothing.
    void finishDrag();

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void timerEvent(QTimerEvent* event) override;

private:
    behaviour::SliderBar model() const;
    // The pointer's place along the track, from its start at the minimum's end.
    double trackPoint(double x) const;

    double pointer_ = 0; // widget x of the held pointer
};
