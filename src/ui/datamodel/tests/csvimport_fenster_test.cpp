// The CSV import's windows through their widgets: the converter with its
// drags, the value dialog, the messages window and the help window.
#include "kolvisfixture.h"

#include "datamodel/applicationdata.h"
#include "datamodel/schueler.h"
#include "exchange/csvimport/csvfelder.h"
#include "exchange/kolvisexport/kolvisxmlmapper.h"
#include "platform/ui/tests/modal.h"
#include "platform/ui/tests/screenshot.h"
#include "platform/ui/vbxheader.h"
#include "ui/csvimport/csvdrag.h"
#include "ui/csvimport/csvhilfeform.h"
#include "ui/csvimport/csvimportform.h"
#include "ui/csvimport/csvschuelerselectform.h"
#include "ui/csvimport/csvzuordnungsform.h"

#include <QAction>
#include <QDropEvent>
#include <QFile>
#include <QGroupBox>
#include <QHeaderView>
#include <QLabel>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTreeWidget>

namespace orvik::test {

namespace {

// A real drag over a viewport: enter, move and drop at the point.
bool ziehe(QWidget* viewport, const QPoint& p, const TCSVDrag& d, Qt::KeyboardModifiers mods = Qt::NoModifier)
{
    // The events hold a bare pointer to the mime data, so it has to live until the drop has been
    // handled.
    std::unique_ptr<QMimeData> mime(d.mime());
    QDragEnterEvent enter(p, Qt::MoveAction | Qt::CopyAction, mime.get(), Qt::LeftButton, mods);
    QCoreApplication::sendEvent(viewport, &enter);
    QDragMoveEvent move(p, Qt::MoveAction | Qt::CopyAction, mime.get(), Qt::LeftButton, mods);
    QCoreApplication::sendEvent(viewport, &move);
    // As in a real drag, a refused move means that no drop follows. sendEvent returns after the
    // handler has run, so the answer can be read straight away.
    if (!move.isAccepted())
        return false;
    QDropEvent drop(QPointF(p), Qt::MoveAction | Qt::CopyAction, mime.get(), Qt::LeftButton, mods);
    QCoreApplication::sendEvent(viewport, &drop);
    return drop.isAccepted();
}

// Centre of a cell in viewport coordinates, as the drag events need it. Scrolling comes first,
// because a row such as 23 of 55 may lie outside the visible part. The cell must have an item.
QPoint zelle(QTableWidget* t, int row, int col)
{
    t->scrollToItem(t->item(row, col));
    return t->visualItemRect(t->item(row, col)).center();
}

// Sets up an import window over a small database and replaces its message box, question and value
// dialog with functions, so that no modal window stops a test. What the window reports is
// collected in boxen and fragen; antwort is the reply to the next question.
class CSVFensterTest : public KolvisFixture {
protected:
    void SetUp() override
    {
        KolvisFixture::SetUp();
        // The schema path is static and would outlast the test, so TearDown sets it back.
        TKolViSXMLMapper::SetSchemaDatei(QStringLiteral(ORVIK_KOLVIS_XSD_PATH));
        exec("INSERT INTO konfession (Id, Kennzahl, Bezeichnung) VALUES (9, '0', 'ohne Angabe')");
        exec("INSERT INTO landiso (Id, LandId, Code, Bezeichnung) VALUES (20, 1, 'DE', 'Deutschland')");
        exec("INSERT INTO schule (Id, Name) VALUES (1, 'Gymnasium Nord')");
        exec("INSERT INTO ort (id, plz, name) VALUES (500, '31785', 'Hameln')");
        fenster = std::make_unique<TfoCSVImport>();
        // The kind is written as its number in front of the text, which is why the tests compare
        // with strings such as "0 Validierung..." or "2 Es traten...".
        fenster->meldung = [this](TfoCSVImport::TBox art, const QString& t) { boxen << QStringLiteral("%1 %2").arg(art).arg(t); };
        fenster->frage = [this](const QString& t) {
            fragen << t;
            return antwort;
        };
        // Plays a user who accepts: automatic assignment first, then "w" and "m" are put on their
        // enum names by hand. The row passed on is the value's index in CSVWerte.
        fenster->wertDialog = [](TCSVWertZuordnung& z) {
            z.AutoZuordnung();
            for (const QString& v : z.CSVWerte())
                if (v == QStringLiteral("w") || v == QStringLiteral("m"))
                    z.AblegenAusListe(int(z.CSVWerte().indexOf(v)), v == QStringLiteral("w") ? "gWeiblich" : "gMaennlich");
            return true;
        };
        // The hooks are set by now, so a message or question raised from here on ends up in the
        // lists.
        fenster->init();
        fenster->XMLExportFilePathAndName = dir.filePath(QStringLiteral("KolvisSchuelerExport.xml"));
    }
    void TearDown() override
    {
        // The window goes first: its hooks write to boxen and fragen, which are declared after it
        // and would be destroyed before it.
        fenster.reset();
        TKolViSXMLMapper::SetSchemaDatei(QString());
        KolvisFixture::TearDown();
    }
    // Writes the text to klasse.csv and loads it. A failed ASSERT in here leaves this helper but
    // not the calling test.
    void lade(const QByteArray& text)
    {
        const QString pfad = dir.filePath(QStringLiteral("klasse.csv"));
        QFile f(pfad);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
        // Closed before Lese, so that the whole text is on disk when the window opens the file.
        f.close();
        // Set before Lese, because a mapping file already present under this name leads to the
        // question whether to load it.
        fenster->Import().SetMappingFilename(dir.filePath(QStringLiteral("klasse Zuordnung.txt")));
        fenster->Lese(pfad);
        fenster->show();
    }
    // Drags the listed column onto a target row.
    bool ausListe(int pos, const QString& spalte)
    {
        // An assigned column leaves the list, so dragging the same one a second time ends in false
        // here without any drag.
        const auto items = fenster->lbCSVFields->findItems(spalte, Qt::MatchExactly);
        if (items.isEmpty())
            return false;
        fenster->lbCSVFields->setCurrentItem(items.front());
        const bool ok = ziehe(fenster->sg->viewport(), zelle(fenster->sg, pos, 1), {"liste", spalte, -1});
        // The value dialog runs after the drop has returned. Handling the pending events here lets
        // callers see the finished state, including a drop taken back.
        QCoreApplication::processEvents();
        return ok;
    }
    void zuordnen()
    {
        // Rows 0, 1, 3 and 4 take the surname, first name, sex and birth date columns. Row 3 is a
        // value field, so wertDialog runs in between.
        for (auto [pos, spalte] : {std::pair{0, "Name"}, {1, "Vorname"}, {3, "G"}, {4, "Geb"}})
            ASSERT_TRUE(ausListe(pos, QString::fromLatin1(spalte))) << pos;
    }
    int spalte(const QString& name) const
    {
        // The index in Spalten is also the column in viewCSV, so it can be used there unchanged;
        // an unknown name gives -1.
        return int(fenster->Import().Spalten().indexOf(name));
    }

