/*
 * Drives the pupil import dialog as a user would, from a source file on disk to rows in a scratch
 * database. A test writes a text, dBase or Paradox file, has the dialog read it into its working
 * copy, assigns source fields to targets, fills translation grids and presses OK, then checks the
 * result by SQL. The fixture collects error texts in errors, failed rows in liste and answered
 * questions in fragen, so they can be asserted without anyone at the screen. Loading has to come
 * before assigning, because the load fills the list of source fields.
 */
#include "data/tests/dm_fixture.h"
#include "login_modal.h"
#include "tablefixtures.h"

#include "platform/dataset/boundquery.h"
#include "platform/dataset/memorytable.h"
#include "platform/tables/codepage.h"
#include "platform/tables/settingsstreamwriter.h"
#include "platform/ui/errorbox.h"
#include "platform/ui/fehlerbericht.h"
#include "platform/ui/fortschrittanzeige.h"
#include "ui/tabimport/schuelerimportdlg.h"
#include "ui/tabimport/textimportdlg.h"

#include <QApplication>
#include <QComboBox>
#include <QDialog>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>
#include <QMessageBox>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <gtest/gtest.h>

using namespace orvik;

namespace {

// The folder sits beside the test program, so it does not depend on the working directory. SetUp
// creates it, since saving a picture does not make missing directories.
QString shots()
{
    return QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots");
}

// Turns decoded text back into Windows-1252 bytes, so a value can be compared with the raw bytes
// of its source, for example U+0081 with the byte 0x81.
QByteArray ansi(const QString& s)
{
    return Codepage::windows1252().encode(s);
}

// The pupil import on a scratch copy of the example year group, with its
// error list, message boxes and source choice under the test's control.
class TabImportDialogs : public orvik::testing::DMTest {
protected:
    void SetUp() override
    {
        DMTest::SetUp();
        // A fatal failure in the base SetUp returns only from that function, so it must be tested
        // here before the dialog is built on dm.
        if (HasFatalFailure())
            return;
        QDir().mkpath(shots());
        // Error texts land in errors instead of a box on the screen. The presenter found here is
        // kept so that TearDown can put it back.
        previous = SetErrorBoxPresenter([this](QWidget*, const QString& t) { errors << t; });
        dlg = std::make_unique<TSchuelerImportDlg>(dm.get(), dir.path());
        sammler = std::make_unique<TFehlerBerichtSammler>(&liste);
        dlg->setFehlerBericht(sammler.get());
        // The handler reads antwort when a question is asked, not when it is installed, so a test
        // can change the answer midway, as the last test does with mrNo.
        dlg->setFrage([this](QWidget*, const QString& t) {
            fragen << t;
            return antwort;
        });
        dlg->show();
        QApplication::processEvents();
    }
    void TearDown() override
    {
        // The dialog works on plain pointers to dm and to the collector, so it has to go before
        // the base class takes its own things down.
        dlg.reset();
        // The installed presenter captures this fixture, which is destroyed after the test, so it
        // must not stay in place. SetUp fills previous only once the base setup has succeeded.
        if (server().isConfigured())
            SetErrorBoxPresenter(previous);
        DMTest::TearDown();
    }
    orvik::testing::TestServer& server() { return tools->server; }

    // Loads a source as if the user had picked it: one handler supplies the file, another drives
    // the text dialog, then the button is clicked. In these tests filter 0 goes with dBase, 1 with
    // Paradox and 2 with text. Leaving out the last argument keeps the text dialog's own settings.
    void laden(const QString& file, int filter, std::function<void(TTextImportDlg&)> text = {})
    {
        // Both handlers capture by value because the dialog keeps them after this function has
        // returned, when references to the parameters would dangle.
        dlg->setQuellAuswahl([=](QWidget*, QString& f, int& k) {
            f = file;
            k = filter;
            return true;
        });
        dlg->setTextDialog([=](TTextImportDlg& t) {
            if (text)
                text(t);
        });
        QTest::mouseClick(dlg->NeueTabelleBtn, Qt::LeftButton);
    }
    // Assigns source field `feld` to target position `ziel` by clicking.
    void zuordnen(int ziel, const QString& feld)
    {
        // Selecting a row from code emits no click signal, so the click handlers are called by
        // hand. The target comes first, because the source click assigns to the target chosen at
        // that moment.
        dlg->ZielListe->setCurrentRow(ziel);
        dlg->ZielListeClick(ziel);
        const auto items = dlg->QuellListe->findItems(feld, Qt::MatchExactly);
        // ASSERT leaves only this helper: the message names the missing field, while the calling
        // test carries on without that assignment.
        ASSERT_FALSE(items.isEmpty()) << feld.toStdString();
        dlg->QuellListe->setCurrentItem(items.first());
        dlg->QuellListeClick(dlg->QuellListe->row(items.first()));
    }
    void geschlecht(int row, const QString& eintrag, const QString& ziel)
    {
        // The grid takes ownership of the items and deletes whatever the cell held before, so a
        // row can be set again. Column 0 is the value as found in the source, column 1 the value
        // to store.
        dlg->GeschlechtGrid->setItem(row, 0, new QTableWidgetItem(eintrag));
        dlg->GeschlechtGrid->setItem(row, 1, new QTableWidgetItem(ziel));
    }
    int schueler() { return number(QStringLiteral("SELECT COUNT(*) FROM schueler")); }
    QStringList listenZeilen()
    {
        // Row 0 holds the headings, so reading starts at 1. A cell without an item counts as empty
        // and a row of empty cells is dropped. If only the first cell is empty, the text begins
        // with the bar, which the dBase test relies on.
        QStringList rows;
        for (int r = 1; r < liste.Grid->rowCount(); ++r) {
            QStringList v;
            for (int c = 0; c < liste.Grid->columnCount(); ++c)
                v << (liste.Grid->item(r, c) ? liste.Grid->item(r, c)->text() : QString());
            if (!v.join(QString()).isEmpty())
                rows << v.join(u'|');
        }
        return rows;
    }

