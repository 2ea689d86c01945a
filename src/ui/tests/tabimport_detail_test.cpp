/*
 * Runs the imports of choices, languages, earlier subjects and introductory grades from a loaded
 * text source to the rows in the database. Each test builds a dialog, loads lines, assigns columns
 * and presses OK, then compares the tables with the entries in the error list. Replace mode asks a
 * modal question first, so its answer must be arranged before the click. Further tests read the
 * settings files that OK writes, and compare a larger seeded run with a reference table filled row
 * by row.
 */
#include "tabimport_detail_fixture.h"
#include "login_modal.h"

#include "platform/dataset/boundquery.h"
#include "platform/tables/settingsstreamreader.h"
#include "ui/tabimport/detailimportdlgs.h"

#include <QCheckBox>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QRandomGenerator>

#include <gtest/gtest.h>

using namespace orvik;
using namespace orvik::testing;

namespace {

class TabImportDetail : public TabImportFixture {
protected:
    // A table name cannot be bound as a parameter, so it is put into the text, while the pupil
    // number is bound.
    int zeilen(const QString& tabelle, const QString& nr)
    {
        return number(QStringLiteral("SELECT COUNT(*) FROM %1 WHERE SchuelerNr = ?").arg(tabelle), {nr});
    }
    // Must be called before the click that opens the box, because that click returns only after
    // the box is closed. gesehen is kept as a pointer and written while the box is open, so the
    // string has to live until then.
    void antworte(QMessageBox::StandardButton answer, QString* gesehen = nullptr)
    {
        OnNextModal([=](QWidget* w) {
            auto* box = qobject_cast<QMessageBox*>(w);
            ASSERT_NE(box, nullptr);
            if (gesehen)
                *gesehen = box->text();
            box->button(answer)->click();
        });
    }
};

TEST_F(TabImportDetail, SldDialogShowsItsTargetsGridsAndPresetBox)
{
    // The preset of the check box is taken when the dialog is built: 6 leaves it off for q, and 0
    // turns it on for dlg.
    ctx.zeitpunkt = 6; // planning of the qualification phase
    TSLDImportDlg q(dm.get(), dir.path());
    EXPECT_FALSE(q.ElferCB->isChecked());
    ctx.zeitpunkt = 0;
    TSLDImportDlg dlg(dm.get(), dir.path());
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Schüler-Wahlen / -Semesternoten importieren"));
    EXPECT_EQ(dlg.objectName(), QStringLiteral("SLDImportDlg"));
    EXPECT_TRUE(dlg.ElferCB->isChecked());
    EXPECT_EQ(dlg.ElferCB->text(), QStringLiteral("Import von Daten für die Einführungsphase"));
    ASSERT_EQ(dlg.ZielListe->count(), TSLDImportDlg::ZielAnzahl);
    // Samples across the list up to the last position, 20, since the targets are addressed by
    // their position.
    const std::pair<int, const char*> ziele[] = {{0, "Schüler-Nummer"}, {5, "Typ (LK, P3, P4...)"}, {6, "gesetzter Kurs"},
                                                 {8, "Art (Fachpraxis, Projekt,...)"}, {12, "Note 4. Sem"},
                                                 {13, "1.Sem für Block"}, {20, "4. Sem anrechnen als"}};
    for (const auto& [pos, text] : ziele)
        EXPECT_EQ(dlg.ZielListe->item(pos)->text(), QString::fromUtf8(text));
    QStringList labels;
    for (QLabel* l : dlg.findChildren<QLabel*>())
        labels << l->text();
    for (const char* l : {"Übersetzungstabelle Typ", "Übersetzungstabelle Funktion", "Übersetzungstabelle Art"})
        EXPECT_TRUE(labels.contains(QString::fromUtf8(l))) << l;
    for (QTableWidget* g : {dlg.TypGrid, dlg.FunktionGrid, dlg.ArtGrid}) {
        // One title row and 49 entries. With two columns that makes the 98 texts which each grid
        // takes up in the settings file.
        EXPECT_EQ(g->rowCount(), 50);
        EXPECT_EQ(g->item(0, 0)->text(), QStringLiteral("Eintrag"));
        EXPECT_EQ(g->item(0, 1)->text(), QStringLiteral("Text"));
    }
    bild(dlg, QStringLiteral("sld_import.png"));
}

// The checks before anything changes; the dialog stays open with its settings saved.
TEST_F(TabImportDetail, MissingMappingsAndSetCourseWithoutPlannerStopFirst)
{
    TSLDImportDlg dlg(dm.get(), dir.path());
    // One line with three columns is enough, as no case gets as far as reading it.
    laden(dlg, "1;D;Q1\n");
    const int vorher = number(QStringLiteral("SELECT COUNT(*) FROM sld"));
    struct Case {
        std::vector<std::pair<int, int>> zuordnung;
        const char* message;
    };
    // The cases follow the order of the checks: pupil number, subject, then the planner. Each
    // later case satisfies the checks before it, so exactly one message appears.
    const Case cases[] = {
        {{{TSLDImportDlg::zFach, 2}}, "Der Schüler-Nummer muss ein Feld der Quelltabelle zugeordnet werden"},
        {{{TSLDImportDlg::zSchuelerNr, 1}}, "Dem Fach muss ein Feld der Quelltabelle zugeordnet werden"},
        {{{TSLDImportDlg::zSchuelerNr, 1}, {TSLDImportDlg::zFach, 2}, {TSLDImportDlg::zKurs, 3}},
         "Wenn Sie den gesetzten Kurs importieren wollen, muss der Kursplaner aktiv sein"},
    };
    for (const Case& c : cases) {
        errors.clear();
        // Clears the assignments of the previous case. Otherwise the second case would still have
        // its subject from the first and pass the check it is meant to fail.
        dlg.transferlist = QStringList(TSLDImportDlg::ZielAnzahl, QString());
        for (const auto& [ziel, spalte] : c.zuordnung)
            zuordnen(dlg, ziel, spalte);
        QTest::mouseClick(dlg.OKBtn, Qt::LeftButton);
        EXPECT_EQ(errors, QStringList{QString::fromUtf8(c.message)});
        EXPECT_NE(dlg.result(), QDialog::Accepted);
        // An empty operation name shows that the error list was not even started.
        EXPECT_TRUE(liste.Operation().isEmpty());
        // The name is the object name followed by "Import.cfg". The file is there although the run
        // was refused, so settings are saved before the checks.
        EXPECT_TRUE(QFile::exists(dir.filePath(QStringLiteral("SLDImportDlgImport.cfg"))));
    }
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM sld")), vorher);
}

// Rows append with Elfer first, translated codes and per-row errors; the
// settings file holds the mode and the three grids, not the check box.
TEST_F(TabImportDetail, SldRowsAppendWithTheirErrorsListed)
{
    const QStringList nr = schuelerNummern();
    ASSERT_GE(nr.size(), 2);
    TSLDImportDlg dlg(dm.get(), dir.path());
    const QByteArray a = nr[0].toLatin1(), b = nr[1].toLatin1();
    // Only the first line can be imported; each of the other four breaks a different rule.
    laden(dlg, a + ";mc;GNiv;1;2;12;11\n"   // translated type, grades
               + b + ";ph;6;1;3;;\n"        // E-phase row until semester 3
               + "0000;ma;6;1;2;;\n"         // no such pupil
               + a + ";ek;LKX;1;2;;\n"       // untranslated type, no number
               + b + ";ch;6;1;2;07;x\n");    // a grade that is no number
    // The cast in the first pair fixes the element type as a pair of ints, and the enumerators in
    // the remaining pairs convert to it. zNote1 + 1 is the grade of the second semester.
    for (const auto& [ziel, spalte] : {std::pair{int(TSLDImportDlg::zSchuelerNr), 1}, {TSLDImportDlg::zFach, 2},
                                       {TSLDImportDlg::zTyp, 3}, {TSLDImportDlg::zVon, 4}, {TSLDImportDlg::zBis, 5},
                                       {TSLDImportDlg::zNote1, 6}, {TSLDImportDlg::zNote1 + 1, 7}})
        zuordnen(dlg, ziel, spalte);
    // The source text GNiv has no meaning to the import until this row translates it; LKX, in the
    // fourth line, is left without an entry on purpose.
    grid(dlg.TypGrid, 1, QStringLiteral("GNiv"), QString::number(ktGNiv2));
    grid(dlg.TypGrid, 2, QStringLiteral("LK"), QString::number(ktLK));
    const int vorherA = zeilen(QStringLiteral("sld"), nr[0]), vorherB = zeilen(QStringLiteral("sld"), nr[1]);
    // The import has to leave the pupil filter switched on, which is checked after the run.
    ctx.filterGesetzt = true;
    QTest::mouseClick(dlg.OKBtn, Qt::LeftButton);
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_TRUE(dm->IsSchuelerFilterActive());
    // Pupil a gains only the MC row, since the line with LKX fails. Both lines of pupil b fail, so
    // its count stays as it was.
    EXPECT_EQ(zeilen(QStringLiteral("sld"), nr[0]), vorherA + 1);
    EXPECT_EQ(zeilen(QStringLiteral("sld"), nr[1]), vorherB);
    EXPECT_EQ(text(QStringLiteral("SELECT CONCAT_WS('|', Elfer, Typ, Von, Bis, Leistung1, Leistung2) FROM sld "
                                  "WHERE SchuelerNr = ? AND Fach = 'MC'"),
                   {nr[0]}),
              QStringLiteral("1|6|1|2|12|11"));
    EXPECT_EQ(liste.Operation(), QStringLiteral("Wahldaten-/Semesternoten-Import"));
    EXPECT_EQ(kopf(), (QStringList{"Schüler-Nr.", "Fach", "Fehlermeldung"}));
    const QStringList z = listenZeilen();
    // Four entries for five lines, in the order of the source. The pupil number and the subject
    // appear as the file has them, so "ph" stays in lower case.
    ASSERT_EQ(z.size(), 4) << z.join(u'\n').toStdString();
    EXPECT_EQ(z[0], b + "|ph|Geben Sie einen gültigen Zeitraum für die Wahl an");
    EXPECT_EQ(z[1], QStringLiteral("0000|ma|Schüler 0000 im aktuellen Datenbestand nicht gefunden"));
    EXPECT_TRUE(z[2].startsWith(a + "|ek|'LKX'")) << z[2].toStdString();
    EXPECT_TRUE(z[3].startsWith(b + "|ch|'x'")) << z[3].toStdString();

    // a grid row LK gives its code (a Q-phase row now)
    dlg.ElferCB->setChecked(false);
    // Semesters 1 to 4 are accepted now that the box is off; with it on, a range up to 3 was
    // rejected above. The translation grid keeps its rows from the first run, but the columns are
    // assigned anew.
    laden(dlg, a + ";nl;LK;1;4\n");
    for (const auto& [ziel, spalte] : {std::pair{int(TSLDImportDlg::zSchuelerNr), 1}, {TSLDImportDlg::zFach, 2},
                                       {TSLDImportDlg::zTyp, 3}, {TSLDImportDlg::zVon, 4}, {TSLDImportDlg::zBis, 5}})
        zuordnen(dlg, ziel, spalte);
    QTest::mouseClick(dlg.OKBtn, Qt::LeftButton);
    // The list starts afresh with each run, so the four earlier errors must be gone.
    EXPECT_TRUE(listenZeilen().isEmpty()) << listenZeilen().join(u'\n').toStdString();
    EXPECT_EQ(text(QStringLiteral("SELECT CONCAT_WS('|', Elfer, Typ, Von, Bis) FROM sld WHERE SchuelerNr = ? AND Fach = 'NL'"), {nr[0]}),
              QStringLiteral("0|0|1|4"));

    QFile cfg(dlg.settingsFile());
    ASSERT_TRUE(cfg.open(QIODevice::ReadOnly));
    SettingsStreamReader r(cfg.readAll());
    // The stream is read by position, so each call must match the type written at that place.
    // These values are only skipped to reach the parts that belong to this dialog.
    r.readText(), r.readInteger(), r.readChar(), r.readChar(), r.readInteger(), r.readInteger(), r.readText();
    r.readListBegin();
    while (!r.endOfList())
        r.readText();
    r.readListEnd();
    r.readInteger();
    // 0 stands for appending, as the replace button was not checked.
    EXPECT_EQ(r.readInteger(), 0); // transfer mode
    // Type, function and kind grid follow one another. The first text of each is read by the check
    // and the other 97 by the loop, 98 in all. Only the type grid was filled, so the other two
    // begin with an empty text.
    for (const char* erster : {"GNiv", "", ""}) {
        r.readListBegin();
        EXPECT_EQ(r.readText(), QString::fromLatin1(erster));
        for (int i = 1; i < 98; ++i)
            r.readText();
        r.readListEnd();
    }
    EXPECT_THROW(r.readInteger(), SettingsStreamError) << "nothing after the grids";
    bild(liste, QStringLiteral("sld_import_fehler.png"));
}

// Replace mode: the old rows of a pupil go once, with its first row that
// is written; pupils the source does not name and pupils whose rows all
// fail keep theirs.
TEST_F(TabImportDetail, ReplaceDeletesEachNamedPupilsRowsOnce)
{
    const QStringList nr = schuelerNummern();
    ASSERT_GE(nr.size(), 3);
    // Each of the three pupils needs old rows, otherwise neither deleting nor keeping them could
    // be seen.
    for (const QString& n : nr.mid(0, 3))
        ASSERT_GT(zeilen(QStringLiteral("sld"), n), 0) << n.toStdString();
    TSLDImportDlg dlg(dm.get(), dir.path());
    const QByteArray a = nr[0].toLatin1(), b = nr[1].toLatin1();
    // The two lines of pupil a are separated by an unknown number on purpose. If the deletion were
    // repeated when a comes up again, NL would remove the RU row written just before.
    laden(dlg, a + ";ru;1\n9999;pl;1\n" + a + ";nl;1\n" + b + ";ch;3\n");
    zuordnen(dlg, TSLDImportDlg::zSchuelerNr, 1);
    zuordnen(dlg, TSLDImportDlg::zFach, 2);
    zuordnen(dlg, TSLDImportDlg::zVon, 3);
    dlg.ErsetzenBtn->setChecked(true);
    const int vorherB = zeilen(QStringLiteral("sld"), nr[1]), vorherC = zeilen(QStringLiteral("sld"), nr[2]);
    const int gesamt = number(QStringLiteral("SELECT COUNT(*) FROM sld"));
    const QString frage = QStringLiteral("Mit dieser Operation werden die Wahldaten und die Halbjahresnoten von Schülern "
                                         "gelöscht,\rderen Daten Sie importieren wollen.\rWollen Sie wirklich fortfahren?");
    // Cancel must have the same effect as No: the question appears and not one row of the table
    // changes.
    for (auto answer : {QMessageBox::No, QMessageBox::Cancel}) {
        QString gesehen;
        antworte(answer, &gesehen);
        QTest::mouseClick(dlg.OKBtn, Qt::LeftButton);
        EXPECT_EQ(gesehen, frage);
        EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM sld")), gesamt);
    }
    antworte(QMessageBox::Yes);
    QTest::mouseClick(dlg.OKBtn, Qt::LeftButton);
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
    // All former subjects of the pupil are gone and both new ones are there, now in capitals
    // although the source has "ru" and "nl".
    EXPECT_EQ(text(QStringLiteral("SELECT GROUP_CONCAT(Fach ORDER BY Fach) FROM sld WHERE SchuelerNr = ?"), {nr[0]}),
              QStringLiteral("NL,RU"));
    EXPECT_EQ(zeilen(QStringLiteral("sld"), nr[1]), vorherB) << "its only row failed";
    EXPECT_EQ(zeilen(QStringLiteral("sld"), nr[2]), vorherC);
    // The unknown number 9999 and the row of pupil b, which starts in semester 3.
    EXPECT_EQ(listenZeilen().size(), 2);
    // The dataset shows the choices of the current pupil only. After the import it must agree with
    // the database, so it has to have been read again.
    EXPECT_EQ(dm->SLDTable()->recordCount(), zeilen(QStringLiteral("sld"), dm->SchuelerTable()->value(QStringLiteral("SchuelerNr")).toString()));
}

TEST_F(TabImportDetail, LanguagesTakeYesNoTextsAndShowTheTypeList)
{
    const QStringList nr = schuelerNummern();
    TSprachenImportDlg dlg(dm.get(), dir.path());
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Sprach-Informationen importieren"));
    ASSERT_EQ(dlg.ZielListe->count(), TSprachenImportDlg::ZielAnzahl);
    // One position in the target list has an empty caption and still counts, so the positions
    // after it must not move up.
    EXPECT_EQ(dlg.ZielListe->item(TSprachenImportDlg::zLeer)->text(), QString());
    QStringList typen;
    for (int i = 0; i < dlg.TypListe->count(); ++i)
        typen << dlg.TypListe->item(i)->text();
    EXPECT_EQ(typen, (QStringList{"0 - Wahlsprache", "1 - Wahlpflichtsprache", "2 - Pflichtfremdsprache"}));
    EXPECT_EQ(dlg.TypGrid->item(0, 1)->text(), QStringLiteral("Typ-Code"));
    const QByteArray a = nr[0].toLatin1();
    // Six spellings of yes and no, each with its own subject, so that the result tells which ones
    // are understood.
    laden(dlg, a + ";ff;j;Pflicht\n" + a + ";fr;n;1\n" + a + ";gr;w;1\n" + a + ";l7;wahr;1\n" + a + ";l9;f;Pflicht\n" + a
                   + ";s1;FALSCH;0\n");
    // The pupil may already have languages; rows above this id are the ones written by the run.
    // COALESCE covers an empty table, where MAX gives NULL.
    const int maxId = number(QStringLiteral("SELECT COALESCE(MAX(id), 0) FROM sprachen"));
    zuordnen(dlg, TSprachenImportDlg::zSchuelerNr, 1);
    zuordnen(dlg, TSprachenImportDlg::zFach, 2);
    zuordnen(dlg, TSprachenImportDlg::zAnzeige, 3);
    zuordnen(dlg, TSprachenImportDlg::zTyp, 4);
    // Only the word needs a translation; the types 0 and 1 in the other lines are codes already.
    grid(dlg.TypGrid, 1, QStringLiteral("Pflicht"), QString::number(spPflicht));
    QTest::mouseClick(dlg.OKBtn, Qt::LeftButton);
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
    EXPECT_EQ(text(QStringLiteral("SELECT GROUP_CONCAT(CONCAT(Fach, ':', AnzeigeImZeugnis, ':', Typ) ORDER BY Fach) FROM sprachen "
                                  "WHERE SchuelerNr = ? AND id > ?"),
                   {nr[0], maxId}),
              QStringLiteral("GR:1:1,L7:1:1,L9:0:2,S1:0:0"));
    EXPECT_EQ(liste.Operation(), QStringLiteral("Sprachen-Informationen-Import"));
    const QStringList z = listenZeilen();
    ASSERT_EQ(z.size(), 2);
    EXPECT_TRUE(z[0].startsWith(a + "|ff|")) << z[0].toStdString();
    EXPECT_TRUE(z[1].startsWith(a + "|fr|")) << z[1].toStdString();
    bild(dlg, QStringLiteral("sprachen_import.png"));

    // replace mode asks its own question
    dlg.ErsetzenBtn->setChecked(true);
    // The wording differs from that of the choices import, so the text is caught again. No keeps
    // the languages just written.
    QString gesehen;
    antworte(QMessageBox::No, &gesehen);
    QTest::mouseClick(dlg.OKBtn, Qt::LeftButton);
    EXPECT_EQ(gesehen, QStringLiteral("Mit dieser Operation werden die Sprach-Informationen von Schülern gelöscht.\r"
                                      "Wollen Sie wirklich fortfahren?"));
}

TEST_F(TabImportDetail, SubjectsBeforeQualificationPhaseReplace)
{
    const QStringList nr = schuelerNummern();
    const QByteArray a = nr[0].toLatin1();
    // Makes sure there is an old subject to delete; IGNORE lets the statement pass if the pupil
    // already has it.
    execBound(ctx.db, QStringLiteral("INSERT IGNORE INTO belfaecher (SchuelerNr, Fach) VALUES (?, 'AG')"), {nr[0]});
    // The row was added past the dataset, which has to load it before the dialog works with it.
    dm->table(QStringLiteral("BelFaecherTable"))->refresh();
    TBelFaecherImportDlg dlg(dm.get(), dir.path());
    EXPECT_EQ(dlg.windowTitle(),
              QStringLiteral("Import von Informationen über Fächer, die Schüler vor Eintritt in die QPhase belegt haben"));
    EXPECT_EQ(dlg.ZielListe->count(), 2);
    laden(dlg, a + ";la\n" + a + ";gr\n");
    zuordnen(dlg, TBelFaecherImportDlg::zSchuelerNr, 1);
    zuordnen(dlg, TBelFaecherImportDlg::zFach, 2);
    dlg.ErsetzenBtn->setChecked(true);
    QString gesehen;
    antworte(QMessageBox::Yes, &gesehen);
    QTest::mouseClick(dlg.OKBtn, Qt::LeftButton);
    EXPECT_EQ(gesehen, QStringLiteral("Mit dieser Operation werden die Informationen von Schülern über vor der QPhase "
                                      "belegte Fächer gelöscht.\rWollen Sie wirklich fortfahren?"));
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
    // AG is gone and the two subjects of the source are all that is left.
    EXPECT_EQ(text(QStringLiteral("SELECT GROUP_CONCAT(Fach ORDER BY Fach) FROM belfaecher WHERE SchuelerNr = ?"), {nr[0]}),
              QStringLiteral("GR,LA"))
        << listenZeilen().join(u'\n').toStdString();
    EXPECT_EQ(liste.Operation(), QStringLiteral("Belegte Fächer-Import"));
    bild(dlg, QStringLiteral("belfaecher_import.png"));
}

TEST_F(TabImportDetail, ClassGroupGradesAlwaysAppend)
{
    const QStringList nr = schuelerNummern();
    const QByteArray a = nr[0].toLatin1();
    TLeistg11ImportDlg dlg(dm.get(), dir.path());
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Leistungen der Einführungsphase (im Klassenverband) importieren"));
    EXPECT_FALSE(dlg.hatTransferMode());
    // No radio buttons at all, so there is no replace mode and no question to answer before the
    // run.
    EXPECT_TRUE(dlg.findChildren<QRadioButton*>().isEmpty());
    laden(dlg, a + ";mc;1;2;10;11\n" + a + ";ru;1;2;09;\n");
    // The source has its columns in the order of the targets, so target n takes column n + 1.
    for (int ziel = TLeistg11ImportDlg::zSchuelerNr; ziel < TLeistg11ImportDlg::ZielAnzahl; ++ziel)
        zuordnen(dlg, ziel, ziel + 1);
    const int vorher = zeilen(QStringLiteral("leistg11"), nr[0]);
    // Running the same source twice adds its rows twice: 2 more after the first run and 4 after
    // the second. Equal rows are neither replaced nor skipped.
    for (int lauf = 1; lauf <= 2; ++lauf) {
        QTest::mouseClick(dlg.OKBtn, Qt::LeftButton);
        EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
        EXPECT_EQ(zeilen(QStringLiteral("leistg11"), nr[0]), vorher + 2 * lauf);
    }
    // "09" is stored as the number 9, and the empty second grade as NULL, shown as '-'. Sorting by
    // ID puts the two runs one after the other.
    EXPECT_EQ(text(QStringLiteral("SELECT GROUP_CONCAT(CONCAT_WS(':', Fach, Von, Bis, Leistung1, COALESCE(Leistung2, '-')) "
                                  "ORDER BY ID) FROM leistg11 WHERE SchuelerNr = ? AND Fach IN ('MC', 'RU')"),
                   {nr[0]}),
              QStringLiteral("MC:1:2:10:11,RU:1:2:9:-,MC:1:2:10:11,RU:1:2:9:-"));
    EXPECT_EQ(liste.Operation(), QStringLiteral("Leistungen im Klassenverband der EPhase importieren"));
    bild(dlg, QStringLiteral("leistg11_import.png"));
}

// The dialog parts of the settings files: transfer mode and grids are read back.
TEST_F(TabImportDetail, DialogPartsOfTheSettingsFilesAreReadBack)
{
    // The hook answers yes to whatever the dialog asks while it reads its settings, so no box has
    // to be handled.
    auto frage = [](TGeneralImportDlg& d) { d.setFrage([](QWidget*, const QString&) { return mrYes; }); };
    {
        TSprachenImportDlg dlg(dm.get(), dir.path());
        laden(dlg, "1;FR\n");
        dlg.ErsetzenBtn->setChecked(true);
        grid(dlg.TypGrid, 1, QStringLiteral("Pflicht"), QStringLiteral("2"));
        QTest::mouseClick(dlg.OKBtn, Qt::LeftButton); // no pupil number assigned: saved, nothing run
        // The second dialog shares nothing with the first but the folder, so whatever it shows
        // after reading must come from the file.
        TSprachenImportDlg zweiter(dm.get(), dir.path());
        frage(zweiter);
        zweiter.EinstellungenLesenClick();
        EXPECT_TRUE(zweiter.ErsetzenBtn->isChecked());
        // Looks the word up through the grid itself, so both the entry and its target must have
        // been restored.
        EXPECT_EQ(TGeneralImportDlg::TranslateValue(QStringLiteral("Pflicht"), zweiter.TypGrid), QStringLiteral("2"));
    }
    {
        TBelFaecherImportDlg dlg(dm.get(), dir.path());
        laden(dlg, "1;FR\n");
        dlg.ErsetzenBtn->setChecked(true);
        QTest::mouseClick(dlg.OKBtn, Qt::LeftButton);
        TBelFaecherImportDlg zweiter(dm.get(), dir.path());
        frage(zweiter);
        zweiter.EinstellungenLesenClick();
        EXPECT_TRUE(zweiter.ErsetzenBtn->isChecked());
    }
    {
        TLeistg11ImportDlg dlg(dm.get(), dir.path());
        laden(dlg, "1;FR\n");
        // Only the subject is assigned. The missing pupil number still stops the run after saving,
        // and the subject's column can be looked for in the second dialog.
        zuordnen(dlg, TLeistg11ImportDlg::zFach, 2);
        QTest::mouseClick(dlg.OKBtn, Qt::LeftButton);
        TLeistg11ImportDlg zweiter(dm.get(), dir.path());
        frage(zweiter);
        zweiter.EinstellungenLesenClick();
        EXPECT_EQ(zweiter.mapping(TLeistg11ImportDlg::zFach), QStringLiteral("Feld2"));
    }
    // One refusal for each of the three dialogs; reading the settings back must add no error.
    EXPECT_EQ(errors, QStringList(3, QStringLiteral("Der Schüler-Nummer muss ein Feld der Quelltabelle zugeordnet werden")));
}

// Seeded choices of several pupils: the run writes the same rows as a
// literal reference that inserts row by row, each committed alone.
TEST_F(TabImportDetail, RunWritesTheRowsOfARowByRowReference)
{
    const QStringList nr = schuelerNummern();
    ASSERT_GE(nr.size(), 4);
    static const char* const faecher[] = {"BI", "CH", "DE", "EN", "FR", "MA", "MU", "PH", "PO", "SP"};
    // A fixed seed yields the same 60 lines in each run, so a failure can be repeated.
    QRandomGenerator zufall(67);
    QByteArray quelle;
    // LIKE copies the columns and indexes but no rows, so the reference starts empty.
    execBound(ctx.db, QStringLiteral("CREATE TABLE sld_ref LIKE sld"));
    // GROUP_CONCAT cuts its result at this length. The comparison below would then cover only the
    // first rows, so the limit is raised well above what 60 rows need.
    execBound(ctx.db, QStringLiteral("SET SESSION group_concat_max_len = 100000"));
    for (int i = 0; i < 60; ++i) {
        const QString n = nr[int(zufall.bounded(4))];
        const QString fach = QString::fromLatin1(faecher[zufall.bounded(10)]);
        // The last semester lies between 2 and 4 and the grade between 0 and 15, as bounded()
        // excludes its limit.
        const int bis = 2 + int(zufall.bounded(3));
        const int note = int(zufall.bounded(16));
        // The source gets the subject in lower case and the reference in capitals, so the two
        // agree only if the import converts it.
        quelle += n.toLatin1() + ";" + fach.toLower().toLatin1() + ";1;" + QByteArray::number(bis) + ";" + QByteArray::number(note) + "\n";
        execBound(ctx.db, QStringLiteral("INSERT INTO sld_ref (SchuelerNr, Elfer, Fach, Von, Bis, Leistung1) VALUES (?, 0, ?, 1, ?, ?)"),
                  {n, fach, bis, note});
    }
    // Leaves the check box off, so imported rows get Elfer 0 as in the reference and may run up to
    // semester 4.
    ctx.zeitpunkt = 6;
    TSLDImportDlg dlg(dm.get(), dir.path());
    ASSERT_FALSE(dlg.ElferCB->isChecked());
    laden(dlg, quelle);
    for (int ziel : {int(TSLDImportDlg::zSchuelerNr), int(TSLDImportDlg::zFach), int(TSLDImportDlg::zVon), int(TSLDImportDlg::zBis)})
        zuordnen(dlg, ziel, ziel == TSLDImportDlg::zSchuelerNr ? 1 : ziel == TSLDImportDlg::zFach ? 2 : ziel == TSLDImportDlg::zVon ? 3 : 4);
    zuordnen(dlg, TSLDImportDlg::zNote1, 5);
    // New rows get higher IDs, so this value separates them from those of the example year group.
    const int vorher = number(QStringLiteral("SELECT MAX(ID) FROM sld"));
    QTest::mouseClick(dlg.OKBtn, Qt::LeftButton);
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
    EXPECT_TRUE(listenZeilen().isEmpty()) << listenZeilen().join(u'\n').toStdString();
    // Sorted by content and not by ID, so the order in which the import writes does not matter.
    // Without DISTINCT equal rows remain in the result and must occur equally often on both sides.
    const QString zeilen = QStringLiteral("SELECT GROUP_CONCAT(CONCAT_WS(':', SchuelerNr, Elfer, Fach, Von, Bis, Leistung1) "
                                          "ORDER BY SchuelerNr, Fach, Bis, Leistung1) FROM %1");
    const QString importiert = text(zeilen.arg(QStringLiteral("sld WHERE ID > ?")), {vorher});
    // 60 rows are joined by 59 commas, and no field contains one. This shows that no line was lost
    // before the two texts are compared.
    EXPECT_EQ(importiert.count(u','), 59);
    EXPECT_EQ(importiert, text(zeilen.arg(QStringLiteral("sld_ref"))));
}

} // namespace
