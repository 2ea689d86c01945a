// The pickers of the behaviour texts on the example year group's catalogues,
// alone and from the conference's "Auswahl".
#include "konferenz_fixture.h"
#include "platform/ui/abidbgrid.h"
#include "platform/ui/modalresult.h"
#include "ui/konferenz/arbeitsvlookupdlg.h"
#include "ui/konferenz/sozialvlookupdlg.h"
#include "ui/konferenz/zeugniskonfdlg.h"

#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTimer>

#include <gtest/gtest.h>

#include <memory>

namespace orvik::testing {
namespace {

// Drives the two behaviour-text pickers, first built directly on the data module, then opened by
// the SozialVAuswahl button of a running conference. Both exec() and the button click return only
// once the picker has closed, so each test queues its reaction with a zero timer beforehand; the
// timer fires inside the picker's event loop. The results are then read from the dialog or,
// through db(), from the pupil's row.
class KonferenzAuswahlTest : public KonferenzTest {
protected:
    QString db(const char* f)
    {
        return text(QStringLiteral("SELECT %1 FROM schueler WHERE SchuelerNr = '12001'").arg(QLatin1String(f)));
    }
    // Starts the conference of the first half-year on pupil 12001.
    TZeugnisKonfDlg* aufSchueler()
    {
        TKlassenKonfEinstellungen e;
        e.verhalten11 = true;
        auto* w = oeffnen<TZeugnisKonfDlg>(e);
        // The filter may be narrowed after the window is open, but it has to happen before
        // beginnen(), which picks the class and takes over its participants.
        nurImFilter({QStringLiteral("12001")});
        beginnen(QStringLiteral("11a"));
        return w;
    }
};

TEST_F(KonferenzAuswahlTest, BothPickersShowTheirCatalogueAndADoubleClickIsOK)
{
    struct Fall {
        bool arbeitsV;
        const char* caption;
        const char* prompt;
    };
    const Fall faelle[] = {
        {true, "Eintrag für Arbeitsverhalten auswählen", "Wählen Sie einen Eintrag für das Arbeitsverhalten aus."},
        {false, "Eintrag für Sozialverhalten auswählen", "Wählen Sie einen Eintrag für das Sozialverhalten aus."},
    };
    for (const Fall& f : faelle) {
        std::unique_ptr<TVerhaltenLookupDlg> dlg;
        if (f.arbeitsV)
            dlg = std::make_unique<TArbeitsVLookupDlg>(*dm);
        else
            dlg = std::make_unique<TSozialVLookupDlg>(*dm);
        EXPECT_EQ(dlg->windowTitle(), QString::fromUtf8(f.caption));
        EXPECT_EQ(dlg->Prompt->text(), QString::fromUtf8(f.prompt));
        EXPECT_EQ(dlg->Grid->model()->rowCount(), 5);
        EXPECT_EQ(dlg->Grid->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Eintrag"));
        QTimer::singleShot(0, dlg.get(), [&] {
            // Row 4 is the last of the five entries and carries short form 1; clicking in column 1
            // shows that the choice does not depend on the first column.
            dlg->Grid->setCurrentIndex(dlg->Grid->model()->index(4, 1));
            dlg->Grid->doubleClicked(dlg->Grid->currentIndex());
        });
        EXPECT_EQ(dlg->exec(), int(mrOk));
        EXPECT_EQ(dlg->Kurzform(), QStringLiteral("1"));
        EXPECT_EQ(dlg->Eintrag(), QStringLiteral("verdient besondere Anerkennung"));
        if (f.arbeitsV) {
            dlg->show();
            EPhaseTest::screenshot(*dlg, QStringLiteral("konferenz_auswahl"));
        }
    }
}

TEST_F(KonferenzAuswahlTest, ClosingThePickerWritesNothing)
{
    auto* w = aufSchueler();
    QTimer::singleShot(0, w, [w] {
        auto* dlg = w->findChild<TSozialVLookupDlg*>();
        ASSERT_TRUE(dlg);
        dlg->close();
    });
    w->SozialVAuswahl->click();
    EXPECT_EQ(db("SozialV111KF"), QStringLiteral("1"));
    EXPECT_EQ(db("SozialV111"), QStringLiteral("verdient besondere Anerkennung"));
    // Cancelling must also leave no edit open on the pupil table, or a later post could still
    // write.
    EXPECT_FALSE(dm->SchuelerTable()->isEditing());
}

TEST_F(KonferenzAuswahlTest, AnEmptyCatalogueGivesEmptyValues)
{
    // The SQL bypasses the open datasets, so neuLesen() has to follow before the window is opened.
    exec(QStringLiteral("DELETE FROM sozialv"));
    neuLesen();
    auto* w = aufSchueler();
    QTimer::singleShot(0, w, [w] {
        auto* dlg = w->findChild<TSozialVLookupDlg*>();
        ASSERT_TRUE(dlg);
        dlg->OKBtn->click();
    });
    w->SozialVAuswahl->click();
    // QString() compares equal to null and to empty text, so this check accepts either in the
    // column.
    EXPECT_EQ(db("SozialV111KF"), QString());
    EXPECT_EQ(db("SozialV111"), QString());
    EXPECT_EQ(w->SozialV->toPlainText(), QString());
    EXPECT_TRUE(fehler.isEmpty()) << fehler.join(u'\n').toStdString();
}

} // namespace
} // namespace orvik::testing
