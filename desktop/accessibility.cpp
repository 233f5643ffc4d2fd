/// \file The accessible interfaces the desktop gives Qt for its described image, read-only boxes,
/// sliders told as text and announcements.

#include "desktop/accessibility.h"

#include <QAbstractSlider>
#include <QAccessible>
#include <QAccessibleWidget>
#include <QLineEdit>
#include <QVariant>

#include <cmath>
#include <map>
#include <set>
#include <utility>

namespace {

// The interfaces of the widgets given here, made when Qt first asks for one.
using Maker = std::function<QAccessibleInterface*(QWidget*)>;

// Keyed by the widget's address and built on first use. An entry lives as long as its widget:
// madeBy adds it and the widget's destruction removes it.
std::map<const QObject*, Maker>& makers()
{
    static std::map<const QObject*, Maker> all;
    return all;
}

// Qt calls this for every object it needs an interface for, so most lookups miss. Null tells Qt to
// carry on with its other factories and its own interfaces. The downcast holds because madeBy,
// which takes a QWidget, is the one place that adds keys.
QAccessibleInterface* madeHere(const QString& /*className*/, QObject* object)
{
    const auto found = makers().find(object);
    return found == makers().end() ? nullptr : found->second(static_cast<QWidget*>(object));
}

void madeBy(QWidget& widget, Maker maker)
{
    // The static's initialiser runs on the first call alone, so the factory is installed once
    // however many widgets are registered.
    static const bool installed = [] {
        QAccessible::installFactory(madeHere);
        return true;
    }();
    (void)installed;
    // Registering a widget again replaces its maker, but an interface Qt has already made and kept
    // is not remade.
    makers()[&widget] = std::move(maker);
    // By the time destroyed is emitted the widget part is gone, so the address serves purely as a
    // key. Were the entry left behind, a later object at the same address would be given this
    // maker.
    QObject::connect(&widget, &QObject::destroyed,
                     [object = static_cast<QObject*>(&widget)] { makers().erase(object); });
}

// The name is fixed when the interface is made, while the description is computed afresh on each
// request.
class Image : public QAccessibleWidget
{
public:
    Image(QWidget* widget, QString name, std::function<QString()> describe)
        : QAccessibleWidget(widget, QAccessible::Graphic), name_(std::move(name)),
          describe_(std::move(describe))
    {
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name)
            return name_;
        if (t == QAccessible::Description)
            return describe_();
        return QAccessibleWidget::text(t);
    }

private:
    QString name_;
    std::function<QString()> describe_;
};