    QTemporaryDir dir;
    std::unique_ptr<TSchuelerImportDlg> dlg;
    TFehlerBericht liste;
    // Declared after liste, to which it points, so that it is destroyed first.
    std::unique_ptr<TFehlerBerichtSammler> sammler;
    QStringList errors, fragen;
    TModalResult antwort = mrYes;
    ErrorBoxPresenter previous;
};

TEST_F(TabImportDialogs, TextSourceWithHeaderMappingFilterAndCharacterSet)
{
    const QString file = dir.filePath(QStringLiteral("schueler.txt"));
    // The byte 0x81 is ü in the DOS code pages, while 0xE4 is ä in Windows-1252, so the file mixes
    // two character sets. "Kunz;Korn" carries the separator inside quotes and must stay one field.
    orvik::testing::writeBytes(file, "NR;NACHNAME;VORNAME;KLASSE;SEX\r\n"
                                     "1;M\x81ller;Anna;12a;weiblich\r\n"
                                     "2;\"Kunz;Korn\";Ben;E12;m\xE4nnlich\r\n"
                                     "3;Lang;Lea;11;weiblich\r\n");
    laden(file, 2, [](TTextImportDlg& t) {
        EXPECT_EQ(t.windowTitle(), QStringLiteral("Text-Import"));
        EXPECT_TRUE(t.Voransicht->toPlainText().startsWith(QStringLiteral("NR;NACHNAME;VORNAME;KLASSE;SEX\n1;M\u0081ller")));
        EXPECT_EQ(t.Beginn->value(), 1);
        EXPECT_EQ(t.StringCombo->currentText(), QStringLiteral("\""));
        EXPECT_EQ(t.DelimCombo->currentText(), QStringLiteral(";"));
        t.Beginn->setValue(2);
        t.show();
        QApplication::processEvents();
        EXPECT_TRUE(t.grab().save(shots() + QStringLiteral("/text_import.png"), "PNG"));
        QTest::mouseClick(t.OKBtn, Qt::LeftButton);
    });
    ASSERT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
    EXPECT_EQ(dlg->STableKind, tkText);
    EXPECT_EQ(dlg->textBeginn, 2);
    EXPECT_TRUE(dlg->OKBtn->isEnabled());
    QStringList felder;
    for (int i = 0; i < dlg->QuellListe->count(); ++i)
        felder << dlg->QuellListe->item(i)->text();
    EXPECT_EQ(felder, (QStringList{"Feld1", "Feld2", "Feld3", "Feld4", "Feld5"}));
    EXPECT_EQ(dlg->FilterFeldCombo->itemText(0), QStringLiteral("alle Datensätze"));
    // Five fields plus the entry for all records. Index n therefore selects field n, and index 4
    // further down means Feld4, the KLASSE column.
    EXPECT_EQ(dlg->FilterFeldCombo->count(), 6);
    EXPECT_EQ(dlg->workingCopy().recordCount(), 3);
    // The size fits the longest value: Kunz;Korn without its quotes has 9 characters, Müller only
    // 6.
    EXPECT_EQ(dlg->workingCopy().fieldByName(QStringLiteral("Feld2")).size(), 9);

    // Target, then source assigns; the same source again removes it; a
    // source may serve several targets.
    zuordnen(TSchuelerImportDlg::zNachname, QStringLiteral("Feld2"));
    EXPECT_EQ(dlg->mapping(TSchuelerImportDlg::zNachname), QStringLiteral("Feld2"));
    zuordnen(TSchuelerImportDlg::zNachname, QStringLiteral("Feld2"));
    EXPECT_EQ(dlg->mapping(TSchuelerImportDlg::zNachname), QString());
    EXPECT_TRUE(dlg->QuellListe->selectedItems().isEmpty());
    zuordnen(TSchuelerImportDlg::zNachname, QStringLiteral("Feld2"));
    zuordnen(TSchuelerImportDlg::zGeburtsort, QStringLiteral("Feld2"));
    EXPECT_EQ(dlg->mapping(TSchuelerImportDlg::zGeburtsort), QStringLiteral("Feld2"));

    // Filter: KLASSE containing 12 passes 12a and E12, not 11.
    dlg->FilterFeldCombo->setCurrentIndex(4);
    dlg->FilterInhaltEdit->setText(QStringLiteral("12"));
    QList<bool> passes;
    MemoryTable& w = dlg->workingCopy(); // a text source is converted in place
    for (w.first(); !w.eof(); w.next())
        passes << dlg->PassesFilter();
    EXPECT_EQ(passes, (QList<bool>{true, true, false}));

    // ASCII converts the DOS umlauts, Ansi gives back the values as read.
    EXPECT_EQ(dlg->Sprachtreiber->currentText(), QStringLiteral("Ansi - Text"));
    // The filter loop ran the cursor past the last record, so it has to return to the first one
    // before Feld2 can be read.
    w.first();
    dlg->SprachtreiberChange(1);
    EXPECT_EQ(w.value(QStringLiteral("Feld2")).toString(), QStringLiteral("Müller"));
    dlg->SprachtreiberChange(0);
    // Going back to Ansi must restore the byte 0x81. Had the converted ü stayed in the table, it
    // would encode to 0xFC here.
    EXPECT_EQ(ansi(w.value(QStringLiteral("Feld2")).toString()), QByteArray("M\x81ller"));
    dlg->SprachtreiberChange(1);
    EXPECT_TRUE(dlg->grab().save(shots() + QStringLiteral("/schueler_import_text.png"), "PNG"));
}

TEST_F(TabImportDialogs, TextSplitErrorsListedAndNothingLoaded)
{
    const QString file = dir.filePath(QStringLiteral("kaputt.txt"));
    orvik::testing::writeBytes(file, "a;b\n\"x\"y;z\n\"offen\n");
    laden(file, 2);
    EXPECT_EQ(liste.Operation(), QStringLiteral("Textdatei-Import"));
    EXPECT_EQ(liste.Grid->item(0, 0)->text(), QStringLiteral("Fehlermeldung"));
    EXPECT_EQ(liste.Grid->item(0, 1)->text(), QStringLiteral("Zeile"));
    EXPECT_EQ(listenZeilen(), (QStringList{"falsches Trennzeichen|\"x\"y;z", "offener String|\"offen"}));
    // A single bad line is enough to reject the source, so the good first line does not make it
    // usable either.
    EXPECT_FALSE(dlg->OKBtn->isEnabled());
    EXPECT_FALSE(dlg->QuellListe->isEnabled());
    EXPECT_TRUE(liste.grab().save(shots() + QStringLiteral("/textdatei_import_fehler.png"), "PNG"));
}

// dBase with memo, date and logical fields: the pupils arrive with their
// treatments; a failed row leaves no pupil and no dependent rows; a row
// outside the filter creates nothing; the pupil filter is on again.
TEST_F(TabImportDialogs, DbaseSourceImportsPupilsInOneRun)
{
    // Four rows with three outcomes: Adam and Bader are imported, Kranz passes the filter but
    // fails on the gender, and Ohm has no "a" in the name and is passed over. Hence two new pupils
    // and one listed error.
    const QString file = dir.filePath(QStringLiteral("sib.dbf"));
    // NAME, ALTER, GEWICHT, AKTIV, GEBDAT, BEMERK (memo)
    orvik::testing::writeDbf(file,
                             {{"Adam", 1, 1.0, true, QDate(2008, 3, 12), "Zeile eins\r\nzwei \x94"},
                              {"Bader", 2, 2.0, false, QDate(2008, 4, 1), {}},
                              {"Kranz", 3, 3.0, {}, {}, "x"},
                              {"Ohm", 1, 4.0, true, QDate(2008, 5, 2), {}}},
                             2);
    laden(file, 0);
    ASSERT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
    EXPECT_EQ(dlg->Sprachtreiber->currentText(), QStringLiteral("Codepage 850"));
    EXPECT_EQ(dlg->Sprachtreiber->count(), 3);
    zuordnen(TSchuelerImportDlg::zNachname, QStringLiteral("NAME"));
    zuordnen(TSchuelerImportDlg::zVorname, QStringLiteral("NAME"));
    zuordnen(TSchuelerImportDlg::zGeburtsdatum, QStringLiteral("GEBDAT"));
    zuordnen(TSchuelerImportDlg::zLehrerKind, QStringLiteral("AKTIV"));
    zuordnen(TSchuelerImportDlg::zBemerkungen, QStringLiteral("BEMERK"));
    zuordnen(TSchuelerImportDlg::zGeschlecht, QStringLiteral("ALTER"));
    // The whole name and its two parts are assigned together on purpose: the stored result is "1
    // Adam", built from first and last name, so the parts win over the whole name "Adam".
    zuordnen(TSchuelerImportDlg::zErzGanz, QStringLiteral("NAME"));
    zuordnen(TSchuelerImportDlg::zErzVorname, QStringLiteral("ALTER"));
    zuordnen(TSchuelerImportDlg::zErzNachname, QStringLiteral("NAME"));
    // ALTER serves as the gender source. Values 1 and 2 get a translation; the 3 in the Kranz row
    // has none, and that makes the row fail.
    geschlecht(1, QStringLiteral("1"), QStringLiteral("W"));
    geschlecht(2, QStringLiteral("2"), QStringLiteral("M"));
    dlg->FilterFeldCombo->setCurrentIndex(1); // NAME containing "a": not Ohm
    dlg->FilterInhaltEdit->setText(QStringLiteral("a"));
    // Switched on before the run, so that the check afterwards shows the state being kept through
    // the import.
    ctx.filterGesetzt = true;
    const int vorher = schueler();
    const int pkVorher = number(QStringLiteral("SELECT COUNT(*) FROM pkurse"));
    QTest::mouseClick(dlg->OKBtn, Qt::LeftButton);
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
    EXPECT_EQ(dlg->result(), QDialog::Accepted);
    EXPECT_TRUE(dm->IsSchuelerFilterActive());
    EXPECT_EQ(schueler(), vorher + 2);
    // CONCAT_WS leaves out NULL arguments, which would shift the later columns. An empty or NULL
    // remark is therefore turned into "-".
    const QString spalten = QStringLiteral("CONCAT_WS('|', Vorname, ZeugnisVorname, Geschlecht, Geburtsdatum, LehrerKind, "
                                           "COALESCE(NULLIF(Bemerkungen, ''), '-'), Erziehungsberechtigt)");
    // The byte 0x94 arrives as ö under code page 850, and the line break inside the memo survives.
    // The single NAME value fills both Vorname and ZeugnisVorname.
    EXPECT_EQ(text(QStringLiteral("SELECT %1 FROM schueler WHERE Nachname = 'Adam'").arg(spalten)),
              QStringLiteral("Adam|Adam|W|2008-03-12|1|Zeile eins\r\nzwei ö|1 Adam"));
    EXPECT_EQ(text(QStringLiteral("SELECT %1 FROM schueler WHERE Nachname = 'Bader'").arg(spalten)),
              QStringLiteral("Bader|Bader|M|2008-04-01|0|-|2 Bader"));
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM schueler WHERE Nachname IN ('Kranz', 'Ohm')")), 0);
    // The growth of pkurse must equal the rows that belong to the two imported pupils. Rows left
    // behind for Kranz would make the left side larger.
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM pkurse")) - pkVorher,
              number(QStringLiteral("SELECT COUNT(*) FROM pkurse p JOIN schueler s USING (SchuelerNr) "
                                    "WHERE s.Nachname IN ('Adam', 'Bader')")));
    EXPECT_EQ(liste.Operation(), QStringLiteral("Schüler-Daten-Import"));
    EXPECT_EQ(liste.Grid->item(0, 0)->text(), QStringLiteral("Schüler-Nr."));
    EXPECT_EQ(liste.Grid->item(0, 1)->text(), QStringLiteral("Fehlermeldung"));
    const QStringList zeilen = listenZeilen();
    ASSERT_EQ(zeilen.size(), 1) << zeilen.join(u'\n').toStdString();
    EXPECT_TRUE(zeilen[0].endsWith(QStringLiteral("|Bitte geben Sie ein gültiges Geschlecht (M oder W) an"))) << zeilen[0].toStdString();
    EXPECT_FALSE(zeilen[0].startsWith(u'|')) << "the number the new row held";
    // Pressing OK also saves the settings, in the directory handed to the dialog's constructor.
    EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("SchuelerImportDlgImport.cfg"))));
    EXPECT_TRUE(liste.grab().save(shots() + QStringLiteral("/schueler_daten_import_fehler.png"), "PNG"));
}

