/// \file The value box's frame drawn in the look table's border colour.

#include "desktop/valuebox.h"

#include "behaviour/look.h"
#include "desktop/controls.h"

#include <QApplication>
#include <QPainter>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOptionFrame>

namespace {

// The platform's own box with its frame in the look table's border colour.
// The frame no longer changes with the focus: the window's mark shows it.
class BoxStyle : public QProxyStyle
{
public:
    using QProxyStyle::QProxyStyle;

    void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                       const QWidget* widget) const override
    {
        if (element != PE_FrameLineEdit) {
            QProxyStyle::drawPrimitive(element, option, painter, widget);
            return;
        }
        const QColor border =
            toQColor(behaviour::boxBorderColour(colourOf(option->palette.color(QPalette::Window)),
                                                colourOf(option->palette.color(QPalette::WindowText))));
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        painter->setPen(QPen(border, 1));
        painter->setBrush(Qt::NoBrush);
        painter->drawRoundedRect(QRectF(option->rect).adjusted(0.5, 0.5, -0.5, -0.5), 2, 2);
        painter->restore();
    }
};

} // namespace

ValueBox::ValueBox(QWidget* parent) : QLineEdit(parent)
{
    auto* style = new BoxStyle(QStyleFactory::create(QApplication::style()->name()));
    style->setParent(this);
    setStyle(style);
}
