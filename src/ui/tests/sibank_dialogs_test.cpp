// The SIBANK dialogs on a scratch copy of the example year group, through
// their widgets: the pupil import, the language import and the
// reconciliation of personal data.
#include "data/tests/dm_fixture.h"

#include "exchange/sibank/sibankuebersetzung.h"
#include "platform/dataset/memorytable.h"
#include "platform/ui/abidbgrid.h"
#include "platform/ui/errorbox.h"
#include "platform/ui/searchedit.h"
#include "platform/util/fehlersammler.h"
#include "sibankfixture.h"
#include "ui/sibank/sibankdlgs.h"
#include "ui/sibank/sibwinimportdlg.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>

#include <gtest/gtest.h>

namespace orvik::testing {
namespace {

// Everything that would wait for a user is replaced by a hook that records its text, so a test
// clicks buttons and then compares whole lists. Those lists also show that nothing extra was
// reported, asked or saved.
class SibankDialoge : public DMTest {
protected:
    void SetUp() override
    {
        DMTest::SetUp();
        // A fatal failure in the base SetUp only returns from that method. Without this check the
        // rest would run on a half-built fixture.
        if (HasFatalFailure())
            return;
        // The presenter captures this, so it must not stay installed after the fixture is gone;
        // the former one is kept for TearDown.
        previous = SetErrorBoxPresenter([this](QWidget*, const QString& t) { fehlerBoxen << t; });
        datei = dir.filePath(QStringLiteral("S_1970.dbf"));
        std::vector<SibankZeile> zeilen(4);
        // The records are deliberately unsorted. Idents follow the file position: Berg is S0,
        // Ärger S1, Zoe Abel S2 and Anna Abel S3.
        const char* namen[][3] = {{"Berg", "Bea", "10b"}, {"Ärger", "Udo", "10a"}, {"Abel", "Zoe", "10a"}, {"Abel", "Anna", "9c"}};
        for (int i = 0; i < 4; ++i) {
            zeilen[size_t(i)].name = QString::fromUtf8(namen[i][0]);
            zeilen[size_t(i)].vorname = QString::fromUtf8(namen[i][1]);
            zeilen[size_t(i)].klasse = QString::fromUtf8(namen[i][2]);
            zeilen[size_t(i)].ident = QStringLiteral("S%1").arg(i);
            // Odd positions get Deutschland, even ones Atlantis. So Ärger and Anna have a nation
            // that finds a code, Berg and Zoe one that does not.
            zeilen[size_t(i)].staat = i % 2 ? QStringLiteral("Deutschland") : QStringLiteral("Atlantis");
            zeilen[size_t(i)].konfession = QStringLiteral("evangelisch");
            zeilen[size_t(i)].fremdspr = QStringLiteral("11 22");
        }
        writeSibank(datei, zeilen);
    }
    // The dialog goes first, because it was built on *dm and its hooks point into this fixture.
    void TearDown() override
    {
        import.reset();
        if (tools && tools->server.isConfigured())
            SetErrorBoxPresenter(previous);
        DMTest::TearDown();
    }
    // letzter is read when the dialog asks for it, so a test sets it before it builds the dialog.
    // Saving only records the name in gespeichert and leaves letzter alone; the catalogue buttons
    // record the number they pass.
    TSibankDienste dienste()
    {
        TSibankDienste d;
        d.letzterImport = [this] { return letzter; };
        d.setzeLetzterImport = [this](const QString& f) { gespeichert << f; };
        d.katalogBearbeiten = [this](QWidget*, int k) { kataloge << k; };
        return d;
    }
    // A template, as the import, language and reconciliation dialogs are all hooked up through the
    // same setter names. antwort and gewaehlt are read at the time of the call, so a test can
    // change them between two clicks.
    template <class D>
    void haken(D& d)
    {
        d.setFehlerBericht(&fehler);
        d.setMeldung([this](QWidget*, const QString& t) { meldungen << t; });
        d.setFrage([this](QWidget*, const QString& t) {
            fragen << t;
            return antwort;
        });
        d.setDateiWahl([this](QWidget*, const QString&) { return gewaehlt; });
    }
    // The hooks are in place before show(), so messages raised while the dialog opens are recorded
    // too. letzter has to be set before this call if the dialog is to start with a file.
    void oeffnen()
    {
        import = std::make_unique<TSibWinImportDlg>(*dm, dienste());
        haken(*import);
        import->show();
        QApplication::processEvents();
    }
    void screenshot(QWidget* w, const QString& name)
    {
        const QString d = QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots");
        QDir().mkpath(d);
        EXPECT_TRUE(w->grab().save(d + QLatin1Char('/') + name + QStringLiteral(".png"), "PNG"));
    }
    // Reads the display text through the model, so the rows come in the order the model holds
    // them, whatever is selected or scrolled in the view.
    QStringList spalte(QTableView* v, int c)
    {
        QStringList r;
        for (int i = 0; i < v->model()->rowCount(); ++i)
            r << v->model()->index(i, c).data().toString();
        return r;
    }
    // The example year group already has pupils, so tests compare this count before and after
    // instead of expecting a fixed number.
    int anzahl() { return number(QStringLiteral("SELECT COUNT(*) FROM schueler")); }

