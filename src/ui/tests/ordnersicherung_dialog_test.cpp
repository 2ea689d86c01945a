/*
 * Runs the backup and restore dialogs against a real year-group folder on disk and checks both
 * what they show and what they leave behind. The fixture prepares one known dnoten.xml in the
 * source folder and an empty target folder, then each test builds a dialog and clicks its OK
 * button. Questions go to an injected callback that records the text and gives a fixed answer, so
 * no message box has to be operated. The backup and restore cases also check that the year group
 * is open again afterwards, whether the run succeeded, failed or was declined.
 */
#include "beispieljahrgang_fixture.h"
#include "data/ordnersicherung.h"
#include "ui/ordnersicherung/datensicherungdlg.h"
#include "ui/ordnersicherung/datenwiederherstellungdlg.h"
#include "ui/ordnersicherung/verzeichnisliste.h"

#include <QCheckBox>
#include <QDir>
#include <QFile>
#include <QLabel>
#include <QMessageBox>
#include <QPalette>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <QApplication>

using namespace orvik;
using namespace orvik::testing;

namespace {

// Creates missing parent folders first. The ASSERT only leaves this helper, not the calling test.
// The QFile destructor closes the file, so the content is on disk when the function returns.
void writeFile(const QString& path, const QByteArray& content)
{
    QDir().mkpath(QFileInfo(path).absolutePath());
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly));
    f.write(content);
}

