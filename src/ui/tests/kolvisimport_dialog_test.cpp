// The KolViS import dialog on a scratch copy of the example year group,
// through its widgets: loading a file, the tree, the selection, the
// translation tables and the import.
#include "data/tests/dm_fixture.h"

#include "exchange/testing/kolvisgenerator.h"
#include "platform/ui/errorbox.h"
#include "platform/util/fehlersammler.h"
#include "ui/kolvisimport/kolvisimportdlg.h"
#include "ui/kolvisimport/kolvisschuelermodell.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QTableView>
#include <QTemporaryDir>
#include <QTreeView>

#include <gtest/gtest.h>

namespace orvik::testing {
namespace {

// Each test works on the scratch year group of DMTest plus a freshly generated KolViS file in its
// own temporary directory. SetUp only writes that file. The dialog first exists after oeffnen(),
// so a test can damage the file or swap services beforehand. Error boxes, messages and questions
// are diverted into string lists, and the problem report goes to fehler, so a test clicks real
// widgets and then compares what was recorded with the tree and the database.
class KolvisImportDialog : public DMTest {
protected:
    void SetUp() override
    {
        DMTest::SetUp();
        // An ASSERT that fails in the base SetUp only leaves that function, so the failure has to
        // be asked for here before building on it.
        if (HasFatalFailure())
            return;
        // Error boxes go through a global presenter rather than a hook of the dialog. Swapping it
        // before the dialog is built also catches boxes raised while the dialog opens. The call
        // hands back the old presenter, which TearDown needs.
        previous = SetErrorBoxPresenter([this](QWidget*, const QString& t) { fehlerBoxen << t; });
        datei = QDir(dir.path()).filePath(QStringLiteral("kolvis.xml"));
        QFile f(datei);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The 25 is the number of pupils that the row counts in the tests rely on. QFile flushes
        // and closes when f leaves scope, so the file is complete before a dialog reads it.
        f.write(KolvisGenerator(61).file(KolvisGenerator::Shape{25, 1, 3, 4}));
    }
    void TearDown() override
    {
        // Has to come first: the dialog holds a pointer to fehler and callbacks into this fixture.
        // Left to the implicit destruction it would outlive fehler, which is declared after dlg
        // and therefore destroyed before it.
        dlg.reset();
        if (tools && tools->server.isConfigured())
            SetErrorBoxPresenter(previous);
        DMTest::TearDown();
    }
    // Opens the dialog with default services: link as given by kolvis, last import set to the
    // generated file. anpassen runs after the defaults and before the constructor, so it can
    // replace any of them. Recording hooks are installed before show().
    void oeffnen(bool kolvis = false, const std::function<void(TKolViSImportDienste&)>& anpassen = {})
    {
        TKolViSImportDienste d;
        // Captured by copy, because the dialog may ask again after oeffnen() has returned and the
        // parameter is gone.
        d.kolvisVerbindung = [kolvis] { return kolvis; };
        d.letzterImport = [this] { return datei; };
        d.schemaDatei = QStringLiteral(ORVIK_KOLVIS_XSD_PATH);
        if (anpassen)
            anpassen(d);
        dlg = std::make_unique<TKolViSImportDlg>(*dm, d);
        dlg->setFehlerBericht(&fehler);
        dlg->setMeldung([this](QWidget*, const QString& t) { meldungen << t; });
        // antwort is read when the question is asked, not when the hook is set, so a test can
        // change the reply between two clicks.
        dlg->setFrage([this](QWidget*, const QString& t) {
            fragen << t;
            return antwort;
        });
        dlg->show();
        // Lets the events posted by show() run, so that the tests see the dialog in its settled
        // state.
        QApplication::processEvents();
    }
    // Writes the picture to a screenshots directory beside the test executable. mkpath also
    // succeeds when the directory is already there, so repeated runs just overwrite the image.
    void screenshot(const QString& name)
    {
        const QString d = QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots");
        QDir().mkpath(d);
        EXPECT_TRUE(dlg->grab().save(d + QLatin1Char('/') + name + QStringLiteral(".png"), "PNG"));
    }

