/*
 * Exercises TAbiFrxReportDM with a TestFront in the place of the helper. The front supplies the
 * identifier; LoadLayout looks up the entry "Layout " plus identifier in env.info and takes that
 * file from the layout folder, or else the standard template named after the identifier. The menu
 * clicks change this entry and then have the front show the report again. What the module does to
 * the outside is recorded in env (messages, log, info entries) and in the front (shows, changed),
 * and the tests compare those records.
 */
#include "data/infodm.h"
#include "data/zeqrechte.h"
#include "reports/abifrreport.h"
#include "reports/abifrxreportdm.h"
#include "reportstestenv.h"

#include <QDir>

#include <gtest/gtest.h>

namespace orvik::testing {
namespace {

// Starts with the caption "Vorlage..." and an empty hint, so a test can see that the module
// restores the caption and writes it into the hint as well.
class RecordingButton : public TLayoutButton {
public:
    void SetCaption(const QString& c) override { caption = c; }
    void SetEnabled(bool e) override { enabled = e; }
    void SetHint(const QString& h) override { hint = h; }
    QString caption = QStringLiteral("Vorlage...");
    QString hint;
    bool enabled = true;
};

class ReportDMTest : public ReportsTest {
protected:
    void SetUp() override
    {
        ReportsTest::SetUp();
        dm = std::make_unique<TAbiFrxReportDM>();
        dm->FHelper = &front;
        front.id = QStringLiteral("ErgUebersReport");
        // The memo names tell the templates apart: the part before "=" becomes the name, so
        // loadedMemo() gives "Standard" for this one and "Eigen" for the file in the layout
        // folder.
        standard(front.id, {{QStringLiteral("Standard=x")}, {QStringLiteral("Zwei=y")}});
        write(QStringLiteral("Layouts/Eigen.fr3"), templateWith({{QStringLiteral("Eigen=x")}}));
    }
    QString loadedMemo() const
    {
        std::vector<ReportObject*> all;
        dm->Report->document().page(1)->descendants(all);
        return all.size() > 1 ? all[1]->name : QString();
    }
    // Declared before dm and so destroyed after it, because dm keeps a pointer to the front.
    TestFront front;
    std::unique_ptr<TAbiFrxReportDM> dm;
};

TEST_F(ReportDMTest, RegistersTheThreeRightsAsFunctions)
{
    const QString f = QString::number(riFunktion);
    EXPECT_EQ(env.rights, (QStringList{QStringLiteral("FastReportLayoutBearbeiten:") + f, QStringLiteral("FastReportExport:") + f,
                                       QStringLiteral("FastReportDrucken:") + f}));
    // Lengths are in hundredths of a millimetre: 42000 by 29700 is 420 by 297 mm, A3 in landscape.
    EXPECT_EQ(dm->A3Report->document().page(1)->pageWidth(), 42000);
    EXPECT_EQ(dm->A3Report->document().page(1)->pageHeight(), 29700);
    EXPECT_FALSE(dm->Report->A3Report);
    EXPECT_FALSE(dm->Report->InternalLayout);
    EXPECT_TRUE(dm->Report->doublePass);
}

TEST_F(ReportDMTest, LookupOfTheSharedReport)
{
    // Selection, A3 flag and dataset are set before the load to show that loading a standard
    // template leaves them alone.
    dm->Report->SetUseOnlyPages({QStringLiteral("1")});
    dm->Report->A3Report = true;
    dm->Report->addUserDataset(QStringLiteral("Bericht"));
    dm->LoadLayout();
    EXPECT_EQ(loadedMemo(), QStringLiteral("Standard"));
    EXPECT_EQ(dm->LoadedFile, path(QStringLiteral("StandardLayouts/ErgUebersReport.fr3")));
    EXPECT_EQ(dm->Report->UseOnlyPages(), QStringList{QStringLiteral("1")});
    EXPECT_TRUE(dm->Report->A3Report);
    EXPECT_NE(dm->Report->findDataset(QStringLiteral("bericht")), nullptr);

    // an assigned template empties the page selection; the front's own list wins
    env.info[QStringLiteral("Layout ErgUebersReport")] = QStringLiteral("Eigen.fr3");
    // The entry holds a bare file name, which is looked up in the layout folder.
    dm->LoadLayout();
    EXPECT_EQ(loadedMemo(), QStringLiteral("Eigen"));
    EXPECT_TRUE(dm->Report->UseOnlyPages().isEmpty());
    front.intern = {QStringLiteral("2")};
    dm->LoadLayout();
    EXPECT_EQ(dm->Report->UseOnlyPages(), QStringList{QStringLiteral("2")});

    // missing: the message once, the key deleted, the standard template
    env.info[QStringLiteral("Layout ErgUebersReport")] = QStringLiteral("Weg.fr3");
    dm->LoadLayout();
    EXPECT_EQ(env.messages,
              QStringList{QStringLiteral("Layout-Datei Weg.fr3 wurde nicht gefunden. Standard-Layout wird verwendet.")});
    // With the entry gone, a further load goes straight to the standard template and does not
    // repeat the message.
    EXPECT_FALSE(env.info.contains(QStringLiteral("Layout ErgUebersReport")));
    EXPECT_EQ(loadedMemo(), QStringLiteral("Standard"));

    // without a front or with an internal layout nothing happens
    env.infoCalls.clear();
    // The call list was emptied just before, so it proves that these calls return before env.info
    // is even asked.
    front.internal = true;
    dm->LoadLayout();
    dm->SetStandardLayout();
    dm->FHelper = nullptr;
    dm->LoadLayout();
    EXPECT_TRUE(env.infoCalls.isEmpty());
}

TEST_F(ReportDMTest, TheTemplateButtonIsOfferedByIdentifierAndRight)
{
    // A missing right hides the button but still leaves it offered. An identifier that starts with
    // "Standard", also in lower case, is not offered, and its assignment is deleted unless the
    // layout is internal. An internal layout is offered for "AbfragenVorlage" but not for
    // "ErgUebersReport".
    const struct {
        const char* id;
        bool internal;
        bool right;
        bool offered;
        bool visible;
        bool assignmentKept;
    } cases[] = {
        {"ErgUebersReport", false, true, true, true, true},
        {"ErgUebersReport", false, false, true, false, true},
        {"StandardVorlage", false, true, false, false, false},
        {"standardkopf", false, true, false, false, false},
        {"AbfragenVorlage", true, true, true, true, true},
        {"StandardVorlageQuer", true, true, false, false, true},
        {"ErgUebersReport", true, true, false, false, true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.id);
        front.id = QString::fromUtf8(c.id);
        front.internal = c.internal;
        env.denied = c.right ? QStringList() : QStringList{TAbiFrxReportDM::RechtLayoutBearbeiten};
        // Every row starts with an assignment in place, otherwise its deletion could not be told
        // from its absence.
        env.info[QStringLiteral("Layout ") + front.id] = QStringLiteral("x.fr3");
        env.log.clear();
        const auto d = dm->ReportPreview();
        EXPECT_EQ(d.offered, c.offered);
        EXPECT_EQ(d.visible, c.visible);
        EXPECT_EQ(env.info.contains(QStringLiteral("Layout ") + front.id), c.assignmentKept);
        EXPECT_EQ(env.log, QStringList{QStringLiteral("%1/%2 %3 FastReport anzeigen").arg(logFastReportForm).arg(logAktShow).arg(front.id)});
    }
    // the query-reset item is hidden for an internal layout outside the query folder
    front.id = QStringLiteral("AbfragenVorlage");
    front.internal = true;
    front.abfragePfad = QStringLiteral("/anderswo/abfrage.sql");
    dm->ReportPreview();
    EXPECT_FALSE(dm->StandardLayoutVerwenden.visible);
    front.abfragePfad = env.abfrageDir + QStringLiteral("/Meine.sql");
    dm->ReportPreview();
    EXPECT_TRUE(dm->StandardLayoutVerwenden.visible);
    EXPECT_TRUE(dm->AktuellesLayoutBearbeiten.enabled);
}

TEST_F(ReportDMTest, ButtonReadsWaitWhileTheEngineWorks)
{
    RecordingButton b;
    dm->ReportProgressStart(); // no button yet: nothing
    dm->SetLayoutButton(&b);
    dm->LoadLayout();
    dm->Report->addUserDataset(QStringLiteral("Bericht"));
    QStringList seen;
    // The caption is sampled after ReportBeforePrint, with "+" for an enabled and "-" for a
    // disabled button. Only the first sample is compared; what later objects see is left open.
    dm->Report->onBeforePrint = [&](const ReportObject&) {
        dm->ReportBeforePrint();
        seen << b.caption + (b.enabled ? QStringLiteral("+") : QStringLiteral("-"));
    };
    dm->Report->prepare();
    ASSERT_FALSE(seen.isEmpty());
    EXPECT_EQ(seen.first(), QStringLiteral("bitte warten...-"));
    EXPECT_EQ(b.caption, QStringLiteral("Vorlage..."));
    EXPECT_EQ(b.hint, QStringLiteral("Vorlage..."));
    EXPECT_TRUE(b.enabled);
    dm->ReportProgressStart();
    EXPECT_EQ(b.hint, QStringLiteral("bitte warten..."));
    dm->ReportEndDoc();
    EXPECT_TRUE(b.enabled);
    // Closing the preview drops the pointer to the button; b lives only in this test while the
    // module outlives it.
    dm->ReportClosePreview();
    EXPECT_EQ(dm->LayoutAendernB, nullptr);
}

TEST_F(ReportDMTest, MenuItems)
{
    // "Standardvorlage verwenden" with a query file: renamed, message, shown again
    write(QStringLiteral("MySQLAbfragen/Liste.sql"), "SELECT 1");
    front.abfragePfad = path(QStringLiteral("MySQLAbfragen/Liste.sql"));
    env.info[QStringLiteral("Layout ErgUebersReport")] = QStringLiteral("Eigen.fr3");
    dm->StandardLayoutVerwendenClick();
    EXPECT_FALSE(exists(QStringLiteral("MySQLAbfragen/Liste.sql")));
    // Each "?" stands for one character, so the name needs three after "_backup", whatever they
    // are.
    const QStringList backups = QDir(env.abfrageDir).entryList({QStringLiteral("Liste_backup???.sql")});
    EXPECT_EQ(backups.size(), 1);
    EXPECT_EQ(env.messages, QStringList{QStringLiteral("Die Abfrage wurde zurück auf die Standardabfrage gesetzt.\r\n"
                                                      "Rufen Sie die Abfrage erneut über das Menü erneu auf.")});
    EXPECT_FALSE(env.info.contains(QStringLiteral("Layout ErgUebersReport")));
    EXPECT_EQ(front.shows, QList<bool>{false});

    // a query file that cannot be renamed: the warning, and shown again all the same
    env.messages.clear();
    // Nothing can be renamed below /proc, and the query folder is pointed there so that the file
    // still lies inside it.
    env.abfrageDir = QStringLiteral("/proc/self");
    front.abfragePfad = QStringLiteral("/proc/self/status");
    dm->StandardLayoutVerwendenClick();
    EXPECT_EQ(env.messages, QStringList{QStringLiteral("Warnung: Es ist ein Fehler aufgetreten, bitte Löschen Sie die "
                                                      "Abfrage \"/proc/self/status\" Datei manuell.")});
    EXPECT_EQ(front.shows.size(), 2);
    env.abfrageDir = path(QStringLiteral("MySQLAbfragen"));

    // "Vorlage zuweisen" from a foreign folder: stored, not found, deleted
    env.messages.clear();
    write(QStringLiteral("fremd/Vorlage.fr3"), templateWith({{QStringLiteral("Fremd=x")}}));
    QString startedIn;
    dm->chooseFile = [&](const QString& start) {
        startedIn = start;
        return path(QStringLiteral("fremd/Vorlage.fr3"));
    };
    // A show has to load the template for this case; the lookup that finds the file missing
    // happens here, within the click.
    front.onShow = [&] { dm->LoadLayout(); };
    dm->LayoutZuweisenClick();
    EXPECT_EQ(startedIn, env.layoutDir);
    // Only the file name "Vorlage.fr3" was stored, without its folder, so the lookup goes to the
    // layout folder and finds nothing.
    EXPECT_EQ(env.messages, QStringList{QStringLiteral("Layout-Datei Vorlage.fr3 wurde nicht gefunden. Standard-Layout wird verwendet.")});
    EXPECT_FALSE(env.info.contains(QStringLiteral("Layout ErgUebersReport")));
    EXPECT_TRUE(front.changed);
    EXPECT_EQ(loadedMemo(), QStringLiteral("Standard"));

    // from the layout folder it stays assigned
    dm->chooseFile = [&](const QString&) { return path(QStringLiteral("Layouts/Eigen.fr3")); };
    dm->LayoutZuweisenClick();
    EXPECT_EQ(env.info.value(QStringLiteral("Layout ErgUebersReport")), QStringLiteral("Eigen.fr3"));
    EXPECT_EQ(loadedMemo(), QStringLiteral("Eigen"));

    // cancelled: nothing
    dm->chooseFile = [](const QString&) { return QString(); };
    front.shows.clear();
    dm->LayoutZuweisenClick();
    EXPECT_TRUE(front.shows.isEmpty());

    env.log.clear();
    dm->onExportFR();
    EXPECT_EQ(env.log, QStringList{QStringLiteral("%1/%2 ErgUebersReport FastReport exportieren").arg(logFastReportForm).arg(logAktExport)});
}

} // namespace
} // namespace orvik::testing
