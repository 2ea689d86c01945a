/*
 * Lets the user pick a half-year, all pupils or one, and an information text, and starts the
 * timetable report from these. The pupil list is filled once from the pupil table of the data
 * module. Picking an entry moves that table to the pupil, and ReportErzeugen later reads the
 * number from the table, not from the list, so the table's current row is the shared state between
 * selection and report.
 */
#include "ui/noten/stundenplandlg.h"

#include "data/dm.h"
#include "platform/dataset/sqldataset.h"
#include "platform/ui/abipersistablememo.h"
#include "platform/util/exception.h"
#include "reports/stundenplanreport.h"
#include "ui/ephase/schuelerimfilter.h"
#include "ui/ephase/wartetext.h"

#include <QButtonGroup>
#include <QComboBox>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace orvik {

TStundenplanDlg::TStundenplanDlg(TDM& dm, int zeitpunkt, QWidget* parent) : QDialog(parent), m_dm(dm)
{
    setObjectName(QStringLiteral("StundenplanDlg"));
    setWindowTitle(QStringLiteral("Stundenpläne"));
    auto* layout = new QVBoxLayout(this);
    gbSchulhalbjahr = new QGroupBox(QStringLiteral("Schulhalbjahr"), this);
    auto* hl = new QGridLayout(gbSchulhalbjahr);
    Halbjahre = new QButtonGroup(this);
    const char* const texte[] = {"EPhase 1", "EPhase 2", "QPhase 1", "QPhase 2", "QPhase 3", "QPhase 4"};
    // The button id equals the half-year index, which Halbjahr() returns through checkedId(). The
    // grid fills row by row in two columns: i = 3, "QPhase 2", lands in row 1, column 1.
    for (int i = 0; i < 6; ++i) {
        auto* b = new QRadioButton(QString::fromLatin1(texte[i]), gbSchulhalbjahr);
        Halbjahre->addButton(b, i);
        hl->addWidget(b, i / 2, i % 2);
    }
    if (QAbstractButton* b = Halbjahre->button(HalbjahrVonZeitpunkt(zeitpunkt)))
        b->setChecked(true);
    layout->addWidget(gbSchulhalbjahr);

    auto* wer = new QGroupBox(this);
    auto* wl = new QGridLayout(wer);
    AlleSchuelerButton = new QRadioButton(QStringLiteral("&alle Schüler im Filter"), wer);
    EinSchuelerButton = new QRadioButton(QStringLiteral("&Schüler:"), wer);
    EinSchuelerLookup = new QComboBox(wer);
    AlleSchuelerButton->setChecked(true);
    EinSchuelerLookup->hide();
    wl->addWidget(AlleSchuelerButton, 0, 0, 1, 2);
    wl->addWidget(EinSchuelerButton, 1, 0);
    wl->addWidget(EinSchuelerLookup, 1, 1);
    layout->addWidget(wer);
    schuelerListe();
    connect(EinSchuelerButton, &QRadioButton::toggled, EinSchuelerLookup, &QWidget::setVisible);
    // activated fires only on a choice by the user, so the preselection made in schuelerListe does
    // not move the pupil table.
    connect(EinSchuelerLookup, &QComboBox::activated, this, [this](int i) {
        EinSchuelerButton->setChecked(true);
        m_dm.GotoSchueler(EinSchuelerLookup->itemData(i).toString());
    });

    AbiPersistableMemo = new TAbiPersistableMemo(this);
    AbiPersistableMemo->setCaption(QStringLiteral("Informationstext"));
    layout->addWidget(AbiPersistableMemo, 1);

    auto* knoepfe = new QHBoxLayout;
    btnHelp = new QPushButton(QStringLiteral("Hilfe"), this);
    ReportErzeugenBtn = new QPushButton(QStringLiteral("&Report erzeugen"), this);
    ReportErzeugenBtn->setDefault(true);
    knoepfe->addWidget(btnHelp);
    knoepfe->addStretch(1);
    knoepfe->addWidget(ReportErzeugenBtn);
    layout->addLayout(knoepfe);
    connect(ReportErzeugenBtn, &QPushButton::clicked, this, &TStundenplanDlg::ReportErzeugen);
    // hilfe is looked up at the click, so it may be installed after construction; while it is
    // empty the button does nothing.
    connect(btnHelp, &QPushButton::clicked, this, [this] {
        if (hilfe)
            hilfe(QStringLiteral("Sevrano.chm"), 131);
    });
}

// The first match wins. From zpSem4 on the result is 5, exactly zpSem3 gives 4 and exactly zpSem2
// gives 3; after that zpVersKonf and above give 2, zpZeugnKonf and above give 1, anything lower 0.
// The equality tests must stay ahead of the range tests, which could otherwise take their values.
int TStundenplanDlg::HalbjahrVonZeitpunkt(int zp)
{
    if (zp >= zpSem4)
        return 5;
    if (zp == zpSem3)
        return 4;
    if (zp == zpSem2)
        return 3;
    if (zp >= zpVersKonf)
        return 2;
    if (zp >= zpZeugnKonf)
        return 1;
    return 0;
}

// Fills the list with "Nachname, Vorname" and keeps the pupil number as item data for
// GotoSchueler. A table that is not open leaves the list empty.
void TStundenplanDlg::schuelerListe()
{
    SqlDataset* s = m_dm.SchuelerTable();
    if (!s->isActive())
        return;
    const QString aktuell = s->isEmpty() ? QString() : s->value(QStringLiteral("SchuelerNr")).toString();
    for (int r = 0; r < s->recordCount(); ++r)
        s->withRow(r, [&] {
            EinSchuelerLookup->addItem(s->value(QStringLiteral("Nachname")).toString() + QStringLiteral(", ")
                                           + s->value(QStringLiteral("Vorname")).toString(),
                                       s->value(QStringLiteral("SchuelerNr")));
        });
    // findData gives -1 for a number that is not in the list, and the box then shows no selection.
    EinSchuelerLookup->setCurrentIndex(EinSchuelerLookup->findData(aktuell));
}

int TStundenplanDlg::Halbjahr() const { return Halbjahre->checkedId(); }

void TStundenplanDlg::ReportErzeugen()
{
    // An empty number stands for all pupils in the filter. It is also what gets passed when a
    // single pupil is chosen but the table has no rows.
    QString nr;
    if (EinSchuelerButton->isChecked() && !m_dm.SchuelerTable()->isEmpty())
        nr = m_dm.SchuelerTable()->value(QStringLiteral("SchuelerNr")).toString();
    ErzeugeReport(nr, TStundenplanReport::StufeVonHalbjahr(Halbjahr()));
}

// stufe comes from the caller while the half-year is read from the buttons here, so a direct
// caller must pass the stufe that belongs to the checked half-year.
void TStundenplanDlg::ErzeugeReport(const QString& schuelerNr, TJahrgangsstufe stufe)
{
    // The local object exists until the method is left, also by an exception, and so spans the
    // whole report run.
    TWarteText warten(nullptr);
    TStundenplanReport report(m_dm.context().connectionJahrgangDB(), SchuelerImFilter(m_dm.context()));
    report.InfotextAnzeigen = AbiPersistableMemo->InfoTextAktiv();
    report.Infotext = AbiPersistableMemo->InfoText().join(u'\n');
    report.ErzeugeReport(schuelerNr, stufe, Halbjahr());
}

} // namespace orvik