    QTemporaryDir dir;
    QString datei, letzter, gewaehlt;
    std::unique_ptr<TSibWinImportDlg> import;
    TFehlerSammler fehler;
    QStringList fehlerBoxen, meldungen, fragen, gespeichert;
    QList<int> kataloge;
    // Yes by default, so a question holds up an import only where a test sets mrNo.
    TModalResult antwort = mrYes;
    ErrorBoxPresenter previous;
};

TEST_F(SibankDialoge, PupilImportShowsItsStepsPreviewAndLanguageTable)
{
    letzter = datei;
    oeffnen();
    EXPECT_EQ(import->windowTitle(), QStringLiteral("Schüler-Kartei-Import aus SIBANK (für Windows)"));
    EXPECT_TRUE(import->InfoLabel->text().startsWith(QStringLiteral("Sie können die Personaldaten aus Sibank für Windows übernehmen.")));
    // The labels are searched by their text, wherever they sit in the dialog.
    QStringList texte;
    for (const QLabel* l : import->findChildren<QLabel*>())
        texte << l->text();
    // contains() compares whole entries, so "3. " and "1. Pflich" must match a complete label, not
    // the start of one.
    for (const char* t : {"1. Datei auswählen", "2. Zu importierende Schüler auswählen:", "3. ",
                          "4. Tragen Sie in der Spalte \"Sevrano-Kürzel\" die entsprechenden Kürzel ein.", "1. Pflich",
                          "2. Pflicht", "3. Pflicht", "Wahl", "Fremdsprachen belegt bis:"})
        EXPECT_TRUE(texte.contains(QString::fromUtf8(t))) << t;
    EXPECT_TRUE(import->KlassenAuswahl->isChecked());
    EXPECT_EQ(import->KlasseEdit->text(), QStringLiteral("10"));
    EXPECT_EQ(import->ErsteFS->currentText(), QStringLiteral("5"));
    EXPECT_EQ(import->ZweiteFS->currentText(), QStringLiteral("7"));
    EXPECT_EQ(import->DritteFS->currentText(), QStringLiteral("9"));
    EXPECT_EQ(import->WahlFS->currentText(), QStringLiteral("9"));
    EXPECT_EQ(import->BisEdit->text(), QStringLiteral("10"));
    EXPECT_TRUE(import->Anfuegen->isChecked());
    EXPECT_EQ(import->DateiLabel->text(), QDir::toNativeSeparators(datei));
    // preview ordered by class, surname, first name
    const QStringList namen = spalte(import->VorschauGrid, 1);
    // Classes compare as text: "9c" comes after "10b" because '9' is greater than '1'. That puts
    // Anna Abel, ident S3, into row 3, which the test for a single marked pupil relies on.
    EXPECT_EQ(namen, (QStringList{"Abel", QStringLiteral("Ärger"), "Berg", "Abel"}));
    EXPECT_EQ(spalte(import->VorschauGrid, 2), (QStringList{"10a", "10a", "10b", "9c"}));
    EXPECT_EQ(spalte(import->SprachenGrid, 0).value(6), QStringLiteral("x7 (Niederländisch)"));
    // Eight languages, with an empty text where no code is preset. Index 6 belongs to the row x7
    // checked just before, hence NL.
    EXPECT_EQ(spalte(import->SprachenGrid, 1), (QStringList{"EN", "FR", "LA", "", "", "GR", "NL", ""}));
    EXPECT_EQ(import->SprachenGrid->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Sevrano-Kürzel"));
    import->NationBearbeiten->click();
    import->ReligionBearbeiten->click();
    import->FaecherBearbeiten->click();
    // Each button has to pass its own number, in the order of the three clicks.
    EXPECT_EQ(kataloge, (QList<int>{0, 1, 2}));
    screenshot(import.get(), QStringLiteral("sibwinimport"));
}

TEST_F(SibankDialoge, AFileThatIsNoDbaseTableLeavesThePreviewEmpty)
{
    oeffnen();
    EXPECT_EQ(import->Vorschau().recordCount(), 0);
    // The extension is right and only the content is wrong, so the failure must come from reading
    // the file, not from its name.
    gewaehlt = dir.filePath(QStringLiteral("liste.dbf"));
    QFile f(gewaehlt);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write("Name;Vorname\nAbel;Anna\n");
    // Closing writes out the buffered text before the dialog opens the same file.
    f.close();
    import->DateiAuswahl->click();
    // Fatal, because the next check reads the first entry.
    ASSERT_EQ(fehlerBoxen.size(), 1);
    EXPECT_TRUE(fehlerBoxen[0].contains(QStringLiteral("liste.dbf"))) << fehlerBoxen[0].toStdString();
    EXPECT_EQ(import->Vorschau().recordCount(), 0);
    gewaehlt = datei;
    import->DateiAuswahl->click();
    EXPECT_EQ(import->Vorschau().recordCount(), 4);
    // Still the one box from before: a good file after a bad one fills the preview without a
    // further error.
    EXPECT_EQ(fehlerBoxen.size(), 1);
}

TEST_F(SibankDialoge, PupilImportByClassWithTranslations)
{
    letzter = datei;
    oeffnen();
    const int vorher = anzahl();
    import->GenerateUebersTabellenButton->click();
    // One row for each distinct value, not for each pupil: four records hold two nations and one
    // confession. Deutschland receives a code, Atlantis stays empty and so leads to the question
    // below.
    EXPECT_EQ(spalte(import->NatGrid, 0), (QStringList{"Atlantis", "Deutschland"}));
    EXPECT_EQ(spalte(import->NatGrid, 1), (QStringList{"", "DE"}));
    EXPECT_EQ(spalte(import->ReliGrid, 1), QStringList{"EV"});
    // Answering No must leave the table untouched and the dialog usable, since the same button is
    // clicked again with Yes.
    antwort = mrNo;
    import->ImportStart->click();
    EXPECT_EQ(fragen, QStringList{QStringLiteral(
                          "Nicht allen vorkommenden Nationen wurden Sevrano-Kürzel zugeordnet\r\nWollen Sie fortfahren?")});
    EXPECT_EQ(anzahl(), vorher);
    antwort = mrYes;
    screenshot(import.get(), QStringLiteral("sibwinimport_uebersetzt"));
    import->ImportStart->click();
    // The class field is preset to 10, so 10a twice and 10b once are taken and 9c is left out: 3
    // of 4 records.
    EXPECT_EQ(anzahl(), vorher + 3);
    EXPECT_EQ(meldungen, QStringList{QStringLiteral("3 Datensätze wurden erfolgreich importiert.")});
    EXPECT_EQ(gespeichert, QStringList{datei});
    EXPECT_EQ(fehler.titel, QStringLiteral("Import aus einer SibWin-Tabelle"));
    // Berg comes from Atlantis, which has no code. COALESCE turns NULL into '-', so the check
    // tells a missing nation from an empty text.
    EXPECT_EQ(text(QStringLiteral("SELECT COALESCE(Nation, '-') FROM schueler WHERE Nachname = 'Berg'")), QStringLiteral("-"));
    EXPECT_EQ(text(QStringLiteral("SELECT Nation FROM schueler WHERE Nachname = ?"), {QStringLiteral("Ärger")}), QStringLiteral("DE"));
    EXPECT_FALSE(import->isVisible());
}

TEST_F(SibankDialoge, OnlyTheMarkedPupil)
{
    letzter = datei;
    oeffnen();
    const int vorher = anzahl();
    import->NurMarkierter->click();
    import->KlasseEdit->setText(QString());
    import->VorschauGrid->selectRow(3);
    // The row selection has to reach the dataset behind the grid before the current record is
    // read.
    QApplication::processEvents();
    // Anna is in 9c, outside the preset class 10, so her import shows that the marking counts and
    // not the class. Fatal, as with another current record the checks below would mean nothing.
    ASSERT_EQ(import->Vorschau().value(QStringLiteral("Ident")).toString(), QStringLiteral("S3"));
    import->ImportStart->click();
    EXPECT_EQ(anzahl(), vorher + 1);
    // The new pupil is taken to have the highest number, so the last row is the imported one.
    EXPECT_EQ(text(QStringLiteral("SELECT SibankIdent FROM schueler ORDER BY SchuelerNr DESC LIMIT 1")), QStringLiteral("S3"));
    // The plural wording stays the same for a single record.
    EXPECT_EQ(meldungen, QStringList{QStringLiteral("1 Datensätze wurden erfolgreich importiert.")});
}

TEST_F(SibankDialoge, LanguageImportDialog)
{
    TSibWinSprachenImportDlg d(*dm);
    haken(d);
    d.show();
    QApplication::processEvents();
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Import der Sprache-Informationen aus Sibank für Windows"));
    // Row 0 holds the column titles as ordinary cells, so 9 rows mean 8 languages and x1 sits in
    // row 1.
    EXPECT_EQ(d.SprachZuordnung->rowCount(), 9);
    EXPECT_EQ(d.SprachZuordnung->item(0, 0)->text(), QStringLiteral("Original"));
    EXPECT_EQ(d.SprachZuordnung->item(0, 1)->text(), QStringLiteral("Sevrano-Kürzel"));
    EXPECT_EQ(d.SprachZuordnung->item(1, 0)->text(), QStringLiteral("x1 (Englisch)"));
    EXPECT_EQ(d.SprachZuordnung->item(1, 1)->text(), QStringLiteral("EN"));
    EXPECT_EQ(d.SprachZuordnung->item(4, 1)->text(), QString());
    // ordered by Aufgabenfeld, ZeugnisPos, Kuerzel
    QStringList verfuegbar;
    for (int r = 0; r < d.VerfuegbareSprachen->rowCount(); ++r)
        verfuegbar << d.VerfuegbareSprachen->item(r, 0)->text();
    EXPECT_EQ(verfuegbar.mid(0, 5), (QStringList{"L7", "L9", "NL", "RU", "EN"}));
    EXPECT_EQ(d.BisEdit->text(), QStringLiteral("10"));
    EXPECT_EQ(d.KlassenFilter->text(), QStringLiteral("10"));
    screenshot(&d, QStringLiteral("sibwinsprachenimport"));
    // without a file: an error, nothing written
    const int sprachenVorher = number(QStringLiteral("SELECT COUNT(*) FROM sprachen"));
    d.ImportStart->click();
    // The button must refuse before it touches the table; the row count below confirms it.
    EXPECT_EQ(fehlerBoxen, QStringList{QStringLiteral("Bitte wählen Sie zuerst eine SIBANK-Datei aus.")});
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM sprachen")), sprachenVorher);
    // a pupil of the year group without languages, written to the file
    const QString nr = text(QStringLiteral("SELECT MIN(SchuelerNr) FROM schueler WHERE Geburtsdatum IS NOT NULL"));
    QSqlQuery q(ctx.db);
    ASSERT_TRUE(q.exec(QStringLiteral("DELETE FROM sprachen WHERE SchuelerNr = '%1'").arg(nr)));
    // The DELETE went straight to the database, so the dataset would otherwise still show the
    // removed languages.
    dm->dataset(QStringLiteral("SprachenTable"))->refresh();
    SibankZeile z;
    z.vorname = text(QStringLiteral("SELECT Vorname FROM schueler WHERE SchuelerNr = ?"), {nr});
    z.name = text(QStringLiteral("SELECT Nachname FROM schueler WHERE SchuelerNr = ?"), {nr});
    z.geboren = QDate::fromString(text(QStringLiteral("SELECT Geburtsdatum FROM schueler WHERE SchuelerNr = ?"), {nr}), Qt::ISODate);
    z.fremdspr = QStringLiteral("11 39");
    SibankZeile fremd;
    fremd.name = QStringLiteral("Unbekannt");
    // The second record has a name only and should match no pupil, so the run has something to
    // report.
    writeSibank(datei, {z, fremd});
    gewaehlt = datei;
    d.DateiAuswahl->click();
    d.ImportStart->click();
    // The pupil's languages were deleted before, so this is all the import wrote: code 11 gives EN
    // up to class 10, the preset of BisEdit, and 39 gives no row.
    EXPECT_EQ(text(QStringLiteral("SELECT GROUP_CONCAT(CONCAT_WS('/', Fach, Typ, Von, Bis)) FROM sprachen WHERE SchuelerNr = ?"), {nr}),
              QStringLiteral("EN/2/5/10"));
    EXPECT_EQ(fehler.titel, QStringLiteral("Sprachen-Import aus einer SibWin-Tabelle"));
    EXPECT_EQ(fehler.zeilen.size(), 2);
    EXPECT_TRUE(fehler.angezeigt);
    // With entries in the error list that list is shown instead of a message, and the dialog
    // closes all the same.
    EXPECT_TRUE(meldungen.isEmpty());
    EXPECT_FALSE(d.isVisible());
}

TEST_F(SibankDialoge, ReconciliationDialog)
{
    const QString nr = text(QStringLiteral("SELECT MIN(SchuelerNr) FROM schueler"));
    QSqlQuery q(ctx.db);
    // Ident S1 ties this pupil to the record of Udo Ärger. The pupil's own name differs, so only
    // the ident can make the match.
    ASSERT_TRUE(q.exec(QStringLiteral("UPDATE schueler SET SibankIdent = 'S1' WHERE SchuelerNr = '%1'").arg(nr)));
    dm->SchuelerTable()->refresh();
    letzter = datei;
    TSibAbgleichDlg d(*dm, dienste());
    haken(d);
    d.show();
    QApplication::processEvents();
    EXPECT_EQ(d.windowTitle(), QStringLiteral("Abgleich der Personaldaten mit Sibank-Bestand"));
    EXPECT_EQ(d.DateiLabel->text(), QDir::toNativeSeparators(datei));
    EXPECT_EQ(d.Aendern->text(), QStringLiteral("ändern"));
    screenshot(&d, QStringLiteral("sibabgleich"));
    d.AbgleichStart->click();
    // First name and surname are now those of the file, which shows that the record was found by
    // its ident and written back.
    EXPECT_EQ(text(QStringLiteral("SELECT CONCAT(Vorname, ' ', Nachname) FROM schueler WHERE SchuelerNr = ?"), {nr}),
              QStringLiteral("Udo Ärger"));
    EXPECT_EQ(gespeichert, QStringList{datei});
    EXPECT_EQ(fehler.titel, QStringLiteral("Abgleich mit SibWin-Tabelle"));
    ASSERT_EQ(meldungen.size(), 1);
    // the other pupils have no ident: not a success
    EXPECT_NE(meldungen[0], QStringLiteral("Abgleich erfolgreich durchgeführt."));
    EXPECT_TRUE(meldungen[0].contains(QStringLiteral("1 Schüler"))) << meldungen[0].toStdString();
    EXPECT_TRUE(fehler.angezeigt);
    // every pupil with a matching ident: the success message
    ASSERT_TRUE(q.exec(QStringLiteral("DELETE FROM schueler WHERE SchuelerNr <> '%1'").arg(nr)));
    // The datasets must notice that the other pupils are gone, or they would be counted as lacking
    // an ident again.
    dm->SchuelerTable()->refresh();
    meldungen.clear();
    TSibAbgleichDlg zwei(*dm, dienste());
    haken(zwei);
    // This dialog is never shown; click() works on a hidden button too. It needs no file
    // selection, since letzter still names the file.
    zwei.AbgleichStart->click();
    EXPECT_EQ(meldungen, QStringList{QStringLiteral("Abgleich erfolgreich durchgeführt.")});
}

TEST_F(SibankDialoge, TheFileDialogsTitleFilterAndFolder)
{
    // without a last file in the home folder, else in that file's folder with it chosen
    for (const QString& vorher : {QString(), datei}) {
        letzter = vorher;
        // haken() is left out on purpose: its file hook would replace the very dialog that is
        // examined here.
        TSibAbgleichDlg d(*dm, dienste());
        QString titel, ordner;
        QStringList filter, gewaehlt;
        // The timer must be started before the click, because click() returns only when the modal
        // dialog is closed. The timer fires inside that dialog's own event loop, reads its state
        // and rejects it.
        QTimer::singleShot(50, [&] {
            auto* f = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
            // A fatal check only leaves the lambda here, not the test.
            ASSERT_NE(f, nullptr);
            titel = f->windowTitle();
            filter = f->nameFilters();
            ordner = f->directory().absolutePath();
            gewaehlt = f->selectedFiles();
            f->reject();
        });
        d.Aendern->click();
        EXPECT_EQ(titel, QStringLiteral("SIBANK-Datei aussuchen (z.B. S_1970)"));
        EXPECT_EQ(filter, QStringList{QStringLiteral("SIBANK-Daten (dBase-Format) (*.dbf)")});
        // Both sides are absolute paths; without a last file the dialog starts in the home folder.
        EXPECT_EQ(ordner, vorher.isEmpty() ? QDir::homePath() : QDir(dir.path()).absolutePath());
        if (!vorher.isEmpty()) {
            EXPECT_EQ(gewaehlt.value(0), datei);
        }
        EXPECT_EQ(d.Datei(), vorher);   // cancelled: unchanged
    }
}

} // namespace
} // namespace orvik::testing
