/// \file The message handler that holds back Qt's messages while the display opens, and ends the
/// program in one line when it cannot.

#include "desktop/displayguard.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QtGlobal>

#include <cstdio>
#include <cstdlib>
#include <mutex>

namespace {

struct HeldMessage
{
    QtMsgType type;
    QByteArray file;
    int line;
    QByteArray function;
    QByteArray category;
    QString text;
};

// A message handler is a plain function, so what it holds lives here.
struct Held
{
    std::mutex mutex;
    QList<HeldMessage> messages;
    QtMessageHandler previousHandler = nullptr;
};

Held& held()
{
    static Held instance;
    return instance;
}

QByteArray noDisplayLine()
{
    QByteArray line = "Kelvaro necesita una pantalla gráfica: no se pudo abrir ninguna";
    QByteArrayList tried;
    for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY"})
        if (const QByteArray value = qgetenv(name); !value.isEmpty())
            tried.append(name + QByteArray("=") + value);
    if (!tried.isEmpty())
        line += " (" + tried.join(", ") + ')';
    return line + ".\n";
}

void hold(QtMsgType type, const QMessageLogContext& context, const QString& text)
{
    // Qt gives up on every platform it tried: the one fatal message QApplication's
    // start can send. _Exit, because Qt's own state is half built.
    if (type == QtFatalMsg) {
        std::fputs(noDisplayLine().constData(), stderr);
        std::_Exit(1);
    }
    const std::lock_guard lock(held().mutex);
    held().messages.append({type, context.file, context.line, context.function, context.category, text});
}

} // namespace

DisplayGuard::DisplayGuard()
{
    held().previousHandler = qInstallMessageHandler(hold);
}

DisplayGuard::~DisplayGuard()
{
    release();
}

void DisplayGuard::release()
{
    if (!watching_)
        return;
    watching_ = false;
    const QtMessageHandler previousHandler = held().previousHandler;
    qInstallMessageHandler(previousHandler);
    QList<HeldMessage> messages;
    {
        const std::lock_guard lock(held().mutex);
        messages.swap(held().messages);
    }
    // Null stays null: the default handler tells an unknown file from an empty name.
    const auto chars = [](const QByteArray& b) { return b.isNull() ? nullptr : b.constData(); };
    for (const HeldMessage& m : messages) {
        const QMessageLogContext context(chars(m.file), m.line, chars(m.function), chars(m.category));
        previousHandler(m.type, context, m.text);
    }
}