TEST_F(TabImportDialogs, ParadoxSourceArrivesWithItsBlobs)
{
    const QString file = dir.filePath(QStringLiteral("alt.db"));
    orvik::testing::writeParadox(file, {{"Zorn", 7, 1.5, QDate(2007, 6, 1), true, QByteArray(120, 'b') + "\x81"}}, 850);
    laden(file, 1);
    ASSERT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
    EXPECT_EQ(dlg->STableKind, tkParadox);
    EXPECT_EQ(dlg->Sprachtreiber->currentText(), QStringLiteral("Codepage 850"));
    EXPECT_EQ(dlg->FilterFeldCombo->count(), 7);
    QStringList felder;
    for (int i = 0; i < dlg->QuellListe->count(); ++i)
        felder << dlg->QuellListe->item(i)->text();
    EXPECT_EQ(felder, (QStringList{"NAME", "NR", "BETRAG", "GEBDAT", "AKTIV", "NOTIZ"}));
    // The blob is 121 bytes long with the umlaut as the very last one, so a shortened blob would
    // show up here. Under code page 850 the byte 0x81 reads as ü.
    EXPECT_EQ(dlg->workingCopy().value(QStringLiteral("NOTIZ")).toString(), QString(120, u'b') + u'ü');
    EXPECT_EQ(dlg->workingCopy().value(QStringLiteral("GEBDAT")).toDate(), QDate(2007, 6, 1));
    dlg->SprachtreiberChange(0); // read again as Windows ANSI
    EXPECT_EQ(dlg->workingCopy().value(QStringLiteral("NOTIZ")).toString().right(1), QStringLiteral("\u0081"));
}

