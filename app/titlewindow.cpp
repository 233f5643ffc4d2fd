#include "app/titlewindow.h"

#include "ui/fonts.h"
#include "ui/layout.h"
#include "ui/windowsetup.h"

#include <QCloseEvent>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>

namespace {

// Credit lines of the title window.
const char* const InstitutionLine = "Curso de Física General\nMovimiento Rectilíneo Uniforme";
const char* const AuthorLine = "Equipo Kelvaro";

} // namespace

TitleWindow::TitleWindow(QWidget* parent) : QWidget(parent)
{
    setUpProgramWindow(*this);

    image1_ = new QLabel(this);
    image1_->setObjectName(QStringLiteral("Image1"));
    image1_->setGeometry(fromTwips(4560, 0, 2040, 1800));
    image1_->setPixmap(QPixmap(QStringLiteral(":/kelvaro/emblem.gif")));
    image1_->setScaledContents(true);

    auto makeLabel = [this](const char* name, const QString& text, const QRect& place, double points) {
        auto* label = new QLabel(text, this);
        label->setObjectName(QString::fromLatin1(name));
        label->setFont(titleFont(points));
        label->setGeometry(place);
        label->setAlignment(Qt::AlignHCenter | Qt::AlignTop);
        label->setWordWrap(true);
        return label;
    };
    makeLabel("Label1", QString::fromUtf8(InstitutionLine), fromTwips(2160, 1920, 6855, 1695), 21.75);
    QLabel* title = makeLabel("Label2", QStringLiteral("\"Kelvaro\""), fromTwips(2040, 3960, 7095, 1335), 26.25);
    QPalette palette = title->palette();
    palette.setColor(QPalette::WindowText, QColor(0, 0, 255));
    title->setPalette(palette);
    makeLabel("Label3", QString::fromUtf8(AuthorLine), fromTwips(3120, 5640, 4815, 615), 18);

    auto makeButton = [this](const char* name, const QString& text, const QRect& place) {
        auto* button = new QPushButton(text, this);
        button->setObjectName(QString::fromLatin1(name));
        button->setFont(titleFont(15.75));
        button->setGeometry(place);
        button->setAutoDefault(false);
        return button;
    };
    command1_ = makeButton("Command1", QStringLiteral("Salir"), fromTwips(600, 6840, 2895, 855));
    command2_ = makeButton("Command2", QStringLiteral("Continuar"), fromTwips(7320, 6840, 2895, 855));
    setTabOrder(command1_, command2_);

    connect(command1_, &QPushButton::clicked, this, &TitleWindow::exitRequested);
    connect(command2_, &QPushButton::clicked, this, &TitleWindow::continueRequested);
}

void TitleWindow::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    command1_->setFocus(Qt::OtherFocusReason);
}

void TitleWindow::closeEvent(QCloseEvent* event)
{
    event->accept();
    emit exitRequested();
}
