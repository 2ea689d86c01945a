#include "dm_fixture.h"
#include "infodm_fixture.h"
#include "data/mysqldbtoolssevrano.h"
#include "data/usermessages.h"
#include "platform/ui/fehlerbericht.h"
#include "ui/kursplaner/kwplandeldlg.h"
#include "ui/kursplaner/kwplanloaddlg.h"
#include "ui/kursplaner/kwplansavedlg.h"

#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>

namespace orvik::testing {
namespace {

class KWPlanDialoge : public DMTest {
protected:
    void SetUp() override
    {
        // The base comes first because tools and ctx.db are used right below.
        DMTest::SetUp();
        jg = tools->names.jahrgangDBName(1612);
        k.jahrgangVerbindung = ctx.db.connectionName();
        // A state "a" therefore lives in the schema jg + "_kw_a", which the tests also query
        // directly.
        k.prefix = jg + QStringLiteral("_kw_");
        k.createScript = tMySQLDBToolsSevrano::GetSevranoCreateStatement();
        // The call is noted before the refusal is thrown, so a refused close still shows in
        // journal, while the connection stays open and planer keeps its value.
        k.schliessen = [this] {
            journal << QStringLiteral("schliessen");
            if (!verweigert.isEmpty())
                throw Exception(verweigert);
            ctx.db.close();
            // Closing also ends the planner, so a dialog that asks kursplanerAktiv only after this
            // point gets false.
            planer = false;
        };
        k.oeffnen = [this] {
            journal << QStringLiteral("oeffnen");
            // After a refused close the connection is still open, and this call must then leave it
            // as it is.
            if (!ctx.db.isOpen())
                DbConnection::open(ctx.db);
        };
        k.kursplanerAktiv = [this] { return planer; };
        k.kursplanerAktivieren = [this] {
            journal << QStringLiteral("planer an");
            planer = true;
        };
        k.fehlerBericht = [this] { return &bericht; };
        // Each question is kept in order and answered from antwort, which is No unless a test
        // changes it.
        k.frage = [this](const QString& t) {
            fragen << t;
            return antwort;
        };
    }
    int zahl(const QString& sql) { return number(sql); }
    // A failed ASSERT leaves only this helper; the calling test is marked as failed but runs on.
    void run(const QString& sql)
    {
        QSqlQuery q(ctx.db);
        ASSERT_TRUE(q.exec(sql)) << q.lastError().text().toStdString();
    }
    void screenshot(QWidget& w, const QString& name)
    {
        w.show();
        const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots");
        QDir().mkpath(dir);
        EXPECT_TRUE(w.grab().save(dir + QLatin1Char('/') + name + QStringLiteral(".png"), "PNG"));
    }
    // Works for a new name only: with antwort at false an overwrite would be declined and the
    // dialog would not end as Accepted. It also leaves entries in journal.
    void speichern(const QString& name)
    {
        TKWPlanSaveDlg dlg(k);
        dlg.NameEdit->setText(name);
        dlg.OKButton->click();
        ASSERT_EQ(dlg.result(), QDialog::Accepted) << meldungen.texts.join(u'\n').toStdString();
    }
    // Joins the visible text and the schema name held in the user role, so one comparison covers
    // both, for example "a=" followed by prefix and "a".
    static QStringList eintraege(const QListWidget* lb)
    {
        QStringList out;
        for (int i = 0; i < lb->count(); ++i)
            out << lb->item(i)->text() + u'=' + lb->item(i)->data(Qt::UserRole).toString();
        return out;
    }
    static void waehle(QListWidget* lb, const QString& text)
    {
        // The size check also protects first(), which must not be called on an empty list.
        const auto items = lb->findItems(text, Qt::MatchExactly);
        ASSERT_EQ(items.size(), 1);
        lb->setCurrentItem(items.first());
    }

