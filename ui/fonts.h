#pragma once

#include <QFont>

// Font F of the simulation window: bold 9.75 pt, the face the window asks
// for first, then Arial-metric faces, then the default sans serif.
QFont simulationFont();

// Font T of the title window: bold italic, in the size given per control.
QFont titleFont(double points);