TEST_F(TabImportDialogs, ReligionsListedAndLookedUpWithoutCase)
{
    const QString file = dir.filePath(QStringLiteral("rel.txt"));
    orvik::testing::writeBytes(file, "Ast;ev;W\nBorn;EV;w\nCamp;rk;w\nDorn;;weiblich\n");
    laden(file, 2);
    zuordnen(TSchuelerImportDlg::zNachname, QStringLiteral("Feld1"));
    zuordnen(TSchuelerImportDlg::zReligion, QStringLiteral("Feld2"));
    zuordnen(TSchuelerImportDlg::zGeschlecht, QStringLiteral("Feld3"));
    geschlecht(1, QStringLiteral("w"), QStringLiteral("W"));
    QTest::mouseClick(dlg->KonfessionenAuflistenBtn, Qt::LeftButton);
    // Four source rows give two entries: "EV" joins "ev", whose first spelling is kept, and the
    // empty value of Dorn is left out.
    ASSERT_EQ(dlg->ReligionGrid->rowCount(), 2);
    EXPECT_EQ(dlg->ReligionGrid->item(0, 0)->text(), QStringLiteral("ev"));
    EXPECT_EQ(dlg->ReligionGrid->item(1, 0)->text(), QStringLiteral("rk"));
    // the catalogue windows open modally from the import
    for (QPushButton* b : {dlg->KonfessionenBearbeitenBtn, dlg->NationalitaetenBearbeitenBtn}) {
        EXPECT_TRUE(b->isEnabled());
        QStringList modal;
        // The click does not return while the modal window is open, so the timer is set beforehand
        // and fires inside that window's event loop. It notes the title and closes the window,
        // which lets the click return.
        QTimer::singleShot(0, [&] {
            for (QWidget* w : QApplication::topLevelWidgets())
                if (auto* d = qobject_cast<QDialog*>(w); d && d->isModal() && d->isVisible() && d != dlg.get()) {
                    modal << d->windowTitle();
                    d->accept();
                }
        });
        QTest::mouseClick(b, Qt::LeftButton);
        EXPECT_EQ(modal, QStringList{b == dlg->KonfessionenBearbeitenBtn ? QStringLiteral("Religionen bearbeiten")
                                                                         : QStringLiteral("Nationen bearbeiten")});
    }
    auto* combo = qobject_cast<QComboBox*>(dlg->ReligionGrid->cellWidget(0, 1));
    ASSERT_NE(combo, nullptr);
    combo->setCurrentIndex(combo->findText(QStringLiteral("EV")));
    // The grid row says "ev", yet "EV" finds its translation, so the lookup ignores case. This is
    // what brings Born through with a religion.
    EXPECT_EQ(dlg->Uebersetzung(*dlg->ReligionUebers, QStringLiteral("EV")), QStringLiteral("EV"));
    EXPECT_TRUE(dlg->grab().save(shots() + QStringLiteral("/schueler_import_religionen.png"), "PNG"));
    QTest::mouseClick(dlg->OKBtn, Qt::LeftButton);
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
    // "rk" was given no translation, so Camp is imported with an empty religion rather than
    // refused. Dorn is queried too but missing from the result, because that row failed on its
    // gender.
    EXPECT_EQ(text(QStringLiteral("SELECT GROUP_CONCAT(CONCAT(Nachname, ':', COALESCE(Religion, '-'), ':', Geschlecht) ORDER BY Nachname) "
                                  "FROM schueler WHERE Nachname IN ('Ast', 'Born', 'Camp', 'Dorn')")),
              QStringLiteral("Ast:EV:W,Born:EV:W,Camp:-:W"));
    // W followed by nothing else is no translation of w: "weiblich" stays and fails
    EXPECT_EQ(listenZeilen().size(), 1);
}

