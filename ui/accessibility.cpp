/*
 * Gives chosen widgets an accessible image interface in place of Qt's own. exposeAsImage stores a
 * maker under the widget's address, and the factory looks it up when Qt asks for an interface. The
 * resulting Image keeps a fixed name but calls `describe` for each reading.
 */
#include "ui/accessibility.h"

#include <QAccessible>
#include <QAccessibleWidget>
#include <QWidget>

#include <map>
#include <utility>

namespace {

// The interfaces of the widgets given here, made when Qt first asks for one.
using Maker = std::function<QAccessibleInterface*(QWidget*)>;

std::map<const QObject*, Maker>& makers()
{
    static std::map<const QObject*, Maker> all;
    return all;
}

QAccessibleInterface* madeHere(const QString& /*className*/, QObject* object)
{
    const auto found = makers().find(object);
    // Null tells Qt that this factory does not serve the object, so it goes on to its other ones.
    return found == makers().end() ? nullptr : found->second(static_cast<QWidget*>(object));
}

void madeBy(QWidget& widget, Maker maker)
{
    // The static makes the factory installed once, however many widgets are registered.
    static const bool installed = [] {
        QAccessible::installFactory(madeHere);
        return true;
    }();
    (void)installed;
    makers()[&widget] = std::move(maker);
    // The entry must go with the widget, or a later object at the same address would be given the
    // old maker.
    QObject::connect(&widget, &QObject::destroyed, [object = static_cast<QObject*>(&widget)] {
        makers().erase(object);
    });
}

class Image : public QAccessibleWidget
{
public:
    Image(QWidget* widget, QString name, std::function<QString()> describe)
        : QAccessibleWidget(widget, QAccessible::Graphic), name_(std::move(name)), describe_(std::move(describe))
    {
    }

    QString text(QAccessible::Text t) const override
    {
        switch (t) {
        case QAccessible::Name:
            return name_;
        case QAccessible::Description:
            return describe_();
        default:
            return QAccessibleWidget::text(t);
        }
    }

private:
    QString name_;
    std::function<QString()> describe_;
};

} // namespace

void exposeAsImage(QWidget& widget, const QString& name, std::function<QString()> describe)
{
    madeBy(widget, [name, describe = std::move(describe)](QWidget* w) { return new Image(w, name, describe); });
}