// A text a screen reader reads and cannot change. Where it is a line edit's,
// its selection and cursor are the line edit's, so a screen reader follows a
// selection made to copy it.
class ShownText : public QAccessibleWidget, public QAccessibleTextInterface
{
public:
    // edit_ is null when the widget is no line edit, as with ValueAsText's slider. The selection
    // and cursor methods then report nothing and change nothing, while the text itself still comes
    // from text_.
    ShownText(QWidget* widget, QAccessible::Role role, std::function<QString()> text)
        : QAccessibleWidget(widget, role), text_(std::move(text)), edit_(qobject_cast<QLineEdit*>(widget))
    {
    }

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Value)
            return text_();
        return QAccessibleWidget::text(t);
    }
    void setText(QAccessible::Text /*t*/, const QString& /*text*/) override {}

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        state.readOnly = true;
        state.editable = false;
        return state;
    }

    // The cast has to happen before the pointer becomes void*: the text interface is a second base
    // at its own offset, and Qt casts the result straight back to that type.
    void* interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::TextInterface)
            return static_cast<QAccessibleTextInterface*>(this);
        return QAccessibleWidget::interface_cast(t);
    }

    void selection(int selectionIndex, int* startOffset, int* endOffset) const override
    {
        *startOffset = *endOffset = 0;
        // There is at most one selection, index 0; any other index leaves both offsets at 0. The
        // end offset is exclusive: the first two characters of "12,5" give 0 and 2.
        if (selectionIndex == 0 && edit_ && edit_->hasSelectedText()) {
            *startOffset = edit_->selectionStart();
            *endOffset = edit_->selectionEnd();
        }
    }
    int selectionCount() const override { return edit_ && edit_->hasSelectedText() ? 1 : 0; }
    void addSelection(int startOffset, int endOffset) override { setSelection(0, startOffset, endOffset); }
    void removeSelection(int /*selectionIndex*/) override
    {
        if (edit_)
            edit_->deselect();
    }
    void setSelection(int /*selectionIndex*/, int startOffset, int endOffset) override
    {
        // The line edit wants a start and a length, not two offsets: 2 to 5 becomes start 2,
        // length 3.
        if (edit_)
            edit_->setSelection(startOffset, endOffset - startOffset);
    }
    int cursorPosition() const override { return edit_ ? edit_->cursorPosition() : 0; }
    void setCursorPosition(int position) override
    {
        if (edit_)
            edit_->setCursorPosition(position);
    }
    // A negative or too large end means the end of the text. For "0,35", offsets 2 and -1 give
    // "35", while 4 and 9 give an empty string, since the end is cut to 4 and nothing is left.
    QString text(int startOffset, int endOffset) const override
    {
        const QString all = text_();
        if (endOffset < 0 || endOffset > all.size())
            endOffset = static_cast<int>(all.size());
        return startOffset < 0 || startOffset >= endOffset ? QString()
                                                           : all.mid(startOffset, endOffset - startOffset);
    }
    int characterCount() const override { return static_cast<int>(text_().size()); }
    QRect characterRect(int /*offset*/) const override { return {}; }
    int offsetAtPoint(const QPoint& /*point*/) const override { return -1; }
    void scrollToSubstring(int /*startIndex*/, int /*endIndex*/) override {}
    // The whole text counts as one run without attributes.
    QString attributes(int /*offset*/, int* startOffset, int* endOffset) const override
    {
        *startOffset = 0;
        *endOffset = characterCount();
        return {};
    }

private:
    std::function<QString()> text_;
    QLineEdit* edit_;
};

// A slider told by its box's text, and a value a screen reader can set.
class ValueAsText : public ShownText, public QAccessibleValueInterface
{
public:
    ValueAsText(QAbstractSlider* slider, double unit, std::function<QString()> valueText)
        : ShownText(slider, QAccessible::SpinBox, std::move(valueText)), slider_(slider), unit_(unit)
    {
    }

    // Read-only as a text, not as a value.
    QAccessible::State state() const override { return QAccessibleWidget::state(); }

    // Adds the value interface and leaves the text interface to ShownText, so a screen reader can
    // get both from one object.
    void* interface_cast(QAccessible::InterfaceType t) override
    {
        if (t == QAccessible::ValueInterface)
            return static_cast<QAccessibleValueInterface*>(this);
        return ShownText::interface_cast(t);
    }

    // The quantity the box shows.
    QVariant currentValue() const override { return slider_->value() * unit_; }
    void setCurrentValue(const QVariant& value) override
    {
        // Rounding matters: with unit 0.1, a request for 0.3 divides to just under 3, which a
        // plain cast would turn into 2. The slider itself clamps to its range, and a disabled one
        // ignores the request. The unit must not be zero.
        if (slider_->isEnabled())
            slider_->setValue(static_cast<int>(std::lround(value.toDouble() / unit_)));
    }
    QVariant maximumValue() const override { return slider_->maximum() * unit_; }
    QVariant minimumValue() const override { return slider_->minimum() * unit_; }
    QVariant minimumStepSize() const override { return slider_->singleStep() * unit_; }

private:
    QAbstractSlider* slider_;
    double unit_;
};

// Its name is the announcer's current sentence, read at the moment of asking, so one interface
// serves every announcement.
class Notification : public QAccessibleWidget
{
public:
    explicit Notification(Announcer* announcer) : QAccessibleWidget(announcer, QAccessible::Notification) {}

