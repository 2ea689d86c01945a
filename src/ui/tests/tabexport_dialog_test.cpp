/*
 * Drives the export dialog over a table of two records held in memory and checks both its controls
 * and the files it writes. The fixture supplies the stored settings the dialog starts from, and
 * catches error boxes and messages in lists. One test follows the extension of the target name
 * through the type buttons and the replaced save dialog. The other presses OK, reads the written
 * text and Paradox files back and compares the stored settings, including after an export that
 * fails.
 */
#include "data/globaldm.h"
#include "data/registrystore.h"
#include "platform/dataset/memorytable.h"
#include "platform/tables/dbftablereader.h"
#include "platform/tables/paradoxtablereader.h"
#include "platform/tables/codepage.h"
#include "platform/ui/errorbox.h"
#include "ui/tabexport/frxexportdlg.h"

#include <QApplication>
#include <QButtonGroup>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

using namespace orvik;

namespace {

// The dialog works on daten and global through pointers, so both live in the fixture and outlast
// the dialogs that a test creates as locals.
class TabExportDialog : public ::testing::Test {
protected:
    void SetUp() override
    {
        QDir().mkpath(shots());
        previous = SetErrorBoxPresenter([this](QWidget*, const QString& t) { errors << t; });
        daten.addField(QStringLiteral("Name"), QMetaType::QString, 20);
        daten.addField(QStringLiteral("Nr"), QMetaType::Int);
        daten.open();
        // The umlaut is there for the character sets: it is the one character whose bytes differ
        // between the ANSI and the DOS code page.
        daten.appendRecord({QStringLiteral("Ärger"), 1});
        daten.appendRecord({QStringLiteral("Bad"), 2});
        daten.first();
        // File types count 0 for text, 1 for dBase and 2 for Paradox. With 1 the dialog opens on
        // dBase, and character set 2 selects the third entry, code page 850.
        global.ExportTyp = 1;
        global.ExportdBaseLang = 2;
        global.ExportFilename = dir.filePath(QStringLiteral("export.dbf"));
    }
    void TearDown() override { SetErrorBoxPresenter(previous); }
    static QString shots() { return QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots"); }
    // daten is passed twice: in the list of available sources and as the one chosen at the start.
    std::unique_ptr<TFrxExportDlg> dialog()
    {
        auto d = std::make_unique<TFrxExportDlg>(nullptr, QList<Dataset*>{&daten}, &daten, &global);
        d->setMeldung([this](QWidget*, const QString& t) { meldungen << t; });
        return d;
    }

    QTemporaryDir dir;
    MemoryTable daten;
    TGlobalDM global;
    QStringList errors, meldungen;
    ErrorBoxPresenter previous;
};

TEST_F(TabExportDialog, OpensWithTheStoredChoiceAndSwitchesExtensions)
{
    auto dlg = dialog();
    EXPECT_EQ(dlg->windowTitle(), QStringLiteral("Daten exportieren"));
    EXPECT_EQ(dlg->findChild<QGroupBox*>()->title(), QStringLiteral("Typ der Ziel-Tabelle"));
    EXPECT_EQ(dlg->ZielAendern->text(), QStringLiteral("&Ändern"));
    EXPECT_TRUE(dlg->dBaseRB->isChecked());
    EXPECT_EQ(dlg->dBaseCombo->currentText(), QStringLiteral("Codepage 850"));
    EXPECT_EQ(dlg->TextCombo->itemText(1), QStringLiteral("ASCII - Text"));
    EXPECT_EQ(dlg->ParadoxCombo->itemText(0), QStringLiteral("Paradox - Ansi"));
    EXPECT_EQ(dlg->DestLabel->text(), global.ExportFilename);
    EXPECT_EQ(dlg->Export.Source, &daten);
    dlg->show();
    QApplication::processEvents();
    // isVisible() is true only once the window itself is shown, so these checks have to follow
    // show(). Just the character set box of the selected type may be seen.
    EXPECT_TRUE(dlg->dBaseCombo->isVisible());
    EXPECT_FALSE(dlg->TextCombo->isVisible());
    EXPECT_FALSE(dlg->ParadoxCombo->isVisible());
    EXPECT_TRUE(dlg->grab().save(shots() + QStringLiteral("/daten_exportieren.png"), "PNG"));

    // A path with backslashes is only text here; changing the type must replace its extension and
    // leave the rest.
    dlg->DestLabel->setText(QStringLiteral("c:\\daten\\export.dbf"));
    dlg->ParadoxRB->click();
    EXPECT_EQ(dlg->DestLabel->text(), QStringLiteral("c:\\daten\\export.db"));
    EXPECT_TRUE(dlg->ParadoxCombo->isVisible());
    EXPECT_FALSE(dlg->dBaseCombo->isVisible());
    dlg->TextRB->click();
    EXPECT_EQ(dlg->DestLabel->text(), QStringLiteral("c:\\daten\\export.txt"));
    // A name without an extension gets one, a dot in a folder name does not count as one, and of
    // "a.b.txt" only the last part is exchanged. The 1 in the call is the dBase type.
    const std::pair<const char*, const char*> faelle[] = {
        {"liste", "liste.dbf"}, {"/d/ordner.neu/liste", "/d/ordner.neu/liste.dbf"}, {"a.b.txt", "a.b.dbf"}};
    for (const auto& [von, nach] : faelle)
        EXPECT_EQ(TFrxExportDlg::MitEndung(QString::fromLatin1(von), 1), QString::fromLatin1(nach)) << von;

    // The hook reports through its reference which file was picked; true means accepted. With
    // false, further down, the label must keep its text.
    dlg->setSpeichernDialog([](QWidget*, QString& f) {
        f = QStringLiteral("/tmp/neu.txt");
        return true;
    });
    QTest::mouseClick(dlg->ZielAendern, Qt::LeftButton);
    EXPECT_EQ(dlg->DestLabel->text(), QStringLiteral("/tmp/neu.txt"));
    dlg->setSpeichernDialog([](QWidget*, QString&) { return false; });
    QTest::mouseClick(dlg->ZielAendern, Qt::LeftButton);
    EXPECT_EQ(dlg->DestLabel->text(), QStringLiteral("/tmp/neu.txt"));
}

// OK stores the choice first, then writes the target with the chosen set.
TEST_F(TabExportDialog, OkStoresTheSettingsAndExports)
{
    auto dlg = dialog();
    dlg->TextRB->click();
    dlg->TextCombo->setCurrentIndex(1);
    // The name has no extension. The export adds ".txt" for the file on disk, while the stored
    // name stays as it was typed.
    dlg->DestLabel->setText(dir.filePath(QStringLiteral("liste")));
    // The export has to run through both records and then return to the second.
    daten.setRecNo(2);
    QTest::mouseClick(dlg->OKBtn, Qt::LeftButton);
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
    EXPECT_EQ(meldungen, QStringList{QStringLiteral("Export erfolgreich.")});
    EXPECT_EQ(dlg->result(), QDialog::Accepted);
    EXPECT_EQ(daten.recNo(), 2);
    QFile f(dir.filePath(QStringLiteral("liste.txt")));
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    // Byte 0x8E is Ä in the DOS code page, so the character set was applied. Texts are quoted and
    // numbers are not. The escape ends before the r, which is no hex digit.
    EXPECT_EQ(f.readAll(), QByteArray("Name;Nr\r\n\"\x8Erger\";1\r\n\"Bad\";2\r\n")) << "the source itself adds no columns";
    RegistryStore reg;
    EXPECT_EQ(reg.readInteger(QStringLiteral("Export"), QStringLiteral("Dateityp")), 0);
    EXPECT_EQ(reg.readInteger(QStringLiteral("Export"), QStringLiteral("TextZeichensatz")), 1);
    // The set for dBase keeps its 2, although this run exported text.
    EXPECT_EQ(reg.readInteger(QStringLiteral("Export"), QStringLiteral("dBaseZeichensatz")), 2);
    EXPECT_EQ(reg.read(QStringLiteral("Export"), QStringLiteral("Dateiname")).toString(), dir.filePath(QStringLiteral("liste")));

    // Paradox with code page 850; a failing export keeps the stored choice
    auto zweiter = dialog();
    zweiter->ParadoxRB->click();
    zweiter->ParadoxCombo->setCurrentIndex(2);
    // The folder "fehlt" does not exist, so the file cannot be created.
    zweiter->DestLabel->setText(dir.filePath(QStringLiteral("fehlt/tabelle.db")));
    QTest::mouseClick(zweiter->OKBtn, Qt::LeftButton);
    ASSERT_EQ(errors.size(), 1);
    // The dialog is not accepted, so the target can be corrected and OK pressed again on the same
    // dialog, as happens below.
    EXPECT_NE(zweiter->result(), QDialog::Accepted);
    EXPECT_EQ(RegistryStore().readInteger(QStringLiteral("Export"), QStringLiteral("ParadoxZeichensatz")), 2);
    EXPECT_EQ(RegistryStore().readInteger(QStringLiteral("Export"), QStringLiteral("Dateityp")), 2);
    zweiter->DestLabel->setText(dir.filePath(QStringLiteral("tabelle")));
    QTest::mouseClick(zweiter->OKBtn, Qt::LeftButton);
    const QString db = dir.filePath(QStringLiteral("tabelle.db"));
    // The file header must name the set chosen in the box, index 2. Reading the name back with the
    // same code page then shows that the data bytes agree with the header.
    EXPECT_EQ(ParadoxTableReader::languagePosition(db), 2);
    MemoryTable t;
    ParadoxTableReader(db, Codepage::cp850()).readInto(t);
    EXPECT_EQ(t.value(QStringLiteral("Name")).toString(), QStringLiteral("Ärger"));
}

} // namespace
