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
#include <QTableView>
#include <QTemporaryDir>
#include <QTreeView>

#include <gtest/gtest.h>

namespace orvik::testing {
namespace {

class KolvisImportDialog : public DMTest {
protected:
    void SetUp() override
    {
        DMTest::SetUp();
        if (HasFatalFailure())
            return;
        previous = SetErrorBoxPresenter([this](QWidget*, const QString& t) { fehlerBoxen << t; });
        datei = QDir(dir.path()).filePath(QStringLiteral("kolvis.xml"));
        QFile f(datei);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(KolvisGenerator(61).file(KolvisGenerator::Shape{25, 1, 3, 4}));
    }
    void TearDown() override
    {
        dlg.reset();
        if (tools && tools->server.isConfigured())
            SetErrorBoxPresenter(previous);
        DMTest::TearDown();
    }
    void oeffnen(bool kolvis = false)
    {
        TKolViSImportDienste d;
        d.kolvisVerbindung = [kolvis] { return kolvis; };
        d.letzterImport = [this] { return datei; };
        d.schemaDatei = QStringLiteral(ORVIK_KOLVIS_XSD_PATH);
        dlg = std::make_unique<TKolViSImportDlg>(*dm, d);
        dlg->setFehlerBericht(&fehler);
        dlg->setMeldung([this](QWidget*, const QString& t) { meldungen << t; });
        dlg->setFrage([this](QWidget*, const QString& t) {
            fragen << t;
            return antwort;
        });
        dlg->show();
        QApplication::processEvents();
    }
    void screenshot(const QString& name)
    {
        const QString d = QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots");
        QDir().mkpath(d);
        EXPECT_TRUE(dlg->grab().save(d + QLatin1Char('/') + name + QStringLiteral(".png"), "PNG"));
    }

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
    for (QWidget* w : std::initializer_list<QWidget*>{dlg->OderLabel, dlg->BLabel, dlg->btnKolvisImportDirekt, dlg->cmbSek1Sek2})
        EXPECT_FALSE(w->isVisible());
    EXPECT_EQ(dlg->Modell().rowCount(), 25);
    EXPECT_EQ(dlg->SchuelerTree->model()->columnCount(), 20);
    EXPECT_EQ(dlg->SchuelerTree->model()->headerData(0, Qt::Horizontal).toString(), QStringLiteral("Vorname"));
    EXPECT_EQ(dlg->SchuelerTree->model()->headerData(19, Qt::Horizontal).toString(), QStringLiteral("Status"));
    EXPECT_EQ(dlg->KlasseEdit->text(), QStringLiteral("10"));
    EXPECT_EQ(dlg->lblCountSchueler->text(), QStringLiteral("0 Schüler ausgewählt"));
    EXPECT_FALSE(dlg->GenerateUebersTabellenButton->isEnabled());
    // sorted by year level
    for (int r = 1; r < dlg->Modell().rowCount(); ++r)
        EXPECT_LE(dlg->Modell().eintrag(r - 1).sortWert(ksJahrgangsstufe).toInt(),
                  dlg->Modell().eintrag(r).sortWert(ksJahrgangsstufe).toInt());
    EXPECT_EQ(dlg->chkJahrgangsstufe->count(), 0);   // only after a direct import
    screenshot(QStringLiteral("kolvisimport_geladen"));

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
    EXPECT_EQ(TKolViSImportDlg::KennzahlAsSQLList(QStringLiteral("SEK II")), QStringLiteral("(23,24,28,29,30,31,43,90)"));
    EXPECT_EQ(TKolViSImportDlg::JahrgangsstufeAsSQLList(QStringLiteral("SEK II")), QStringLiteral("(9,10,11)"));
    EXPECT_EQ(TKolViSImportDlg::KennzahlAsSQLList(dlg->cmbSek1Sek2->currentText()), QStringLiteral("(14,13,18,19)"));
    EXPECT_EQ(TKolViSImportDlg::JahrgangsstufeAsSQLList(QString()), QStringLiteral("(10,11,12)"));
}

TEST_F(KolvisImportDialog, AllPupilsBuildTheTablesAndTheImportWritesThem)
{
    oeffnen();
    const int vorher = number(QStringLiteral("SELECT COUNT(*) FROM schueler"));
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
    dlg->ImportStart->click();
    ASSERT_FALSE(fragen.isEmpty());
    EXPECT_TRUE(fragen[0].startsWith(QStringLiteral("Nicht allen vorkommenden")));
    EXPECT_EQ(number(QStringLiteral("SELECT COUNT(*) FROM schueler")), vorher);
    EXPECT_TRUE(dlg->isVisible());
    antwort = mrYes;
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
    EXPECT_EQ(meldungen, QStringList{QStringLiteral("%1 Datensätze wurden erfolgreich importiert.").arg(neu)});
    EXPECT_EQ(fehler.titel, QStringLiteral("Import aus einer KolViS-Datei"));
    // every pupil is written; language problems are listed beside them
    EXPECT_EQ(neu, 25);
    for (const QStringList& z : fehler.zeilen)
        EXPECT_EQ(z.size(), 2) << z.join(u'|').toStdString();
    ASSERT_FALSE(fehler.zeilen.isEmpty());
    EXPECT_TRUE(fehler.zeilen[0][1].startsWith(QStringLiteral("Kein Sevrano-Fach-Kürzel für Sprach-Eintrag")))
        << fehler.zeilen[0][1].toStdString();
}

TEST_F(KolvisImportDialog, NoPupilChecksNoOne)
{
    oeffnen();
    dlg->KlasseEdit->setText(QString());
    dlg->AllSchueler->click();
    dlg->KeinSchueler->click();
    EXPECT_EQ(dlg->Modell().markierteAnzahl(), 0);
    EXPECT_EQ(dlg->lblCountSchueler->text(), QStringLiteral("0 Schüler ausgewählt"));
}

} // namespace
} // namespace orvik::testing
