/*
 * Collects the settings for two printed reports on the written exams and starts them. The
 * constructor fills the deadline fields from the year group's info values; ReportErzeugen writes
 * them back, asks the pupil selection for a number and then runs the info list, the notices or
 * both. Both reports get the same filter, sort index and pupil number, so they cover the same
 * pupils. TDM and TInfoDM are held by reference and must outlive the dialog.
 */
#include "ui/pruefungslisten/schmitteildlg.h"

#include "data/dm.h"
#include "platform/dataset/sqldataset.h"
#include "data/infodm.h"
#include "reports/schmitteilinforeport.h"
#include "reports/schmitteilreport.h"
#include "ui/ephase/schuelerimfilter.h"
#include "ui/pruefungslisten/schuelerauswahl.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace orvik {

namespace {
const char* const kDatumKey = "AbgFreiwilligeMeldungDatum";
const char* const kZeitKey = "AbgFreiwilligeMeldungZeit";
} // namespace

TSchMitTeilDlg::TSchMitTeilDlg(TDM& dm, TInfoDM& info, QWidget* parent) : QDialog(parent), m_dm(dm), m_info(info)
{
    setObjectName(QStringLiteral("SchMitTeilDlg"));
    setWindowTitle(QStringLiteral("Mitteilungen (schriftliche Prüfung)"));
    auto* layout = new QGridLayout(this);
    auto* wer = new QGroupBox(this);
    auto* wl = new QGridLayout(wer);
    // The helper creates its three widgets as children of wer but puts them in no layout, so the
    // dialog has to place them itself.
    Auswahl = new TListenSchuelerAuswahl(dm.SchuelerTable(), wer);
    wl->addWidget(Auswahl->AlleSchuelerButton, 0, 0);
    wl->addWidget(Auswahl->EinSchuelerButton, 1, 0);
    wl->addWidget(Auswahl->EinSchuelerLookup, 1, 1);
    layout->addWidget(wer, 0, 0, 1, 2);

    InfoListeCheckBox = new QCheckBox(QStringLiteral("&Infoliste zusammenstellen"), this);
    InfoListeCheckBox->setObjectName(QStringLiteral("InfoListeCheckBox"));
    InfoListeCheckBox->setChecked(true);
    layout->addWidget(InfoListeCheckBox, 1, 0);
    auto* sort = new QGroupBox(QStringLiteral("Zusammenstellung sortiert nach"), this);
    sort->setObjectName(QStringLiteral("SortierRadioGroup"));
    auto* sl = new QVBoxLayout(sort);
    auto* gruppe = new QButtonGroup(this);
    // The order of these texts defines the number SortIndex returns: 0 for name, 1 for pupil
    // number, 2 for tutor. Reordering them changes what the reports receive.
    for (const char* t : {"Name, Geburtsdatum", "Schülernummer", "Tutor"}) {
        auto* r = new QRadioButton(QString::fromUtf8(t), sort);
        gruppe->addButton(r);
        sl->addWidget(r);
        SortierRadioGroup << r;
    }
    SortierRadioGroup.last()->setChecked(true);
    SeparateSeitenCheckBox = new QCheckBox(QStringLiteral("&separate Seiten"), sort);
    SeparateSeitenCheckBox->setObjectName(QStringLiteral("SeparateSeitenCheckBox"));
    SeparateSeitenCheckBox->setChecked(true);
    sl->addWidget(SeparateSeitenCheckBox);
    layout->addWidget(sort, 2, 0, 1, 2);
    // Separate pages can be chosen only while the last sort order, by tutor, is selected. Both
    // start out on, so no initial sync is needed; disabling the box leaves its tick as it was.
    connect(SortierRadioGroup.last(), &QRadioButton::toggled, SeparateSeitenCheckBox, &QWidget::setEnabled);

    MitteilungsblaetterCheckBox = new QCheckBox(QStringLiteral("Mitteilungs&blätter drucken"), this);
    MitteilungsblaetterCheckBox->setObjectName(QStringLiteral("MitteilungsblaetterCheckBox"));
    MitteilungsblaetterCheckBox->setChecked(true);
    layout->addWidget(MitteilungsblaetterCheckBox, 3, 0);
    auto* datum = new QFormLayout;
    DatumPicker = new QDateEdit(QDate::currentDate(), this);
    DatumPicker->setObjectName(QStringLiteral("DatumPicker"));
    DatumPicker->setCalendarPopup(true);
    datum->addRow(QStringLiteral("Ausdruck &datieren auf:"), DatumPicker);
    layout->addLayout(datum, 4, 0, 1, 2);

    auto* abgabe = new QGroupBox(QStringLiteral("Abgabe bis zum:"), this);
    auto* al = new QFormLayout(abgabe);
    MeldungDatumPicker = new QDateEdit(
        m_info.GetJahrgInfoDateTime(QLatin1String(kDatumKey), QDateTime(QDate::currentDate(), QTime())).date(), abgabe);
    MeldungDatumPicker->setObjectName(QStringLiteral("MeldungDatumPicker"));
    MeldungDatumPicker->setCalendarPopup(true);
    MeldungZeitEdit = new QLineEdit(abgabe);
    MeldungZeitEdit->setObjectName(QStringLiteral("MeldungZeitEdit"));
    // The colon is a fixed part of the mask and stays in text(), so an entry of 12:30 can be
    // stored and printed as it is.
    MeldungZeitEdit->setInputMask(QStringLiteral("90:00;_"));
    MeldungZeitEdit->setText(m_info.GetJahrgInfoString(QLatin1String(kZeitKey)));
    al->addRow(QStringLiteral("&Datum:"), MeldungDatumPicker);
    al->addRow(QStringLiteral("&Zeit:"), MeldungZeitEdit);
    layout->addWidget(abgabe, 5, 0, 1, 2);

    auto* knoepfe = new QHBoxLayout;
    ReportBitBtn1 = new QPushButton(QStringLiteral("&Report erzeugen"), this);
    ReportBitBtn1->setObjectName(QStringLiteral("ReportBitBtn1"));
    CloseButton = new QPushButton(QStringLiteral("&Schließen"), this);
    CloseButton->setObjectName(QStringLiteral("CloseButton"));
    knoepfe->addStretch();
    knoepfe->addWidget(ReportBitBtn1);
    knoepfe->addWidget(CloseButton);
    layout->addLayout(knoepfe, 6, 0, 1, 2);
    connect(ReportBitBtn1, &QPushButton::clicked, this, &TSchMitTeilDlg::ReportErzeugen);
    connect(CloseButton, &QPushButton::clicked, this, &QDialog::reject);
}

