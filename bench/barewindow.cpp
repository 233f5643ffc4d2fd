// The floor for start-up time and memory: a plain Qt window with the
// simulation window's 28 controls in their places, the same title and client
// size, and nothing of the program's own (no fonts, icon, emblem or drawing).
// What kelvaro needs beyond this is its own doing.
//   kelvaro_barewindow          the simulation window's 28 controls
//   kelvaro_barewindow title    the title window's shape instead: three
//                               labels, two buttons and an empty image box,
//                               the stricter floor for what kelvaro shows first

#include <QApplication>
#include <QFrame>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScreen>
#include <QScrollBar>
#include <QStyle>
#include <QWidget>

#include <cstring>
#include <utility>

namespace {

// Places come in fifteenths of a pixel and are divided down in whole numbers, which drops any
// remainder. Those in this program are multiples of 15, so they come out exact: px(4560, 0, 2040,
// 1800) gives a box of 136 by 120 at (304, 0).
QRect px(int left, int top, int width, int height)
{
    return {left / 15, top / 15, width / 15, height / 15};
}

// One slider's line in the table: its caption in UTF-8, then the places of caption, slider and
// box, already in pixels because the table passes them through px().
struct Row
{
    const char* label;
    QRect labelPlace, sliderPlace, boxPlace;
};

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    app.setApplicationName(QStringLiteral("kelvaro-barewindow"));

    QWidget window;
    // CustomizeWindowHint switches off the default title bar hints, so the window asks for the
    // title, system menu and close button named here and for no minimise or maximise button.
    window.setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                          Qt::WindowCloseButtonHint);
    window.setWindowTitle(QStringLiteral("Kelvaro."));
    // Centres the window on the part of the screen that panels leave free. setGeometry() leaves
    // the frame out, so 725 by 533 is the client area.
    window.setGeometry(QStyle::alignedRect(Qt::LeftToRight, Qt::AlignCenter, QSize(725, 533),
                                           QGuiApplication::primaryScreen()->availableGeometry()));

    // Only the exact word picks this branch. It runs its own event loop and returns, so the
    // simulation window's controls are not created and do not count in its figures.
    if (argc > 1 && std::strcmp(argv[1], "title") == 0) {
        (new QLabel(&window))->setGeometry(px(4560, 0, 2040, 1800));
        const std::pair<const char*, QRect> labels[] = {
            {"Curso de Física General\nMovimiento Rectilíneo Uniforme", px(2160, 1920, 6855, 1695)},
            {"\"Kelvaro\"", px(2040, 3960, 7095, 1335)},
            {"Equipo Kelvaro", px(3120, 5640, 4815, 615)},
        };
        for (const auto& [text, place] : labels) {
            // The window is the parent of each widget made here and deletes it when main()
            // returns.
            auto* label = new QLabel(QString::fromUtf8(text), &window);
            label->setGeometry(place);
            label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
            label->setWordWrap(true);
        }
        (new QPushButton(QStringLiteral("Salir"), &window))->setGeometry(px(600, 6840, 2895, 855));
        (new QPushButton(QStringLiteral("Continuar"), &window))->setGeometry(px(7320, 6840, 2895, 855));
        window.show();
        return app.exec();
    }

    const Row rows[7] = {
        {"Posición Inicial 1", px(120, 360, 1815, 255), px(2160, 360, 1095, 255), px(3600, 360, 1095, 285)},
        {"Posición Inicial 2", px(5160, 360, 1815, 255), px(7320, 360, 1095, 255), px(8760, 360, 1095, 285)},
        {"Velocidad 1", px(360, 960, 1335, 255), px(2160, 960, 1095, 255), px(3600, 960, 1095, 285)},
        {"Velocidad 2", px(5400, 960, 1335, 255), px(7320, 960, 1095, 255), px(8760, 960, 1095, 285)},
        {"Tiempo Inicial 1", px(120, 1560, 1815, 255), px(2160, 1560, 1095, 255), px(3600, 1560, 1095, 285)},
        {"Tiempo Inicial 2", px(5160, 1560, 1815, 255), px(7320, 1560, 1095, 255), px(8760, 1560, 1095, 285)},
        {"Tiempo Final", px(240, 2400, 1335, 255), px(1920, 2400, 1335, 255), px(3600, 2400, 1095, 285)},
    };
    for (const Row& row : rows) {
        (new QLabel(QString::fromUtf8(row.label), &window))->setGeometry(row.labelPlace);
        auto* slider = new QScrollBar(Qt::Horizontal, &window);
        slider->setGeometry(row.sliderPlace);
        // The value stays at 0, inside the new range, and so agrees with the "0" its box starts
        // with; nothing links the two afterwards.
        slider->setRange(-100, 100);
        (new QLineEdit(QStringLiteral("0"), &window))->setGeometry(row.boxPlace);
    }
    (new QLabel(QStringLiteral("Tiempo de Simulación"), &window))->setGeometry(px(5880, 2400, 2415, 375));
    (new QLineEdit(QStringLiteral("0"), &window))->setGeometry(px(8760, 2400, 1095, 375));
    (new QPushButton(QStringLiteral("Iniciar Movimiento"), &window))->setGeometry(px(600, 3120, 2295, 495));
    (new QPushButton(QStringLiteral("Detener Movimiento"), &window))->setGeometry(px(4320, 3120, 2415, 495));
    (new QPushButton(QStringLiteral("Regresar"), &window))->setGeometry(px(8400, 3120, 1455, 495));
    auto* picture = new QFrame(&window);
    picture->setFrameStyle(QFrame::Panel | QFrame::Sunken);
    picture->setGeometry(px(240, 3960, 10455, 3735));

    // Shown last, because children made before this appear with their parent, while ones added to
    // a visible window would need a show() of their own.
    window.show();
    return app.exec();
}
