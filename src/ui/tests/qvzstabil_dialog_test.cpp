/*
 * Drives the export dialog through its real widgets and checks what comes out: the written file,
 * the coloured log, the preview tree, message texts and the help call. Year groups are written
 * through the fixture first, then a dialog is built on dm with its base folder pointed into the
 * test directory. Questions appear as modal boxes inside ExportButton->click(), which does not
 * return until they are answered. A polling timer that gives the answer therefore has to be
 * started before the click.
 */
#include "exchange/tests/qvzstabil_fixture.h"
#include "ui/statistik/tqvzstabilexportdlg.h"

#include <QApplication>
#include <QCheckBox>
#include <QFileInfo>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QTabWidget>
#include <QTextBlock>
#include <QTest>
#include <QTextEdit>
#include <QTimer>
#include <QTreeWidget>

using namespace orvik;
using namespace orvik::testing;

namespace {

// Answers the next message box whose text starts with `start` with Yes.
void answerYesTo(const QString& start, QStringList* seen)
{
    // The box runs its own event loop inside the click that opened it, so a timer event is the way
    // to reach it. The timer polls until a box with the right text is active, so `seen` has to
    // live at least that long.
    QTimer* t = new QTimer;
    QObject::connect(t, &QTimer::timeout, t, [t, start, seen] {
        // With no modal window, or one of another kind, the cast gives null and the next tick
        // tries again.
        auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
        if (!box || !box->text().startsWith(start))
            return;
        *seen << box->text();
        box->button(QMessageBox::Yes)->click();
        t->stop();
        t->deleteLater();
    });
    t->start(20);
}

QTreeWidgetItem* findItem(QTreeWidgetItem* parent, const QString& text)
{
    // Depth first: a child is compared before its descendants, and those before its next sibling.
    // The text of `parent` itself is not compared.
    for (int i = 0; i < parent->childCount(); ++i) {
        if (parent->child(i)->text(0) == text)
            return parent->child(i);
        if (QTreeWidgetItem* f = findItem(parent->child(i), text))
            return f;
    }
    return nullptr;
}

} // namespace