    QString jg;
    TKWPlanKontext k;
    QStringList journal, fragen;
    // Empty lets the close succeed; any other text becomes the message of the exception thrown by
    // schliessen.
    QString verweigert;
    bool planer = true;
    bool antwort = false;
    RecordingMessages meldungen;
    TFehlerBericht bericht;
};

const QStringList kZu{QStringLiteral("schliessen"), QStringLiteral("oeffnen")};
// Compared with the whole journal, so an extra, missing or swapped call fails the test.
const QStringList kZuMitPlaner{QStringLiteral("schliessen"), QStringLiteral("oeffnen"), QStringLiteral("planer an")};

TEST_F(KWPlanDialoge, SaveRefusesBadNamesAsksBeforeOverwritingAndReopensEveryTime)
{
    TKWPlanSaveDlg dlg(k);
    dlg.show();
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Planungsstand speichern"));
    EXPECT_EQ(dlg.InfoLabel->text(), QStringLiteral("Sie können den aktuellen Planungsstand sichern."));
    const struct {
        const char* name;
        // Only a part of the message is needed, since the check uses contains.
        const char* meldung;
    } falsch[] = {{"", "Sie müssen einen nicht-leeren Namen angeben"}, {"Stand A", "Kleinbuchstaben"}};
    for (const auto& f : falsch) {
        journal.clear();
        meldungen.texts.clear();
        dlg.NameEdit->setText(QString::fromUtf8(f.name));
        dlg.OKButton->click();
        EXPECT_TRUE(dlg.isVisible());
        ASSERT_EQ(meldungen.texts.size(), 1);
        EXPECT_TRUE(meldungen.texts.first().contains(QString::fromUtf8(f.meldung))) << meldungen.texts.first().toStdString();
        // Even a rejected name goes through the full cycle of closing, reopening and switching the
        // planner on.
        EXPECT_EQ(journal, kZuMitPlaner);
    }
    dlg.NameEdit->setText(QStringLiteral("stand1"));
    screenshot(dlg, QStringLiteral("planungsstand_speichern"));

    // a window that refuses the close stops the save before anything is copied
    verweigert = QStringLiteral("Kurs-Übersicht verweigert");
    journal.clear();
    meldungen.texts.clear();
    dlg.OKButton->click();
    EXPECT_EQ(meldungen.texts, QStringList{verweigert});
    // Counting schemas rather than rows shows that not even an empty copy was created.
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM information_schema.SCHEMATA WHERE SCHEMA_NAME = '%1'")
                       .arg(k.prefix + QStringLiteral("stand1"))),
              0);
    // The dialog is still open with its name filled in, so the next click repeats the same save
    // without the refusal.
    verweigert.clear();

    journal.clear();
    dlg.OKButton->click();
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(journal, kZuMitPlaner);
    EXPECT_TRUE(fragen.isEmpty());

    // No to the overwrite keeps the old state and the dialog
    run(QStringLiteral("DELETE FROM sld"));
    // The live sld is empty now while stand1 still has its rows, so the row count of the copy
    // tells whether it was overwritten: above 0 after No, 0 after Yes.
    TKWPlanSaveDlg zweiter(k);
    zweiter.show();
    zweiter.NameEdit->setText(QStringLiteral("stand1"));
    zweiter.OKButton->click();
    EXPECT_EQ(fragen, QStringList{QStringLiteral("Eine Sicherung unter diesem Namen wurde bereits angelegt\n\rWollen Sie "
                                                 "diese Sicherung überschreiben?")});
    EXPECT_TRUE(zweiter.isVisible());
    EXPECT_GT(zahl(QStringLiteral("SELECT COUNT(*) FROM `%1`.sld").arg(k.prefix + QStringLiteral("stand1"))), 0);
    antwort = true;
    zweiter.OKButton->click();
    EXPECT_EQ(zweiter.result(), QDialog::Accepted);
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM `%1`.sld").arg(k.prefix + QStringLiteral("stand1"))), 0);
}

