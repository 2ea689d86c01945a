/*
 * Builds the first page of the pupil card: personal data on the left, bound to the pupil table,
 * and the pupil list with filter label and legend on the right. SchuelerGeaendert() is the entry
 * for changes: it adjusts the regulation controls, refreshes the filter label and lets the list
 * follow the current record. The list area has no layout; listeAnordnen() places its children
 * whenever the filter state or the size of the area changes.
 */
#include "ui/kartei/allgemein1seite.h"

#include "data/dm.h"
#include "platform/dataset/sqldataset.h"
#include "platform/ui/abidblookupcombo.h"
#include "platform/ui/datasetfieldbinding.h"
#include "platform/util/exception.h"
#include "ui/kartei/karteicheckbox.h"
#include "ui/kartei/karteicombobox.h"
#include "ui/kartei/karteiedit.h"
#include "ui/kartei/karteifehler.h"
#include "ui/kartei/karteihilfen.h"
#include "ui/kartei/karteimemo.h"
#include "ui/kartei/karteinotenkontext.h"
#include "ui/kartei/karteiradiogruppe.h"
#include "ui/kartei/schuelerdlg.h"
#include "ui/kartei/schuelerliste.h"
#include "ui/kartei/schuelerlistemodell.h"
#include "ui/kartei/stundenplanseite.h"

#include <QEvent>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QUrl>
#include <QVBoxLayout>

