#pragma once

/// \file Qt's own Spanish texts for the desktop's standard menus and dialogs.

class QTranslator;

// Loads Qt's own Spanish texts (the text boxes' context menu, standard dialogs) into
// translator and installs it in the application, whatever the user's locale: every
// other text of the program is Spanish. False when Qt's translations are not installed.
bool installQtSpanish(QTranslator& translator);