// A missing file and an empty one both give an empty array, so a match with non-empty content also
// proves that the file exists.
QByteArray readFile(const QString& path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

class OrdnerSicherungDialog : public BeispielJahrgangTest {
protected:
    // Keeps the data directory below the test's own path; the restore test relies on this when it
    // lists `daten` and expects jg1612 as the only entry.
    void vorDemOeffnen() override { dm->SetDatenVerzeichnis(path("daten")); }
    void SetUp() override
    {
        BeispielJahrgangTest::SetUp();
        // A return from the base SetUp does not end this one, so readiness has to be asked before
        // dm is used.
        if (!bereit())
            return;
        jg = dm->JahrgVerzeichnis();
        writeFile(jg + QStringLiteral("/dnoten.xml"), "<dnoten/>");
        ziel = path("sicherung");
        QDir().mkpath(ziel);
        dm->setDatenSicherungsPfad(ziel);
    }
    // Gives the same answer to every question. The callback writes to `asked` through the captured
    // fixture, so it must not outlive the test.
    std::function<bool(const QString&)> answer(bool yes)
    {
        return [this, yes](const QString& t) {
            asked << t;
            return yes;
        };
    }

    QString jg;
    QString ziel;
    QStringList asked;
};

TEST_F(OrdnerSicherungDialog, BackupWritesFolderAndRemembersChoice)
{
    // Stores the opposite of what the next test sees without a stored choice, so an unchecked box
    // shows that the setting was read.
    info->SetJahrgInfoBoolean(QStringLiteral("DatensicherungKomprimiert"), false);
    dm->setDatenSicherungsPfad(path("gibtsnicht"));
    TDatensicherungDlg dlg(*dm, *info, true, {answer(true)});
    EXPECT_FALSE(dlg.KomprimierenCB->isChecked());
    EXPECT_EQ(dlg.VerzeichnisListBox->Directory(), QStringLiteral("/")); // missing folder: the drive's root
    ASSERT_TRUE(dlg.VerzeichnisListBox->setDirectory(ziel));
    EXPECT_EQ(dlg.lblVerzeichnis->text(), ziel);

    dlg.OKButton->click();
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_EQ(asked, QStringList{QStringLiteral(
                         "Die eventl. vorhandenen Daten im Zielverzeichnis werden überschrieben.\n\rFortfahren?")});
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
    // An uncompressed backup keeps the files one by one below backup/, so the content can be
    // compared directly.
    EXPECT_EQ(readFile(ziel + QStringLiteral("/backup/dnoten.xml")), "<dnoten/>");
    const auto stored = TOrdnerSicherung::LiesInfo(ziel);
    ASSERT_TRUE(stored);
    EXPECT_EQ(stored->Jahrgang, 1612);
    EXPECT_FALSE(stored->komprimiert);
    EXPECT_TRUE(dm->isJahrgOffen());
    EXPECT_EQ(dm->DatenSicherungsPfad(), ziel);
    // The default passed here is true, the opposite of the expected value, so a missing entry
    // would not pass as the remembered choice.
    EXPECT_FALSE(info->GetJahrgInfoBoolean(QStringLiteral("DatensicherungKomprimiert"), true));
    EXPECT_LE(qAbs(info->GetJahrgInfoDateTime(QStringLiteral("LetzteDatensicherung"), {})
                       .secsTo(QDateTime::currentDateTime())),
              60);
}

TEST_F(OrdnerSicherungDialog, BackupAnsweredNoWritesNothingButCloses)
{
    TDatensicherungDlg dlg(*dm, *info, true, {answer(false)});
    EXPECT_TRUE(dlg.KomprimierenCB->isChecked());
    dlg.OKButton->click();
    // Answering No also ends in Accepted, so the result does not tell whether a backup ran; the
    // absent backup info does.
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
    EXPECT_FALSE(TOrdnerSicherung::LiesInfo(ziel));
    EXPECT_TRUE(dm->isJahrgOffen());
}

TEST_F(OrdnerSicherungDialog, FailedBackupReopensYearGroupAndReports)
{
    // Without its source folder the backup must fail after the question was answered with Yes.
    QDir(jg).removeRecursively();
    TDatensicherungDlg dlg(*dm, *info, true, {answer(true)});
    dlg.OKButton->click();
    EXPECT_EQ(errors.size(), 1);
    EXPECT_TRUE(dm->isJahrgOffen());
    EXPECT_FALSE(TOrdnerSicherung::LiesInfo(ziel));
    // The default is an invalid date, so an invalid result means that the failed run stored no
    // backup time.
    EXPECT_FALSE(info->GetJahrgInfoDateTime(QStringLiteral("LetzteDatensicherung"), {}).isValid());
}

TEST_F(OrdnerSicherungDialog, RestoreOfAnotherYearGroupAsksTwiceAndReplacesDirectory)
{
    // The backup is made directly, compressed, and labelled 1234 while the open year group is
    // 1612. The fixed time makes the label text predictable.
    TOrdnerSicherung::Sichern(jg, ziel, true, 1234, QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5)));
    // Changes one file and adds another after the backup. The restore has to bring back the old
    // content and drop neu.txt, which merging into the existing folder would not do.
    writeFile(jg + QStringLiteral("/dnoten.xml"), "geaendert");
    writeFile(jg + QStringLiteral("/neu.txt"), "neu");

    TDatenWiederherstellungDlg dlg(*dm, *info, {answer(true), [] { ADD_FAILURE() << "beep"; }});
    ASSERT_TRUE(dlg.verfuegbar);
    EXPECT_EQ(dlg.JahrgangLabel->text(), QStringLiteral("1234"));
    EXPECT_EQ(dlg.JahrgangLabel->palette().color(QPalette::WindowText), QColor(Qt::red));
    EXPECT_EQ(dlg.SicherungsZeitpunktLabel->text(), QStringLiteral("02/01/2026 03:04:05"));
    EXPECT_EQ(dlg.SicherungKomprimiertLabel->text(), QStringLiteral("komprimiert"));

    dlg.OKButton->click();
    EXPECT_EQ(asked.size(), 2);
    EXPECT_EQ(asked.value(1), QStringLiteral("Das Archiv, aus dem Sie wiederherstellen wollen, stammt aus einem "
                                             "anderen Jahrgang.\n\rWollen Sie wirklich fortfahren?"));
    EXPECT_TRUE(errors.isEmpty()) << errors.join(u'\n').toStdString();
    EXPECT_EQ(readFile(jg + QStringLiteral("/dnoten.xml")), "<dnoten/>");
    EXPECT_FALSE(QFileInfo::exists(jg + QStringLiteral("/neu.txt")));
    // The folder keeps the name jg1612 although the backup is labelled 1234, and no working folder
    // may be left beside it.
    EXPECT_EQ(QDir(path("daten")).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              QStringList{QStringLiteral("jg1612")});
    EXPECT_TRUE(dm->isJahrgOffen());
    EXPECT_EQ(dlg.result(), QDialog::Accepted);
}