TEST_F(TabImportDialogs, TranslateValueIsExact)
{
    geschlecht(1, QStringLiteral("w"), QStringLiteral("W"));
    // A match needs the whole cell text: "W " with a trailing blank and the longer "weiblich" come
    // back unchanged. A value without an entry passes through instead of becoming empty.
    const std::pair<QString, QString> cases[] = {
        {QStringLiteral("w"), QStringLiteral("W")},
        {QStringLiteral("W "), QStringLiteral("W ")},
        {QStringLiteral("weiblich"), QStringLiteral("weiblich")},
    };
    for (const auto& [value, expected] : cases)
        EXPECT_EQ(TGeneralImportDlg::TranslateValue(value, dlg->GeschlechtGrid), expected) << value.toStdString();
}

TEST_F(TabImportDialogs, ReplaceModeAsksWithNoAsDefault)
{
    const QString file = dir.filePath(QStringLiteral("neu.txt"));
    // The date is read day first, so 1/5/2008 is stored as 2008-05-01. M is already a valid gender
    // and needs no translation row.
    orvik::testing::writeBytes(file, "Neu;M;1/5/2008\n");
    laden(file, 2);
    zuordnen(TSchuelerImportDlg::zNachname, QStringLiteral("Feld1"));
    zuordnen(TSchuelerImportDlg::zGeschlecht, QStringLiteral("Feld2"));
    zuordnen(TSchuelerImportDlg::zGeburtsdatum, QStringLiteral("Feld3"));
    dlg->ErsetzenBtn->setChecked(true);
    ctx.filterGesetzt = true;
    const int vorher = schueler();
    // With a single pupil there would be no other deletion for the rollback to undo when the
    // server refuses one.
    ASSERT_GT(vorher, 1);
    const QString frage = QStringLiteral("Mit dieser Operation werden alle schülerbezogenen Daten gelöscht.\n\rWollen Sie wirklich fortfahren?");
    for (QMessageBox::StandardButton answer : {QMessageBox::No, QMessageBox::Cancel}) {
        QString gesehen;
        bool neinDefault = false;
        // Must be set up before the click, since the click waits until the message box is closed.
        // The ASSERT inside leaves only the handler, not the test.
        orvik::testing::OnNextModal([&](QWidget* w) {
            auto* box = qobject_cast<QMessageBox*>(w);
            ASSERT_NE(box, nullptr);
            gesehen = box->text();
            neinDefault = box->defaultButton() == box->button(QMessageBox::No);
            box->button(answer)->click();
        });
        dlg->show();
        QTest::mouseClick(dlg->OKBtn, Qt::LeftButton);
        EXPECT_EQ(gesehen, frage);
        EXPECT_TRUE(neinDefault);
        EXPECT_EQ(schueler(), vorher);
        EXPECT_TRUE(dm->IsSchuelerFilterActive());
        EXPECT_TRUE(liste.Operation().isEmpty()) << "no list is started";
    }
    dlg->show();

    // A deletion the server refuses rolls every deletion back.
    const QString gesperrt = text(QStringLiteral("SELECT MAX(SchuelerNr) FROM schueler"));
    // The trigger refuses just the pupil with the highest number; the others could be deleted. An
    // unchanged count afterwards therefore shows that the deletions were undone together.
    execBound(ctx.db, QStringLiteral("CREATE TRIGGER sperre BEFORE DELETE ON schueler FOR EACH ROW "
                                     "IF OLD.SchuelerNr = '%1' THEN SIGNAL SQLSTATE '45000' SET MESSAGE_TEXT = 'gesperrt'; END IF")
                                     .arg(gesperrt));
    orvik::testing::OnNextModal([](QWidget* w) { qobject_cast<QMessageBox*>(w)->button(QMessageBox::Yes)->click(); });
    QTest::mouseClick(dlg->OKBtn, Qt::LeftButton);
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].startsWith(QStringLiteral("Löschen von Schüler ") + gesperrt + QStringLiteral(": "))) << errors[0].toStdString();
    EXPECT_TRUE(errors[0].contains(QStringLiteral("gesperrt")));
    EXPECT_EQ(schueler(), vorher);
    EXPECT_NE(dlg->result(), QDialog::Accepted);
    EXPECT_TRUE(dm->IsSchuelerFilterActive());

    execBound(ctx.db, QStringLiteral("DROP TRIGGER sperre"));
    // The list keeps growing across runs, so the refusal has to be cleared before the second
    // attempt is judged.
    errors.clear();
    orvik::testing::OnNextModal([](QWidget* w) { qobject_cast<QMessageBox*>(w)->button(QMessageBox::Yes)->click(); });
    QTest::mouseClick(dlg->OKBtn, Qt::LeftButton);
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
    EXPECT_EQ(dlg->result(), QDialog::Accepted);
    // There is no WHERE clause, so the single name proves both that the old pupils are gone and
    // that the new one arrived.
    EXPECT_EQ(text(QStringLiteral("SELECT GROUP_CONCAT(CONCAT(Nachname, ' ', Geburtsdatum)) FROM schueler")), QStringLiteral("Neu 2008-05-01"));
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM sld")), 0);
}

