#pragma once

/// \file Form1 on the desktop, the title window: emblem, credits, "Salir" and "Continuar" built
/// from the layout table.

#include <QWidget>

namespace behaviour {
class Program;
}

class FocusMark;
class QLabel;
class QPushButton;

// Form1, the title window: emblem, credits, "Salir" and "Continuar", built from
// the layout table. It forwards the user's events to the program.
class TitleWindow : public QWidget
{
    Q_OBJECT

public:
    explicit TitleWindow(behaviour::Program& program, QWidget* parent = nullptr);

    QPushButton* exitButton() const { return exitButton_; }         // Command1, "Salir"
    QPushButton* continueButton() const { return continueButton_; } // Command2, "Continuar"
    QLabel* emblem() const { return emblem_; }                      // Image1
    const FocusMark& focusMark() const { return *focusMark_; }

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    behaviour::Program& program_;
    QLabel* emblem_ = nullptr;
    QPushButton* exitButton_ = nullptr;
    QPushButton* continueButton_ = nullptr;
    FocusMark* focusMark_ = nullptr;
};
