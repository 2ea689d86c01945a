/*
 * Drives the averages window against the example year group's database and checks what a user
 * would see: messages, table rows, printouts, the return file and the saved groups. The fixture
 * gives four pupils known marks and then builds windows whose dialogs, clock, beep, browser and
 * file choice are replaced by callbacks. Those callbacks share state with the tests: a test queues
 * its answers and sets the target path before it clicks, then reads the recorded messages,
 * buttons, addresses and beeps. In most tests GeneriereDaten runs first, a Yes to the generate
 * button fills the table, and the printing, writing or closing under test comes after that.
 */
#include "reports_fixture.h"

#include "exchange/abirm/dnotengruppen.h"
#include "platform/dataset/datasetmodel.h"
#include "platform/dataset/memorytable.h"
#include "platform/ui/abidbgrid.h"
#include "ui/reports/frxpreviewform.h"
#include "ui/reports/reportwindows.h"
#include "ui/statistik/dnotendlg.h"

#include <QApplication>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QProcess>
#include <QPushButton>
#include <QSqlError>
#include <QSqlQuery>
#include <QTest>
#include <QTimer>

#include <unistd.h>

namespace orvik::testing {
namespace {

// The averages window on the example year group with four candidates of our own.
class DNotenDlgTest : public ReportWindowTest {
protected:
    void SetUp() override
    {
        ReportWindowTest::SetUp();
        // A failed ASSERT in the base only leaves the base's own SetUp, so without this check the
        // code below would go on with a half-built fixture.
        if (HasFatalFailure())
            return;
        SetAbiFrxReportDM(reports.get());
        TReportWindows::Install();
        db = dm->connectionJahrgangDB();
        QSqlQuery q(db);
        ASSERT_TRUE(q.exec(QStringLiteral("SELECT SchuelerNr FROM schueler ORDER BY SchuelerNr LIMIT 4")));
        while (q.next())
            nr << q.value(0).toString();
        // The loops and tests index nr[0] to nr[3] unchecked, so a year group with fewer than four
        // pupils has to stop here.
        ASSERT_EQ(nr.size(), 4);
        // The example data is emptied of exam courses and admissions first, so that the expected
        // counts depend only on the four pupils set up below.
        sql(QStringLiteral("DELETE FROM pkurse"));
        sql(QStringLiteral("UPDATE schueler SET Zugelassen = 0, Ueberprueft = 0"));
        const char* geschlecht[] = {"M", "W", "W", "M"};
        for (int i = 0; i < 4; ++i) {
            // Pupil i gets average 1.5 + i, 700 - 50 * i points and birth year 2004 + i, so i = 2
            // has 3.5, 600 and 2006. All four are admitted, but only the first three have
            // Ueberprueft = 1; the printout test relies on that for its 3 passed and 75 percent.
            sql(QStringLiteral("UPDATE schueler SET Zugelassen = 1, Ueberprueft = %1, Geschlecht = '%2', Durchschnitt = %3, "
                               "GesamtPunkte = %4, Geburtsdatum = '200%5-03-01', VOGO = 'VOGO2016' WHERE SchuelerNr = '%6'")
                    .arg(i < 3 ? 1 : 0)
                    .arg(QLatin1String(geschlecht[i]))
                    .arg(1.5 + i)
                    .arg(700 - 50 * i)
                    .arg(4 + i)
                    .arg(nr[i]));
            // One written course and one oral course per pupil lead to exactly two rows after
            // generating, P1/P2/P3 and P5. The marks rise with i: 8 to 11 written, 10 to 13 oral.
            sql(QStringLiteral("INSERT INTO pkurse (SchuelerNr, Fach, Kennung, KursTyp, Klausur, KlausurDurchschnitt, "
                               "KlausurAbiBed) VALUES ('%1', 'DE', 6, 0, %2, 9, 8)").arg(nr[i]).arg(8 + i));
            sql(QStringLiteral("INSERT INTO pkurse (SchuelerNr, Fach, Kennung, KursTyp, Mdl, MdlPruefungsArt, SemDurchschnitt) "
                               "VALUES ('%1', 'EK', 10, 3, %2, 1, 10)").arg(nr[i]).arg(10 + i));
        }
        ASSERT_TRUE(ordner.isValid());
    }
    void TearDown() override
    {
        // Runs even when a test stopped early at a failed ASSERT. A folder still marked immutable
        // could not be deleted by QTemporaryDir, so the mark is taken off here once more; on an
        // unmarked folder this changes nothing.
        if (!verzeichnis().isEmpty() && ::geteuid() == 0)
            QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), verzeichnis()});
        // The handle is dropped before the base tears down, because Qt counts a connection as in
        // use for as long as a copy of its QSqlDatabase exists.
        db = QSqlDatabase();
        TReportWindows::Uninstall();
        SetAbiFrxReportDM(nullptr);
        ReportWindowTest::TearDown();
    }
    void sql(const QString& text)
    {
        // ASSERT_TRUE returns from this helper only, so after a failed statement the calling test
        // still runs on; the failure text carries the database error and the statement.
        QSqlQuery q(db);
        ASSERT_TRUE(q.exec(text)) << q.lastError().text().toStdString() << ": " << text.toStdString();
    }
    QString verzeichnis() const { return ordner.path(); }
    std::unique_ptr<TDNotenReport> fenster()
    {
        // Each call makes an independent window on the same folder, which is how a test can close
        // one window and let the next read what it saved. The callbacks capture the fixture, so
        // the window must not outlive the test.
        auto f = std::make_unique<TDNotenReport>(*dm, verzeichnis(), QStringLiteral("99999"), 0);
        f->schemaVerzeichnis = QStringLiteral(ORVIK_ABIRM_SCHEMAS);
        // A fixed day keeps results that depend on today's date the same on every run.
        f->heute = [] { return QDate(2025, 6, 1); };
        // Stands in for the message box: it records text and buttons, then hands out the next
        // queued answer. With an empty queue it answers No, so an unexpected question never blocks
        // a test and shows up in the recorded messages.
        f->meldung = [this](const QString& t, TMsgDlgType, QMessageBox::StandardButtons k) {
            meldungen << t;
            knoepfe << k;
            return antworten.isEmpty() ? mrNo : antworten.takeFirst();
        };
        f->oeffneAdresse = [this](const QUrl& u) { adressen << u.toString(); };
        f->piep = [this] { ++piepser; };
        // The path is read at the moment of the call, so a test may set datei after the window has
        // been made.
        f->speicherDatei = [this](const QString&) { return datei; };
        return f;
    }
    void bildschirmfoto(QWidget& w, const QString& name)
    {
        const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots");
        QDir().mkpath(dir);
        EXPECT_TRUE(w.grab().save(dir + QLatin1Char('/') + name + QStringLiteral(".png"), "PNG"));
    }
    // The preview's PDF text of a printout started by `start`.
    QString drucke(const QString& name, const std::function<void()>& start)
    {
        // The start callback has to block until the preview closes, since the timer's lambda
        // writes into this local variable by reference. The timer ticks inside the preview's event
        // loop, does the work there and closes the form, which lets the callback return.
        QString text;
        auto* t = new QTimer;
        t->setInterval(20);
        QObject::connect(t, &QTimer::timeout, [&, t] {
            TfrxPreviewForm* f = TfrxPreviewForm::OpenPreview();
            if (!f || !f->isVisible())
                return;
            // Stopped before the slow work, so that no further tick can export the same preview
            // twice. Deletion is deferred because the timer is still delivering its own signal.
            t->stop();
            t->deleteLater();
            const QString pdf = folders.filePath(name + QStringLiteral(".pdf"));
            EXPECT_TRUE(f->exportPdf(pdf));
            QProcess p;
            // The trailing dash sends the text to standard output, where it is read back; the
            // layout option keeps table columns side by side.
            p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pdf, QStringLiteral("-")});
            EXPECT_TRUE(p.waitForFinished(30000));
            text = QString::fromUtf8(p.readAllStandardOutput());
            bildschirmfoto(*f, name);
            // Must come last: it ends the preview, and the export and the picture both need the
            // form still open.
            f->reject();
        });
        t->start();
        start();
        return text;
    }
    QSqlDatabase db;
    QStringList nr;
    QTemporaryDir ordner;
    QStringList meldungen, adressen;
    // Grows in step with meldungen, but the tests clear only meldungen, so the buttons of the
    // newest message are read with last() and not by index.
    QList<QMessageBox::StandardButtons> knoepfe;
    // Answers are used up from the front, one per message; assigning a new list throws away what
    // was left over.
    QList<TModalResult> antworten;
    int piepser = 0;
    QString datei;
};

