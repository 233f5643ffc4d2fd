#include "ui/simulationwindow.h"

#include "platform/qt/picturewidget.h"
#include "platform/qt/localemarks.h"
#include "ui/fonts.h"
#include "ui/layout.h"
#include "ui/windowsetup.h"

#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QScrollBar>

namespace {

struct SliderRow
{
    const char* label = nullptr;
    QRect labelPlace;
    QRect sliderPlace;
    QRect boxPlace;
    int minimum = 0;
    int pageStep = 1;
    bool tenths = false; // the box shows value / 10
};

// The slider panel as laid out, in twips; every slider runs to 100 with an arrow step of 1.
const SliderRow sliderRows[7] = {
    {"Posición Inicial 1", fromTwips(120, 360, 1815, 255), fromTwips(2160, 360, 1095, 255),
     fromTwips(3600, 360, 1095, 285), -100, 5, false},
    {"Posición Inicial 2", fromTwips(5160, 360, 1815, 255), fromTwips(7320, 360, 1095, 255),
     fromTwips(8760, 360, 1095, 285), -100, 5, false},
    {"Velocidad 1", fromTwips(360, 960, 1335, 255), fromTwips(2160, 960, 1095, 255),
     fromTwips(3600, 960, 1095, 285), -100, 2, true},
    {"Velocidad 2", fromTwips(5400, 960, 1335, 255), fromTwips(7320, 960, 1095, 255),
     fromTwips(8760, 960, 1095, 285), -100, 2, true},
    {"Tiempo Inicial 1", fromTwips(120, 1560, 1815, 255), fromTwips(2160, 1560, 1095, 255),
     fromTwips(3600, 1560, 1095, 285), 0, 2, true},
    {"Tiempo Inicial 2", fromTwips(5160, 1560, 1815, 255), fromTwips(7320, 1560, 1095, 255),
     fromTwips(8760, 1560, 1095, 285), 0, 2, true},
    {"Tiempo Final", fromTwips(240, 2400, 1335, 255), fromTwips(1920, 2400, 1335, 255),
     fromTwips(3600, 2400, 1095, 285), 0, 2, true},
};

} // namespace

SimulationWindow::SimulationWindow(QWidget* parent) : QWidget(parent)
{
    build();
    load();
}

SimulationWindow::~SimulationWindow() = default;

