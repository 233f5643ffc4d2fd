#pragma once

/// \file A slider of the desktop's parameter panel: a QScrollBar whose thumb stands out from its
/// track and whose value changes only by committed moves.

#include <QScrollBar>

// A horizontal slider of the parameter panel: a scroll bar whose thumb stands
// out from its track, steered by keys and wheel as any desktop scroll bar, and
// changed only by committed moves (a dragged thumb counts when it is let go).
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
};
