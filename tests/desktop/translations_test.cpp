/*
 * Checks that Qt's own Spanish texts appear once the translator is installed and go away once it
 * is removed. The probe is a text box's standard context menu, read before, during and after.
 */
#include "desktop/translations.h"

#include <QAction>
#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLineEdit>
#include <QMenu>
#include <QStringList>
#include <QTranslator>

#include <gtest/gtest.h>

#include <memory>
#include <string>

namespace {

// The texts of a text box's own context menu, without mnemonics and shortcuts.
std::string contextMenuTexts()
{
    QLineEdit box;
    // The caller owns the menu. Declared after the box, its parent, it is destroyed first and so
    // is not deleted twice.
    const std::unique_ptr<QMenu> menu(box.createStandardContextMenu());
    QStringList texts;
    // "&Undo\tCtrl+Z" becomes "Undo".
    for (const QAction* action : menu->actions())
        if (!action->isSeparator())
            texts.append(action->text().section(QLatin1Char('\t'), 0, 0).remove(QLatin1Char('&')));
    return texts.join(QStringLiteral(" | ")).toStdString();
}

const std::string english = "Undo | Redo | Cut | Copy | Paste | Delete | Select All";

TEST(QtSpanish, TurnsTheTextBoxMenuSpanishAndItsRemovalTurnsItBack)
{
    ASSERT_EQ(contextMenuTexts(), english) << "another translation is installed already";

    QTranslator translator;
    ASSERT_TRUE(installQtSpanish(translator))
        << "no qtbase_es.qm in " << QLibraryInfo::path(QLibraryInfo::TranslationsPath).toStdString()
        << " (package qt6-translations-l10n)";
    EXPECT_EQ(contextMenuTexts(), "Deshacer | Rehacer | Cortar | Copiar | Pegar | Borrar | Seleccionar todo");

    QCoreApplication::removeTranslator(&translator);
    EXPECT_EQ(contextMenuTexts(), english);
}

} // namespace