TEST_F(QvzStabilTest, DialogExportsWithGapYearLogAndPreview)
{
    // One pupil with two irregular entries, the Islam course and a language without a place in the
    // file. They supply the warning rows looked up in the preview below.
    QvzJahrgang eph;
    QvzJahrgang::Schueler s;
    s.nr = QStringLiteral("E1");
    s.klasse = QStringLiteral("11a");
    s.religion = QStringLiteral("ev");
    s.nation = QStringLiteral("D");
    eph.schueler = {s};
    QvzJahrgang::Sld islam;
    islam.nr = s.nr;
    islam.fach = QStringLiteral("IS");
    islam.kurs = QStringLiteral("IS1");
    islam.elfer = true;
    islam.bis = 2;
    eph.sld = {islam};
    eph.kurse = {{QStringLiteral("IS1"), QStringLiteral("IS"), true, {}}};
    eph.sprachen = {{s.nr, QStringLiteral("HE"), 5, 13, spPflicht}}; // no place in the file: key 0
    makeYearGroup(2021, eph);
    QvzJahrgang q1;
    // `s` is reused for the next year group. The first one already holds its own copy, so E1 stays
    // unchanged there.
    s.nr = QStringLiteral("G1");
    s.klasse.clear();
    q1.schueler = {s};
    // Groups exist for 2021 and 2020 but not for 2019, which the log later has to report as
    // missing.
    makeYearGroup(2020, q1);
    openYearGroup(2021);
    const QString ziel = path(QStringLiteral("home/EXC") + GetSevranoInfoData().GetSchulNummer());
    // The target folder has to exist beforehand, otherwise the dialog would first ask whether to
    // create it.
    QDir().mkpath(ziel);

    TQVZStabilExportDlg dlg(*dm);
    dlg.basisOrdner = [this] { return path(QStringLiteral("home")); };
    // Fixes the date handed to the export at 1 December 2026, so that its result does not depend
    // on the day of the run.
    dlg.vorbereiten = [](TQVZStabilExport& e) { e.heute = [] { return QDate(2026, 12, 1); }; };
    dlg.show();
    QApplication::processEvents();
    EXPECT_EQ(dlg.windowTitle(), QStringLiteral("Export nach qvz-Stabil"));
    EXPECT_EQ(dlg.edtSchuljahr->value(), QDate::currentDate().year());
    // The stages follow from the year: EPh is year group year + 1, QPh1 the year itself, QPh2 year
    // - 1 and Abitur year - 2. For 2020 these are 2021, 2020, 2019 and 2018, so the first two
    // boxes are checked.
    dlg.edtSchuljahr->setValue(2020);
    EXPECT_TRUE(dlg.cbEPh->isChecked());
    EXPECT_TRUE(dlg.cbQPh1->isChecked());
    EXPECT_FALSE(dlg.cbQPh2->isChecked());
    EXPECT_FALSE(dlg.cbAbitur->isChecked());
    // Checked and disabled at once: the box reports which data were found and is not a choice for
    // the user.
    EXPECT_FALSE(dlg.cbEPh->isEnabled());

    QStringList seen;
    answerYesTo(QStringLiteral("Es existiert für das Schuljahr 2019/2020"), &seen);
    dlg.ExportButton->click();
    EXPECT_EQ(seen.size(), 1);
    EXPECT_TRUE(dlg.ExportButton->isEnabled());
    EXPECT_FALSE(dlg.pnlWarten->isVisible());
    // The export covers 2021 and 2020, yet the year group opened before must still be the current
    // one afterwards.
    EXPECT_EQ(dm->AktJahrgang(), 2021);

    QFile f(ziel + QStringLiteral("/SEK2IMP.TXT"));
    // Opened without the text flag, so the \r\n line ends reach the comparison unchanged on any
    // platform.
    ASSERT_TRUE(f.open(QIODevice::ReadOnly));
    const QByteArray sek2 = f.readAll();
    EXPECT_TRUE(sek2.startsWith("HDR.SEK2IMP."));
    EXPECT_TRUE(sek2.contains(".23.2020.2\r\n"));
    EXPECT_TRUE(sek2.contains("SC122020      LS832020      "));

    // log: warnings in red, information in the pane's colour
    const QString text = dlg.reMessages->toPlainText();
    EXPECT_TRUE(text.contains(QStringLiteral("Es sind keine Daten für die QPhase2 (Jahrgang 2019) vorhanden.")));
    EXPECT_TRUE(text.contains(QStringLiteral("...Fertig.")));
    for (QTextBlock b = dlg.reMessages->document()->begin(); b.isValid(); b = b.next()) {
        // An empty block has no fragment whose colour could be read.
        if (b.text().isEmpty())
            continue;
        // The first fragment stands for the whole line. Comparing two booleans checks both
        // directions: a warning must be red, and a line such as "...Fertig." must not be.
        const QColor c = b.begin().fragment().charFormat().foreground().color();
        const bool warn = b.text().startsWith(QStringLiteral("Es sind keine")) || b.text().startsWith(QStringLiteral("QS-Daten"));
        EXPECT_EQ(c == QColor(Qt::red), warn) << b.text().toStdString();
    }

    // preview: one item per stage, a warning row for the Islam course and the key-0 language
    ASSERT_EQ(dlg.ElXTree->topLevelItemCount(), 2);
    EXPECT_EQ(dlg.ElXTree->topLevelItem(0)->text(0), QStringLiteral("Schuljahr 2021"));
    EXPECT_EQ(dlg.ElXTree->topLevelItem(1)->text(0), QStringLiteral("Schuljahr 2020"));
    QTreeWidgetItem* stage = dlg.ElXTree->topLevelItem(0);
    QTreeWidgetItem* qs = findItem(stage, QStringLiteral("QS"));
    ASSERT_NE(qs, nullptr);
    EXPECT_EQ(qs->text(1), QStringLiteral("Jahrgang"));
    // The item found is a caption row, as "Jahrgang" in its second column shows. The data stand in
    // the next sibling, hence index + 1 under the same parent.
    QTreeWidgetItem* qsRow = qs->parent()->child(qs->parent()->indexOfChild(qs) + 1);
    EXPECT_EQ(qsRow->text(3), QStringLiteral("Islam"));
    EXPECT_EQ(qsRow->background(3).color(), QColor(242, 221, 220));
    QTreeWidgetItem* fsp = findItem(stage, QStringLiteral("FSP"));
    ASSERT_NE(fsp, nullptr);
    QTreeWidgetItem* fspRow = fsp->parent()->child(fsp->parent()->indexOfChild(fsp) + 1);
    EXPECT_EQ(fspRow->text(1), QStringLiteral("000"));
    EXPECT_EQ(fspRow->background(2).color(), QColor(242, 221, 220));

    const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots");
    QDir().mkpath(dir);
    dlg.pcSeiten->setCurrentIndex(0);
    EXPECT_TRUE(dlg.grab().save(dir + QStringLiteral("/qvzstabil_meldungen.png"), "PNG"));
    dlg.pcSeiten->setCurrentIndex(1);
    dlg.ElXTree->expandAll();
    EXPECT_TRUE(dlg.grab().save(dir + QStringLiteral("/qvzstabil_ergebnis.png"), "PNG"));

    // a second export appends to pane and tree
    const int lines = dlg.reMessages->document()->blockCount();
    // An answering timer stops after one box, so the second export needs a new one.
    answerYesTo(QStringLiteral("Es existiert für das Schuljahr 2019/2020"), &seen);
    dlg.ExportButton->click();
    // Two stages for each run, 2 + 2 = 4: the earlier items are kept.
    EXPECT_EQ(dlg.ElXTree->topLevelItemCount(), 4);
    EXPECT_GT(dlg.reMessages->document()->blockCount(), lines + 5);
}

