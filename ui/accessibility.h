#pragma once

#include <QString>

#include <functional>

class QWidget;

// What the desktop tells assistive technology beyond what Qt's widgets say of
// themselves. Every text comes from the behaviour core; these only carry it
// to Qt's accessibility layer, which hands it to AT-SPI.

// The widget is told as an image named `name`, whose description is asked of
// `describe` whenever a screen reader reads it, so it is never out of date
// and changes speak nothing on their own.
void exposeAsImage(QWidget& widget, const QString& name, std::function<QString()> describe);
