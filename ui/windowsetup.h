#pragma once

class QWidget;
class QIcon;

// What both windows share: caption, program icon, a close box without
// minimise or maximise buttons, the client size, centred on the screen.
void setUpProgramWindow(QWidget& window);

// The program icon, 32 x 32 in 16 colours.
QIcon programIcon();