    QString text(QAccessible::Text t) const override
    {
        if (t == QAccessible::Name)
            return static_cast<const Announcer*>(object())->sentence();
        return QAccessibleWidget::text(t);
    }
};

// The widgets whose text changes go untold, and the handler that keeps them
// from the platform while passing on every other event.
std::set<const QObject*>& quiet()
{
    static std::set<const QObject*> all;
    return all;
}

// The handler that was in place before keepQuiet, or null if there was none.
QAccessible::UpdateHandler& passedTo()
{
    static QAccessible::UpdateHandler handler = nullptr;
    return handler;
}

void keepQuiet(QAccessibleEvent* event)
{
    if (!toldAsItComes(*event))
        return;
    if (QAccessible::UpdateHandler next = passedTo()) {
        next(event);
        return;
    }
    // Without a handler of its own, Qt hands the event to the platform.
    QAccessible::installUpdateHandler(nullptr);
    // With keepQuiet still installed, this call would come straight back here without end, hence
    // the removal before it and the reinstallation after.
    QAccessible::updateAccessibility(event);
    QAccessible::installUpdateHandler(keepQuiet);
}

} // namespace

// Only text, name and value events of registered widgets are held back; focus, state and other
// events pass even for those. An event without an object passes too, as null is never in the set.
bool toldAsItComes(const QAccessibleEvent& event)
{
    switch (event.type()) {
    case QAccessible::TextInserted:
    case QAccessible::TextRemoved:
    case QAccessible::TextUpdated:
    case QAccessible::TextCaretMoved:
    case QAccessible::TextSelectionChanged:
    case QAccessible::NameChanged:
    case QAccessible::ValueChanged:
        return quiet().count(event.object()) == 0;
    default:
        return true;
    }
}

void exposeAsImage(QWidget& widget, const QString& name, std::function<QString()> describe)
{
    // The maker keeps its own description function and copies it into each Image, so it can run
    // more than once.
    madeBy(widget,
           [name, describe = std::move(describe)](QWidget* w) { return new Image(w, name, describe); });
}

void exposeAsReadOnly(QLineEdit& box)
{
    madeBy(box, [](QWidget* w) {
        auto* edit = static_cast<QLineEdit*>(w);
        return new ShownText(edit, QAccessible::EditableText, [edit] { return edit->text(); });
    });
}

void exposeValueAsText(QAbstractSlider& slider, double unit, std::function<QString()> valueText)
{
    madeBy(slider, [unit, valueText = std::move(valueText)](QWidget* w) {
        return new ValueAsText(static_cast<QAbstractSlider*>(w), unit, valueText);
    });
}

void tellTextOnlyWhenAsked(QWidget& widget)
{
    static const bool installed = [] {
        // Installing returns the previous handler, which keepQuiet needs for passing events on. A
        // second installation would return keepQuiet itself, which would then call itself
        // endlessly.
        passedTo() = QAccessible::installUpdateHandler(keepQuiet);
        return true;
    }();
    (void)installed;
    quiet().insert(&widget);
    // Otherwise a new widget at the same address would be silenced as well.
    QObject::connect(&widget, &QObject::destroyed,
                     [object = static_cast<QObject*>(&widget)] { quiet().erase(object); });
}

Announcer::Announcer(QWidget* parent) : QWidget(parent)
{
    setAttribute(Qt::WA_TransparentForMouseEvents);
    setFocusPolicy(Qt::NoFocus);
    setGeometry(0, 0, 0, 0);
    hide();
    // Registered in the constructor, so that the maker is in place before anything can ask for
    // this widget's interface.
    madeBy(*this, [](QWidget* w) { return new Notification(static_cast<Announcer*>(w)); });
}

void Announcer::announce(const QString& sentence)
{
    // Each sentence appears anew, so that it is spoken even when it repeats.
    hide();
    // Set between hiding and showing: the name is read from here once the widget appears, so a
    // later assignment would let the previous sentence be spoken. The widget stays shown until the
    // next call hides it.
    sentence_ = sentence;
    show();
}
