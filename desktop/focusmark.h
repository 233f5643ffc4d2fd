#pragma once

/// \file The focus mark both desktop windows draw around the control that has the keyboard focus.

#include <QPointer>
#include <QWidget>

// The mark around the control that has a window's keyboard focus, as the look
// table draws it: a frame on the window just outside the control, whatever
// the control and however the focus came to it (a key, a click, the program,
// the window's showing). It covers no control and takes no input.
class FocusMark : public QWidget
{
    Q_OBJECT

public:
    // Follows the focus of `window`, a child of it.
    explicit FocusMark(QWidget& window);

    // The control the mark is drawn around now, or null.
    QWidget* marked() const { return marked_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;

private:
    void follow();

    QWidget& window_;
    QPointer<QWidget> marked_;
};