    QTemporaryDir dir;
    std::unique_ptr<TfoCSVImport> fenster;
    QStringList boxen, fragen;
    bool antwort = true;
};

TEST_F(CSVFensterTest, LadenZeigtSpaltenUndZuordnungsfelder)
{
    EXPECT_EQ(fenster->windowTitle(), QStringLiteral("CSV-Konverter"));
    EXPECT_EQ(fenster->lbZuordnung->text(), QStringLiteral("Zuordnung: <Neu>"));
    EXPECT_EQ(fenster->btnKonvertieren->text(), QStringLiteral("Konvertieren..."));
    fenster->Lese(QString());
    // isHidden and not isVisible, because the window has not been shown yet and its children would
    // count as invisible in either case.
    EXPECT_FALSE(fenster->lbLeer->isHidden());
    EXPECT_EQ(fenster->lbLeer->text(), QStringLiteral("Keine CSV Datei geladen"));
    lade("Name;Vorname;G;Geb\r\nAbel;Anna;w;03.04.2010\r\nBauer;Ben;m;05.06.2011\r\n");
    EXPECT_TRUE(fenster->lbLeer->isHidden());
    EXPECT_TRUE(fenster->windowTitle().startsWith(QStringLiteral("CSV-Konverter [")));
    EXPECT_EQ(fenster->sg->rowCount(), 55);
    EXPECT_EQ(fenster->sg->item(17, 0)->text(), QStringLiteral("Schüler.Adresse.Landkres"));
    EXPECT_EQ(fenster->sg->item(3, 0)->foreground().color(), QColor(Qt::red));
    EXPECT_NE(fenster->sg->item(2, 0)->foreground().color(), QColor(Qt::red));
    EXPECT_EQ(fenster->lbCSVFields->count(), 4);
    EXPECT_EQ(fenster->viewCSV->horizontalHeaderItem(spalte("Name"))->background().color(), TfoCSVImport::FarbeFrei());
    // With both records ticked the header carries 13; the checks at the end of this test follow
    // this number as the ticks change.
    EXPECT_EQ(fenster->viewCSV->horizontalHeaderItem(0)->data(Qt::UserRole).toInt(), 13);

    // a plain field, then a value field whose dialog runs after the drop
    ASSERT_TRUE(ausListe(0, QStringLiteral("Name")));
    EXPECT_EQ(fenster->sg->item(0, 1)->text(), QStringLiteral("Name"));
    EXPECT_EQ(fenster->lbCSVFields->count(), 3);
    EXPECT_EQ(fenster->viewCSV->horizontalHeaderItem(spalte("Name"))->background().color(), TfoCSVImport::FarbeZugeordnet());
    EXPECT_EQ(fenster->viewCSV->horizontalHeaderItem(spalte("Name"))->text(), QStringLiteral("Name\nSchüler.Nachname"));
    ASSERT_TRUE(ausListe(3, QStringLiteral("G")));
    QTableWidgetItem* kopf = fenster->viewCSV->horizontalHeaderItem(spalte("G"));
    EXPECT_EQ(kopf->background().color(), TfoCSVImport::FarbeWertKopf());
    EXPECT_EQ(kopf->foreground().color(), QColor(Qt::white));
    // The cell keeps the CSV value and its tooltip adds the assigned one: "w" becomes "w
    // [gWeiblich]". The separate column SchuelerGeschlecht_ shows the assigned value itself, for
    // the second record's "m" gMaennlich.
    EXPECT_EQ(fenster->viewCSV->item(0, spalte("G"))->toolTip(), QStringLiteral("w [gWeiblich]"));
    EXPECT_EQ(fenster->viewCSV->item(1, spalte("SchuelerGeschlecht_"))->text(), QStringLiteral("gMaennlich"));
    EXPECT_TRUE(fenster->lbZuordnung->text().endsWith(QStringLiteral("klasse Zuordnung.txt")));

    // the value field's context menu opens the value dialog again
    int dialoge = 0;
    // Replaces the accepting function to count the calls and to check that the pair made earlier,
    // w to gWeiblich, is handed to the dialog again.
    fenster->wertDialog = [&](TCSVWertZuordnung& z) {
        ++dialoge;
        EXPECT_EQ(z.ColMapping().Wert("w"), QStringLiteral("gWeiblich"));
        return true;
    };
    // The signal is emitted by hand, which prepares the action texts and opens the menu without
    // blocking. The test then hides the menu and triggers the action itself.
    emit fenster->sg->customContextMenuRequested(zelle(fenster->sg, 3, 1));
    EXPECT_EQ(fenster->actWertAnpassen->text(), QStringLiteral("Wert-Zuordnung [G] anpassen..."));
    EXPECT_FALSE(fenster->actWertLeeren->isVisible());
    fenster->pmSg->hide();
    fenster->actWertAnpassen->trigger();
    EXPECT_EQ(dialoge, 1);

    // a filled cell refuses; Ctrl keeps the moved column in its row
    EXPECT_FALSE(ziehe(fenster->sg->viewport(), zelle(fenster->sg, 0, 1), {"liste", "Vorname", -1}));
    // Copies "Name" from row 0 to row 23. Both cells hold it afterwards, so one CSV column can
    // serve two target fields.
    ASSERT_TRUE(ziehe(fenster->sg->viewport(), zelle(fenster->sg, 23, 1), {"grid", "Name", 0}, Qt::ControlModifier));
    EXPECT_EQ(fenster->sg->item(0, 1)->text(), QStringLiteral("Name"));
    EXPECT_EQ(fenster->sg->item(23, 1)->text(), QStringLiteral("Name"));
    // back onto the list
    ASSERT_TRUE(ziehe(fenster->lbCSVFields->viewport(), QPoint(5, 5), {"grid", "Name", 23}));
    EXPECT_EQ(fenster->sg->item(23, 1)->text(), QString());

    // the selection column's glyphs
    fenster->viewCSV->item(1, 0)->setCheckState(Qt::Unchecked);
    // One of two records unticked turns 13 into 15. The first header click ticks both again (13),
    // the second one unticks them (12).
    EXPECT_EQ(fenster->viewCSV->horizontalHeaderItem(0)->data(Qt::UserRole).toInt(), 15);
    emit fenster->viewCSV->horizontalHeader()->sectionClicked(0);
    EXPECT_EQ(fenster->viewCSV->horizontalHeaderItem(0)->data(Qt::UserRole).toInt(), 13);
    emit fenster->viewCSV->horizontalHeader()->sectionClicked(0);
    EXPECT_EQ(fenster->viewCSV->horizontalHeaderItem(0)->data(Qt::UserRole).toInt(), 12);
    SaveScreenshot(fenster.get(), QStringLiteral("csvimport_konverter"));
}

TEST_F(CSVFensterTest, AbgebrochenerWertDialogNimmtDenDropZurueck)
{
    lade("Name;Vorname;G;Geb\r\nAbel;Anna;w;03.04.2010\r\n");
    fenster->wertDialog = [](TCSVWertZuordnung&) { return false; };
    // The drop itself succeeds, since the dialog comes later. Its refusal then empties the cell
    // and puts "G" back into the list, once.
    ASSERT_TRUE(ausListe(3, QStringLiteral("G")));
    EXPECT_EQ(fenster->sg->item(3, 1)->text(), QString());
    EXPECT_EQ(fenster->lbCSVFields->findItems("G", Qt::MatchExactly).size(), 1);
}

TEST_F(CSVFensterTest, VorhandeneZuordnungWirdAngeboten)
{
    {
        // The inner block ends the life of the QFile and so writes the text out before lade reads
        // the folder.
        QFile f(dir.filePath(QStringLiteral("klasse Zuordnung.txt")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // The two escaped bytes are the UTF-8 form of "ü", independent of the encoding of this
        // source.
        f.write("[Zuordnung_KolViS_CSV]\nSch\xC3\xBC""ler.Nachname=Name\n");
    }
    lade("Name;Vorname\r\nAbel;Anna\r\n");
    ASSERT_EQ(fragen.size(), 1);
    EXPECT_EQ(fragen[0], QStringLiteral("Soll die vorhandene Zuordnung\r\n\"%1\" \r\ngeladen werden?")
                             .arg(dir.filePath(QStringLiteral("klasse Zuordnung.txt"))));
    // Filled without a drag: antwort is true by default, so the file's pair was loaded.
    EXPECT_EQ(fenster->sg->item(0, 1)->text(), QStringLiteral("Name"));
}

TEST_F(CSVFensterTest, PruefungUndKonvertierung)
{
    // The second record lacks its surname, street and postcode, while the first one is complete.
    // The steps below remove one obstacle after another until the file is written.
    lade("Name;Vorname;G;Geb;Str;PLZ\r\nAbel;Anna;w;03.04.2010;Weg 1;31785\r\n;Ben;m;05.06.2011;;\r\n");
    // Nothing is assigned yet, so the check stops at the first mandatory field and gives one box.
    fenster->btnValidieren->click();
    ASSERT_EQ(boxen.size(), 1);
    EXPECT_TRUE(boxen[0].startsWith(QStringLiteral("2 Pflichtfeld Schüler.Nachname ist keinem CSV-Feld zugeordnet\r\n")));
    zuordnen();
    ASSERT_TRUE(ausListe(13, QStringLiteral("Str")));
    ASSERT_TRUE(ausListe(14, QStringLiteral("PLZ")));
    boxen.clear();
    // Street and postcode are assigned but the town in row 15 is not, which makes the address
    // incomplete. This is a fault of the assignment, so the check ends before it builds pupils.
    fenster->btnValidieren->click();
    ASSERT_EQ(boxen.size(), 1);
    EXPECT_TRUE(boxen[0].startsWith(QStringLiteral("2 Schüler-Adresszuordnung unvollständig!"))) << boxen[0].toStdString();
    EXPECT_EQ(fenster->Import().SchuelerListeTemp().Count(), 0) << "no pupil built";
    // Taking both columns back leaves no address at all, and that is valid.
    ASSERT_TRUE(ziehe(fenster->lbCSVFields->viewport(), QPoint(5, 5), {"grid", "Str", 13}));
    ASSERT_TRUE(ziehe(fenster->lbCSVFields->viewport(), QPoint(5, 5), {"grid", "PLZ", 14}));

    // the second record has no surname: an error
    boxen.clear();
    // Converting just reports that there are problems and leaves the window open; the single
    // messages appear through Validieren.
    fenster->btnKonvertieren->click();
    ASSERT_EQ(boxen.size(), 1);
    EXPECT_EQ(boxen[0], QStringLiteral("2 Es traten Probleme auf.\r\nDurch Klicken auf \"Validieren\" können diese "
                                       "bearbeitet werden.\r\nEin Import ohne Bearbeitung ist NICHT möglich."));
    EXPECT_FALSE(QFile::exists(fenster->XMLExportFilePathAndName));
    EXPECT_TRUE(fenster->isVisible());
    fenster->btnValidieren->click();
    TCSVSchuelerSelectForm* meldungen = TCSVSchuelerSelectForm::Instanz();
    ASSERT_NE(meldungen, nullptr);
    EXPECT_TRUE(meldungen->isVisible());
    // Not modal, so that the record can be corrected in the import window while the messages stay
    // in view.
    EXPECT_FALSE(meldungen->isModal());
    EXPECT_EQ(meldungen->windowTitle(), QStringLiteral("CSV-Validierung: Meldungen (1)"));
    EXPECT_EQ(meldungen->tree->headerItem()->text(1), QStringLiteral("Name"));
    EXPECT_EQ(meldungen->tree->headerItem()->text(2), QStringLiteral("Art"));
    EXPECT_EQ(meldungen->tree->headerItem()->text(3), QStringLiteral("Meldung"));
    EXPECT_EQ(meldungen->tree->topLevelItem(0)->text(2), QStringLiteral("Fehler"));
    // No current row at first, so the hit below comes from the search alone. The faulty record has
    // just the first name Ben, and "BE" must find it regardless of case.
    meldungen->tree->setCurrentItem(nullptr);
    meldungen->tree->keyboardSearch(QStringLiteral("BE"));
    ASSERT_EQ(meldungen->tree->currentItem(), meldungen->tree->topLevelItem(0)) << "surname and first name typed";
    EXPECT_EQ(meldungen->tree->topLevelItem(0)->toolTip(3), meldungen->tree->topLevelItem(0)->text(3));
    meldungen->btnGeheZu->click();
    // Row 1 is the second record of the file, the one the message belongs to.
    EXPECT_EQ(fenster->viewCSV->currentRow(), 1);
    EXPECT_TRUE(meldungen->isVisible()) << "Gehe zu leaves it open";
    SaveScreenshot(meldungen, QStringLiteral("csvimport_meldungen"));

    // without the faulty record: no problems, then the file
    fenster->viewCSV->item(1, 0)->setCheckState(Qt::Unchecked);
    // The unticked record is left out of the check, so the remaining one passes.
    boxen.clear();
    fenster->btnValidieren->click();
    ASSERT_EQ(boxen.size(), 1);
    EXPECT_EQ(boxen[0], QStringLiteral("0 Validierung ohne Fehler durchgeführt!"));
    // The pointer is used again after the window has closed, so closing must hide the form and not
    // delete it.
    EXPECT_FALSE(meldungen->isVisible());
    fenster->btnKonvertieren->click();
    EXPECT_EQ(fenster->result(), QDialog::Accepted);
    EXPECT_TRUE(QFile::exists(fenster->XMLExportFilePathAndName));
}

TEST_F(CSVFensterTest, UebergangeneDatenFragen)
{
    // All three address columns are assigned, but the record has a street without postcode and
    // town. The assignment is therefore complete and the data is not, which leads to a question
    // instead of an error.
    lade("Name;Vorname;G;Geb;Str;PLZ;Ort\r\nAbel;Anna;w;03.04.2010;Weg 1;;\r\n");
    zuordnen();
    for (auto [pos, s] : {std::pair{13, "Str"}, {14, "PLZ"}, {15, "Ort"}})
        ASSERT_TRUE(ausListe(pos, QString::fromLatin1(s)));
    // First the refusal: no file may appear. The same click with the answer yes then writes it.
    antwort = false;
    fenster->btnKonvertieren->click();
    ASSERT_EQ(fragen.size(), 1);
    EXPECT_TRUE(fragen[0].contains(QStringLiteral("Eine Nacbhearbeitung der importierten Daten in KolViS ist notwendig.")));
    EXPECT_FALSE(QFile::exists(fenster->XMLExportFilePathAndName));
    antwort = true;
    fenster->btnKonvertieren->click();
    EXPECT_EQ(fenster->result(), QDialog::Accepted);
    EXPECT_TRUE(QFile::exists(fenster->XMLExportFilePathAndName));
}

TEST_F(CSVFensterTest, FehlgeschlagenesSchreibenHaeltFensterOffen)
{
    lade("Name;Vorname;G;Geb\r\nAbel;Anna;w;03.04.2010\r\n");
    zuordnen();
    // The folder "fehlt" does not exist, so the file can't be created although assignment and data
    // are in order.
    fenster->XMLExportFilePathAndName = dir.filePath(QStringLiteral("fehlt/aus.xml"));
    fenster->btnKonvertieren->click();
    ASSERT_EQ(boxen.size(), 1);
    EXPECT_TRUE(boxen[0].startsWith(QStringLiteral("2 Es ist ein Fehler aufgetreten: \r\n")));
    EXPECT_NE(fenster->result(), QDialog::Accepted);
}

TEST(CSVWertDialog, ZieheUndAutomatik)
{
    TCSVWertZuordnung z;
    z.Init(kolvisEnumInfo<TGeschlecht>(), 3, QStringLiteral("Geschlecht"), QStringLiteral("Schüler.Geschlecht"),
           {"GWEIBLICH", "w", "m"});
    // Shown and not executed: exec would block here, while the widgets need a layout for the drag
    // positions.
    TfoCSVZuordnung dlg(z);
    dlg.show();
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("CSVZuordnung"));
    EXPECT_EQ(dlg.panel->title(), QStringLiteral("Zuordnung Geschlecht <-> Schüler.Geschlecht"));
    EXPECT_EQ(dlg.header->HeaderText(), QStringList{"Zuordnung Geschlecht &lt;-&gt; Schüler.Geschlecht"});
    EXPECT_EQ(dlg.lbKolvisWerte->count(), 3);
    EXPECT_EQ(dlg.sg->horizontalHeaderItem(0)->text(), QStringLiteral("Geschlecht"));
    // "GWEIBLICH" matches gWeiblich regardless of case; "w" has no such match and stays empty.
    dlg.actAutoZuordnung->trigger();
    EXPECT_EQ(dlg.sg->item(0, 1)->text(), QStringLiteral("gWeiblich"));
    EXPECT_EQ(dlg.sg->item(1, 1)->text(), QString());
    EXPECT_FALSE(dlg.actAllenZuordnen->isEnabled());
    ASSERT_TRUE(ziehe(dlg.sg->viewport(), zelle(dlg.sg, 1, 1), {"liste", "gWeiblich", -1}));
    EXPECT_EQ(dlg.sg->item(1, 1)->text(), QStringLiteral("gWeiblich"));
    EXPECT_FALSE(ziehe(dlg.sg->viewport(), zelle(dlg.sg, 1, 1), {"liste", "gMaennlich", -1})) << "filled cell";
    // Row 1 to row 2 with Ctrl: both are filled afterwards, and dragging row 2 onto the list then
    // empties that one alone.
    ASSERT_TRUE(ziehe(dlg.sg->viewport(), zelle(dlg.sg, 2, 1), {"grid", "gWeiblich", 1}, Qt::ControlModifier));
    EXPECT_EQ(dlg.sg->item(1, 1)->text(), QStringLiteral("gWeiblich")) << "a copy keeps the source";
    ASSERT_TRUE(ziehe(dlg.lbKolvisWerte->viewport(), QPoint(5, 5), {"grid", "gWeiblich", 2}));
    EXPECT_EQ(dlg.sg->item(2, 1)->text(), QString());
    // The signal also stores row 1 in the dialog. Without it actEntfernen would have no row to
    // work on.
    emit dlg.sg->customContextMenuRequested(zelle(dlg.sg, 1, 1));
    EXPECT_TRUE(dlg.pmGrid->isVisible());
    dlg.pmGrid->hide();
    dlg.actEntfernen->trigger();
    EXPECT_EQ(dlg.sg->item(1, 1)->text(), QString());
    // Entfernen empties the cell, while the pair in ColMapping remains.
    EXPECT_EQ(z.ColMapping().Wert("w"), QStringLiteral("gWeiblich")) << "the pair stays";
    // Making an entry current enables the action, which was still off at the start of the test.
    // The first entry then goes to every CSV value.
    dlg.lbKolvisWerte->setCurrentRow(0);
    ASSERT_TRUE(dlg.actAllenZuordnen->isEnabled());
    dlg.actAllenZuordnen->trigger();
    EXPECT_EQ(dlg.sg->item(2, 1)->text(), QStringLiteral("gMaennlich"));
    SaveScreenshot(&dlg, QStringLiteral("csvimport_wertzuordnung"));
    dlg.btnLeeren->click();
    // Read from z and not from the dialog, which shows that the edits reach the caller's object
    // before Übernehmen.
    EXPECT_TRUE(z.ColMapping().isEmpty());
    dlg.btnUebernehmen->click();
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
}

TEST(CSVWertDialog, AehnlichkeitUndZuruecksetzen)
{
    TCSVWertZuordnung z;
    // "Mayer" differs from "Maier" in one letter and from "Meier" in two; the similarity search is
    // expected to take the first.
    z.Init({"Maier", "Meier"}, {"Mayer", "Xaver"}, QStringLiteral("Name"), QStringLiteral("Feld"));
    TfoCSVZuordnung dlg(z);
    dlg.actAehnlichkeit->trigger();
    EXPECT_EQ(dlg.sg->item(0, 1)->text(), QStringLiteral("Maier"));
    // Empties just the displayed cell, the assignment knows nothing of it. The reset must redraw
    // the grid to bring "Maier" back.
    dlg.sg->item(0, 1)->setText(QString());
    dlg.btnZuruecksetzen->click();
    EXPECT_EQ(dlg.sg->item(0, 1)->text(), QStringLiteral("Maier"));
}

TEST(CSVHilfe, ZeigtDieSchritte)
{
    TfoCSVHilfe hilfe;
    hilfe.show();
    EXPECT_EQ(hilfe.windowTitle(), QStringLiteral("CSV-Import Hilfe"));
    // Nine lines: the heading "Anleitung" and eight below it.
    EXPECT_EQ(hilfe.lbText->text().split(u'\n').size(), 9);
    EXPECT_TRUE(hilfe.lbText->text().startsWith(QStringLiteral("Anleitung\n1. KolViS-Datensicherung erstellen")));
    EXPECT_NE(hilfe.findChild<QPushButton*>(), nullptr);
    EXPECT_EQ(hilfe.findChild<QPushButton*>()->text(), QStringLiteral("Schließen"));
    SaveScreenshot(&hilfe, QStringLiteral("csvimport_hilfe"));
}

} // namespace
} // namespace orvik::test

namespace orvik::test {
namespace {

TEST_F(CSVFensterTest, MeldungenSortierungUndAktion)
{
    // Declared before the list, so the pupils outlive the messages that were made for them.
    TCSVSchuelerObjekte schueler;
    TCSVSchuelerListe liste;
    // "abel" and "Abel" differ in case alone, so the first name has to decide between them, and
    // plain character order would put "Zeller" before "abel".
    const struct {
        const char* nachname;
        const char* rufname;
        TMeldungsart art;
    } eintraege[] = {{"Zeller", "Anna", maFehler}, {"abel", "Ben", maUebergehen}, {"Abel", "Anna", maFehler}};
    for (const auto& e : eintraege) {
        auto* s = TBaseObject::CreateNew<TSchueler>(&schueler);
        s->SetNachname(QString::fromLatin1(e.nachname));
        s->SetRufname(QString::fromLatin1(e.rufname));
        schueler.Add(s);
        // The pupil was added just before, so Count() - 1 is its own index: 0, 1 and 2.
        liste.AddSchuelerMeldung(s, schueler.Count() - 1, e.art, QStringLiteral("Meldung %1").arg(e.nachname));
    }
    EXPECT_EQ(liste.CountFehler(), 2);
    EXPECT_EQ(liste.CountUebergehen(), 1);
    TCSVSchueler* gewaehlt = nullptr;
    TCSVSchuelerSelectForm* f = TCSVSchuelerSelectForm::MyDoShow(nullptr, &liste, [&](TCSVSchueler* e) { gewaehlt = e; });
    // Reads the names from top to bottom as displayed, afresh on each call, since sorting
    // rearranges the rows.
    const auto namen = [f] {
        QStringList l;
        for (int i = 0; i < f->tree->topLevelItemCount(); ++i)
            l << f->tree->topLevelItem(i)->text(1);
        return l;
    };
    EXPECT_EQ(f->windowTitle(), QStringLiteral("CSV-Validierung: Meldungen (3)"));
    EXPECT_EQ(namen(), (QStringList{"Abel, Anna", "abel, Ben", "Zeller, Anna"}));
    // The form starts out sorted by column 1 ascending, so the first click on that header already
    // counts as the second one and reverses the order.
    emit f->tree->header()->sectionClicked(1);
    EXPECT_EQ(namen(), (QStringList{"Zeller, Anna", "abel, Ben", "Abel, Anna"})) << "a second click reverses";
    EXPECT_EQ(f->tree->topLevelItem(0)->background(1).color(), QColor(0xF7, 0xF7, 0xF7));
    emit f->tree->header()->sectionClicked(3);
    EXPECT_EQ(namen(), (QStringList{"Zeller, Anna", "abel, Ben", "Abel, Anna"})) << "another column: list order";
    f->btnGeheZu->click();
    EXPECT_EQ(gewaehlt, nullptr) << "no row focused";
    f->tree->setCurrentItem(f->tree->topLevelItem(1));
    f->btnGeheZu->click();
    // In list order the second row is the entry with index 1, so the action must receive exactly
    // that object.
    EXPECT_EQ(gewaehlt, liste.GetItems(1));
    EXPECT_EQ(TCSVSchuelerSelectForm::MyDoShow(nullptr, &liste, {}), f) << "one window at a time";
    f->btnAbbrechen->click();
    EXPECT_FALSE(f->isVisible());
    // Deletes the one window while the list it is bound to still exists. f must not be used after
    // this.
    TCSVSchuelerSelectForm::DoRelease();
    EXPECT_EQ(TCSVSchuelerSelectForm::Instanz(), nullptr);
}

} // namespace
} // namespace orvik::test