TEST_F(DNotenDlgTest, OpensEmptyComputesTheGroupsAndGuardsTheOralVorabiCell)
{
    auto f = fenster();
    f->GeneriereDaten();
    f->show();
    // No saved file exists in the fresh folder, and that must count as a normal empty start and
    // not as an error.
    EXPECT_TRUE(meldungen.isEmpty()) << meldungen.join(u'\n').toStdString();
    EXPECT_EQ(f->GruppenTbl->recordCount(), 0);
    EXPECT_EQ(f->windowTitle(), QStringLiteral("Durchschnittsnoten"));
    EXPECT_EQ(f->size(), QSize(934, 609));
    EXPECT_EQ(f->minimumWidth(), 700);
    EXPECT_EQ(f->maximumWidth(), 950);
    EXPECT_EQ(f->minimumHeight(), 400);
    auto* m = f->Grid->datasetModel();
    EXPECT_EQ(m->columnCount(), 12);
    EXPECT_EQ(m->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Kursnr."));
    EXPECT_EQ(m->headerData(4, Qt::Horizontal).toString(), QString::fromUtf8("Anzahl\nSchüler"));
    EXPECT_EQ(f->CopyCalcValuesBtn->text(), QStringLiteral("1. Durchschnittsnoten &erzeugen"));
    EXPECT_EQ(f->btnCheck->text(), QString::fromUtf8("4. Prüfen"));
    EXPECT_EQ(f->KursAuswahl->count(), 3);
    EXPECT_GT(f->FachAuswahl->count(), 5);

    antworten = {mrNo};
    f->CopyCalcValuesBtn->click();
    EXPECT_EQ(f->GruppenTbl->recordCount(), 0) << "No leaves the table";
    EXPECT_TRUE(meldungen.value(0).startsWith(QStringLiteral("Sie generieren nun die Durchschnittsnoten")));
    antworten = {mrYes};
    f->CopyCalcValuesBtn->click();
    ASSERT_EQ(f->GruppenTbl->recordCount(), 2);
    // Moves the table to the P5 row, which is row 1 of the grid model; the relevance check further
    // down looks at the table's current row.
    f->GruppenTbl->last();
    EXPECT_EQ(f->GruppenTbl->value(QStringLiteral("kurs")).toString(), QStringLiteral("P5"));
    EXPECT_EQ(f->GruppenTbl->value(QStringLiteral("schueler")).toInt(), 4);
    EXPECT_TRUE(f->GruppenTbl->value(QStringLiteral("punkte_vorabi")).isNull());
    // the empty point cell is light red, the hidden one beeps and stays empty
    const int vorabi = 8;
    EXPECT_EQ(m->data(m->index(1, vorabi), Qt::BackgroundRole).value<QColor>(), QColor(0xF2, 0xDD, 0xDC));
    EXPECT_FALSE(m->data(m->index(1, 9), Qt::BackgroundRole).isValid());
    f->Grid->setFocus();
    f->Grid->setCurrentIndex(m->index(1, vorabi));
    // The oral course has no point value before the exam, so the key is swallowed with a beep and
    // the field remains null.
    QTest::keyClicks(f->Grid, QStringLiteral("7"));
    EXPECT_EQ(piepser, 1);
    EXPECT_TRUE(f->GruppenTbl->value(QStringLiteral("punkte_vorabi")).isNull());
    EXPECT_FALSE(f->IsFieldRelevant(QStringLiteral("punkte_vorabi")));
    f->GruppenTbl->first();
    // The same field is relevant again as soon as the P1/P2/P3 row is current, so the answer
    // depends on the row and not on the column alone.
    EXPECT_TRUE(f->IsFieldRelevant(QStringLiteral("punkte_vorabi")));
    bildschirmfoto(*f, QStringLiteral("dnoten_fenster"));

    // the course kind is chosen or typed; a typed wrong kind is refused by the table's check
    QWidget* editor = f->Grid->itemDelegate()->createEditor(f->Grid->viewport(), QStyleOptionViewItem(), m->index(0, 3));
    // The editor is fetched straight from the delegate instead of by a double click. The view
    // therefore doesn't manage it, and the test has to delete it itself.
    auto* kurs = qobject_cast<QComboBox*>(editor);
    ASSERT_TRUE(kurs);
    EXPECT_TRUE(kurs->isEditable());
    EXPECT_EQ(kurs->count(), 3);
    kurs->setEditText(QStringLiteral("P4"));
    f->Grid->itemDelegate()->setModelData(kurs, m, m->index(0, 3));
    // Puts the table back on the edited row before its value is read.
    f->GruppenTbl->first();
    EXPECT_EQ(f->GruppenTbl->value(QStringLiteral("kurs")).toString(), QStringLiteral("P4"));
    kurs->setEditText(QStringLiteral("P7"));
    f->Grid->itemDelegate()->setModelData(kurs, m, m->index(0, 3));
    EXPECT_EQ(m->lastError(), QStringLiteral("Als Kursart sind nur P1/P2/P3, P4 oder P5 erlaubt."));
    // The refused P7 leaves the row in edit mode with the bad value pending; cancelling brings
    // back the P4 posted before.
    f->GruppenTbl->cancel();
    EXPECT_EQ(f->GruppenTbl->value(QStringLiteral("kurs")).toString(), QStringLiteral("P4"));
    delete editor;

    // addresses of the state's pages
    f->btnUploadRueckmeldung->click();
    f->btnCheck->click();
    ASSERT_EQ(adressen.size(), 2);
    // Only the end of each address is compared, in the order of the two clicks.
    EXPECT_TRUE(adressen[0].endsWith(QStringLiteral("/upload2025/upload_daten_neu5.php"))) << adressen[0].toStdString();
    EXPECT_TRUE(adressen[1].endsWith(QStringLiteral("/pelto/menue/quoris.phtml?22")));
}

TEST_F(DNotenDlgTest, MissingDataAsksBeforeThePreviewAndRefusesTheReturn)
{
    auto f = fenster();
    f->GeneriereDaten();
    antworten = {mrYes};
    f->CopyCalcValuesBtnClick();
    // the course numbers are empty (no course choices match): the first row lacks data
    f->GruppenTbl->last();
    // The generate question was recorded too, so the list is cleared to count only what the next
    // click reports.
    meldungen.clear();
    // No has to stop before the preview opens: no timer is waiting here to close it, and the test
    // would hang in it.
    antworten = {mrNo};
    f->RMDAnzeigenButton->click();
    ASSERT_EQ(meldungen.size(), 1);
    EXPECT_TRUE(meldungen[0].startsWith(QStringLiteral("Es wurden noch nicht alle erforderlichen Daten eingegeben.")));
    EXPECT_EQ(f->GruppenTbl->recNo(), 1) << "the row that lacks data is current";
    // Leaves the first row on purpose, so that recNo 1 afterwards proves the window itself moved
    // to the row with the gap.
    f->GruppenTbl->last();
    meldungen.clear();
    f->RueckmeldungBtn->click();
    // Comparing whole lists also proves that exactly one message came. Unlike the preview, writing
    // the file offers no way to go on with gaps.
    EXPECT_EQ(meldungen, QStringList{QString::fromUtf8("Die Rückmeldung kann nicht erzeugt werden, da noch nicht alle "
                                                       "erforderlichen Daten eingegeben wurden.")});
    EXPECT_EQ(f->GruppenTbl->recNo(), 1);
}

TEST_F(DNotenDlgTest, WritesTheReturnFileAndAsksBeforeReplacing)
{
    auto f = fenster();
    f->GeneriereDaten();
    antworten = {mrYes};
    f->CopyCalcValuesBtnClick();
    for (f->GruppenTbl->first(); !f->GruppenTbl->eof(); f->GruppenTbl->next()) {
        // Fills every gap the window would complain about. The P5 row gets an explicit null, since
        // points before the oral exam do not apply to it.
        f->GruppenTbl->edit();
        f->GruppenTbl->setValue(QStringLiteral("gruppe"), QStringLiteral("K1"));
        f->GruppenTbl->setValue(QStringLiteral("punkte_vorabi"),
                                f->GruppenTbl->value(QStringLiteral("kurs")).toString() == QLatin1String("P5") ? QVariant() : QVariant(8.0));
        f->GruppenTbl->post();
    }
    datei = ordner.filePath(QStringLiteral("Rueckmld.xml"));
    meldungen.clear();
    f->RueckmeldungBtn->click();
    // No message at all means that the data counted as complete and that no file was there to
    // replace.
    EXPECT_TRUE(meldungen.isEmpty()) << meldungen.join(u'\n').toStdString();
    const QByteArray text = [&] {
        QFile d(datei);
        return d.open(QIODevice::ReadOnly) ? d.readAll() : QByteArray();
    }();
    EXPECT_TRUE(text.contains("<schulnummer>99999</schulnummer>"));
    EXPECT_TRUE(text.contains("<geburtsjahrgang jahrgang=\"94\">1</geburtsjahrgang>")) << text.toStdString();
    // an existing file: Cancel leaves it as it was
    QFile::remove(datei);
    QFile alt(datei);
    ASSERT_TRUE(alt.open(QIODevice::WriteOnly));
    alt.write("alt");
    // Closing flushes the three bytes to disk, so the window finds a finished file.
    alt.close();
    antworten = {mrCancel};
    f->RueckmeldungBtn->click();
    ASSERT_EQ(meldungen.size(), 1);
    EXPECT_EQ(meldungen[0], QString::fromUtf8("Die Datei \"%1\" existiert bereits.\r\nWenn Sie fortfahren, wird diese "
                                              "Datei gelöscht werden.").arg(datei));
    EXPECT_EQ(knoepfe.last(), QMessageBox::Ok | QMessageBox::Cancel);
    QFile d(datei);
    ASSERT_TRUE(d.open(QIODevice::ReadOnly));
    EXPECT_EQ(d.readAll(), QByteArray("alt"));
}

TEST_F(DNotenDlgTest, APassedPupilWithoutAnyResultIsWrittenAsANegativeCounter)
{
    // The first pupil loses the written course and the oral mark but keeps Ueberprueft = 1, so he
    // still counts as passed while having no result to show.
    sql(QStringLiteral("DELETE FROM pkurse WHERE SchuelerNr = '%1' AND Kennung = 6").arg(nr[0]));
    sql(QStringLiteral("UPDATE pkurse SET Mdl = NULL WHERE SchuelerNr = '%1'").arg(nr[0]));
    auto f = fenster();
    f->GeneriereDaten();
    antworten = {mrYes};
    f->CopyCalcValuesBtnClick();
    for (f->GruppenTbl->first(); !f->GruppenTbl->eof(); f->GruppenTbl->next()) {
        f->GruppenTbl->edit();
        f->GruppenTbl->setValue(QStringLiteral("gruppe"), QStringLiteral("K1"));
        // The P5 row is left without points here as well, because the field does not apply to it.
        if (f->GruppenTbl->value(QStringLiteral("kurs")).toString() != QLatin1String("P5"))
            f->GruppenTbl->setValue(QStringLiteral("punkte_vorabi"), 8.0);
        f->GruppenTbl->post();
    }
    datei = ordner.filePath(QStringLiteral("Rueckmld.xml"));
    meldungen.clear();
    f->RueckmeldungBtn->click();
    EXPECT_TRUE(meldungen.isEmpty()) << meldungen.join(u'\n').toStdString();
    QFile d(datei);
    ASSERT_TRUE(d.open(QIODevice::ReadOnly));
    const QByteArray text = d.readAll();
    // the counter is taken part minus passed, written as it comes (negative too)
    auto gesamt = [&](const char* element) {
        // Looks for the opening tag first and then for the next total after it, as several
        // elements carry a gesamt of their own. The 8 is the length of the tag <gesamt>, so
        // <gesamt>12</gesamt> yields 12.
        const int von = text.indexOf(QByteArray("<") + element + ">");
        const int g = text.indexOf("<gesamt>", von) + 8;
        return text.mid(g, text.indexOf("</gesamt>", g) - g).toInt();
    };
    EXPECT_EQ(gesamt("nichtbestanden"), gesamt("teilgenommen") - gesamt("bestanden")) << text.toStdString();
    // The file holds results of pupils, so neither group nor others may read it.
    EXPECT_EQ(d.permissions() & (QFileDevice::ReadGroup | QFileDevice::ReadOther), QFileDevice::Permissions());
}

TEST_F(DNotenDlgTest, WithoutQualifyingCandidatesTheReturnAsksFirst)
{
    // With nobody marked as passed there are no best candidates to list, though all four remain
    // admitted.
    sql(QStringLiteral("UPDATE schueler SET Ueberprueft = 0"));
    auto f = fenster();
    f->GeneriereDaten();
    datei = ordner.filePath(QStringLiteral("Rueckmld.xml"));
    antworten = {mrNo};
    f->RueckmeldungBtn->click();
    ASSERT_EQ(meldungen.size(), 1);
    EXPECT_TRUE(meldungen[0].startsWith(QString::fromUtf8("Es wurden keine drei besten Schüler gefunden.")));
    EXPECT_EQ(knoepfe.last(), QMessageBox::Yes | QMessageBox::No);
    // Yes goes on: with an empty table everything is entered, the file has no best candidates
    antworten = {mrYes};
    f->RueckmeldungBtn->click();
    // One message from the No and one from the Yes. Had the No already written the file, the
    // question about replacing it would have made a third.
    EXPECT_EQ(meldungen.size(), 2);
    QFile d(datei);
    ASSERT_TRUE(d.open(QIODevice::ReadOnly));
    const QByteArray text = d.readAll();
    EXPECT_TRUE(text.contains("<durchschnittsnote xsi:nil=\"true\"/>")) << text.toStdString();
    EXPECT_FALSE(text.contains("besteteilnehmer"));
}

TEST_F(DNotenDlgTest, BothPrintoutsRenderAndNeedAnAdmittedPupil)
{
    auto f = fenster();
    f->GeneriereDaten();
    antworten = {mrYes};
    f->CopyCalcValuesBtnClick();
    // Needs no queued answer, because the overview prints without asking even while course numbers
    // are missing.
    const QString uebersicht = drucke(QStringLiteral("dnoten_uebersicht"), [&] { f->DNOAnzeigenButton->click(); });
    EXPECT_TRUE(uebersicht.contains(QString::fromUtf8("Übersicht der Durchschnittsnoten"))) << uebersicht.toStdString();
    EXPECT_TRUE(uebersicht.contains(QStringLiteral("P1/P2/P3")));
    EXPECT_TRUE(uebersicht.contains(QStringLiteral("Mittlere Durchschnittsnote")));
    // The return's preview does ask about the missing course numbers, and only Yes lets it open.
    antworten = {mrYes};
    const QString rueck = drucke(QStringLiteral("dnoten_rueckmeldung"), [&] { f->RMDAnzeigenButton->click(); });
    EXPECT_TRUE(rueck.contains(QStringLiteral("Schulnummer: 99999"))) << rueck.toStdString();
    EXPECT_TRUE(rueck.contains(QStringLiteral("2004"))) << "the report lists the true birth year";
    QVariant v;
    EXPECT_TRUE(f->ReportGetValue(QStringLiteral("PZugelassen"), v));
    EXPECT_EQ(v.toString(), QStringLiteral("100"));
    EXPECT_TRUE(f->ReportGetValue(QStringLiteral("sbestanden"), v));
    EXPECT_EQ(v.toString(), QStringLiteral("3"));
    EXPECT_TRUE(f->ReportGetValue(QStringLiteral("PBestanden"), v));
    // Three passed of four admitted.
    EXPECT_EQ(v.toString(), QStringLiteral("75"));
    // A total of zero gives a star instead of a division; 1 of 8 is 12.5 percent and is rounded up
    // to 13.
    EXPECT_EQ(TDNotenReport::ProzentText(1, 0), QStringLiteral("*"));
    EXPECT_EQ(TDNotenReport::ProzentText(1, 8), QStringLiteral("13"));
    EXPECT_TRUE(f->RueckmeldedatenReportGetValue(QStringLiteral("Schulart"), v));
    EXPECT_EQ(v.toString(), QStringLiteral("Gym"));

    sql(QStringLiteral("UPDATE schueler SET Zugelassen = 0"));
    // The figures have to be gathered again after the change in the database. Without admitted
    // pupils the passed count throws, while the admitted percentage still answers.
    f->GeneriereDaten();
    EXPECT_THROW(f->ReportGetValue(QStringLiteral("SBestanden"), v), Exception);
    try {
        f->GetAbiData();
    } catch (const Exception& e) {
        EXPECT_EQ(e.message(), QString::fromUtf8("keine zugelassenen Schüler gefunden"));
    }
    EXPECT_TRUE(f->ReportGetValue(QStringLiteral("PZugelassen"), v));
}

TEST_F(DNotenDlgTest, BrokenFileShowsOneMessageAndClosingAlwaysSaves)
{
    {
        // The root element is never closed. The inner block ends the file's life, so the text is
        // on disk before the window reads it.
        QFile d(ordner.filePath(QStringLiteral("dnoten.xml")));
        ASSERT_TRUE(d.open(QIODevice::WriteOnly));
        d.write("<?xml version=\"1.0\"?>\n<dnoten>\n");
    }
    auto f = fenster();
    f->GeneriereDaten();
    ASSERT_EQ(meldungen.size(), 1);
    EXPECT_TRUE(meldungen[0].startsWith(QString::fromUtf8("Beim Einlesen gespeicherter Durchschnittsnoten sind Fehler "
                                                          "aufgetreten.\r\nDie Struktur der XML-Datei ist fehlerhaft.")))
        << meldungen[0].toStdString();
    EXPECT_TRUE(meldungen[0].contains(QStringLiteral("Zeile:\t")) && meldungen[0].contains(QStringLiteral("Spalte:\t")));
    EXPECT_EQ(f->GruppenTbl->recordCount(), 0);
    antworten = {mrYes};
    f->CopyCalcValuesBtnClick();
    f->show();

    // write-protected: Cancel keeps the window, Ignore closes and the old file stays
    QFile::setPermissions(verzeichnis(), QFileDevice::ReadOwner | QFileDevice::ExeOwner);
    if (::geteuid() == 0) {
        // Permission bits don't hold back root, so under root the folder is made immutable as
        // well.
        ASSERT_EQ(QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("+i"), verzeichnis()}), 0);
    }
    meldungen.clear();
    antworten = {mrCancel};
    f->SchliessenButton->click();
    EXPECT_TRUE(f->isVisible());
    ASSERT_EQ(meldungen.size(), 1);
    EXPECT_TRUE(meldungen[0].startsWith(QStringLiteral("Die Durchschnittsnoten konnten nicht gespeichert werden. ")));
    EXPECT_EQ(knoepfe.last(), QMessageBox::Cancel | QMessageBox::Retry | QMessageBox::Ignore);
    // Retry fails again and asks a second time, then Ignore closes. Together with the earlier
    // Cancel that makes three messages.
    antworten = {mrRetry, mrIgnore};
    f->SchliessenButton->click();
    EXPECT_FALSE(f->isVisible());
    EXPECT_EQ(meldungen.size(), 3);
    // Must come before the permissions are restored, as an immutable folder refuses that change
    // too.
    if (::geteuid() == 0)
        QProcess::execute(QStringLiteral("chattr"), {QStringLiteral("-i"), verzeichnis()});
    QFile::setPermissions(verzeichnis(), QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ExeOwner);
    QFile d(ordner.filePath(QStringLiteral("dnoten.xml")));
    ASSERT_TRUE(d.open(QIODevice::ReadOnly));
    EXPECT_EQ(d.readAll(), QByteArray("<?xml version=\"1.0\"?>\n<dnoten>\n"));

    // a writable folder: closing saves, and the next opening reads the groups back
    auto g = fenster();
    antworten = {mrYes};
    g->CopyCalcValuesBtnClick();
    g->show();
    g->SchliessenButton->click();
    EXPECT_FALSE(g->isVisible());
    auto h = fenster();
    // Cleared so that only messages from the third window count when it reads the file back.
    meldungen.clear();
    h->GeneriereDaten();
    EXPECT_TRUE(meldungen.isEmpty()) << meldungen.join(u'\n').toStdString();
    EXPECT_EQ(h->GruppenTbl->recordCount(), 2);
}

} // namespace
} // namespace orvik::testing