    // Removes the directory with its contents when the fixture goes. GoogleTest builds a new
    // fixture for each test, so a file changed by one test never reaches the next.
    QTemporaryDir dir;
    QString datei;
    std::unique_ptr<TKolViSImportDlg> dlg;
    TFehlerSammler fehler;
    QStringList fehlerBoxen, meldungen, fragen;
    TModalResult antwort = mrYes;
    ErrorBoxPresenter previous;
};

TEST_F(KolvisImportDialog, LoadsTheLastFileAndChecksNoOneOnTheFirstLoad)
{
    oeffnen();
    EXPECT_EQ(dlg->windowTitle(), QStringLiteral("Schülerkartei-Import aus KolViS"));
    EXPECT_TRUE(dlg->InfoLabel->text().startsWith(QStringLiteral("Sie können die Personaldaten aus KolViS übernehmen.")));
    // These widgets belong to the direct import and stay hidden because oeffnen() reports no
    // active link by default.
    for (QWidget* w : std::initializer_list<QWidget*>{dlg->OderLabel, dlg->BLabel, dlg->btnKolvisImportDirekt, dlg->cmbSek1Sek2})
        EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(dlg->Modell().rowCount(), 25);
    EXPECT_EQ(dlg->SchuelerTree->model()->columnCount(), 20);
    EXPECT_EQ(dlg->SchuelerTree->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Vorname"));
    EXPECT_EQ(dlg->SchuelerTree->model()->headerData(19, Qt::Horizontal).toString(), QStringLiteral("Status"));
    EXPECT_EQ(dlg->KlasseEdit->text(), QStringLiteral("10"));
    // The class field already reads 10, yet no one is checked: the first load fills in the text
    // without applying it.
    EXPECT_EQ(dlg->lblCountSchueler->text(), QStringLiteral("0 Schüler ausgewählt"));
    EXPECT_FALSE(dlg->GenerateUebersTabellenButton->isEnabled());
    // sorted by year level
    for (int r = 1; r < dlg->Modell().rowCount(); ++r)
        EXPECT_LE(dlg->Modell().eintrag(r - 1).sortWert(ksJahrgangsstufe).toInt(),
                  dlg->Modell().eintrag(r).sortWert(ksJahrgangsstufe).toInt());
    EXPECT_EQ(dlg->chkJahrgangsstufe->count(), 0);   // only after a direct import
    screenshot(QStringLiteral("kolvisimport_geladen"));

    // A changed text is applied at once. The match is "contains", so 1 hits classes such as 10a
    // and 11b alike. The expected number is counted from the model's own rows and does not depend
    // on which classes the generator made up.
    dlg->KlasseEdit->setText(QStringLiteral("1"));
    int erwartet = 0;
    for (int r = 0; r < dlg->Modell().rowCount(); ++r)
        erwartet += dlg->Modell().eintrag(r).text(ksKlasse).contains(u'1') ? 1 : 0;
    EXPECT_EQ(dlg->Modell().markierteAnzahl(), erwartet);
    EXPECT_EQ(dlg->lblCountSchueler->text(), QStringLiteral("%1 Schüler ausgewählt").arg(erwartet));
}

TEST_F(KolvisImportDialog, AVersionNotAcceptedLeavesTheTreeEmpty)
{
    QFile f(datei);
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    QByteArray text = f.readAll();
    f.close();
    // Only the version attribute changes and the XML stays well-formed, so the refusal comes from
    // the version check and not from the parser. This must happen before oeffnen(), which loads
    // the file.
    text.replace("version=\"1.5\"", "version=\"1.4\"");
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(text);
    f.close();
    oeffnen();
    EXPECT_EQ(dlg->Modell().rowCount(), 0);
    EXPECT_EQ(fehlerBoxen, QStringList{QStringLiteral("Die Version der Import-Datei wird nicht unterstützt (Version 1.4).\r"
                                                      "Möglicherweise verwenden Sie nicht die aktuelle Version von KolViS.")});
}

TEST_F(KolvisImportDialog, TheDirectImportShowsWithAnActiveLink)
{
    oeffnen(true);
    EXPECT_TRUE(dlg->OderLabel->isVisible());
    EXPECT_TRUE(dlg->btnKolvisImportDirekt->isVisible());
    // The school-level name picks the bracketed number lists handed to the direct export. SEK II
    // gives the levels 9, 10 and 11, while an empty name below falls to 10, 11 and 12.
    EXPECT_EQ(TKolViSImportDlg::KennzahlAsSQLList(QStringLiteral("SEK II")), QStringLiteral("(23,24,28,29,30,31,43,90)"));
    EXPECT_EQ(TKolViSImportDlg::JahrgangsstufeAsSQLList(QStringLiteral("SEK II")), QStringLiteral("(9,10,11)"));
    // Nothing has been chosen yet, so this checks the list belonging to the entry the combo box
    // shows on opening.
    EXPECT_EQ(TKolViSImportDlg::KennzahlAsSQLList(dlg->cmbSek1Sek2->currentText()), QStringLiteral("(14,13,18,19)"));
    EXPECT_EQ(TKolViSImportDlg::JahrgangsstufeAsSQLList(QString()), QStringLiteral("(10,11,12)"));
}

TEST_F(KolvisImportDialog, AllPupilsBuildTheTablesAndTheImportWritesThem)
{
    oeffnen();
    // The import is measured as a difference from this count, so pupils already in the year group
    // do not matter.
    const int vorher = number(QStringLiteral("SELECT COUNT(*) FROM schueler"));
    // One click checks everyone, empties the class text and builds the translation tables. Entries
    // that need attention are reported to fehler under the title checked below.
    dlg->AllSchueler->click();
    EXPECT_EQ(dlg->Modell().markierteAnzahl(), 25);
    EXPECT_EQ(dlg->lblCountSchueler->text(), QStringLiteral("25 Schüler ausgewählt"));
    EXPECT_TRUE(dlg->KlasseEdit->text().isEmpty());
    EXPECT_GT(dlg->NatGrid->model()->rowCount(), 0);
    EXPECT_GT(dlg->SprachenGrid->model()->rowCount(), 0);
    EXPECT_EQ(fehler.titel, QStringLiteral("Zuordnung von Eigenschaften"));
    screenshot(QStringLiteral("kolvisimport_tabellen"));
    // the untranslated nations: No ends the run
    antwort = mrNo;
    // First run, answered No: it must stop at the question, with the pupil count unchanged and the
    // dialog still open for a second try.
    dlg->ImportStart->click();
    // ASSERT rather than EXPECT, since fragen[0] on an empty list would crash the test.
    ASSERT_FALSE(fragen.isEmpty());
    EXPECT_TRUE(fragen[0].startsWith(QStringLiteral("Nicht allen vorkommenden")));
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM schueler")), vorher);
    EXPECT_TRUE(dlg->isVisible());
    antwort = mrYes;
    // A dummy file is put where the direct import keeps its temporary file. The import takes its
    // data from the file loaded earlier, so the content "x" is irrelevant; only its removal after
    // a successful run is checked.
    const QString temp = KolvisImportDateiPfad();
    QFile t(temp);
    ASSERT_TRUE(t.open(QIODevice::WriteOnly));
    t.write("x");
    t.close();
    dlg->ImportStart->click();
    EXPECT_FALSE(dlg->isVisible());
    EXPECT_FALSE(QFileInfo::exists(temp));
    const int neu = number(QStringLiteral("SELECT COUNT(*) FROM schueler")) - vorher;
    EXPECT_GT(neu, 0);
    // The list is not cleared between the two runs, so a single entry also proves that the refused
    // run reported no success.
    EXPECT_EQ(meldungen, QStringList{QStringLiteral("%1 Datensätze wurden erfolgreich importiert.").arg(neu)});
    EXPECT_EQ(fehler.titel, QStringLiteral("Import aus einer KolViS-Datei"));
    // every pupil is written; language problems are listed beside them
    EXPECT_EQ(neu, 25);
    // A report row has exactly two columns, with the problem text in the second. The row is
    // printed on failure.
    for (const QStringList& z : fehler.zeilen)
        EXPECT_EQ(z.size(), 2) << z.join(u'|').toStdString();
    ASSERT_FALSE(fehler.zeilen.isEmpty());
    EXPECT_TRUE(fehler.zeilen[0][1].startsWith(QStringLiteral("Kein Sevrano-Fach-Kürzel für Sprach-Eintrag")))
        << fehler.zeilen[0][1].toStdString();
}

TEST_F(KolvisImportDialog, TheDirectImportLoadsTheWrittenFileAndFillsTheLists)
{
    QStringList aufrufe;
    bool schreiben = true;
    oeffnen(true, [&](TKolViSImportDienste& d) {
        d.letzterImport = [] { return QString(); };
        // Plays the part of the export: it notes both SQL lists and copies the generated file to
        // ziel. QFile::copy does not overwrite an existing file. schreiben is captured by
        // reference, so clearing it later affects the dialog that is already open.
        d.direktExport = [&](const QString& k, const QString& j, const QString& ziel) {
            aufrufe << k + u' ' + j;
            if (schreiben)
                QFile::copy(datei, ziel);
        };
    });
    EXPECT_EQ(dlg->Modell().rowCount(), 0);   // the link is active: the last import is not loaded
    // Must precede the click, because the export lists are derived from the current choice.
    dlg->cmbSek1Sek2->setCurrentText(QStringLiteral("SEK II"));
    dlg->btnKolvisImportDirekt->click();
    EXPECT_EQ(aufrufe, QStringList{QStringLiteral("(23,24,28,29,30,31,43,90) (9,10,11)")});
    EXPECT_EQ(dlg->Modell().rowCount(), 25);
    EXPECT_GT(dlg->chkJahrgangsstufe->count(), 0);
    EXPECT_GT(dlg->chkSchulgliederung->count(), 0);
    EXPECT_GT(dlg->chkStatus->count(), 0);
    EXPECT_FALSE(dlg->DirektKolvisImport());   // cleared by the load
    // the distinct values in order of first occurrence
    QStringList stufen;
    for (int i = 0; i < dlg->chkJahrgangsstufe->count(); ++i)
        stufen << dlg->chkJahrgangsstufe->item(i)->text();
    // A set drops repeats, so equal sizes mean no value is listed twice: 10, 11, 10 would give 3
    // against 2.
    EXPECT_EQ(stufen.size(), QSet<QString>(stufen.begin(), stufen.end()).size());
    // a year-level entry checks the pupils whose level contains it
    dlg->chkJahrgangsstufe->item(0)->setCheckState(Qt::Checked);
    // Both filters apply together: the class must contain the class text and the level must
    // contain the checked entry. Ticking the entry also switches the selection mode to
    // SchuelerWithKlasse, as checked below.
    int erwartet = 0;
    for (int r = 0; r < dlg->Modell().rowCount(); ++r)
        erwartet += dlg->Modell().eintrag(r).text(ksKlasse).contains(dlg->KlasseEdit->text(), Qt::CaseInsensitive) &&
                            dlg->Modell().eintrag(r).text(ksJahrgangsstufe).contains(stufen[0])
                        ? 1
                        : 0;
    EXPECT_EQ(dlg->Modell().markierteAnzahl(), erwartet);
    EXPECT_TRUE(dlg->SchuelerWithKlasse->isChecked());

    // nothing written: the warning names the file, the loaded file stays
    QFile::remove(KolvisImportDateiPfad());
    // With the copy of the first click removed and the export now writing nothing, the dialog
    // finds no file at the target path.
    schreiben = false;
    dlg->btnKolvisImportDirekt->click();
    EXPECT_EQ(meldungen, QStringList{QStringLiteral("Es ist ein Fehler beim Erstellen der temporären KolViS Importdatei "
                                                    "aufgetreten. Bitte überprüfen Sie die Schreibrechte für folgende Datei:")
                                     + KolvisImportDateiPfad()});
    // the file named before is loaded again: it is gone, so the tree stays
    EXPECT_EQ(dlg->Modell().rowCount(), 25);
}

TEST_F(KolvisImportDialog, AMissingFileIsIgnoredAndAReloadAppliesTheClassText)
{
    oeffnen();
    // Emptying the field unchecks everyone and makes it visible that the reload puts 10 back.
    dlg->KlasseEdit->setText(QString());
    EXPECT_EQ(dlg->Modell().markierteAnzahl(), 0);
    dlg->setDateiWahl([](QWidget*) { return QStringLiteral("/gibt/es/nicht.xml"); });
    dlg->DateiAuswahl->click();
    EXPECT_EQ(dlg->Modell().rowCount(), 25);   // kept
    EXPECT_TRUE(fehlerBoxen.isEmpty());
    dlg->setDateiWahl([this](QWidget*) { return datei; });
    dlg->DateiAuswahl->click();
    EXPECT_EQ(dlg->KlasseEdit->text(), QStringLiteral("10"));
    int erwartet = 0;
    for (int r = 0; r < dlg->Modell().rowCount(); ++r)
        erwartet += dlg->Modell().eintrag(r).text(ksKlasse).contains(QStringLiteral("10")) ? 1 : 0;
    // Unlike the first load, a reload applies the restored class text, so the pupils of the
    // matching classes are checked without typing.
    EXPECT_EQ(dlg->Modell().markierteAnzahl(), erwartet);
}

TEST_F(KolvisImportDialog, AnInvalidFileShowsTheBoxAndLeavesTheTreeEmpty)
{
    QFile f(datei);
    ASSERT_TRUE(f.open(QIODevice::Append));
    // An unclosed element after the root's end makes the document malformed, while all the pupil
    // data before it stays intact. The tree must still stay empty instead of showing a partial
    // load.
    f.write("<kaputt>");
    f.close();
    oeffnen();
    EXPECT_EQ(dlg->Modell().rowCount(), 0);
    ASSERT_EQ(fehlerBoxen.size(), 1);
    EXPECT_TRUE(fehlerBoxen[0].startsWith(QStringLiteral("Beim Einlesen der XML-Datei ist ein Fehler aufgetreten.")));
    EXPECT_TRUE(fehlerBoxen[0].contains(QStringLiteral("\r\rDatei:\t") + datei));
}

TEST_F(KolvisImportDialog, TheCatalogueButtonsOpenTheirWindowsAndHelpItsRoutine)
{
    QList<int> kataloge;
    int hilfe = 0;
    oeffnen(false, [&](TKolViSImportDienste& d) {
        d.katalogBearbeiten = [&](QWidget*, int k) { kataloge << k; };
        d.hilfe = [&] { ++hilfe; };
    });
    // The click order matters: the three buttons pass 0, 1 and 2, and the recorded list is
    // compared in sequence.
    for (QPushButton* b : {dlg->NationenButton, dlg->ReligionenButton, dlg->FaecherButton}) {
        EXPECT_TRUE(b->isEnabled());
        b->click();
    }
    dlg->HilfeButton->click();
    EXPECT_EQ(kataloge, (QList<int>{0, 1, 2}));
    EXPECT_EQ(hilfe, 1);
    // the origin list: an empty first entry, then the year group's origins
    EXPECT_EQ(dlg->HerkunftComboBox->itemData(0).toInt(), -1);
    // The extra one is the empty entry, which carries -1 as its data.
    EXPECT_EQ(dlg->HerkunftComboBox->count(), number(QStringLiteral("SELECT COUNT(*) FROM herkunft")) + 1);
}

TEST_F(KolvisImportDialog, TheKuerzelCellTakesAnEntryOfTheCatalogue)
{
    oeffnen();
    // The translation tables have no rows to edit until pupils are checked.
    dlg->AllSchueler->click();
    QAbstractItemModel* m = dlg->ReliGrid->model();
    ASSERT_GT(m->rowCount(), 0);
    EXPECT_EQ(m->headerData(2, Qt::Horizontal).toString(), QStringLiteral("Kürzel"));
    EXPECT_TRUE(m->flags(m->index(0, 2)).testFlag(Qt::ItemIsEditable));
    // the drop-down lists the catalogue in upper case and stores the Kürzel
    QWidget* editor = dlg->ReliGrid->itemDelegateForColumn(2)->createEditor(dlg->ReliGrid->viewport(), {}, m->index(0, 2));
    auto* combo = qobject_cast<QComboBox*>(editor);
    ASSERT_NE(combo, nullptr);
    EXPECT_EQ(combo->count(), number(QStringLiteral("SELECT COUNT(*) FROM religionen")) + 1);
    // Searches the stored Kürzel, not the displayed upper-case name.
    const int ev = combo->findData(QStringLiteral("EV"));
    ASSERT_GE(ev, 0);
    EXPECT_EQ(combo->itemText(ev), combo->itemText(ev).toUpper());
    combo->setCurrentIndex(ev);
    dlg->ReliGrid->itemDelegateForColumn(2)->setModelData(editor, m, m->index(0, 2));
    delete editor;
    // Read from the translation table behind the grid, which shows that the edit reached the data
    // the import uses.
    EXPECT_EQ(dlg->Uebersetzung().ReligionUebers().valueAt(0, 2).toString(), QStringLiteral("EV"));
    // No editor for column 0.
    EXPECT_EQ(dlg->ReliGrid->itemDelegateForColumn(0)->createEditor(dlg->ReliGrid->viewport(), {}, m->index(0, 0)), nullptr);
}

TEST_F(KolvisImportDialog, ReplacingAnsweredNoLeavesTheYearGroupAndTheDialogOpen)
{
    oeffnen();
    // Replaces the hook set by oeffnen(): only the deletion warning gets No. Questions about
    // untranslated entries get Yes, otherwise the run would end before reaching the warning.
    dlg->setFrage([this](QWidget*, const QString& t) {
        fragen << t;
        return t.startsWith(QStringLiteral("Mit dieser Operation")) ? mrNo : mrYes;
    });
    dlg->AllSchueler->click();
    const int vorher = number(QStringLiteral("SELECT COUNT(*) FROM schueler"));
    dlg->Ersetzen->click();
    dlg->ImportStart->click();
    EXPECT_EQ(fragen.last(), QStringLiteral("Mit dieser Operation löschen Sie alle bisherigen Schülerdaten\r\nWollen Sie das wirklich?"));
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM schueler")), vorher);
    EXPECT_TRUE(dlg->isVisible());
    EXPECT_TRUE(meldungen.isEmpty());
    // After the refusal neither automatic mode of the data module may remain switched on.
    EXPECT_FALSE(dm->AutomaticInsert());
    EXPECT_FALSE(dm->AutomaticDelete());
}

TEST_F(KolvisImportDialog, NoPupilChecksNoOne)
{
    oeffnen();
    dlg->KlasseEdit->setText(QString());
    // Everyone is checked first, so that KeinSchueler has something to clear.
    dlg->AllSchueler->click();
    dlg->KeinSchueler->click();
    EXPECT_EQ(dlg->Modell().markierteAnzahl(), 0);
    EXPECT_EQ(dlg->lblCountSchueler->text(), QStringLiteral("0 Schüler ausgewählt"));
}

} // namespace
} // namespace orvik::testing
