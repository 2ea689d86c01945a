/*
 * Drives the hooks that the backup window hands out, without running a backup. One test toggles
 * the busy hook and watches the progress form. The other calls the confirmation hook, which asks
 * in a modal box, so the handler that answers must be set up with OnNextModal before the call.
 */
#include "platform/ui/progressform.h"
#include "platform/util/fehlersammler.h"
#include "ui/backup/datensicherungfenster.h"
#include "ui/tests/login_modal.h"

#include <QAbstractButton>
#include <QMessageBox>
#include <QPushButton>

#include <gtest/gtest.h>

using namespace orvik;
using namespace orvik::testing;

TEST(BackupFenster, ProgressWindowShowsWhileBusy)
{
    TDatensicherungFenster fenster(nullptr);
    TDatensicherungDM::Hooks hooks = fenster.Hooks();
    ASSERT_NE(hooks.fortschritt, nullptr);
    EXPECT_EQ(fenster.ProgressForm()->windowTitle(), QStringLiteral("Bitte warten..."));
    hooks.fortschritt->beschaeftigt(true);
    EXPECT_TRUE(fenster.ProgressForm()->isVisible());
    hooks.fortschritt->beschaeftigt(false);
    EXPECT_FALSE(fenster.ProgressForm()->isVisible());
}

TEST(BackupFenster, OverwriteQuestionDefaultsToNo)
{
    TDatensicherungFenster fenster(nullptr);
    TDatensicherungDM::Hooks hooks = fenster.Hooks();
    QMessageBox::StandardButton pressed = QMessageBox::NoButton;
    QString text;
    OnNextModal([&](QWidget* w) {
        auto* box = qobject_cast<QMessageBox*>(w);
        ASSERT_NE(box, nullptr);
        text = box->text();
        ASSERT_NE(box->defaultButton(), nullptr);
        // Whatever button is the default gets clicked, not No by name, so the false result also
        // shows which answer a plain Enter gives.
        pressed = box->standardButton(box->defaultButton());
        box->defaultButton()->click();
    });
    EXPECT_FALSE(hooks.bestaetigen(QStringLiteral("Fortfahren?")));
    EXPECT_EQ(text, QStringLiteral("Fortfahren?"));
    EXPECT_EQ(pressed, QMessageBox::No);
}