namespace {

// Closes the next modal window of type W through `action` once it shows.
template <class W>
void whenShown(std::function<void(W*)> action)
{
    QTimer* t = new QTimer;
    QObject::connect(t, &QTimer::timeout, t, [t, action] {
        auto* w = qobject_cast<W*>(QApplication::activeModalWidget());
        if (!w)
            return;
        // Stopped before `action` runs, because the action may start a nested event loop in which
        // the timer would fire again for the same window.
        t->stop();
        t->deleteLater();
        action(w);
    });
    t->start(20);
}

} // namespace

TEST_F(QvzStabilTest, DialogMissingFolderQuestionBrowserAndHelp)
{
    TQVZStabilExportDlg dlg(*dm);
    dlg.basisOrdner = [this] { return path(QStringLiteral("home")); };
    QDir().mkpath(path(QStringLiteral("home")));
    QStringList help;
    // Records file and context as "file:number" in place of opening the help.
    dlg.hilfe = [&help](const QString& file, int context) { help << file + u':' + QString::number(context); };
    makeYearGroup(2029, QvzJahrgang{});
    dlg.show();
    dlg.edtSchuljahr->setValue(2030); // only the second qualification year exists
    const QString ziel = path(QStringLiteral("home/EXC") + GetSevranoInfoData().GetSchulNummer());

    // No: the folder browser opens; cancelling it ends the export
    QString question;
    whenShown<QMessageBox>([&question](QMessageBox* b) {
        question = b->text();
        b->button(QMessageBox::No)->click();
        // Armed after the click has closed the question. A QMessageBox is a QDialog too, so an
        // earlier timer could catch the question instead of the folder browser.
        whenShown<QDialog>([](QDialog* d) { d->reject(); });
    });
    dlg.ExportButton->click();
    EXPECT_EQ(question, QStringLiteral("Das Verzeichnis \"%1\" existiert nicht.\nSoll es angelegt werden?")
                            .arg(QDir::toNativeSeparators(ziel)));
    EXPECT_EQ(messages.texts, QStringList{QStringLiteral("Das Erzeugen der Statistik wurde abgebrochen.")});
    // An empty log shows that the export was given up before its first step.
    EXPECT_TRUE(dlg.reMessages->toPlainText().isEmpty());

    // Yes: the folder is made and the export runs
    whenShown<QMessageBox>([](QMessageBox* b) { b->button(QMessageBox::Yes)->click(); });
    dlg.ExportButton->click();
    EXPECT_TRUE(QFileInfo(ziel).isDir());
    // The Abitur stage of 2030 is year group 2030 - 2 = 2028, which was not created.
    EXPECT_TRUE(dlg.reMessages->toPlainText().contains(QStringLiteral("Es sind keine Daten für das Abitur (Jahrgang 2028) vorhanden.")));

    dlg.btnHelp->click();
    EXPECT_EQ(help, QStringList{QStringLiteral("abi-hilfe.chm:141")});
}

TEST_F(QvzStabilTest, DialogTakesYearGroupNumbersAndRefusesAYearWithoutData)
{
    makeYearGroup(1612, QvzJahrgang{});
    TQVZStabilExportDlg dlg(*dm);
    dlg.basisOrdner = [this] { return path(QStringLiteral("home")); };
    QDir().mkpath(path(QStringLiteral("home")));
    dlg.show();
    // typed like a user: the year whose Abitur stage is year group 1612
    dlg.edtSchuljahr->selectAll();
    QTest::keyClicks(dlg.edtSchuljahr, QStringLiteral("1614"));
    // Turns the typed digits into the value at once, without Enter or a change of focus.
    dlg.edtSchuljahr->interpretText();
    EXPECT_EQ(dlg.edtSchuljahr->value(), 1614);
    EXPECT_TRUE(dlg.cbAbitur->isChecked());
    EXPECT_FALSE(dlg.cbEPh->isChecked());

    const QString ziel = path(QStringLiteral("home/EXC") + GetSevranoInfoData().GetSchulNummer());
    // 2040 would need one of the year groups 2041 to 2038, and none exists. No answer is armed
    // here, so the refusal has to come before the question about the missing folder.
    dlg.edtSchuljahr->setValue(2040);
    dlg.ExportButton->click();
    EXPECT_EQ(messages.texts, QStringList{QStringLiteral(
                                  "Für das Schuljahr 2040 gibt es keinen Jahrgang mit Daten. Es wurde nichts exportiert.")});
    EXPECT_FALSE(QFileInfo::exists(ziel));
    EXPECT_EQ(dlg.ElXTree->topLevelItemCount(), 0);
    const QString dir = QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots");
    QDir().mkpath(dir);
    EXPECT_TRUE(dlg.grab().save(dir + QStringLiteral("/qvzstabil_ohne_daten.png"), "PNG"));
}
