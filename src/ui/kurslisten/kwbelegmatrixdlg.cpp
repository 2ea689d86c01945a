/*
 * Lets the user pick a half-year, planner bars, course kinds and functions, and starts the
 * occupancy matrix report from them. The half-year drives the rest: SemGewaehlt derives the year
 * group from it, shows or hides the options that fit and refills the bar list. ReportErzeugen then
 * gathers the state of the controls into one selection for the report. Both read the planner from
 * m_dm.aktkw at the moment of the call; without a planner the list stays empty and no report is
 * made.
 */
#include "ui/kurslisten/kwbelegmatrixdlg.h"

#include "data/dm.h"
#include "planner/kw.h"
#include "planner/kwleiste.h"
#include "reports/kwbelegmatrixreport.h"
#include "ui/ephase/schuelerimfilter.h"
#include "ui/ephase/wahlfilter.h"

#include <QButtonGroup>
#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

namespace orvik {

TKWBelegMatrixDlg::TKWBelegMatrixDlg(TDM& dm, int aktSem, QWidget* parent) : QDialog(parent), m_dm(dm)
{
    setObjectName(QStringLiteral("KWBelegMatrixDlg"));
    setWindowTitle(QStringLiteral("Belegmatrix drucken"));
    auto* layout = new QGridLayout(this);

    SemRadioGroup = new QGroupBox(QStringLiteral("Zusammenstellung für"), this);
    auto* sl = new QVBoxLayout(SemRadioGroup);
    SemButtons = new QButtonGroup(this);
    const char* const items[] = {"EPh.1", "EPh.2", "Semester 1", "Semester 2", "Semester 3", "Semester 4"};
    for (int i = 0; i < 6; ++i) {
        auto* r = new QRadioButton(QLatin1String(items[i]), SemRadioGroup);
        // The button id is the item's index, 0 to 5. SemGewaehlt and the report's semIndex work
        // with this number, so the order of the items must stay.
        SemButtons->addButton(r, i);
        sl->addWidget(r);
    }
    layout->addWidget(SemRadioGroup, 0, 0, 2, 1);

    auto* leisten = new QWidget(this);
    auto* ll = new QVBoxLayout(leisten);
    ll->setContentsMargins(0, 0, 0, 0);
    ll->addWidget(new QLabel(QStringLiteral("Kurse auf Leisten:"), leisten));
    LeistenLB = new QListWidget(leisten);
    LeistenLB->setSelectionMode(QAbstractItemView::ExtendedSelection);
    ll->addWidget(LeistenLB);
    ll->addWidget(new QLabel(QStringLiteral("(Nutzen Sie Strg und Shift zur Markierung mehrerer Einträge)"), leisten));
    layout->addWidget(leisten, 0, 1, 2, 1);

    layout->addWidget(Auswahl.Arten(this), 0, 2);
    layout->addWidget(Auswahl.Funktionen(this), 1, 2);
    PFachInfo = Kaestchen(QStringLiteral("Prüfungsfach-Information"), true);
    KlassenGruppierung = Kaestchen(QStringLiteral("nach Klassen gruppieren"), false);
    OnlyFilteredSchueler = Kaestchen(QStringLiteral("nur Schüler im aktuellen Schülerfilter"), true);
    for (QCheckBox* c : {PFachInfo, KlassenGruppierung, OnlyFilteredSchueler})
        c->setParent(this);
    layout->addWidget(PFachInfo, 2, 0);
    layout->addWidget(KlassenGruppierung, 2, 1);
    layout->addWidget(OnlyFilteredSchueler, 3, 0, 1, 2);
    ReportButton = new QPushButton(QStringLiteral("&Report erzeugen"), this);
    layout->addWidget(ReportButton, 3, 2);

    connect(SemButtons, &QButtonGroup::idClicked, this, &TKWBelegMatrixDlg::SemGewaehlt);
    connect(ReportButton, &QPushButton::clicked, this, &TKWBelegMatrixDlg::ReportErzeugen);
    // A value outside 0 to 5 is pulled to the nearest end, because button() returns null for an
    // unknown id.
    const int index = std::clamp(aktSem, 0, 5);
    SemButtons->button(index)->setChecked(true);
    // idClicked reports only clicks of the user, so the first filling needs a direct call.
    SemGewaehlt(index);
}

void TKWBelegMatrixDlg::SemGewaehlt(int index)
{
    // Two half-years make one year group: index 1 gives 0, index 2 gives 1, index 5 gives 2. The
    // cast relies on the order of the enumeration.
    AktJahrg = TJahrgangsstufe(index / 2);
    const bool ePhase = AktJahrg == jgsEPh;
    AktSem = TKWBelegMatrixReport::AktSem(index);
    KlassenGruppierung->setVisible(ePhase);
    if (!ePhase)
        KlassenGruppierung->setChecked(false);
    PFachInfo->setVisible(!ePhase);
    LeistenLB->clear();
    const TKW* kw = m_dm.aktkw;
    if (!kw)
        return;
    for (const TKWLeiste* l : kw->leistenliste) {
        if (l->jahrg != AktJahrg)
            continue;
        auto* item = new QListWidgetItem(QStringLiteral("%1:%2").arg(l->Nummer()).arg(l->beschr), LeistenLB);
        // The item carries the bar's address, not a copy. ReportErzeugen reads it back as const
        // void*, so the stored type must match exactly.
        item->setData(Qt::UserRole, QVariant::fromValue(static_cast<const void*>(l)));
        item->setSelected(l->optgruppe != ogKeine);
    }
}

void TKWBelegMatrixDlg::ReportErzeugen()
{
    const TKW* kw = m_dm.aktkw;
    if (!kw)
        return;
    TKWBelegMatrixReport::Auswahl a;
    a.semIndex = SemButtons->checkedId();
    for (int i = 0; i < LeistenLB->count(); ++i)
        if (LeistenLB->item(i)->isSelected())
            a.leisten.push_back(static_cast<const TKWLeiste*>(LeistenLB->item(i)->data(Qt::UserRole).value<const void*>()));
    // PFachInfo keeps its check mark while SemGewaehlt hides it, so a hidden box has to count as
    // off here.
    a.pfachInfo = !PFachInfo->isHidden() && PFachInfo->isChecked();
    a.ka = KursArtenFilter(Auswahl.Projekt, Auswahl.Fachpraxis);
    a.wf = FunktionenFilter(Auswahl.Still, Auswahl.Huckepack, Auswahl.Sporttheorie, Auswahl.Wahlfach,
                            Auswahl.Wahlpflichtfach);
    a.grpKlassen = !KlassenGruppierung->isHidden() && KlassenGruppierung->isChecked();
    // Without the check mark inFilter keeps its initial state and the report gets no pupil
    // condition from here.
    if (OnlyFilteredSchueler->isChecked())
        a.inFilter = SchuelerImFilter(m_dm.context());
    TKWBelegMatrixReport report;
    report.DruckeListe(*kw, std::move(a));
}

} // namespace orvik
