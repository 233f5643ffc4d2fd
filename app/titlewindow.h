#pragma once

#include <QWidget>

class QLabel;
class QPushButton;

// Form1, the title window: emblem, credits, "Salir" and "Continuar".
class TitleWindow : public QWidget
{
    Q_OBJECT

public:
    explicit TitleWindow(QWidget* parent = nullptr);

    QPushButton* exitButton() const { return command1_; }     // Command1, "Salir"
    QPushButton* continueButton() const { return command2_; } // Command2, "Continuar"
    QLabel* emblem() const { return image1_; }

signals:
    void continueRequested();
    // "Salir" or the window's close box.
    void exitRequested();

protected:
    void closeEvent(QCloseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    QLabel* image1_ = nullptr;
    QPushButton* command1_ = nullptr;
    QPushButton* command2_ = nullptr;
};
