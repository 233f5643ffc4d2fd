/// \file How a layout table's rows become Qt widgets, and how their presses and keys reach the
/// program.

#include "desktop/controls.h"

#include "behaviour/program.h"

#include <QGuiApplication>
#include <QIcon>
#include <QKeyEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPushButton>
#include <QScreen>
#include <QStringList>
#include <QStyle>
#include <QWidget>

#include <string>

namespace {

behaviour::Key keyOf(int key)
{
    switch (key) {
    case Qt::Key_Space:
    case Qt::Key_Select:
        return behaviour::Key::Space;
    case Qt::Key_Return:
    case Qt::Key_Enter:
        return behaviour::Key::Enter;
    default:
        return behaviour::Key::Other;
    }
}

// Lets every event through but the keys the program spends: the control
// behaves as Qt makes it, and the program hears first what began the press it
// may later be told of.
class InputReporter : public QObject
{
public:
    InputReporter(QWidget& control, behaviour::Program& program, behaviour::Window window)
        : QObject(&control), program_(program), window_(window), name_(control.objectName().toStdString())
    {
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        switch (event->type()) {
        case QEvent::MouseButtonPress:
        case QEvent::MouseButtonDblClick:
            if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
                program_.pointerDown(window_, name_);
            break;
        // Qt gives the release to the control the press began on, wherever
        // the pointer is let go.
        case QEvent::MouseButtonRelease:
            if (static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton)
                program_.pointerUp(window_, name_);
            break;
        case QEvent::KeyPress: {
            const auto* key = static_cast<QKeyEvent*>(event);
            // A key the program has spent goes no further.
            if (program_.keyDown(window_, name_, keyOf(key->key()), key->isAutoRepeat()))
                return true;
            break;
        }
        default:
            break;
        }
        return QObject::eventFilter(watched, event);
    }

private:
    behaviour::Program& program_;
    behaviour::Window window_;
    std::string name_;
};

} // namespace

QString toQString(std::string_view utf8)
{
    return QString::fromUtf8(utf8.data(), static_cast<qsizetype>(utf8.size()));
}

platform::Colour colourOf(const QColor& colour)
{
    return platform::RGB(colour.red(), colour.green(), colour.blue());
}

QColor toQColor(platform::Colour colour)
{
    return {platform::redOf(colour), platform::greenOf(colour), platform::blueOf(colour)};
}

QRect placeOf(const behaviour::Place& place)
{
    constexpr int twips = platform::TwipsPerPixel;
    return {place.left / twips, place.top / twips, place.width / twips, place.height / twips};
}

QFont fontOf(const behaviour::Font& font)
{
    QStringList families;
    for (const std::string_view face : behaviour::facesOf(font))
        families << toQString(face);
    QFont qfont;
    qfont.setFamilies(families);
    qfont.setStyleHint(QFont::SansSerif);
    qfont.setPointSizeF(font.points);
    qfont.setWeight(font.bold ? QFont::Bold : QFont::Normal);
    qfont.setItalic(font.italic);
    qfont.setUnderline(false);
    return qfont;
}

Qt::Alignment alignmentOf(behaviour::Align align)
{
    return (align == behaviour::Align::Centre ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignTop;
}

QIcon programIcon()
{
    return QIcon(QStringLiteral(":/kelvaro/icon.xpm"));
}

void setUpProgramWindow(QWidget& window)
{
    window.setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint);
    window.setWindowTitle(toQString(behaviour::Caption));
    window.setWindowIcon(programIcon());
    const QSize client = placeOf({0, 0, behaviour::ClientWidth, behaviour::ClientHeight}).size();
    const QScreen* screen = window.screen() ? window.screen() : QGuiApplication::primaryScreen();
    const QRect available = screen ? screen->availableGeometry() : QRect(QPoint(0, 0), client);
    window.setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, client, available));
}

namespace {

// A label wrapping its text at word boundaries, in the row's font, alignment and colour.
QWidget* makeLabel(QWidget& window, const behaviour::Control& row)
{
    auto* label = new QLabel(toQString(row.text), &window);
    label->setFont(fontOf(row.font));
    label->setAlignment(alignmentOf(row.align));
    label->setWordWrap(true);
    if (row.textColour != behaviour::DefaultColour) {
        QPalette palette = label->palette();
        palette.setColor(QPalette::WindowText, toQColor(row.textColour));
        label->setPalette(palette);
    }
    return label;
}

// A push button that is never the window's default button. Its activations
// go to the program, which decides what presses it.
QWidget* makeButton(QWidget& window, const behaviour::Control& row, behaviour::Program& program,
                    behaviour::Window which)
{
    auto* button = new QPushButton(toQString(row.text), &window);
    button->setFont(fontOf(row.font));
    // Enter is left to the program, which presses a focused button once per key-down.
    button->setAutoDefault(false);
    QObject::connect(button, &QPushButton::clicked, button,
                     [&program, which, name = std::string(row.name)] { program.activated(which, name); });
    return button;
}

} // namespace

void buildControls(QWidget& window, behaviour::Window which, behaviour::Program& program,
                   const OwnMakers& own)
{
    for (const behaviour::Control& row : behaviour::controlsOf(which)) {
        QWidget* control = nullptr;
        switch (row.kind) {
        case behaviour::ControlKind::Label:
            control = makeLabel(window, row);
            break;
        case behaviour::ControlKind::Button:
            control = makeButton(window, row, program, which);
            break;
        default:
            control = own.at(row.kind)(window, row);
            break;
        }
        control->setObjectName(toQString(row.name));
        control->setGeometry(placeOf(row.place));
    }
    // Every focusable control reports its raw input, so that a key's repeats
    // are known wherever the focus goes under it.
    QWidget* previous = nullptr;
    for (const behaviour::Control* row : behaviour::focusOrder(which)) {
        auto* control = widgetOf<QWidget>(window, row);
        control->installEventFilter(new InputReporter(*control, program, which));
        if (previous)
            QWidget::setTabOrder(previous, control);
        previous = control;
    }
}
