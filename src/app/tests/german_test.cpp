/*
 * Checks that the texts Qt itself supplies appear in German once the translations are installed:
 * message box buttons, the file and colour dialogs, and the context menu of a line edit. Each
 * dialog is shown without a modal loop, its child widgets are searched for the expected words, and
 * a screenshot is saved. A second test covers the date text of the status bar and the default
 * locale.
 */
#include "app/orvikapplication.h"
#include "ui/main/kopfform.h"

#include <QColorDialog>
#include <QDialogButtonBox>
#include <QDir>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>

#include "appscreenshot.h"

#include <gtest/gtest.h>

using namespace orvik;

namespace {


// isVisibleTo(w) asks whether a button would show if w did, so hidden buttons are left out even
// when w itself is not on screen.
QStringList buttonTexts(QWidget* w)
{
    QStringList out;
    for (QPushButton* b : w->findChildren<QPushButton*>())
        if (b->isVisibleTo(w))
            out << b->text();
    return out;
}

// Qt's own texts in the program's windows are German.
TEST(German, StandardButtonsFileAndColourDialogsAndContextMenus)
{
    // Must come before the widgets are built, since they fetch their texts then; without the
    // translations nothing below could pass.
    ASSERT_TRUE(TOrvikApplication::InstallGermanTranslations()) << "qt6-translations-l10n is not installed";

    QMessageBox box(QMessageBox::Question, QStringLiteral("Frage"), QStringLiteral("Fortfahren?"),
                    QMessageBox::Yes | QMessageBox::YesToAll | QMessageBox::No | QMessageBox::Cancel);
    box.show();
    struct Case {
        QMessageBox::StandardButton button;
        const char* text;
    };
    for (const Case& c : {Case{QMessageBox::Yes, "&Ja"}, Case{QMessageBox::No, "&Nein"},
                          Case{QMessageBox::Cancel, "Abbrechen"}, Case{QMessageBox::YesToAll, "Ja, &alle"}})
        EXPECT_EQ(box.button(c.button)->text(), QString::fromUtf8(c.text));
    EXPECT_FALSE(orvik::testing::saveScreenshot(&box, QStringLiteral("deutsch_frage")).isEmpty());

    QFileDialog files(nullptr, QStringLiteral("Datei öffnen"));
    // A native dialog would have no Qt labels or buttons to search.
    files.setOption(QFileDialog::DontUseNativeDialog);
    files.show();
    QStringList labels;
    for (QLabel* l : files.findChildren<QLabel*>())
        labels << l->text();
    EXPECT_TRUE(labels.contains(QStringLiteral("Datei&name:"))) << labels.join(u'|').toStdString();
    EXPECT_TRUE(buttonTexts(&files).contains(QStringLiteral("Abbrechen")))
        << buttonTexts(&files).join(u'|').toStdString();
    EXPECT_FALSE(orvik::testing::saveScreenshot(&files, QStringLiteral("deutsch_dateidialog")).isEmpty());

    QColorDialog colours;
    colours.setOption(QColorDialog::DontUseNativeDialog);
    colours.show();
    EXPECT_TRUE(buttonTexts(&colours).contains(QStringLiteral("Abbrechen")))
        << buttonTexts(&colours).join(u'|').toStdString();
    EXPECT_FALSE(orvik::testing::saveScreenshot(&colours, QStringLiteral("deutsch_farbdialog")).isEmpty());

    QLineEdit edit;
    // The caller owns this menu. Declared after the edit, it is destroyed first, so the edit
    // cannot free it a second time.
    std::unique_ptr<QMenu> menu(edit.createStandardContextMenu());
    QStringList actions;
    // A text may carry its shortcut after a tab: "Einf&ügen" and a key become "Einf&ügen" alone.
    for (QAction* a : menu->actions())
        if (!a->isSeparator())
            actions << a->text().section(u'\t', 0, 0);
    EXPECT_TRUE(actions.contains(QStringLiteral("Einf&ügen"))) << actions.join(u'|').toStdString();
    EXPECT_TRUE(actions.contains(QStringLiteral("Alles auswählen"))) << actions.join(u'|').toStdString();
}

TEST(German, StatusBarTimeWithTheGermanWeekday)
{
    // One-digit hours get a leading zero (1:58 becomes 01:58); padding around the text is not
    // compared.
    EXPECT_EQ(TKopfForm::StatusZeit(QDateTime(QDate(2026, 12, 17), QTime(1, 58))).trimmed(),
              QStringLiteral("01:58 - Donnerstag, 17.12.2026"));
    EXPECT_EQ(QLocale().language(), QLocale::German);
}

} // namespace