// The settings file byte for byte, and read back into a new dialog.
TEST_F(TabImportDialogs, SettingsFileIsWrittenAndReadBack)
{
    // The settings file contains the path of the source, so the random test directory would change
    // its bytes from run to run. A fixed name under the temp directory keeps them comparable, as
    // long as that directory is the same one the golden file was made with.
    const QString quellen = QDir::temp().filePath(QStringLiteral("orvik-tabimport-golden"));
    QDir().mkpath(quellen);
    const QString file = quellen + QStringLiteral("/schueler.txt");
    orvik::testing::writeBytes(file, "Kopf;Zeile\nM\x81ller;w\n");
    laden(file, 2, [](TTextImportDlg& t) { t.Beginn->setValue(2); });
    zuordnen(TSchuelerImportDlg::zNachname, QStringLiteral("Feld1"));
    zuordnen(TSchuelerImportDlg::zGeschlecht, QStringLiteral("Feld2"));
    geschlecht(1, QStringLiteral("w"), QStringLiteral("W"));
    // No source row contains this value. It is there to show, after reading back, that a key with
    // an umlaut survives the file.
    geschlecht(2, QStringLiteral("männlich"), QStringLiteral("M"));
    dlg->FilterFeldCombo->setCurrentIndex(2);
    dlg->FilterInhaltEdit->setText(QStringLiteral("w"));
    // Has to happen before OK: the import takes Müller from the converted working copy, and the
    // saved settings carry the chosen character set to the second dialog.
    dlg->SprachtreiberChange(1);
    QTest::mouseClick(dlg->OKBtn, Qt::LeftButton);
    ASSERT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
    EXPECT_EQ(text(QStringLiteral("SELECT COUNT(*) FROM schueler WHERE Nachname = 'Müller' AND Geschlecht = 'W'")), QStringLiteral("1"));
    QFile cfg(dir.filePath(QStringLiteral("SchuelerImportDlgImport.cfg")));
    ASSERT_TRUE(cfg.open(QIODevice::ReadOnly));
    const QByteArray bytes = cfg.readAll();
    QFile golden(QStringLiteral(ORVIK_TABIMPORT_GOLDEN "/SchuelerImportDlgImport.cfg"));
    ASSERT_TRUE(golden.open(QIODevice::ReadOnly)) << golden.fileName().toStdString();
    // Comparing as hex makes a mismatch readable, even where the file holds bytes that cannot be
    // printed.
    EXPECT_EQ(bytes.toHex(), golden.readAll().toHex());

    // Built on the same directory, so it finds the file just written. It gets no source or text
    // handler, because path, separator and first line have to come from the settings.
    TSchuelerImportDlg zweiter(dm.get(), dir.path());
    zweiter.setFehlerBericht(sammler.get());
    QStringList gefragt;
    zweiter.setFrage([&](QWidget*, const QString& t) {
        gefragt << t;
        return mrYes;
    });
    QTest::mouseClick(zweiter.EinstellungenLesenBtn, Qt::LeftButton);
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
    EXPECT_EQ(gefragt, QStringList{QStringLiteral("Ist die Datei ") + file + QStringLiteral(" zum Lesen bereit?")});
    EXPECT_EQ(zweiter.STableKind, tkText);
    EXPECT_EQ(zweiter.textBeginn, 2);
    EXPECT_EQ(zweiter.STableDelim, QChar(u';'));
    EXPECT_EQ(zweiter.mapping(TSchuelerImportDlg::zNachname), QStringLiteral("Feld1"));
    EXPECT_EQ(zweiter.mapping(TSchuelerImportDlg::zGeschlecht), QStringLiteral("Feld2"));
    EXPECT_EQ(zweiter.FilterFeldCombo->currentIndex(), 2);
    EXPECT_EQ(zweiter.FilterInhaltEdit->text(), QStringLiteral("w"));
    EXPECT_EQ(zweiter.Sprachtreiber->currentText(), QStringLiteral("ASCII - Text"));
    EXPECT_EQ(zweiter.workingCopy().value(QStringLiteral("Feld1")).toString(), QStringLiteral("Müller"));
    EXPECT_EQ(TGeneralImportDlg::TranslateValue(QStringLiteral("männlich"), zweiter.GeschlechtGrid), QStringLiteral("M"));
    EXPECT_TRUE(zweiter.AnfuegenBtn->isChecked());
    zweiter.show();
    QApplication::processEvents();
    EXPECT_TRUE(zweiter.grab().save(shots() + QStringLiteral("/schueler_import_einstellungen.png"), "PNG"));
}

