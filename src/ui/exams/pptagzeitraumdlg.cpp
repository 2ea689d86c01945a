/*
 * Edits date, time and room of the plan's slots. The indexes passed in choose the mode: z of 0
 * means only the date of day t, t of 0 means time z and room r across all days, and otherwise one
 * place is meant. The constructor narrows the controls to that mode and shows the current entry;
 * on OK, accept runs Anwenden, which reads the controls and writes to the plan's table. Days,
 * times and rooms count from 1, which leaves 0 free as the marker.
 */
#include "ui/exams/pptagzeitraumdlg.h"

#include "exams/pplan.h"
#include "platform/dataset/dataset.h"
#include "platform/ui/errorbox.h"
#include "platform/ui/exdbtext.h"
#include "platform/ui/searchedit.h"
#include "platform/util/exception.h"
#include "ui/exams/ppkopfdlg.h"
#include "ui/exams/ppsuchfelder.h"

#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QVBoxLayout>

namespace orvik {

TPPTagZeitRaumDlg::TPPTagZeitRaumDlg(TPPlan& plan, Dataset* raeume, int at, int az, int ar, QWidget* parent)
    : QDialog(parent), t(at), z(az), r(ar), m_plan(plan), m_raeume(raeume)
{
    setWindowTitle(QStringLiteral("Prüfungstage/-zeiten/-räume"));
    auto* layout = new QVBoxLayout(this);
    TagGroupBox = new QGroupBox(QStringLiteral("Prüfungstag"), this);
    auto* tagForm = new QFormLayout(TagGroupBox);
    TagEdit = new QLineEdit(this);
    TagEdit->setInputMask(QStringLiteral("99.99.9999"));
    ZeitenStandardCheckBox = new QCheckBox(QStringLiteral("Zeiten dieses Tages als Standard setzen"), this);
    tagForm->addRow(QStringLiteral("Prüfungstag:"), TagEdit);
    tagForm->addRow(ZeitenStandardCheckBox);
    ZeitGroupBox = new QGroupBox(QStringLiteral("Prüfungszeit"), this);
    auto* zeitForm = new QFormLayout(ZeitGroupBox);
    ZeitEdit = new QLineEdit(this);
    ZeitEdit->setInputMask(QStringLiteral("99:99"));
    ZeitNichtVeraendernRadio = new QRadioButton(QStringLiteral("Prüfungszeit nicht verändern"), this);
    ZeitVeraendernRadio = new QRadioButton(QStringLiteral("Prüfungszeit ändern"), this);
    ZeitAlleTageRadio = new QRadioButton(QStringLiteral("Prüfungszeit für alle Tage ändern"), this);
    PauseCheckBox = new QCheckBox(QStringLiteral("Prüfungspause davor"), this);
    zeitForm->addRow(QStringLiteral("Prüfungszeit (ohne Vorbereitungszeit):"), ZeitEdit);
    // Adding the buttons to this layout moves them into the group box. Qt excludes radio buttons
    // among siblings, so the time choices and the room choices below form two independent sets.
    for (QWidget* w : std::initializer_list<QWidget*>{ZeitNichtVeraendernRadio, ZeitVeraendernRadio, ZeitAlleTageRadio, PauseCheckBox})
        zeitForm->addRow(w);
    ZeitNichtVeraendernRadio->setChecked(true);
    RaumGroupBox = new QGroupBox(QStringLiteral("Prüfungsraum"), this);
    auto* raumForm = new QFormLayout(RaumGroupBox);
    RaumEdit = TPPSuchfelder::Suchfeld(this, raumForm, QStringLiteral("Prüfungsraum:"), raeume, QStringLiteral("Kuerzel"));
    RaumText = TPPSuchfelder::Datentext(this, raumForm, QString(), raeume, QStringLiteral("Bezeichnung"));
    RaumNichtVeraendernRadio = new QRadioButton(QStringLiteral("Prüfungsraum nicht verändern"), this);
    RaumPlatzVeraendernRadio = new QRadioButton(QStringLiteral("Prüfungsraum dieses Platzes ändern"), this);
    RaumAlleTageVeraendernRadio = new QRadioButton(QStringLiteral("Prüfungsraum für alle Tage ändern"), this);
    RaumAllesVeraendernRadio = new QRadioButton(QStringLiteral("Prüfungsraum für alle Tage und Zeiten ändern"), this);
    for (QWidget* w : std::initializer_list<QWidget*>{RaumNichtVeraendernRadio, RaumPlatzVeraendernRadio,
                                                      RaumAlleTageVeraendernRadio, RaumAllesVeraendernRadio})
        raumForm->addRow(w);
    RaumNichtVeraendernRadio->setChecked(true);
    layout->addWidget(TagGroupBox);
    layout->addWidget(ZeitGroupBox);
    layout->addWidget(RaumGroupBox);
    auto* knoepfe = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    HilfeButton = knoepfe->addButton(QStringLiteral("Hilfe"), QDialogButtonBox::HelpRole);
    layout->addWidget(knoepfe);
    connect(knoepfe, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(knoepfe, &QDialogButtonBox::rejected, this, &QDialog::reject);
    connect(HilfeButton, &QPushButton::clicked, this, [] {
        // The help service is optional; without one the button does nothing.
        if (TPPKopfDlg::dienste().hilfe)
            TPPKopfDlg::dienste().hilfe(QStringLiteral("Kurse.chm"), 37);
    });

    // Anwenden writes a date into every used time and room of its day, so the entry at time 1,
    // room 1 stands for the whole day. The return keeps the code below from looking up an entry
    // for time 0.
    if (z == 0) {
        const TTagZeitRaumEintrag* e = plan.TagZeitRaumTabelle.Eintrag(t, 1, 1);
        TagEdit->setText(e ? e->Tag().toString(QStringLiteral("dd.MM.yyyy")) : QString());
        ZeitGroupBox->setEnabled(false);
        RaumGroupBox->setEnabled(false);
        return;
    }
    // The reference day takes the place of t, giving a day whose values can be shown. Choices that
    // concern a single day are disabled and the all-days ones preselected.
    if (t == 0) {
        t = plan.refZeitenTag;
        TagGroupBox->setEnabled(false);
        ZeitVeraendernRadio->setEnabled(false);
        RaumPlatzVeraendernRadio->setEnabled(false);
        ZeitAlleTageRadio->setChecked(true);
        RaumAllesVeraendernRadio->setChecked(true);
        ZeitEdit->setFocus();
    }
    const TTagZeitRaumEintrag* e = plan.TagZeitRaumTabelle.Eintrag(t, z, r);
    if (e) {
        TagEdit->setText(e->Tag().toString(QStringLiteral("dd.MM.yyyy")));
        ZeitEdit->setText(e->Zeit().toString(QStringLiteral("hh:mm")));
        RaumEdit->setText(e->Raum());
    }
}

void TPPTagZeitRaumDlg::Anwenden()
{
    TTagZeitRaumTabelle& tab = m_plan.TagZeitRaumTabelle;
    // Writes one slot and changes only what is passed; a null pointer keeps the stored value.
    // Passing just zeit for day 2, time 3, room 1 leaves that entry's date and room alone. A slot
    // without an entry gets a new one, with an invalid date or time or an empty room for parts not
    // given.
    auto aendere = [&](int tt, int zz, int rr, const QDate* d, const QTime* zeit, const QString* raum) {
        const TTagZeitRaumEintrag* e = tab.Eintrag(tt, zz, rr);
        const QDate nd = d ? *d : (e ? e->Tag() : QDate());
        const QTime nz = zeit ? *zeit : (e ? e->Zeit() : QTime());
        const QString nr = raum ? *raum : (e ? e->Raum() : QString());
        e ? tab.AendereEintrag(tt, zz, rr, nd, nz, nr) : tab.AddEintrag(tt, zz, rr, nd, nz, nr);
    };
    const QDate datum = QDate::fromString(TagEdit->text(), QStringLiteral("dd.MM.yyyy"));
    // The mask only restricts the input to digits, so 31.02.2024 gets this far; it's refused
    // before any slot is written.
    if (!datum.isValid())
        throw Exception(QStringLiteral("'%1' ist kein gültiges Datum").arg(TagEdit->text()));
    // The date belongs to the day, so all its used times and rooms get the same one.
    for (int zz = 1; zz <= m_plan.genutztezeiten; ++zz)
        for (int rr = 1; rr <= m_plan.genutzteraeume; ++rr)
            aendere(t, zz, rr, &datum, nullptr, nullptr);
    if (ZeitenStandardCheckBox->isChecked())
        m_plan.refZeitenTag = quint8(t);
    if (z == 0)
        return;
    if (ZeitVeraendernRadio->isChecked() || ZeitAlleTageRadio->isChecked()) {
        const QTime zeit = QTime::fromString(ZeitEdit->text(), QStringLiteral("hh:mm"));
        if (!zeit.isValid())
            throw Exception(QStringLiteral("'%1' ist keine gültige Zeit").arg(ZeitEdit->text()));
        // A single day gives von = bis = t. For all days, 5 days and 4 rooms mean 20 entries,
        // because a time applies to every room of its slot.
        const int von = ZeitAlleTageRadio->isChecked() ? 1 : t;
        const int bis = ZeitAlleTageRadio->isChecked() ? m_plan.genutztetage : t;
        for (int tt = von; tt <= bis; ++tt) {
            for (int rr = 1; rr <= m_plan.genutzteraeume; ++rr)
                aendere(tt, z, rr, nullptr, &zeit, nullptr);
            // On each day changed, the box decides whether the pause at z is set or removed. If
            // the time is left unchanged, pauses aren't touched.
            if (PauseCheckBox->isChecked())
                m_plan.AddPause(tt, z);
            else
                m_plan.DeletePause(tt, z);
        }
    }
    if (!RaumNichtVeraendernRadio->isChecked()) {
        // The current record of an open, non-empty room table takes precedence over the edit's
        // text.
        const QString raum = m_raeume && m_raeume->isActive() && !m_raeume->isEmpty()
            ? m_raeume->value(QStringLiteral("Kuerzel")).toString() : RaumEdit->text();
        // Three reaches share one loop, all for room index r: with 5 days and 8 times, this place
        // writes 1 entry, all days 5, all days and times 40.
        const bool alleTage = !RaumPlatzVeraendernRadio->isChecked();
        const bool alleZeiten = RaumAllesVeraendernRadio->isChecked();
        for (int tt = alleTage ? 1 : t; tt <= (alleTage ? m_plan.genutztetage : t); ++tt)
            for (int zz = alleZeiten ? 1 : z; zz <= (alleZeiten ? m_plan.genutztezeiten : z); ++zz)
                aendere(tt, zz, r, nullptr, nullptr, &raum);
    }
}

void TPPTagZeitRaumDlg::accept()
{
    try {
        Anwenden();
    } catch (const Exception& e) {
        ShowErrorBox(this, e.message());
        return;
    }
    QDialog::accept();
}

} // namespace orvik
