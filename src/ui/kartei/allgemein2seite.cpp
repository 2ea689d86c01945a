/*
 * Builds a form tab of the record card on the pupil table and passes some of the current pupil's
 * values on to the others. The constructor creates the widgets, binds them to fields by name and
 * connects three buttons, through KarteiAusfuehren, to the transfer methods. Each transfer calls
 * checkBrowseMode before it reads, so an edit still open in the row is dealt with before its
 * values go out through the TDM. The origin drop-down shares its lookup dataset with the TDM, so
 * it narrows the filter while it is open and puts the former one back afterwards.
 */
#include "ui/kartei/allgemein2seite.h"

#include "data/dm.h"
#include "platform/dataset/sqldataset.h"
#include "platform/ui/datasetfieldbinding.h"
#include "ui/kartei/karteicheckbox.h"
#include "ui/kartei/karteiedit.h"
#include "ui/kartei/karteifehler.h"
#include "ui/kartei/karteilookupcombo.h"
#include "ui/kartei/vorkursseite.h"

#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace orvik {

TAllgemein2Seite::TAllgemein2Seite(TDM& dm, QWidget* parent) : TKarteiSeite(parent), FDM(dm)
{
    setObjectName(QStringLiteral("tsAllgemein2"));
    Dataset* s = dm.SchuelerTable();
    // These helpers capture locals by reference, which holds because they are called only while
    // the constructor runs.
    auto edit = [&](const char* feld) { return new TKarteiEdit(s, QString::fromLatin1(feld), this); };
    // The three transfer buttons share one caption, so the object name is what tells them apart.
    auto uebertragen = [&](const char* name) {
        auto* b = new QPushButton(QStringLiteral("auf alle Schülerinnen und Schüler übertragen"), this);
        b->setObjectName(QString::fromLatin1(name));
        return b;
    };
    auto* haupt = new QVBoxLayout(this);
    auto* form = new QFormLayout;
    form->addRow(QStringLiteral("Name der/des Erziehungsberechtigten:"), edit("Erziehungsberechtigt"));
    haupt->addLayout(form);

    auto* erwerb = new QGroupBox(
        QStringLiteral("Erwerb der Berechtigung für den Besuch der gymnasialen Zedozerud / des Fachgymnasiums"), this);
    auto* ef = new QFormLayout(erwerb);
    ef->addRow(QStringLiteral("Schule:"), edit("ErwerbSchule"));
    ef->addRow(QStringLiteral("Klasse:"), edit("ErwerbKlasse"));
    btnErwerbUebertragen = uebertragen("btnErwerbUebertragen");
    ef->addRow(btnErwerbUebertragen);
    haupt->addWidget(erwerb);

    auto* eintritt = new QGroupBox(QStringLiteral("Eintritt in die gymnasiale Zedozerud / das Fachgymnasium:"), this);
    auto* ei = new QFormLayout(eintritt);
    ei->addRow(QStringLiteral("Schule:"), edit("EintrittSchule"));
    ei->addRow(QStringLiteral("Datum:"), edit("EintrittDatum"));
    btnEintrittUebertragen = uebertragen("btnEintrittUebertragen");
    ei->addRow(btnEintrittUebertragen);
    haupt->addWidget(eintritt);

    auto* weiter = new QFormLayout;
    auto* tutor = new QHBoxLayout;
    cbTutor = new TKarteiLookupCombo(this);
    cbTutor->setObjectName(QStringLiteral("Tutor"));
    // Kuerzel is passed for both field arguments, whereas the origin combo below passes two
    // different fields.
    cbTutor->setLookup(dm.LehrerTable(), QStringLiteral("Kuerzel"), QStringLiteral("Kuerzel"));
    cbTutor->setBinding(new DatasetFieldBinding(s, QStringLiteral("Tutor"), cbTutor));
    tutor->addWidget(cbTutor);
    auto* tutorName = edit("TutorName");
    // The name beside the combo is display only; the tutor is changed through the combo, which is
    // bound to the field Tutor.
    tutorName->setReadOnly(true);
    tutor->addWidget(tutorName, 1);
    weiter->addRow(QStringLiteral("Tutor:"), tutor);
    auto* herkunft = new QHBoxLayout;
    cbHerkunft = new TKarteiLookupCombo(this);
    cbHerkunft->setObjectName(QStringLiteral("Herkunft"));
    Dataset* h = dm.dataset(QStringLiteral("HerkunftTable"));
    cbHerkunft->setLookup(h, QStringLiteral("Schluessel"), QStringLiteral("Bezeichnung"));
    cbHerkunft->setBinding(new DatasetFieldBinding(s, QStringLiteral("Herkunft"), cbHerkunft));
    // while the list is open only the origins of the upper school are offered
    cbHerkunft->vorAufklappen = [this, h] {
        // Both hooks leave a missing or closed lookup dataset alone.
        if (!h || !h->isActive())
            return;
        // The text and the switch are kept separately, because a filter text can be set while
        // filtering is off, and that state must come back too.
        m_herkunftFilter = h->filter();
        m_herkunftGefiltert = h->isFiltered();
        // With this filter key 15 is offered, while key 7 is not.
        h->setFilter(QStringLiteral("Schluessel = 3 or Schluessel = 4 or Schluessel = 5 or Schluessel = 6 or "
                                    "Schluessel = 15 or Schluessel = 16 or Schluessel = 20"));
        h->setFiltered(true);
    };
    cbHerkunft->nachZuklappen = [this, h] {
        if (!h || !h->isActive())
            return;
        h->setFilter(m_herkunftFilter);
        h->setFiltered(m_herkunftGefiltert);
    };
    herkunft->addWidget(cbHerkunft, 1);
    btnHerkunftUebertragen = uebertragen("btnHerkunftUebertragen");
    herkunft->addWidget(btnHerkunftUebertragen);
    weiter->addRow(QStringLiteral("Art der Herkunft:"), herkunft);
    haupt->addLayout(weiter);

    // Each call appends to the main layout, so the order of the calls is the order of the boxes on
    // the tab. The captions hold umlauts and go through fromUtf8.
    auto box = [&](const char* text, const char* feld) {
        auto* b = new TKarteiCheckBox(QString::fromUtf8(text), s, QString::fromLatin1(feld), this);
        haupt->addWidget(b);
        return b;
    };
    box("Teilnahme am Unterricht der Einführungsphase", "Jahrgang11Teilgenommen");
    box("Genehmigung eines Prüfungsfaches, das nicht in der Einführungsphase belegt wurde (gemäß 11.3 EB-VO-GOF)",
        "PFNicht11BelGenehmigung");
    box("&Sprachenverpflichtung für die 2. FS außerhalb der E-Phase an dieser Schule erfüllt. (keine Prüfung)",
        "SprachVerpfErf");
    cbVorkurs = box("Teilnahme am Vorkurs", "VorkursTeilgenommen");
    const int schulart = dm.context().GetSchulart();
    // Visible for school types 8 and 9; type 7, for instance, hides it. This is decided once, when
    // the tab is built.
    cbVorkurs->setVisible(schulart == 8 || schulart == 9);
    // a check that leaves the box on brings the pre-course subjects
    connect(cbVorkurs, &QCheckBox::clicked, this, [this] {
        // The signal clicked comes from the user and not from setChecked, so a box that is set by
        // code brings no subjects.
        if (cbVorkurs->isChecked())
            KarteiAusfuehren(this, [this] { TVorkursSeite::PflichtfaecherAnlegen(FDM); });
    });
    box("Sprachenverpflichtung an einer Schule im Ausland erfüllt.", "SprachenverpflichtungImAusland");
    haupt->addStretch(1);

    connect(btnErwerbUebertragen, &QPushButton::clicked, this, [this] { KarteiAusfuehren(this, [this] { ErwerbUebertragen(); }); });
    connect(btnEintrittUebertragen, &QPushButton::clicked, this,
            [this] { KarteiAusfuehren(this, [this] { EintrittUebertragen(); }); });
    connect(btnHerkunftUebertragen, &QPushButton::clicked, this,
            [this] { KarteiAusfuehren(this, [this] { HerkunftUebertragen(); }); });
}

void TAllgemein2Seite::ErwerbUebertragen()
{
    Dataset* s = FDM.SchuelerTable();
    s->checkBrowseMode();
    // A null field becomes an empty string here.
    FDM.UebertrErwerb(s->value(QStringLiteral("ErwerbSchule")).toString());
}

void TAllgemein2Seite::EintrittUebertragen()
{
    Dataset* s = FDM.SchuelerTable();
    s->checkBrowseMode();
    // A null date arrives as an invalid QDate.
    FDM.UebertrEintritt(s->value(QStringLiteral("EintrittSchule")).toString(), s->value(QStringLiteral("EintrittDatum")).toDate());
}

void TAllgemein2Seite::HerkunftUebertragen()
{
    Dataset* s = FDM.SchuelerTable();
    s->checkBrowseMode();
    // The value goes on as a QVariant, so an empty origin stays distinct from key 0.
    FDM.UebertrHerkunft(s->value(QStringLiteral("Herkunft")));
}

// Nothing to do on a change of pupil: the inputs are bound to the dataset, and the visibility of
// the pre-course box depends on the school type, not on the row.
void TAllgemein2Seite::SchuelerGeaendert(const Field*) {}

} // namespace orvik