TEST_F(KWPlanDialoge, LoadShowsStepsListsRefusedRowsAndNeedsASelection)
{
    speichern(QStringLiteral("a"));
    speichern(QStringLiteral("b"));
    // One pupil who has rows in both saved states; removing him from schueler below makes the load
    // refuse his sld rows.
    const QString weg = text(QStringLiteral("SELECT SchuelerNr FROM sld ORDER BY SchuelerNr DESC LIMIT 1"));
    // Counted before the courses are cleared, as the reference for what the load has to bring
    // back.
    const int gesetzt = zahl(QStringLiteral("SELECT COUNT(*) FROM sld WHERE Kurs IS NOT NULL"));
    run(QStringLiteral("UPDATE sld SET Kurs = NULL"));
    run(QStringLiteral("DELETE FROM schueler WHERE SchuelerNr = '%1'").arg(weg));

    TKWPlanLoadDlg dlg(k);
    dlg.show();
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Planungsstand laden"));
    EXPECT_EQ(eintraege(dlg.LB),
              (QStringList{QStringLiteral("a=") + k.prefix + u'a', QStringLiteral("b=") + k.prefix + u'b'}));
    EXPECT_FALSE(dlg.Fortschritt->isVisible());
    screenshot(dlg, QStringLiteral("planungsstand_laden"));

    // The two saves above have already written to journal.
    journal.clear();
    dlg.OKButton->click();
    EXPECT_EQ(meldungen.texts, QStringList{QStringLiteral("Bitte wählen Sie einen Listeneintrag aus")});
    EXPECT_EQ(journal, kZuMitPlaner);
    EXPECT_TRUE(dlg.isVisible());
    // Every course was set to NULL above, so 0 shows that nothing was loaded without a selection.
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM sld WHERE Kurs IS NOT NULL")), 0);

    waehle(dlg.LB, QStringLiteral("a"));
    journal.clear();
    meldungen.texts.clear();
    dlg.OKButton->click();
    EXPECT_EQ(dlg.result(), QDialog::Accepted) << meldungen.texts.join(u'\n').toStdString();
    EXPECT_EQ(journal, kZuMitPlaner);
    EXPECT_EQ(dlg.Schritte, (QStringList{QStringLiteral("Aktuelle Datenmengen schließen..."),
                                         QStringLiteral("Übertragen der Daten..."),
                                         QStringLiteral("Öffnen der Datenmenge...")}));
    EXPECT_FALSE(dlg.Fortschritt->isVisible());
    // The refused rows of the removed pupil are missing from the result: with 100 courses set and
    // 8 of them his, 92 must come back.
    EXPECT_EQ(zahl(QStringLiteral("SELECT COUNT(*) FROM sld WHERE Kurs IS NOT NULL")),
              gesetzt - zahl(QStringLiteral("SELECT COUNT(*) FROM `%1`.sld WHERE Kurs IS NOT NULL AND SchuelerNr = '%2'")
                                 .arg(k.prefix + u'a', weg)));
    EXPECT_EQ(bericht.Operation(), QStringLiteral("Planungsstand laden"));
    // Row 0 holds the heading, so at least one reported record needs a second row, and the loop
    // below starts at 1.
    ASSERT_GT(bericht.Grid->rowCount(), 1);
    EXPECT_EQ(bericht.Grid->item(0, 0)->text(), QStringLiteral("Problem-Datensatz"));
    QStringList zeilen;
    for (int r = 1; r < bericht.Grid->rowCount(); ++r)
        zeilen << bericht.Grid->item(r, 0)->text();
    EXPECT_FALSE(zeilen.filter(QStringLiteral("Fehlerdatensatz (sld): ")).isEmpty()) << zeilen.join(u'\n').toStdString();
    screenshot(bericht, QStringLiteral("planungsstand_laden_fehler"));
}

TEST_F(KWPlanDialoge, DeleteAsksOnButtonKeyAndDoubleClickAndKeepsTheYearGroupOpen)
{
    speichern(QStringLiteral("a"));
    speichern(QStringLiteral("b"));
    // Emptied after the saves, so that the check at the end sees only what the delete dialog does.
    journal.clear();
    TKWPlanDelDlg dlg(k);
    dlg.show();
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Planungsstand löschen"));
    EXPECT_EQ(dlg.DelButton->text(), QStringLiteral("&Löschen"));
    screenshot(dlg, QStringLiteral("planungsstand_loeschen"));

    dlg.DelButton->click();
    EXPECT_EQ(meldungen.texts, QStringList{QStringLiteral("Bitte wählen Sie einen Listeneintrag aus")});
    EXPECT_TRUE(fragen.isEmpty());

    const QString frage = QStringLiteral("Damit löschen Sie die gewählte Sicherung des Planungsstandes\n\rFortfahren?");
    waehle(dlg.LB, QStringLiteral("a"));
    // Only the release of the key is sent, so the dialog has to react to that event. antwort is
    // still false, hence both entries remain.
    QTest::keyRelease(dlg.LB, Qt::Key_Delete);
    EXPECT_EQ(fragen, QStringList{frage});
    EXPECT_EQ(dlg.LB->count(), 2);

    antwort = true;
    const QListWidgetItem* b = dlg.LB->findItems(QStringLiteral("b"), Qt::MatchExactly).first();
    // visualItemRect gives viewport coordinates, which is why the mouse events go to the viewport
    // and not to the list itself.
    const QPoint mitte = dlg.LB->visualItemRect(b).center();
    // Moves the current item from a to b, so that the list left at the end proves the double click
    // deleted the entry under the mouse.
    QTest::mouseClick(dlg.LB->viewport(), Qt::LeftButton, {}, mitte);
    QTest::mouseDClick(dlg.LB->viewport(), Qt::LeftButton, {}, mitte);
    // One question from the key and one from the double click, which must not ask twice.
    EXPECT_EQ(fragen.size(), 2);
    EXPECT_EQ(eintraege(dlg.LB), QStringList{QStringLiteral("a=") + k.prefix + u'a'});
    EXPECT_TRUE(journal.isEmpty());
    EXPECT_TRUE(ctx.db.isOpen());
}

} // namespace
} // namespace orvik::testing