TEST_F(OrdnerSicherungDialog, RestoreFolderStates)
{
    struct Case {
        const char* name;
        QByteArray ini;          // empty: no info file
        QString jahrgangText;
        bool verfuegbar;
    };
    // The middle case separates two things: without a Jahrgang entry the label says "nicht
    // verfügbar", yet the backup can be restored. It then counts as a foreign year group and leads
    // to two questions. The first case must stay first, because it expects the dnoten.xml from
    // SetUp, which the later cases replace.
    const Case cases[] = {
        {"no info file", {}, QStringLiteral("nicht verfügbar"), false},
        {"no year group", "[Info]\r\nkomprimiert=0\r\n", QStringLiteral("nicht verfügbar"), true},
        {"same year group", "[Info]\r\nJahrgang=1612\r\nkomprimiert=0\r\n", QStringLiteral("1612"), true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Empties the target in each round, so the info file of one case cannot make the next one
        // available.
        QDir(ziel).removeRecursively();
        QDir().mkpath(ziel);
        if (!c.ini.isEmpty()) {
            writeFile(ziel + QStringLiteral("/BackupInfo.ini"), c.ini);
            // The case name serves as file content, which shows that the restored file comes from
            // this round and not from an earlier one.
            writeFile(ziel + QStringLiteral("/backup/dnoten.xml"), c.name);
        }
        asked.clear();
        int beeps = 0;
        TDatenWiederherstellungDlg dlg(*dm, *info, {answer(true), [&] { ++beeps; }});
        EXPECT_EQ(dlg.verfuegbar, c.verfuegbar);
        EXPECT_EQ(dlg.JahrgangLabel->text(), c.jahrgangText);
        dlg.OKButton->click();
        EXPECT_EQ(beeps, c.verfuegbar ? 0 : 1);
        // another year group (also an unknown one) is asked about
        EXPECT_EQ(asked.size(), !c.verfuegbar ? 0 : c.jahrgangText == QStringLiteral("1612") ? 1 : 2);
        EXPECT_EQ(readFile(jg + QStringLiteral("/dnoten.xml")), c.verfuegbar ? QByteArray(c.name) : "<dnoten/>");
        EXPECT_TRUE(dm->isJahrgOffen());
    }
}

TEST_F(OrdnerSicherungDialog, FailedRestoreKeepsDirectoryAndReopens)
{
    // The info file announces a compressed backup, but compBackup holds plain text, so unpacking
    // fails after the dialog has accepted the folder as a backup.
    writeFile(ziel + QStringLiteral("/BackupInfo.ini"), "[Info]\r\nJahrgang=1612\r\nkomprimiert=1\r\n");
    writeFile(ziel + QStringLiteral("/compBackup"), "kein gepacktes Verzeichnis");
    TDatenWiederherstellungDlg dlg(*dm, *info, {answer(true), {}});
    dlg.OKButton->click();
    EXPECT_EQ(errors.size(), 1);
    EXPECT_EQ(readFile(jg + QStringLiteral("/dnoten.xml")), "<dnoten/>");
    EXPECT_TRUE(dm->isJahrgOffen());
}

TEST_F(OrdnerSicherungDialog, AusfuehrenHoldsTheExclusiveLock)
{
    // Stays -1 if the timer never runs, which differs from both an unlocked counter (0) and a
    // locked one (1).
    int seen = -1;
    // Ausfuehren blocks until the dialog closes, so the timer is queued first and fires inside the
    // dialog's event loop. The reject() there lets the call return.
    QTimer::singleShot(0, [&] {
        seen = info->ExklusivZaehler();
        if (auto* w = qobject_cast<QDialog*>(QApplication::activeModalWidget()))
            w->reject();
    });
    EXPECT_EQ(TDatensicherungDlg::Ausfuehren(*dm, *info), QDialog::Rejected);
    EXPECT_EQ(seen, 1);
    EXPECT_EQ(info->ExklusivZaehler(), 0);
}

TEST(VerzeichnisListe, YesNoQuestionDefaultsToNo)
{
    QWidget parent;
    for (const auto& [key, expected] : {std::pair{Qt::Key_Return, false}, std::pair{Qt::Key_Y, true}}) {
        // The box blocks its caller, so the reaction is queued beforehand. `key = key` makes a
        // copy, since a structured binding cannot be captured by name in every C++ standard.
        QTimer::singleShot(0, [key = key] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            ASSERT_NE(box, nullptr);
            EXPECT_EQ(box->windowTitle(), QStringLiteral("Bestätigen"));
            EXPECT_EQ(box->defaultButton(), box->button(QMessageBox::No));
            const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots");
            QDir().mkpath(dir);
            EXPECT_TRUE(box->grab().save(dir + QStringLiteral("/verzeichnisliste_frage.png"), "PNG"));
            // Return is sent as a key so that the default button decides, which gives No and
            // false. In the other pass no key is sent; the Yes button is clicked directly.
            if (key == Qt::Key_Return)
                QTest::keyClick(box, key);
            else
                box->button(QMessageBox::Yes)->click();
        });
        EXPECT_EQ(TVerzeichnisListe::JaNeinFrage(&parent, QStringLiteral("Ordner ersetzen?")), expected);
    }
}

} // namespace
