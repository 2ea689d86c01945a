/*
 * Collects the settings for the notices about the pupils' courses and starts the report. The
 * choice between QPhase and EPhase decides how many half-years are offered, and phase keeps the
 * boxes in step with it. ReportErzeugen turns the boxes into a set of half-year numbers and
 * refuses to run on an empty set. PrepareForUmwahlen changes the finished dialog into a re-choice
 * form, so it is called after construction and before the user makes settings of his own.
 */
#include "ui/kurslisten/wahlmitteildlg.h"

#include "data/dm.h"
#include "platform/dataset/sqldataset.h"
#include "reports/wahlmitteilreport.h"
#include "ui/ephase/wahlfilter.h"
#include "ui/ephase/wartetext.h"
#include "ui/kurslisten/uebersichtdlgs.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>

namespace orvik {

TWahlMitteilDlg::TWahlMitteilDlg(TDM& dm, bool planungFuerVS, QWidget* parent) : QDialog(parent), m_dm(dm)
{
    setObjectName(QStringLiteral("WahlMitteilDlg"));
    setWindowTitle(QStringLiteral("Benachrichtigung über Kursverteilung für den Schüler"));
    auto* layout = new QGridLayout(this);

    QPhaseRB = new QRadioButton(QStringLiteral("QPhase"));
    EPhaseRB = new QRadioButton(QStringLiteral("EPhase"));
    for (int h = 0; h < 4; ++h)
        HJCB[h] = Kaestchen(QStringLiteral("Halbjahr &%1").arg(h + 1), true);
    // One group holds both radio buttons and all four half-year boxes. The radio buttons exclude
    // each other because they get the same parent here.
    layout->addWidget(Gruppe(this, QStringLiteral("für Kurse im Semester"), {QPhaseRB, EPhaseRB, HJCB[0], HJCB[1], HJCB[2], HJCB[3]}),
                      0, 0, 2, 1);
    layout->addWidget(Auswahl.Arten(this), 0, 1);
    layout->addWidget(Auswahl.Funktionen(this), 0, 2, 2, 1);
    KursCB = Kaestchen(QStringLiteral("gesetzter Kurs"), true);
    LehrerCB = Kaestchen(QStringLiteral("LehrerIn"), true);
    layout->addWidget(Gruppe(this, QStringLiteral("Anzeige von"), {KursCB, LehrerCB}), 1, 1);
    // The text cannot be switched off in this dialog, so it is switched on here, and
    // ReportErzeugen reads the memo directly without asking for the state.
    Info.Box->setInfoAbwaehlbar(false);
    Info.Box->setInfoTextAktiv(true);
    layout->addWidget(Info.Box, 2, 0, 1, 3);

    auto* fuer = new QGroupBox(QStringLiteral("Ausdruck für"), this);
    auto* fl = new QGridLayout(fuer);
    AlleSchuelerRB = new QRadioButton(QStringLiteral("&alle Schüler im Filter"), fuer);
    SchuelerRB = new QRadioButton(QStringLiteral("&Schüler:"), fuer);
    auto* wer = new QButtonGroup(this);
    wer->addButton(AlleSchuelerRB);
    wer->addButton(SchuelerRB);
    AlleSchuelerRB->setChecked(true);
    SchuelerCB = new QComboBox(fuer);
    fl->addWidget(AlleSchuelerRB, 0, 0);
    fl->addWidget(SchuelerRB, 1, 0);
    fl->addWidget(SchuelerCB, 1, 1);
    layout->addWidget(fuer, 3, 0, 1, 3);

    SchuelerAuswahlFuellen(m_dm, SchuelerCB);
    SchuelerCB->setCurrentIndex(-1);
    // A pick sets the radio button and moves the pupil table; ReportErzeugen later takes the
    // number from the table's current record.
    connect(SchuelerCB, &QComboBox::activated, this, [this](int i) {
        SchuelerRB->setChecked(true);
        m_dm.GotoSchueler(SchuelerCB->itemData(i).toString());
    });

    WarteLabel = new QLabel(QStringLiteral("Bitte warten...      Die Liste wird erstellt..."), this);
    WarteLabel->hide();
    layout->addWidget(WarteLabel, 4, 0, 1, 2);
    ReportButton = new QPushButton(QStringLiteral("&Report erzeugen"), this);
    layout->addWidget(ReportButton, 4, 2);
    connect(ReportButton, &QPushButton::clicked, this, &TWahlMitteilDlg::ReportErzeugen);

    (planungFuerVS ? EPhaseRB : QPhaseRB)->setChecked(true);
    // Listening to one of the two buttons is enough, since each change of phase toggles both. The
    // initial state was set before the connect, hence the direct call of phase that follows.
    connect(QPhaseRB, &QRadioButton::toggled, this, &TWahlMitteilDlg::phase);
    phase();
}

// Half-years 3 and 4 are only hidden in the EPhase and keep their check marks, so they are back
// unchanged after a switch to the QPhase.
void TWahlMitteilDlg::phase()
{
    HJCB[2]->setVisible(QPhaseRB->isChecked());
    HJCB[3]->setVisible(QPhaseRB->isChecked());
}

// Clears half-years 1 and 2 as well as the display of course and teacher; half-years 3 and 4 stay
// as they are. The lines are appended to the existing text, so a second call would add them again.
void TWahlMitteilDlg::PrepareForUmwahlen()
{
    for (QCheckBox* c : {HJCB[0], HJCB[1], KursCB, LehrerCB})
        c->setChecked(false);
    for (const char* zeile : {"Die obigen Angaben entsprechen Ihren Kurswahlen zu Beginn der QPhase.",
                              "Korrigieren Sie diese Angaben, wenn Sie umwählen wollen.",
                              "Bitte beachten Sie, dass die Erfüllung solcher Umwahlen nicht gewährleistet werden kann."})
        Info.Memo->appendPlainText(QString::fromUtf8(zeile));
}

void TWahlMitteilDlg::ReportErzeugen()
{
    const bool elfer = EPhaseRB->isChecked();
    QSet<int> sems;
    // The limit, not the check mark, keeps hidden half-years out: with all four boxes checked the
    // EPhase yields 1 and 2, the QPhase 1 to 4.
    for (int h = 0; h < (elfer ? 2 : 4); ++h)
        if (HJCB[h]->isChecked())
            sems << h + 1;
    if (sems.isEmpty()) {
        m_dm.context().Warnung(QStringLiteral("Bitte wählen Sie das Halbjahr."));
        return;
    }
    // Created only after the check above, so an incomplete selection ends with the warning alone.
    TWarteText warten(WarteLabel);
    QString nr;
    // For all pupils, or with an empty table, nr stays empty.
    if (SchuelerRB->isChecked() && !m_dm.SchuelerTable()->isEmpty())
        nr = m_dm.SchuelerTable()->value(QStringLiteral("SchuelerNr")).toString();
    TWahlMitteilReport report(m_dm.context().connectionJahrgangDB(), ProgrammFilter());
    report.DruckeListe(nr, elfer, LehrerCB->isChecked(), KursCB->isChecked(), Info.Memo->toPlainText(),
                       FunktionenFilter(Auswahl.Still, Auswahl.Huckepack, Auswahl.Sporttheorie, Auswahl.Wahlfach,
                                        Auswahl.Wahlpflichtfach),
                       KursArtenFilter(Auswahl.Projekt, Auswahl.Fachpraxis), sems);
}

} // namespace orvik
