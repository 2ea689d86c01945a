/*
 * Clicks the report buttons of three dialogs and checks what gets printed. Each test sets the
 * dialog's widgets, passes the click to drucke as a callback and reads the returned Druck: page
 * count, title, list of texts and PDF text. On the list, contains matches a whole entry; on the
 * PDF text it finds a part.
 */
#include "druck_fixture.h"

#include "data/dm.h"
#include "domain/abitypes.h"
#include "platform/reports/reportdocument.h"
#include "ui/ephase/klassenlistedlg.h"
#include "ui/ephase/kursephlistedlg.h"
#include "ui/ephase/leistg11uebersdlg.h"
#include "ui/reports/frxpreviewform.h"
#include "ui/reports/reportwindows.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QProgressBar>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>

namespace orvik::testing {
namespace {

class EPhaseDruck : public DruckTest {};

TEST_F(EPhaseDruck, GradeOverviewPrintsTheClass)
{
    // A new dialog per pass keeps the landscape run free of state from the portrait run, and the
    // two names keep their output apart.
    for (bool quer : {false, true}) {
        TLeistg11UebersDlg dlg(*jdm, as112, false);
        // The list shows the classes in the order of Klassen, so an index in one is a row in the
        // other.
        dlg.KlasseLB->setCurrentRow(dlg.Klassen.indexOf(QStringLiteral("11a")));
        dlg.QuerformatCB->setChecked(quer);
        const Druck d = drucke(quer ? QStringLiteral("ephase_leistg11uebers_quer") : QStringLiteral("ephase_leistg11uebers"),
                               [&] { dlg.ReportButton->click(); });
        EXPECT_GE(d.seiten, 1);
        EXPECT_TRUE(d.pdf.contains(QStringLiteral("Klasse 11a"))) << d.pdf.toStdString();
        if (quer) {
            EXPECT_TRUE(d.texte.contains(QStringLiteral("DE"))) << d.texte.join(u'|').toStdString();
        }
        EXPECT_FALSE(dlg.Fortschritt->isVisible());
    }
}

TEST_F(EPhaseDruck, CourseListPrintsTitledPerCourse)
{
    TKursEPhListeDlg dlg(*jdm);
    // The dialog has to be on screen, because isVisible is false for a child of a hidden window
    // whatever its own state.
    dlg.show();
    EXPECT_TRUE(dlg.AlleKurseRB->isChecked());
    EXPECT_GT(dlg.KursCB->count(), 0);
    const QString shots = QCoreApplication::applicationDirPath() + QStringLiteral("/screenshots");
    QDir().mkpath(shots);
    EXPECT_TRUE(dlg.grab().save(shots + QStringLiteral("/ephase_kursliste_dlg.png"), "PNG"));
    const Druck d = drucke(QStringLiteral("ephase_kursliste"), [&] { dlg.ReportButton->click(); });
    EXPECT_EQ(d.titel, QStringLiteral("Schülerliste - kursweise"));
    EXPECT_TRUE(d.texte.contains(QStringLiteral("Kurs 1la1"))) << d.texte.join(u'|').toStdString();
    EXPECT_FALSE(dlg.WarteLabel->isVisible());

    // The same dialog now prints by class and subject. Setting the text alone must update the
    // subject name, without Return or a change of focus.
    dlg.KlassenverbandRB->setChecked(true);
    dlg.KlasseEdit->setText(QStringLiteral("11b"));
    dlg.FachEdit->setText(QStringLiteral("MA"));
    EXPECT_EQ(dlg.FachNameLabel->text(), QStringLiteral("Mathematik"));
    const Druck k = drucke(QStringLiteral("ephase_kursliste_klasse"), [&] { dlg.ReportButton->click(); });
    EXPECT_TRUE(k.texte.contains(QStringLiteral("Klasse/Fach 11b-MA"))) << k.texte.join(u'|').toStdString();
    // filter searches inside the entries, so a heading such as "11a-MA" would be found here.
    EXPECT_TRUE(k.texte.filter(QStringLiteral("11a-")).isEmpty());
}

TEST_F(EPhaseDruck, ClassListAllClassesAfterAClassWasTyped)
{
    TKlassenListeDlg dlg(*jdm);
    dlg.show();
    EXPECT_FALSE(dlg.KlasseEdit->isVisible());
    dlg.EineKlasseRB->setChecked(true);
    EXPECT_TRUE(dlg.KlasseEdit->isVisible());
    dlg.KlasseEdit->setText(QStringLiteral("11a"));
    const Druck eine = drucke(QStringLiteral("ephase_klassenliste_11a"), [&] { dlg.ReportButton->click(); });
    EXPECT_EQ(eine.titel, QStringLiteral("Klassenliste"));
    EXPECT_TRUE(eine.texte.contains(QStringLiteral("Klasse 11a")));
    EXPECT_FALSE(eine.texte.contains(QStringLiteral("Klasse 11b")));
    // KlasseEdit still holds "11a" from the first print. The choice of all classes must win over
    // that leftover text.
    dlg.AlleKlassenRB->setChecked(true);
    const Druck alle = drucke(QStringLiteral("ephase_klassenliste"), [&] { dlg.ReportButton->click(); });
    for (const char* k : {"Klasse 11a", "Klasse 11b", "Klasse 11c"})
        EXPECT_TRUE(alle.texte.contains(QString::fromLatin1(k))) << k;
    EXPECT_TRUE(alle.pdf.contains(QStringLiteral("Klassenliste")));
}

} // namespace
} // namespace orvik::testing
