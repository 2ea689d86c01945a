/*
 * Operates the exam-group windows through their widgets and checks the result in the database, in
 * the dialogs' labels and in the printed texts. Tests that change data take a snapshot with
 * werte() or clear the columns first, so a difference can only come from the operation. An
 * operation asks its question in a modal box that blocks the click, so antworte() has to be called
 * before each such click. Printing goes through drucke(), which runs the click and hands back
 * title and texts.
 */
#include "druck_fixture.h"

#include "data/infodm.h"
#include "domain/abitypes.h"
#include "platform/dataset/sqldataset.h"
#include "platform/ui/abidbgrid.h"
#include "platform/ui/exdbtext.h"
#include "platform/util/exception.h"
#include "platform/util/fehlersammler.h"
#include "ui/pgr/pgrdlg.h"
#include "ui/pgr/pgrdlgs.h"
#include "ui/pgr/pgrlistendlgs.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFocusEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QSqlQuery>
#include <QSqlRecord>

namespace orvik::testing {
namespace {

class PGRFenster : public DruckTest {
protected:
    // Filled when a box is answered. One object may serve several questions: text and neinStandard
    // are overwritten each time, while anzahl goes on counting.
    struct Frage {
        QString text;
        bool neinStandard = false;
        int anzahl = 0;
    };
    // Answers the next message box with `knopf`.
    static void antworte(QMessageBox::StandardButton knopf, Frage& f)
    {
        // The box does not exist yet when this is called, so a timer looks for it every 20 ms from
        // within the event loop of the box. It holds `f` by reference, so `f` must live until the
        // box is answered. The timer serves one box only.
        auto* t = new QTimer;
        t->setInterval(20);
        QObject::connect(t, &QTimer::timeout, [t, knopf, &f] {
            // The cast gives null while there is no modal window or a different kind is in front;
            // the timer then simply tries again.
            auto* m = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!m)
                return;
            // Stopped before the click, so one call can answer only one box. deleteLater is used
            // because the timer is still inside its own signal here.
            t->stop();
            t->deleteLater();
            f.text = m->text();
            f.neinStandard = m->defaultButton() == m->button(QMessageBox::No);
            ++f.anzahl;
            m->button(knopf)->click();
        });
        t->start();
    }
    // Returns each row as one string with the columns joined by semicolons, such as "12012;BI2".
    // NULL and an empty text look the same. A failed query is reported and gives an empty list.
    QStringList werte(const QString& sql)
    {
        QSqlQuery q(jctx.db);
        EXPECT_TRUE(q.exec(sql)) << sql.toStdString();
        QStringList out;
        while (q.next()) {
            QStringList z;
            for (int i = 0; i < q.record().count(); ++i)
                z << q.value(i).toString();
            out << z.join(u';');
        }
        return out;
    }
};

TEST_F(PGRFenster, CreatingAsksWithNoAsDefaultAndNoChangesNothing)
{
    const QStringList vorher = werte(QStringLiteral("SELECT * FROM pgr ORDER BY Kuerzel"));
    TPGRErstellenDlg dlg(*jdm);
    bild(dlg, QStringLiteral("pgr_erstellen_dlg"));
    EXPECT_TRUE(dlg.LoeschenCB->isChecked());
    EXPECT_FALSE(dlg.Fortschritt->isVisible());
    Frage f;
    antworte(QMessageBox::No, f);
    dlg.OKButton->click();
    EXPECT_EQ(f.text, QStringLiteral("Wollen Sie diese Daten wirklich löschen / überschreiben?"));
    EXPECT_TRUE(f.neinStandard);
    // No closes the dialog with Accepted as well, so only the comparison of the table shows that
    // nothing was done.
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(werte(QStringLiteral("SELECT * FROM pgr ORDER BY Kuerzel")), vorher);

    // without deleting: the old groups stay, the new ones take the next numbers
    TPGRErstellenDlg ohne(*jdm);
    ohne.show();
    // Unchecking the box also changes the question: it then speaks of overwriting the courses'
    // entries instead of deleting data.
    ohne.LoeschenCB->setChecked(false);
    TFehlerSammler liste;
    ohne.Fehlerliste = &liste;
    antworte(QMessageBox::Yes, f);
    ohne.OKButton->click();
    EXPECT_EQ(f.text, QStringLiteral("Mit dieser Operation überschreiben Sie alle Standard-PGR-Einträge der Kurse\n\rFortfahren?"));
    EXPECT_TRUE(f.neinStandard);
    EXPECT_FALSE(ohne.Fortschritt->isVisible());
    EXPECT_FALSE(ohne.InfoLabel->isVisible());
    EXPECT_EQ(liste.titel, QStringLiteral("Automatische Generierung von Prüfungsgruppen"));
    const QStringList nachher = werte(QStringLiteral("SELECT * FROM pgr ORDER BY Kuerzel"));
    for (const QString& z : vorher)
        EXPECT_TRUE(nachher.contains(z)) << z.toStdString();
    // The loop above has found each old row unchanged, so a larger count means added groups.
    EXPECT_GT(nachher.size(), vorher.size());
    // German: the old groups DE1 and DE2 stay, the new LK groups go on from 3
    EXPECT_FALSE(werte(QStringLiteral("SELECT Nummer FROM pgr WHERE Fach = 'DE' AND Leistungskurs = 1 AND Nummer > 2")).isEmpty());
    // Yes also covers the courses: course DE1 must no longer point at its old group DE1.
    const QStringList kurs = werte(QStringLiteral("SELECT Pruefungsgruppe FROM kurse WHERE Kuerzel = 'DE1'"));
    EXPECT_NE(kurs.value(0), QStringLiteral("DE1"));
}

TEST_F(PGRFenster, AFailureOutsideTheRowsUndoesTheWholeOperation)
{
    const QStringList vorher = werte(QStringLiteral("SELECT * FROM pgr ORDER BY Kuerzel"));
    TFehlerSammler liste;
    EXPECT_THROW(PGROperation(*jdm, &liste,
                              [&] {
                                  // The groups are rebuilt before the throw, so there is real work
                                  // to undo, and the exception still has to reach the caller.
                                  jdm->PGRZusammenstellung(true);
                                  throw Exception(QStringLiteral("Abbruch"));
                              }),
                 Exception);
    EXPECT_EQ(werte(QStringLiteral("SELECT * FROM pgr ORDER BY Kuerzel")), vorher);
    // Undoing the database alone would not bring the loaded table back in line, so its row count
    // is checked separately.
    EXPECT_EQ(jdm->dataset(QStringLiteral("PGRTable"))->recordCount(), vorher.size());
    // `liste` is local to this test, so the data module must not keep pointing at it after the
    // exception.
    EXPECT_EQ(jdm->FehlerBericht(), nullptr);
}

TEST_F(PGRFenster, SettingGroupsAndTutors)
{
    // Clears the values first, so whatever is found later was set by the operations. The
    // statements bypass the loaded tables, hence the refresh that follows.
    QSqlQuery(jctx.db).exec(QStringLiteral("UPDATE pkurse SET PGR = NULL WHERE SchuelerNr = '12012'"));
    QSqlQuery(jctx.db).exec(QStringLiteral("UPDATE schueler SET Tutor = NULL"));
    jdm->RefreshAllTables();
    TPGRSetzenDlg pgr(*jdm);
    bild(pgr, QStringLiteral("pgr_setzen_dlg"));
    TFehlerSammler liste;
    pgr.Fehlerliste = &liste;
    Frage f;
    antworte(QMessageBox::Yes, f);
    pgr.OKButton->click();
    EXPECT_EQ(f.text, QStringLiteral("Mit dieser Operation überschreiben Sie alle Prüfungsgruppen-Einträge der Schüler\n\rFortfahren?"));
    EXPECT_TRUE(f.neinStandard);
    EXPECT_FALSE(pgr.Fortschritt->isVisible());
    EXPECT_EQ(liste.titel, QStringLiteral("automatisches Setzen von PGRs von Schülern"));
    EXPECT_EQ(werte(QStringLiteral("SELECT PGR FROM pkurse WHERE SchuelerNr = '12012' AND Kennung = 7")),
              QStringList{QStringLiteral("BI2")});

    TTutorSetzenDlg tutor(*jdm);
    bild(tutor, QStringLiteral("pgr_tutor_dlg"));
    EXPECT_TRUE(tutor.LK1RB->isChecked());
    EXPECT_EQ(tutor.Kennung(), PLK1);
    tutor.LK2RB->setChecked(true);
    EXPECT_EQ(tutor.Kennung(), PLK2);
    tutor.Fehlerliste = &liste;
    // No leaves every tutor as it was
    antworte(QMessageBox::No, f);
    tutor.OKButton->click();
    EXPECT_EQ(f.text, QStringLiteral("Mit dieser Operation überschreiben Sie alle Tutor-Einträge der Schüler\n\rFortfahren?"));
    EXPECT_TRUE(f.neinStandard);
    // Still 0 because the tutors were cleared at the start and No must not set one.
    EXPECT_EQ(werte(QStringLiteral("SELECT COUNT(*) FROM schueler WHERE Tutor IS NOT NULL")), QStringList{"0"});
    // The same dialog object is used again after the No, so declining must leave it able to run.
    antworte(QMessageBox::Yes, f);
    tutor.OKButton->click();
    EXPECT_EQ(liste.titel, QStringLiteral("automatisches Setzen des Tutors"));
    // the pupils with a course in the subject of their PLK2 exam subject get its teacher
    const QStringList erwartet = werte(QStringLiteral(
        "SELECT DISTINCT s.SchuelerNr, k.Lehrer FROM sld s JOIN pkurse p ON p.SchuelerNr = s.SchuelerNr AND p.Fach = s.Fach "
        "JOIN kurse k ON k.Kuerzel = s.Kurs WHERE p.Kennung = 1 AND s.Elfer = 0 AND s.Von = 1 AND p.KursTyp = s.Typ "
        "ORDER BY 1"));
    EXPECT_EQ(werte(QStringLiteral("SELECT SchuelerNr, Tutor FROM schueler WHERE Tutor IS NOT NULL ORDER BY 1")), erwartet);
}

TEST_F(PGRFenster, CardWindowColoursAndSearch)
{
    TPGRDlg dlg(*jdm);
    bild(dlg, QStringLiteral("pgr_kartei"));
    Dataset* pgr = jdm->dataset(QStringLiteral("PGRTable"));
    // -1 means that no row of that kind was found. The loop keeps the last row of each kind, and
    // the assertions stop the test before -1 is used as a row.
    int eniv = -1, andere = -1;
    for (int r = 0; r < pgr->recordCount(); ++r)
        pgr->withRow(r, [&] { (pgr->value(QStringLiteral("Leistungskurs")).toBool() ? eniv : andere) = r; });
    ASSERT_GE(eniv, 0);
    ASSERT_GE(andere, 0);
    EXPECT_TRUE(dlg.ENivCB->isChecked());
    // With the box checked, groups that are not Leistungskurs are drawn white on grey. An invalid
    // colour, as for the other row, means that the row has none of its own.
    EXPECT_EQ(dlg.Farbe(andere).hintergrund, QColor(0xC0, 0xC0, 0xC0));
    EXPECT_EQ(dlg.Farbe(andere).schrift, QColor(0xFF, 0xFF, 0xFF));
    EXPECT_FALSE(dlg.Farbe(eniv).hintergrund.isValid());
    dlg.ENivCB->click();
    EXPECT_FALSE(dlg.Farbe(andere).hintergrund.isValid());
    EXPECT_FALSE(dlg.Farbe(andere).schrift.isValid());
    bild(dlg, QStringLiteral("pgr_kartei_ohne_farben"));
    // the search is case-sensitive
    dlg.KuerzelSuche->setText(QStringLiteral("de"));
    // setText does not emit textEdited, which Qt reserves for user input, so the signal is sent by
    // hand.
    emit dlg.KuerzelSuche->textEdited(QStringLiteral("de"));
    EXPECT_TRUE(pgr->value(QStringLiteral("Kuerzel")).toString().startsWith(QStringLiteral("de")));
    // The field still contains "de" here, so landing on DE2 shows that the search goes by the text
    // in the signal.
    emit dlg.KuerzelSuche->textEdited(QStringLiteral("DE2"));
    EXPECT_EQ(pgr->value(QStringLiteral("Kuerzel")).toString(), QStringLiteral("DE2"));
    EXPECT_EQ(dlg.PrueferName->text(), pgr->value(QStringLiteral("PrueferName")).toString());
}

TEST_F(PGRFenster, ExamGroupListsPrint)
{
    TPGRListeDlg dlg(*jdm);
    bild(dlg, QStringLiteral("pgr_liste_dlg"));
    EXPECT_TRUE(dlg.AlleRB->isChecked());
    EXPECT_FALSE(dlg.GruppeLabel->isVisible());
    QFocusEvent hinein(QEvent::FocusIn);
    // Sending the event directly replaces real keyboard focus, which a test window may not get.
    // Entering the box alone must already choose the single group.
    QCoreApplication::sendEvent(dlg.GruppeCB, &hinein);
    EXPECT_TRUE(dlg.GruppeRB->isChecked());
    // Goes back to "all", so the next check shows that picking an entry also switches to the
    // single group.
    dlg.AlleRB->setChecked(true);
    const int i = dlg.GruppeCB->findText(QStringLiteral("DE1"));
    ASSERT_GE(i, 0);
    dlg.GruppeCB->setCurrentIndex(i);
    // setCurrentIndex does not emit activated, which stands for a choice by the user, so it is
    // sent by hand.
    emit dlg.GruppeCB->activated(i);
    EXPECT_TRUE(dlg.GruppeRB->isChecked());
    EXPECT_TRUE(dlg.GruppeLabel->isVisible());
    EXPECT_EQ(dlg.GruppeLabel->text(), QStringLiteral("DE1"));
    EXPECT_FALSE(dlg.PrueferLabel->text().isEmpty());
    const Druck d = drucke(QStringLiteral("pgr_liste"), [&] { dlg.ReportButton->click(); });
    EXPECT_EQ(d.titel, QStringLiteral("Tagesübersicht mündliche Prüfungen"));
    EXPECT_TRUE(d.texte.contains(QStringLiteral("Prüfungsgruppe DE1"))) << d.texte.join(u'|').toStdString();
    EXPECT_FALSE(d.texte.contains(QStringLiteral("Prüfungsgruppe DE2")));
    EXPECT_FALSE(dlg.WarteLabel->isVisible());

    // the committee names are kept in the year group and offered again
    {
        // The inner block destroys this dialog before the values are read again, so the second one
        // can only get them from `info`.
        TPGRAnzListeDlg anz(*jdm, *info);
        bild(anz, QStringLiteral("pgr_gremien_dlg"));
        anz.VorsitzEdit->setText(QStringLiteral("Frau Dr. Vorsitz"));
        anz.Mitglied2Edit->setText(QStringLiteral("Herr Zwei"));
        anz.MdlRB->setChecked(true);
        const Druck g = drucke(QStringLiteral("pgr_gremien"), [&] { anz.ReportButton->click(); });
        EXPECT_TRUE(g.texte.contains(QStringLiteral("Prüfungsgremien für die mündliche Prüfung")))
            << g.texte.join(u'|').toStdString();
        // filter() also finds the name inside a longer text, while contains() above needs the
        // whole text to be equal.
        EXPECT_FALSE(g.texte.filter(QStringLiteral("Frau Dr. Vorsitz")).isEmpty());
    }
    EXPECT_EQ(info->GetJahrgInfoString(QStringLiteral("PruefKommissionVorsitz")), QStringLiteral("Frau Dr. Vorsitz"));
    TPGRAnzListeDlg wieder(*jdm, *info);
    EXPECT_EQ(wieder.VorsitzEdit->text(), QStringLiteral("Frau Dr. Vorsitz"));
    EXPECT_EQ(wieder.Mitglied2Edit->text(), QStringLiteral("Herr Zwei"));
    EXPECT_EQ(wieder.Mitglied3Edit->text(), QString());
}

} // namespace
} // namespace orvik::testing