int TSchMitTeilDlg::SortIndex() const
{
    for (int i = 0; i < SortierRadioGroup.size(); ++i)
        if (SortierRadioGroup[i]->isChecked())
            return i;
    // The button group is exclusive and starts with a checked button, so this is just a fallback.
    return 1;
}

// The date is zero padded: day 5 of month 3 starts the text with 05.03. before the year, and the
// time follows as typed.
QString TSchMitTeilDlg::AbgabeText() const
{
    return MeldungDatumPicker->date().toString(QStringLiteral("dd.MM.yyyy")) + QStringLiteral(", ") + MeldungZeitEdit->text()
           + QStringLiteral(" Uhr");
}

void TSchMitTeilDlg::ReportErzeugen()
{
    // The deadline is saved before the selection is checked, so it is kept even when the method
    // returns early without printing. The date is stored with an empty time, since the time has
    // its own key as plain text.
    m_info.SetJahrgInfoDateTime(QLatin1String(kDatumKey), QDateTime(MeldungDatumPicker->date(), QTime()));
    m_info.SetJahrgInfoString(QLatin1String(kZeitKey), MeldungZeitEdit->text());
    const QSqlDatabase db = m_dm.context().connectionJahrgangDB();
    const auto filter = SchuelerImFilter(m_dm.context());
    const QString nr = Auswahl->SchuelerNr();
    // With the single-pupil button checked and nobody picked, nr is empty, which is also the value
    // for the whole filter. Without this check the reports would run for all filtered pupils
    // instead of none.
    if (!Auswahl->Gueltig())
        return;
    if (InfoListeCheckBox->isChecked()) {
        TSchMitTeilInfoReport info(db, filter);
        info.DruckeListe(SortIndex(), SeparateSeitenCheckBox->isChecked(), nr);
    }
    if (MitteilungsblaetterCheckBox->isChecked()) {
        TSchMitTeilReport notiz(db, filter);
        notiz.DruckeListe(SortIndex(), nr, AbgabeText(), DatumPicker->date().toString(QStringLiteral("dd.MM.yyyy")));
    }
}

} // namespace orvik