namespace orvik {

TAllgemein1Seite::TAllgemein1Seite(TDM& dm, QWidget* parent) : TKarteiSeite(parent), FDM(dm)
{
    setObjectName(QStringLiteral("tsAllgemein1"));
    Dataset* s = dm.SchuelerTable();
    auto* haupt = new QHBoxLayout(this);
    auto* links = new QFormLayout;
    auto edit = [&](const char* feld) { return new TKarteiEdit(s, QString::fromLatin1(feld), this); };
    links->addRow(QStringLiteral("&Rufname:"), edit("Vorname"));
    links->addRow(QStringLiteral("Nachname:"), edit("Nachname"));
    links->addRow(QStringLiteral("Vornamen:"), edit("ZeugnisVorname"));
    edGeschlecht = edit("Geschlecht");
    edGeschlecht->setGrossbuchstaben(true);
    edGeschlecht->setMaxLength(1);
    links->addRow(QStringLiteral("Geschlecht:"), edGeschlecht);
    auto* nation = new TAbiDBLookupCombo(this);
    nation->setObjectName(QStringLiteral("NationBez"));
    // The entries come from the lookup table, while the binding below ties the choice to the field
    // of the pupil. The religion combo works the same way.
    nation->setLookup(dm.dataset(QStringLiteral("NationenTable")), QStringLiteral("Kuerzel"), QStringLiteral("Bez"));
    nation->setBinding(new DatasetFieldBinding(s, QStringLiteral("Nation"), nation));
    links->addRow(QStringLiteral("Nation:"), nation);
    links->addRow(QStringLiteral("volljährig am:"), edit("VollJaehrig"));
    links->addRow(QStringLiteral("Geburtsort:"), edit("Geburtsort"));
    links->addRow(QStringLiteral("Geburtsdatum:"), edit("Geburtsdatum"));
    auto* religion = new TAbiDBLookupCombo(this);
    religion->setObjectName(QStringLiteral("ReligionBez"));
    religion->setLookup(dm.dataset(QStringLiteral("ReligionenTable")), QStringLiteral("Kuerzel"), QStringLiteral("Bez"));
    religion->setBinding(new DatasetFieldBinding(s, QStringLiteral("Religion"), religion));
    links->addRow(QStringLiteral("Religion:"), religion);
    auto* ru = new TKarteiCheckBox(QStringLiteral("&Religionsunterricht dieser Religionsgemeinschaft \nim Unterrichtsangebot?"),
                                   s, QStringLiteral("Religionsunterricht"), this);
    ru->setToolTip(QStringLiteral("Religionsunterricht dieser Religionsgemeinschaft im Unterrichtsangebot?"));
    links->addRow(ru);
    links->addRow(QStringLiteral("Straße:"), edit("Strasse"));
    links->addRow(QStringLiteral("PLZ:"), edit("PLZ"));
    links->addRow(QStringLiteral("Wohnort:"), edit("Wohnort"));
    links->addRow(QStringLiteral("Telefon:"), edit("Telefon"));
    links->addRow(QStringLiteral("&Telefon 2:"), edit("TelefonMobil"));
    auto* mail = new QHBoxLayout;
    mail->addWidget(edit("EMail"));
    btnMail = new QPushButton(QStringLiteral("@"), this);
    btnMail->setObjectName(QStringLiteral("btnMail"));
    // The address is read at the click, so it belongs to the pupil current at that moment. An
    // empty address or a missing oeffneUrl service makes the button do nothing.
    connect(btnMail, &QPushButton::clicked, this, [this] {
        const QString adresse = FDM.SchuelerTable()->value(QStringLiteral("EMail")).toString();
        if (!adresse.isEmpty() && TSchuelerDlg::dienste().oeffneUrl)
            TSchuelerDlg::dienste().oeffneUrl(QUrl(QStringLiteral("mailto:") + adresse));
    });
    mail->addWidget(btnMail);
    links->addRow(QStringLiteral("E-Mail:"), mail);
    links->addRow(QStringLiteral("&freies Attribut:"), edit("Attribut"));
    links->addRow(QStringLiteral("Bemerkungen:"), new TKarteiMemo(s, QStringLiteral("Bemerkungen"), this));
    links->addRow(QStringLiteral("Eintritt in QPhase:"), edit("Eintrittsjahr"));
    cbVOGO = new TKarteiComboBox(s, QStringLiteral("VOGO"), this);
    // The list depends on the current pupil, so it is brought up to date just before it drops
    // down.
    cbVOGO->vorAufklappen = [this] { VOGOListeAufbauen(); };
    links->addRow(QStringLiteral("Für den Schüler geltende Verordnung:"), cbVOGO);
    // The captions and the numbers pair up by position: "12-jährig" stands for 12 and "13-jährig"
    // for 13 in DauerBildungsgang.
    rgBildungsgang = new TKarteiRadioGruppe(QStringLiteral("Bildungsgang"), {QStringLiteral("12-jährig"), QStringLiteral("13-jährig")},
                                            {12, 13}, s, QStringLiteral("DauerBildungsgang"), this);
    links->addRow(rgBildungsgang);
    links->addRow(QStringLiteral("Abgangsdatum:"), edit("Abgangsdatum"));
    auto* nr = edit("SchuelerNr");
    // The number is shown but cannot be edited here.
    nr->setEnabled(false);
    links->addRow(QStringLiteral("Schüler-Nr:"), nr);
    btnSchulbescheinigung = new QPushButton(QStringLiteral("Schulbescheinigung drucken"), this);
    btnSchulbescheinigung->setObjectName(QStringLiteral("btnSchulbescheinigung"));
    connect(btnSchulbescheinigung, &QPushButton::clicked, this, [this] {
        // The context is looked up at the click, not while the page is being built.
        KarteiAusfuehren(this, [this] { SchulbescheinigungDrucken(TKarteiNotenKontext::von(this)); });
    });
    links->addRow(btnSchulbescheinigung);
    haupt->addLayout(links, 2);

    auto* rechts = new QVBoxLayout;
    m_listenFeld = new QWidget(this);
    m_listenFeld->setObjectName(QStringLiteral("panelSchuelerListe"));
    // The area is a plain widget, so its resize events reach this page only through the filter.
    m_listenFeld->installEventFilter(this);
    lblSchuelerFilter = new QLabel(QStringLiteral("Schüler-Filter ist aktiv"), m_listenFeld);
    lblSchuelerFilter->setObjectName(QStringLiteral("lblSchuelerFilter"));
    lblSchuelerFilter->setStyleSheet(QStringLiteral("color: red; font-weight: bold"));
    lblSchuelerFilter->hide();
    gridSchuelerListe = new TSchuelerListeGitter(s, dm.context().AktJahrgang(), m_listenFeld);
    rechts->addWidget(m_listenFeld, 1);
    SchuelerLegende = new QGroupBox(QStringLiteral("Legende"), this);
    SchuelerLegende->setObjectName(QStringLiteral("SchuelerLegende"));
    SchuelerLegende->setCheckable(true);
    // Set before toggled is connected further down, so building the page does not overwrite the
    // stored setting.
    SchuelerLegende->setChecked(false);
    auto* leg = new QVBoxLayout(SchuelerLegende);
    auto farbLabel = [&](const QString& text, const QColor& farbe) {
        auto* l = new QLabel(text, SchuelerLegende);
        l->setWordWrap(true);
        QPalette p = l->palette();
        // Without a colour group the colour applies to all groups. That matters because an
        // unticked checkable group box disables its children, and the labels must keep their
        // colour then.
        p.setColor(QPalette::WindowText, farbe);
        l->setPalette(p);
        leg->addWidget(l);
        return l;
    };
    lblLegendeRot = farbLabel(QStringLiteral("Personendaten in rot: Bitte überprüfen Sie die Eingaben auf der Personenkartei "
                                             "und die Rückmeldungen zur Überprüfung."),
                              KarteiRot());
    lblLegendeBlau = farbLabel(QStringLiteral("Name in blau: Eintrittsjahr oder Bildungsgang prüfen."), KarteiBlau());
    lblLegendeOrange = farbLabel(QStringLiteral("Name in orange: Wiederholer."), KarteiOrange());
    connect(SchuelerLegende, &QGroupBox::toggled, this, [this] { LegendeGeaendert(); });
    rechts->addWidget(SchuelerLegende);
    haupt->addLayout(rechts, 3);
    // Gives the combo its entries from the start; it needs cbVOGO to exist.
    VOGOListeAufbauen();
}

// Stores the state and passes it to the list model, then repaints the list. The key is formed from
// the object name, here "uikonfig_SchuelerLegende", so renaming the object would lose the saved
// setting.
void TAllgemein1Seite::LegendeGeaendert()
{
    FDM.context().SetAllgInfoBoolean(QStringLiteral("uikonfig_") + SchuelerLegende->objectName(), SchuelerLegende->isChecked());
    gridSchuelerListe->modell()->setLegende(SchuelerLegende->isChecked());
    gridSchuelerListe->viewport()->update();
}

// Offers VOGO2014 and VOGO2016, preceded by the pupil's own regulation if it is older, so that the
// present value is in the list. A pupil under VOGO2008 gets three entries, one under VOGO2016 two.
// With a closed or empty table the two remain.
void TAllgemein1Seite::VOGOListeAufbauen()
{
    Dataset* s = FDM.SchuelerTable();
    const auto schulart = SchulArten(FDM.context().GetSchulart());
    QStringList liste;
    if (s->isActive() && !s->isEmpty()) {
        try {
            const GeltendeVOGO v = KarteiVOGO(*s);
            if (v < VOGO2014)
                liste << VOGOBezeichnung(v, schulart);
        } catch (const Exception&) {
            // no regulation: only the two choosable ones
        }
    }
    liste << VOGOBezeichnung(VOGO2014, schulart) << VOGOBezeichnung(VOGO2016, schulart);
    // An unchanged list is left alone, since this runs on record changes as well as on each
    // drop-down.
    if (cbVOGO->eintraege() != liste)
        cbVOGO->setEintraege(liste);
}

// Decides which of the two controls can be changed under the pupil's regulation, then refreshes
// the list. Without a current record both keep their state.
void TAllgemein1Seite::vogoSteuerung()
{
    Dataset* s = FDM.SchuelerTable();
    if (!s->isActive() || s->isEmpty())
        return;
    const QVariant vogo = s->value(QStringLiteral("VOGO"));
    rgBildungsgang->setVisible(true);
    // Has to come before the try: if KarteiVOGO throws for a missing regulation, the line in there
    // that sets this group is not reached.
    if (vogo.isNull() || vogo.toString().isEmpty())
        rgBildungsgang->setEnabled(true);
    try {
        const GeltendeVOGO v = KarteiVOGO(*s);
        // Under VOGO2005 both controls are locked, under VOGO2008 only the regulation, and under
        // VOGO2014 or VOGO2016 both are open.
        rgBildungsgang->setEnabled(v >= VOGO2007);
        cbVOGO->setEnabled(v == VOGO2014 || v == VOGO2016);
    } catch (const Exception&) {
        cbVOGO->setEnabled(false); // the card reports the missing regulation
    }
    VOGOListeAufbauen();
}

void TAllgemein1Seite::FilterLabel()
{
    const bool aktiv = FDM.IsSchuelerFilterActive();
    lblSchuelerFilter->setVisible(aktiv);
    if (aktiv) {
        const auto& d = TSchuelerDlg::dienste();
        // Both services are optional: without them the label shows no filter name and a count of
        // 0.
        lblSchuelerFilter->setText(QStringLiteral("Filter ") + (d.filterID ? d.filterID() : QString()) + QStringLiteral(": ")
                                   + QString::number(d.filterGroesse ? d.filterGroesse() : 0) + QStringLiteral(" Personen"));
    }
    // Must follow setVisible(), because the arrangement asks whether the label is visible.
    listeAnordnen();
}

// Reserves a strip of 24 pixels for the label while it is visible: in an area 400 high the list
// then starts at 24 and is 376 high, otherwise it fills all 400. The max keeps the height from
// going negative in an area lower than the strip.
void TAllgemein1Seite::listeAnordnen()
{
    const int oben = lblSchuelerFilter->isVisible() ? 24 : 0;
    lblSchuelerFilter->setGeometry(0, 0, m_listenFeld->width(), 24);
    gridSchuelerListe->setGeometry(0, oben, m_listenFeld->width(), std::max(0, m_listenFeld->height() - oben));
}

bool TAllgemein1Seite::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_listenFeld && event->type() == QEvent::Resize)
        listeAnordnen();
    // The event is passed on, not consumed, so the area still handles its own resize.
    return TKarteiSeite::eventFilter(watched, event);
}

// A null field means the whole record changed. The regulation controls depend on VOGO alone, while
// the label and the list are refreshed on every call, since any field may matter to them.
void TAllgemein1Seite::SchuelerGeaendert(const Field* field)
{
    if (!field || field->name() == QLatin1String("VOGO"))
        vogoSteuerung();
    FilterLabel();
    gridSchuelerListe->folgen();
}

// Only the list needs detaching here; the call is handed on to it.
void TAllgemein1Seite::Trennen() { gridSchuelerListe->trennen(); }

} // namespace orvik