TEST_F(TabImportDialogs, DamagedOrMissingSettingsFiles)
{
    const QString cfg = dir.filePath(QStringLiteral("SchuelerImportDlgImport.cfg"));
    // Nothing has been saved in this test yet, so the click meets a missing file and has to report
    // it once, with the path.
    QTest::mouseClick(dlg->EinstellungenLesenBtn, Qt::LeftButton);
    ASSERT_EQ(errors.size(), 1);
    EXPECT_TRUE(errors[0].startsWith(QStringLiteral("Datei ") + cfg + QStringLiteral(" kann nicht geöffnet werden. ")));

    const QString file = dir.filePath(QStringLiteral("q.txt"));
    orvik::testing::writeBytes(file, "a;b\n");
    // Writes the source path first, as a valid file would, and lets each case supply the rest. The
    // damage therefore lies behind the point where the source is named.
    auto schreiben = [&](const std::function<void(SettingsStreamWriter&)>& f) {
        SettingsStreamWriter w;
        w.writeText(file);
        f(w);
        orvik::testing::writeBytes(cfg, w.data());
    };
    struct Case {
        std::function<void(SettingsStreamWriter&)> rest;
        QString message;
        bool quelleOffen;
    };
    // The first case has the right digit, but stored as text where a number is expected. The
    // second stops after that number, so the reader runs out of data. The third is complete except
    // for a mapping list of only two entries.
    const Case cases[] = {
        {[](SettingsStreamWriter& w) { w.writeText(QStringLiteral("2")); }, QStringLiteral("Ungültiger Eigenschaftswert"), false},
        {[](SettingsStreamWriter& w) { w.writeInteger(2); }, QStringLiteral("Stream-Lesefehler"), false},
        {[](SettingsStreamWriter& w) {
             w.writeInteger(2), w.writeChar(u'"'), w.writeChar(u';'), w.writeInteger(1), w.writeInteger(0);
             w.writeText({});
             w.writeListBegin();
             w.writeText(QStringLiteral("Feld2"));
             w.writeText(QStringLiteral("Feld1"));
             w.writeListEnd();
             w.writeInteger(0);
             w.writeInteger(0);
             w.writeListBegin();
             w.writeListEnd();
         },
         QString(), true},
    };
    for (const Case& c : cases) {
        errors.clear();
        TSchuelerImportDlg d(dm.get(), dir.path());
        d.setFehlerBericht(sammler.get());
        int gefragt = 0;
        d.setFrage([&](QWidget*, const QString&) {
            ++gefragt;
            return mrYes;
        });
        schreiben(c.rest);
        d.EinstellungenLesenClick();
        // Even a damaged file leads to exactly one question, since the path at its head is read
        // and asked about before the rest is found unusable.
        EXPECT_EQ(gefragt, 1);
        EXPECT_EQ(errors, c.message.isEmpty() ? QStringList() : QStringList{c.message});
        EXPECT_EQ(d.QuellListe->isEnabled(), c.quelleOffen);
        if (c.quelleOffen) {
            // a short mapping list leaves the last targets unassigned
            EXPECT_EQ(d.mapping(0), QStringLiteral("Feld2"));
            EXPECT_EQ(d.mapping(1), QStringLiteral("Feld1"));
            EXPECT_EQ(d.mapping(TSchuelerImportDlg::zEintrittDatum), QString());
        }
    }
    // Answering Nein changes nothing.
    errors.clear();
    // The file on disk is still the valid one from the last case, so it is the refusal alone that
    // keeps the source closed here.
    antwort = mrNo;
    dlg->EinstellungenLesenClick();
    EXPECT_TRUE(errors.isEmpty());
    EXPECT_FALSE(dlg->QuellListe->isEnabled());
}

} // namespace
