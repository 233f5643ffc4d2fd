#pragma once

/// \file What the desktop tells AT-SPI beyond Qt's own: the drawing area as a described image, the
/// sliders as their boxes' texts, the boxes as read-only text, and the announcements.

#include <QString>
#include <QWidget>

#include <functional>

class QAbstractSlider;
class QAccessibleEvent;
class QLineEdit;

// What the desktop tells assistive technology beyond what Qt's widgets say of
// themselves. Every text comes from the behaviour core; these only carry it
// to Qt's accessibility layer, which hands it to AT-SPI. Each is called on a
// widget before anything names it: naming makes Qt's own interface, which Qt
// then keeps.

// The widget is told as an image named `name`, whose description is asked of
// `describe` whenever a screen reader reads it: never out of date, and a
// change speaks nothing on its own.
void exposeAsImage(QWidget& widget, const QString& name, std::function<QString()> describe);

// The box is told as a text a screen reader reads and cannot write: Qt's own
// line edit takes text from assistive technology even when it is read-only.
void exposeAsReadOnly(QLineEdit& box);

// The slider's value is told as `valueText` gives it, the text of the box
// beside it, and as the number `unit` times its value. It is told as a spin
// button: Orca speaks a slider's value only as a number of its own format
// ("3" or "0.3"), a spin button's as its text ("0,3").
void exposeValueAsText(QAbstractSlider& slider, double unit, std::function<QString()> valueText);

// A change of the widget's text is not told: a screen reader reads the text
// when it is asked, never as it changes.
void tellTextOnlyWhenAsked(QWidget& widget);
// Whether an event goes on to assistive technology: all but those changes.
bool toldAsItComes(const QAccessibleEvent& event);

// Says a sentence to assistive technology without moving the focus: a
// notification that shows for a moment, which Orca speaks as it appears.
// It takes no room and draws nothing.
class Announcer : public QWidget
{
    Q_OBJECT

public:
    explicit Announcer(QWidget* parent = nullptr);

    void announce(const QString& sentence);
    // The last sentence said, "" before the first.
    QString sentence() const { return sentence_; }

private:
    QString sentence_;
};
