#pragma once

/// \file A value box of the desktop's parameter panel: a line edit bordered as the look table says.

#include <QLineEdit>

// A box of the parameter panel: the platform's line edit with a border that
// stands out from the window as the look table says.
class ValueBox : public QLineEdit
{
    Q_OBJECT

public:
    explicit ValueBox(QWidget* parent = nullptr);
};
