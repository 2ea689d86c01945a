/*
 * Tests the archive dialog with a real example year group and a real archive database. A button
 * click runs through TAblageDlg into TAblageDM, and the outcome is checked in the grid, in the
 * button states and by SQL on both databases. Questions and errors end in string lists of the
 * fixture, and two flags decide the answers to the yes/no questions. The year group must be open
 * before the archive is opened and the dialog is built.
 */
#include "data/ablagedm.h"
#include "data/tests/lifecycle_fixture.h"
#include "platform/dataset/datasetmodel.h"
#include "platform/dataset/sqldataset.h"
#include "platform/ui/errorbox.h"
#include "ui/ablage/ablagedlg.h"

#include <QAction>
#include <QColor>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTableView>

#include <memory>

using namespace orvik;
using namespace orvik::testing;

namespace {

// Owns the archive module and the dialog on top of it, and plays the surrounding program for them:
// it supplies the current pupil, answers the questions and collects the errors.
class AblageDialog : public LifecycleTest {
protected:
    void SetUp() override
    {
        LifecycleTest::SetUp();
        if (HasFatalFailure())
            return;
        TAblageDM::Hooks h;
        // Records the question and answers with the flag, which is No unless a test changes it.
        // Putting a pupil into the archive twice is therefore refused by default.
        h.question = [this](const QString& t) {
            questions << t;
            return overwrite;
        };
        h.questionYesNoCancel = [this](const QString& t) {
            questions << t;
            return DlgAntwort::Ja;
        };
        // Keeps just the heading of an error list. The tests only need to know whether one was
        // shown.
        h.showErrors = [this](const QString& t, const QStringList&, const QList<QStringList>&) { errorLists << t; };
        ablage = std::make_unique<TAblageDM>(*dm, h);
        // The order matters: the year group is created, made current and opened, and only then can
        // the archive be opened for it.
        createExample(1612);
        dm->setAktJahrgang(1612);
        dm->OeffneJahrgang(nullptr, true);
        ASSERT_TRUE(dm->isJahrgOffen());
        ablage->OpenJahrgang();
        // Picks two pupils who have rows in sld, so there is detail data to archive. ORDER BY
        // makes the choice repeatable and leaves nrs sorted, which the grid test relies on.
        nrs = rootColumn(QStringLiteral("SELECT s.SchuelerNr FROM `%1`.schueler s WHERE EXISTS (SELECT 1 FROM "
                                        "`%1`.sld d WHERE d.SchuelerNr = s.SchuelerNr) ORDER BY s.SchuelerNr LIMIT 2")
                             .arg(jgDb(1612)));
        ASSERT_EQ(nrs.size(), 2);
        // The presenter is replaced globally, so the former one is kept for TearDown.
        previous = SetErrorBoxPresenter([this](QWidget*, const QString& t) { errors << t; });
        TAblageDlg::Hooks dh;
        dh.question = [this](const QString& t) {
            questions << t;
            return loeschenJa;
        };
        // Asked by the dialog for the pupil to archive. inAblage() sets jgSchueler just before the
        // click.
        dh.aktuellerSchueler = [this] { return jgSchueler; };
        dlg = std::make_unique<TAblageDlg>(*ablage, info.get(), dh);
    }
    void TearDown() override
    {
        // The dialog was built on a reference to the archive module, which in turn was built on
        // dm, so they are released in the reverse order.
        dlg.reset();
        if (server().isConfigured())
            SetErrorBoxPresenter(previous);
        ablage.reset();
        LifecycleTest::TearDown();
    }
    QString ablageDb() const { return QStringLiteral("sevrano_%1_ablage").arg(schoolNumber); }
    // Tells how often the pupil is in the given database. An empty result also counts as 0, since
    // value(0) then gives an empty string and toInt() makes 0 of it.
    int count(const QString& db, const QString& nr)
    {
        return rootColumn(QStringLiteral("SELECT COUNT(*) FROM `%1`.schueler WHERE SchuelerNr = '%2'").arg(db, nr))
            .value(0)
            .toInt();
    }
    // Archives a pupil the way a user does: the number is what the dialog's hook reports as
    // current, then the button is clicked.
    void inAblage(const QString& nr)
    {
        jgSchueler = nr;
        dlg->btnInAblage->click();
    }
    // Makes the pupil's row the current one, on which the activate, restore and delete buttons
    // work. The number is looked up in column 1, because the row position is not fixed. If it is
    // not in the grid the selection stays as it was and the closing assertion fails.
    void aufZeile(const QString& nr)
    {
        SqlDataset& ds = ablage->SchuelerTable();
        for (int r = 0; r < ds.recordCount(); ++r)
            if (dlg->grid->model()->index(r, 1).data().toString() == nr)
                dlg->grid->setCurrentIndex(dlg->grid->model()->index(r, 0));
        ASSERT_EQ(dlg->aktuelleNr(), nr);
    }