void SimulationWindow::build()
{
    setUpProgramWindow(*this);
    const QFont font = simulationFont();

    auto makeLabel = [&](int index, const QString& text, const QRect& place) {
        auto* label = new QLabel(text, this);
        label->setObjectName(QStringLiteral("Label%1").arg(index + 1));
        label->setFont(font);
        label->setGeometry(place);
        label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
        label->setWordWrap(true);
        labels_[index] = label;
    };
    auto makeBox = [&](int index, const QRect& place) {
        auto* box = new QLineEdit(this);
        box->setObjectName(QStringLiteral("Text%1").arg(index + 1));
        box->setFont(font);
        box->setGeometry(place);
        boxes_[index] = box;
    };
    auto makeButton = [&](const char* name, const QString& text, const QRect& place) {
        auto* button = new QPushButton(text, this);
        button->setObjectName(QString::fromLatin1(name));
        button->setFont(font);
        button->setGeometry(place);
        button->setAutoDefault(false);
        return button;
    };

    for (int i = 0; i < 7; ++i) {
        const SliderRow& row = sliderRows[i];
        makeLabel(i, QString::fromUtf8(row.label), row.labelPlace);
        auto* slider = new QScrollBar(Qt::Horizontal, this);
        slider->setObjectName(QStringLiteral("HScroll%1").arg(i + 1));
        slider->setGeometry(row.sliderPlace);
        slider->setRange(row.minimum, 100);
        slider->setSingleStep(1);
        slider->setPageStep(row.pageStep);
        slider->setValue(0);
        // Only committed changes count: a dragged thumb reports its value on release.
        slider->setTracking(false);
        // Scroll bars invert their keys by default; the right arrow key must move right.
        slider->setInvertedControls(false);
        slider->setFocusPolicy(Qt::StrongFocus);
        slider->setContextMenuPolicy(Qt::NoContextMenu);
        sliders_[i] = slider;
        makeBox(i, row.boxPlace);
    }
    makeLabel(7, QStringLiteral("Tiempo de Simulación"), fromTwips(5880, 2400, 2415, 375));
    makeBox(7, fromTwips(8760, 2400, 1095, 375));

    // Screen readers name each slider and box after the label beside it.
    for (int i = 0; i < 8; ++i) {
        if (i < 7) {
            sliders_[i]->setAccessibleName(labels_[i]->text());
            labels_[i]->setBuddy(sliders_[i]);
        }
        boxes_[i]->setAccessibleName(labels_[i]->text());
    }

    command1_ = makeButton("Command1", QStringLiteral("Iniciar Movimiento"), fromTwips(600, 3120, 2295, 495));
    command3_ = makeButton("Command3", QStringLiteral("Detener Movimiento"), fromTwips(4320, 3120, 2415, 495));
    command2_ = makeButton("Command2", QStringLiteral("Regresar"), fromTwips(8400, 3120, 1455, 495));

    picture_ = new PictureWidget(this);
    picture_->setObjectName(QStringLiteral("Picture1"));
    picture_->setGeometry(fromTwips(240, 3960, 10455, 3735));
    picture_->setAccessibleName(QStringLiteral("Área de simulación"));
    picture_->setAccessibleDescription(
        QStringLiteral("Los dos carros en sus pistas, con la escala de posiciones y las marcas de su recorrido"));

    // Keyboard focus order as laid out; labels take no focus.
    const QWidget* order[] = {sliders_[0], sliders_[1], picture_,   command1_,  sliders_[2], sliders_[3],
                              sliders_[4], sliders_[5], sliders_[6], command2_,  boxes_[0],   boxes_[1],
                              boxes_[2],   boxes_[3],   boxes_[4],   boxes_[5],  boxes_[6],   boxes_[7],
                              command3_};
    for (std::size_t i = 1; i < std::size(order); ++i)
        setTabOrder(const_cast<QWidget*>(order[i - 1]), const_cast<QWidget*>(order[i]));

    timer1_.setTimerType(Qt::PreciseTimer);
    timer1_.setInterval(TickMilliseconds);
    connect(&timer1_, &QTimer::timeout, this, &SimulationWindow::tick);

    for (int i = 0; i < 7; ++i)
        connect(sliders_[i], &QScrollBar::valueChanged, this,
                [this, number = i + 1](int value) { sliderChanged(number, value); });
    connect(command1_, &QPushButton::clicked, this, &SimulationWindow::startClicked);
    connect(command3_, &QPushButton::clicked, this, &SimulationWindow::stopClicked);
    connect(command2_, &QPushButton::clicked, this, &SimulationWindow::returnClicked);

    simulation_ = std::make_unique<sim::Simulation>(*picture_, platform::marksOf(QLocale()));
}

void SimulationWindow::load()
{
    picture_->setDrawWidth(2);
    picture_->setFontSize(15);
    command3_->setEnabled(false);
    for (QLineEdit* box : boxes_)
        box->setText(QString::fromStdString(platform::integerText(0)));
}

sim::Parameters SimulationWindow::parameters() const
{
    auto value = [this](int number) { return static_cast<std::int16_t>(slider(number)->value()); };
    return {value(1), value(2), value(3), value(4), value(5), value(6), value(7)};
}

void SimulationWindow::sliderChanged(int number, int value)
{
    const std::string text = sliderRows[number - 1].tenths
                                 ? platform::doubleText(value / 10.0, platform::marksOf(QLocale()))
                                 : platform::integerText(value);
    box(number)->setText(QString::fromStdString(text));
}

void SimulationWindow::startClicked()
{
    timer1_.start();
    if (simulation_->start(parameters()))
        lockControls();
    else
        timer1_.stop();
}

void SimulationWindow::tick()
{
    // A stopped timer delivers nothing, even a timeout a test would drive by hand.
    if (!timer1_.isActive())
        return;
    if (simulation_->tick(parameters())) {
        box(8)->setText(QString::fromStdString(simulation_->timeText()));
        return;
    }
    timer1_.stop();
    unlockControls();
}

void SimulationWindow::stopClicked()
{
    timer1_.stop();
    unlockControls();
}

void SimulationWindow::returnClicked()
{
    timer1_.stop();
    // HScroll7 keeps its flag: after leaving mid-run the final time stays locked.
    for (int number = 1; number <= 6; ++number)
        slider(number)->setEnabled(true);
    command1_->setEnabled(true);
    command3_->setEnabled(false);
    emit returnRequested();
}

void SimulationWindow::lockControls()
{
    for (QScrollBar* slider : sliders_)
        slider->setEnabled(false);
    command1_->setEnabled(false);
    command3_->setEnabled(true);
}

void SimulationWindow::unlockControls()
{
    for (QScrollBar* slider : sliders_)
        slider->setEnabled(true);
    command1_->setEnabled(true);
    command3_->setEnabled(false);
}

void SimulationWindow::closeEvent(QCloseEvent* event)
{
    timer1_.stop();
    event->accept();
    emit closeRequested();
}
