/*
 * Prints the teacher lists of one oral exam plan, either by tutor or by teacher taking part.
 * Typing in the teacher field searches the teacher table at once and keeps the match in m_lehrer.
 * Lehrer() passes that match on only while the single-teacher button is checked, and the report
 * receives its result. An empty result stands for all teachers, so ReportErzeugen first rules out
 * a search without a match.
 */
#include "ui/pruefungslisten/pplehrerdlg.h"

#include "data/dm.h"
#include "platform/dataset/sqldataset.h"
#include "reports/pplistenreport.h"
#include "ui/ephase/schuelerimfilter.h"
#include "ui/ephase/wartetext.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace orvik {

TPPLehrerDlg::TPPLehrerDlg(TDM& dm, int planTyp, QWidget* parent) : QDialog(parent), m_dm(dm), m_planTyp(planTyp)
{
    setObjectName(QStringLiteral("PPLehrerDlg"));
    // Plan type 0 is titled P4; any other value counts as the additional exams.
    setWindowTitle(QStringLiteral("Lehrkräfte zum mündlichen Prüfungsplan")
                   + (planTyp == 0 ? QStringLiteral(" (P4)") : QStringLiteral(" (Zusatzprüfungen)")));
    auto* layout = new QVBoxLayout(this);
    auto* funktion = new QGroupBox(QStringLiteral("Funktion"), this);
    funktion->setObjectName(QStringLiteral("RadioGroup"));
    auto* fl = new QVBoxLayout(funktion);
    AlsTutorButton = new QRadioButton(QStringLiteral("als Tutor"), funktion);
    AlsLehrkraftButton = new QRadioButton(QStringLiteral("als beteiligte Lehrkraft"), funktion);
    AlsTutorButton->setChecked(true);
    fl->addWidget(AlsTutorButton);
    fl->addWidget(AlsLehrkraftButton);
    layout->addWidget(funktion);

    auto* wer = new QGroupBox(this);
    auto* wl = new QGridLayout(wer);
    auto* gruppe = new QButtonGroup(this);
    AlleLehrerButton = new QRadioButton(QStringLiteral("&alle Lehrkräfte"), wer);
    EinLehrerButton = new QRadioButton(QStringLiteral("&Lehrkraft:"), wer);
    gruppe->addButton(AlleLehrerButton);
    gruppe->addButton(EinLehrerButton);
    AlleLehrerButton->setChecked(true);
    EinLehrerEdit = new QLineEdit(wer);
    EinLehrerEdit->setObjectName(QStringLiteral("EinLehrerEdit"));
    LehrernameLabel = new QLabel(wer);
    LehrernameLabel->setObjectName(QStringLiteral("LehrernameLabel"));
    // Stays hidden until a teacher has been found and the single-teacher button is checked.
    LehrernameLabel->hide();
    wl->addWidget(AlleLehrerButton, 0, 0);
    wl->addWidget(EinLehrerButton, 1, 0);
    wl->addWidget(EinLehrerEdit, 1, 1);
    wl->addWidget(LehrernameLabel, 2, 1);
    layout->addWidget(wer);
    SeparateSeitenCheckBox = new QCheckBox(QStringLiteral("&separate Seiten"), this);
    SeparateSeitenCheckBox->setObjectName(QStringLiteral("SeparateSeitenCheckBox"));
    layout->addWidget(SeparateSeitenCheckBox);
    WarteLabel = new QLabel(QStringLiteral("Bitte warten...\nDie Liste wird erstellt..."), this);
    WarteLabel->hide();
    layout->addWidget(WarteLabel);
    auto* knoepfe = new QHBoxLayout;
    ReportBitBtn1 = new QPushButton(QStringLiteral("&Report erzeugen"), this);
    ReportBitBtn1->setObjectName(QStringLiteral("ReportBitBtn1"));
    auto* schliessen = new QPushButton(QStringLiteral("&Schließen"), this);
    knoepfe->addStretch();
    knoepfe->addWidget(ReportBitBtn1);
    knoepfe->addWidget(schliessen);
    layout->addLayout(knoepfe);

    // textEdited reports only typing by the user, not setText. The button is checked first because
    // lehrerSuchen reads its state to decide whether the name is shown.
    connect(EinLehrerEdit, &QLineEdit::textEdited, this, [this](const QString& t) {
        EinLehrerButton->setChecked(true);
        lehrerSuchen(t);
    });
    // Switching to all teachers hides the name but keeps m_lehrer, so switching back shows the
    // same teacher without a new search.
    connect(EinLehrerButton, &QRadioButton::toggled, this, [this](bool an) {
        LehrernameLabel->setVisible(an && !m_lehrer.isEmpty());
    });
    connect(ReportBitBtn1, &QPushButton::clicked, this, &TPPLehrerDlg::ReportErzeugen);
    connect(schliessen, &QPushButton::clicked, this, &QDialog::reject);
}

// Drops the earlier match before searching, so that text without a match leaves no teacher
// selected rather than the previous one.
void TPPLehrerDlg::lehrerSuchen(const QString& text)
{
    // the first teacher whose abbreviation begins with the text
    m_lehrer.clear();
    LehrernameLabel->clear();
    SqlDataset* lehrer = m_dm.LehrerTable();
    // The tests run from left to right, so locate is reached only with an open table and some
    // text. It ignores case and accepts a beginning: "mu" finds "Mul". A hit moves the current
    // record of the teacher table, which the next lines read.
    if (lehrer && lehrer->isActive() && !text.isEmpty()
        && lehrer->locate(QStringLiteral("Kuerzel"), text, loCaseInsensitive | loPartialKey)) {
        // Keeps the full abbreviation from the table, not the typed beginning, because the report
        // is given this value.
        m_lehrer = lehrer->value(QStringLiteral("Kuerzel")).toString();
        LehrernameLabel->setText(lehrer->value(QStringLiteral("Darstellname")).toString());
    }
    LehrernameLabel->setVisible(EinLehrerButton->isChecked() && !m_lehrer.isEmpty());
}

// In the setting for all teachers the result is empty even if m_lehrer still holds an earlier
// match.
QString TPPLehrerDlg::Lehrer() const { return EinLehrerButton->isChecked() ? m_lehrer : QString(); }

void TPPLehrerDlg::ReportErzeugen()
{
    // one teacher chosen, but none found: nothing to print
    if (EinLehrerButton->isChecked() && m_lehrer.isEmpty())
        return;
    // Created after the check above, so the early return does not touch the waiting text. It lasts
    // until the report is done.
    TWarteText warte(WarteLabel);
    const auto filter = SchuelerImFilter(m_dm.context());
    const QSqlDatabase db = m_dm.context().connectionJahrgangDB();
    // Both reports take the same arguments and differ only in their class, so a new option has to
    // be passed in both branches.
    if (AlsTutorButton->isChecked()) {
        TPPTutorReport report(db, filter);
        report.ErstelleListe(Lehrer(), m_planTyp, SeparateSeitenCheckBox->isChecked());
    } else {
        TPPLehrerReport report(db, filter);
        report.ErstelleListe(Lehrer(), m_planTyp, SeparateSeitenCheckBox->isChecked());
    }
}

} // namespace orvik