    std::unique_ptr<TAblageDM> ablage;
    std::unique_ptr<TAblageDlg> dlg;
    ErrorBoxPresenter previous;
    QStringList nrs, errors, errorLists;
    QString jgSchueler;
    bool overwrite = false;
    bool loeschenJa = false;
};

TEST_F(AblageDialog, GridShowsTheArchivedPupilsWithTheirCaptions)
{
    EXPECT_EQ(dlg->windowTitle(), QStringLiteral("Ablage bearbeiten"));
    EXPECT_EQ(dlg->lblHinweis->text(), QStringLiteral("In der Ablage befinden sich zur Zeit folgende Schüler:"));
    EXPECT_EQ(TAblageDlg::Instance(), dlg.get());
    inAblage(nrs[0]);
    inAblage(nrs[1]);
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
    QAbstractItemModel* m = dlg->grid->model();
    ASSERT_EQ(m->rowCount(), 2);
    const QStringList titel{QStringLiteral("Eintrittsjahr"), QStringLiteral("Schüler-Nr."), QStringLiteral("Nachname"),
                            QStringLiteral("Vorname"),       QStringLiteral("Geburtsdatum"), QStringLiteral("Straße"),
                            QStringLiteral("PLZ"),           QStringLiteral("Wohnort")};
    ASSERT_EQ(m->columnCount(), 8);
    for (int c = 0; c < 8; ++c)
        EXPECT_EQ(m->headerData(c, Qt::Horizontal).toString(), titel[c]);
    QStringList gezeigt{m->index(0, 1).data().toString(), m->index(1, 1).data().toString()};
    // The grid's own order is not part of the test, so the numbers are sorted before they are
    // compared with the sorted nrs.
    gezeigt.sort();
    EXPECT_EQ(gezeigt, nrs);
    // Looks up the name of whichever pupil stands in the first row, so this check does not depend
    // on the grid order either.
    const QString name = rootColumn(QStringLiteral("SELECT Nachname FROM `%1`.schueler WHERE SchuelerNr = '%2'")
                                        .arg(ablageDb(), m->index(0, 1).data().toString()))
                             .value(0);
    EXPECT_EQ(m->index(0, 2).data().toString(), name);
    EXPECT_FALSE(m->flags(m->index(0, 2)) & Qt::ItemIsEditable);
    const QStringList menu{dlg->actAblageInDM->text(), dlg->actDMInAblage->text()};
    EXPECT_EQ(menu, (QStringList{QStringLiteral("AblageInDM"), QStringLiteral("DMInAblage")}));

    // Destroying the dialog must clear the instance pointer. The reset in TearDown then finds an
    // empty pointer and does nothing.
    dlg.reset();
    EXPECT_EQ(TAblageDlg::Instance(), nullptr);
}

TEST_F(AblageDialog, ButtonsFollowTheDeactivationOfTheCurrentPupil)
{
    inAblage(nrs[0]);
    inAblage(nrs[1]);
    aufZeile(nrs[0]);
    struct Fall {
        bool deaktiviert;
        const char* caption;
    };
    // Expected states after zero, one and two clicks on the same button, so the last entry equals
    // the first.
    const Fall faelle[] = {{false, "Schüler deaktivieren"}, {true, "Schüler aktivieren"}, {false, "Schüler deaktivieren"}};
    for (int i = 0; i < 3; ++i) {
        const Fall& f = faelle[i];
        SCOPED_TRACE(i);
        // The first round checks the state right after archiving, without a click.
        if (i > 0)
            dlg->btnDeaktivieren->click();
        // The click must not move the selection, otherwise the next one would switch a different
        // pupil.
        ASSERT_EQ(dlg->aktuelleNr(), nrs[0]);
        EXPECT_EQ(ablage->istDeaktiviert(nrs[0]), f.deaktiviert);
        EXPECT_EQ(dlg->btnDeaktivieren->text(), QString::fromUtf8(f.caption));
        EXPECT_EQ(dlg->btnInAblage->isEnabled(), !f.deaktiviert);
        EXPECT_EQ(dlg->btnAusAblage->isEnabled(), !f.deaktiviert);
        EXPECT_EQ(dlg->btnAlleDeaktivieren->isEnabled(), !f.deaktiviert);
        EXPECT_TRUE(dlg->btnDeaktivieren->isEnabled());
        EXPECT_TRUE(dlg->btnLoeschen->isEnabled());
        // a deactivated pupil in the colours of unimportant entries
        const int row = dlg->grid->currentIndex().row();
        const QVariant bg = dlg->grid->model()->index(row, 0).data(Qt::ForegroundRole);
        const int hg = info->GetFarben(aclUnimportant, ackVG);
        // With the default colour there would be no definite RGB value to compare with.
        ASSERT_NE(hg, clDefault);
        if (f.deaktiviert) {
            // The colour number has red in the lowest byte, then green, then blue: 0x0000FF gives
            // QColor(255, 0, 0).
            EXPECT_EQ(bg.value<QColor>(), QColor(hg & 0xFF, (hg >> 8) & 0xFF, (hg >> 16) & 0xFF));
        } else {
            // An active pupil has no colour of its own, so the model returns an invalid value and
            // the view uses its normal text colour.
            EXPECT_FALSE(bg.isValid());
        }
    }
    // the other pupil is not affected
    aufZeile(nrs[1]);
    EXPECT_TRUE(dlg->btnInAblage->isEnabled());
}

TEST_F(AblageDialog, PupilGoesIntoTheArchiveAndBackThroughTheButtons)
{
    const QString nr = nrs[0];
    inAblage(nr);
    EXPECT_EQ(count(ablageDb(), nr), 1);
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();

    // again, answering No: refused and shown
    inAblage(nr);
    // overwrite is still false, so the question is answered with No and exactly one error appears.
    // The archive keeps its single entry.
    ASSERT_EQ(errors.size(), 1);
    EXPECT_EQ(errors[0], QStringLiteral("Schüler ") + nr +
                             QStringLiteral(" ist bereits in Ablage.\n\rEntfernen Sie den Schüler aus der Ablage"));
    EXPECT_EQ(count(ablageDb(), nr), 1);

    // the pupil leaves the year group, then comes back from the archive
    root(QStringLiteral("SET FOREIGN_KEY_CHECKS = 0"));
    for (const QString& t : TAblageDM::DetailTabellen())
        root(QStringLiteral("DELETE FROM `%1`.`%2` WHERE SchuelerNr = '%3'").arg(jgDb(1612), t, nr));
    root(QStringLiteral("DELETE FROM `%1`.schueler WHERE SchuelerNr = '%2'").arg(jgDb(1612), nr));
    root(QStringLiteral("SET FOREIGN_KEY_CHECKS = 1"));
    // Makes sure the pupil is really gone, as the count of 1 after the return would otherwise
    // prove nothing.
    ASSERT_EQ(count(jgDb(1612), nr), 0);
    // Drops the refusal provoked above, so that the list shows only errors of the way back.
    errors.clear();
    aufZeile(nr);
    dlg->btnAusAblage->click();
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
    EXPECT_TRUE(errorLists.isEmpty()) << errorLists.join(u'\n').toStdString();
    EXPECT_EQ(count(jgDb(1612), nr), 1);
    // Coming back does not remove the archive entry but deactivates it, which is why the restore
    // button is locked and the other one offers to activate.
    EXPECT_TRUE(ablage->istDeaktiviert(nr));
    EXPECT_TRUE(messages.texts.contains(QStringLiteral("Schüler erfolgreich in aktuellen Jahrgang übertragen")));
    EXPECT_EQ(dlg->aktuelleNr(), nr);
    EXPECT_FALSE(dlg->btnAusAblage->isEnabled());
    EXPECT_EQ(dlg->btnDeaktivieren->text(), QStringLiteral("Schüler aktivieren"));
}

TEST_F(AblageDialog, DeletingAsksFirst)
{
    inAblage(nrs[0]);
    aufZeile(nrs[0]);
    const QString frage = QStringLiteral(
        "Sie sind dabei, diesen Schüler aus der Ablage entgültig zu löschen.\r\nDabei gehen alle Daten der Ablage "
        "dieses Schülers verloren, \r\ndie evtl. zur Berechnung der Fachhochschulreife benötigt werden.\r\nDieser "
        "Schritt ist unwiderruflich. Wollen Sie fortfahren?");
    // Forgets anything asked during archiving, so the list must hold exactly the one question of
    // the next click.
    questions.clear();
    // loeschenJa is still false: the question is asked, answered with No, and the entry stays.
    dlg->btnLoeschen->click();
    EXPECT_EQ(questions, QStringList{frage});
    EXPECT_EQ(count(ablageDb(), nrs[0]), 1);
    loeschenJa = true;
    dlg->btnLoeschen->click();
    EXPECT_EQ(count(ablageDb(), nrs[0]), 0);
    // Only one pupil was archived, so the grid must be empty without being reloaded by the test.
    EXPECT_EQ(dlg->grid->model()->rowCount(), 0);
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
}

} // namespace
