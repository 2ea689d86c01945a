/*
 * Imports the chosen pupils through the datasets of the year group. Lauf opens one outer
 * transaction, optionally deletes the existing pupils, and calls SchreibeSchueler for each item,
 * which fills the pupil row, posts it and then writes the languages inside a nested transaction.
 * An error in one pupil is collected in the report and the run goes on, while an exception that
 * reaches Lauf rolls everything back. Small local structs restore the module's switches on every
 * way out. PruefeUebersetzungen is not called by Lauf, so the caller has to ask those questions
 * beforehand.
 */
#include "exchange/kolvisimport/kolvisschuelerschreiber.h"

#include "data/dm.h"
#include "exchange/kolvisimport/kolvisuebersetzung.h"
#include "exchange/kolvisimport/telxschuelertreeitem.h"
#include "platform/dataset/boundquery.h"
#include "platform/dataset/memorytable.h"
#include "platform/dataset/sqldataset.h"
#include "platform/dataset/transaction.h"
#include "platform/util/exception.h"
#include "platform/util/fehlersammler.h"

#include <exception>

namespace orvik {

namespace {

// The literals contain umlauts, so they are decoded as UTF-8.
QString S(const char* s) { return QString::fromUtf8(s); }

// Exception carries its text as a QString, which is preferred to decoding what().
QString fehlerText(const std::exception& e)
{
    if (const auto* o = dynamic_cast<const Exception*>(&e))
        return o->message();
    return QString::fromUtf8(e.what());
}

} // namespace

// The options are copied, but the module, the translation tables and the error collector are held
// by reference and must outlive this object. The progress pointer may be null and is tested before
// each use.
TKolViSSchuelerSchreiber::TKolViSSchuelerSchreiber(TDM& dm, const TKolViSUebersetzung& uebers,
                                                   const TKolViSImportOptionen& optionen, TFehlerSammler& fehler,
                                                   TFortschritt* fortschritt)
    : m_dm(dm), m_uebers(uebers), m_opt(optionen), m_fehler(fehler), m_fortschritt(fortschritt)
{
}

const QString& TKolViSSchuelerSchreiber::LoeschFrage()
{
    static const QString text =
        S("Mit dieser Operation löschen Sie alle bisherigen Schülerdaten\r\nWollen Sie das wirklich?");
    return text;
}

QString TKolViSSchuelerSchreiber::UebersetzungsFrage(const QString& was)
{
    return S("Nicht allen vorkommenden %1 wurden Sevrano-Kürzel zugeordnet\r\nWollen Sie fortfahren?").arg(was);
}

// Asks once per table that still has empty codes, and the first refusal ends the check. If Frage
// is not set, that counts as a refusal.
bool TKolViSSchuelerSchreiber::PruefeUebersetzungen()
{
    const std::pair<MemoryTable*, const char*> tabellen[] = {
        {&m_uebers.NationUebers(), "Nationen"}, {&m_uebers.ReligionUebers(), "Religionen"},
        {&m_uebers.SprachenUebers(), "Sprachen"}};
    for (const auto& [t, was] : tabellen)
        if (TKolViSUebersetzung::HatLeereKuerzel(*t) && !(Frage && Frage(UebersetzungsFrage(S(was)))))
            return false;
    return true;
}

std::optional<int> TKolViSSchuelerSchreiber::Lauf(const std::vector<const TElXSchuelerTreeItem*>& items)
{
    // FilterWieder switches the filter on again on every exit, including the early return below
    // and a rethrown exception.
    m_dm.DeactivateSchuelerFilter();
    struct FilterWieder {
        TDM& d;
        ~FilterWieder() { d.ReactivateSchuelerFilter(); }
    } filterWieder{m_dm};
    // Both replacing modes need a Yes. A refusal returns before the transaction begins, so nothing
    // has been changed.
    if (m_opt.modus != kimAnfuegen && !(Frage && Frage(LoeschFrage())))
        return std::nullopt;
    const QSqlDatabase db = m_dm.context().connectionJahrgangDB();
    Transaction lauf(db);
    bool berichtBegonnen = false;
    // Declared after the transaction, so it is destroyed first. The report is activated only once
    // NewBericht has run; a failed deletion therefore reaches the caller as an exception alone.
    struct Ende {
        TDM& d;
        TFehlerSammler& f;
        bool& begonnen;
        ~Ende()
        {
            d.setAutomaticInsert(false);
            if (begonnen)
                f.AktiviereBeiFehler();
        }
    } ende{m_dm, m_fehler, berichtBegonnen};
    int anzahl = 0;
    try {
        // Deletion and counter reset belong to the outer transaction, so a later rollback brings
        // back both the pupils and the old counter value.
        if (m_opt.modus != kimAnfuegen)
            alleLoeschen();
        if (m_opt.modus == kimNummerErsetzen)
            execBound(db, S("INSERT INTO info (KeyValue, Memo1) VALUES ('LastSchuelerNr', '0') "
                            "ON DUPLICATE KEY UPDATE Memo1 = '0'"));
        // Set only after the deletion is done; Ende switches it off again.
        m_dm.setAutomaticInsert(true);
        m_fehler.NewBericht(S("Import aus einer KolViS-Datei"), {S("Schüler"), S("Fehlermeldung")});
        berichtBegonnen = true;
        if (m_fortschritt)
            m_fortschritt->start(int(items.size()));
        for (const TElXSchuelerTreeItem* item : items) {
            // Only pupils actually written are counted: with 30 items and 2 failures the result is
            // 28, while the progress still makes 30 steps.
            if (SchreibeSchueler(*item))
                ++anzahl;
            if (m_fortschritt)
                m_fortschritt->step();
        }
        lauf.commit();
    } catch (...) {
        // The rollback comes before the refresh, so that the datasets read the restored state and
        // not the discarded rows.
        lauf.rollback();
        aktualisieren();
        throw;
    }
    return anzahl;
}

// Always removes the first row until the table is empty. A failing row has to end the loop with an
// exception, because it would otherwise stay first and be tried again without end.
void TKolViSSchuelerSchreiber::alleLoeschen()
{
    SqlDataset* s = m_dm.SchuelerTable();
    struct Ende {
        TDM& d;
        ~Ende() { d.setAutomaticDelete(false); }
    } ende{m_dm};
    s->first();
    if (m_fortschritt)
        m_fortschritt->start(s->recordCount());
    m_dm.setAutomaticDelete(true);
    while (!s->isEmpty()) {
        // Read before the removal, since the error message needs the number of the row concerned.
        const QString nr = s->value(S("SchuelerNr")).toString();
        try {
            s->remove();
        } catch (const std::exception& e) {
            if (s->isEditing())
                s->cancel();
            throw Exception(S("Löschen von Schüler ") + nr + S(": ") + fehlerText(e));
        }
        if (m_fortschritt)
            m_fortschritt->step();
        s->first();
    }
}

// The nested transaction limits a failure to this pupil: the open edit is cancelled, its rows are
// rolled back, the datasets are refreshed and the error is reported under the item's name.
// Language problems that SchreibeSprachen reports itself do not throw, so the pupil is then still
// committed and counted.
bool TKolViSSchuelerSchreiber::SchreibeSchueler(const TElXSchuelerTreeItem& item)
{
    SqlDataset* s = m_dm.SchuelerTable();
    struct Zurueck {
        TDM& d;
        bool allow;
        ~Zurueck() { d.setAllowDirectCheck(allow); }
    } zurueck{m_dm, m_dm.AllowDirectCheck()};
    // Switched off for this pupil only; Zurueck puts back the value found on entry, not a fixed
    // one.
    m_dm.setAllowDirectCheck(false);
    Transaction schueler(m_dm.context().connectionJahrgangDB());
    try {
        if (item.Schueler.Person().isNull())
            throw Exception(S("Zum Schüler fehlen die Personendaten."));
        s->append();
        if (!s->isEditing())
            s->edit();
        schuelerSpalten(item);
        // The pupil row must be posted before its languages are written.
        s->post();
        SchreibeSprachen(item);
        schueler.commit();
        return true;
    } catch (const std::exception& e) {
        if (s->isEditing())
            s->cancel();
        schueler.rollback();
        aktualisieren();
        m_fehler.AddFehler({item.name(), fehlerText(e)});
        return false;
    }
}

// Expects the pupil row in edit state and a person element, both ensured by SchreibeSchueler.
// Where an optional element is missing, its column is not set and keeps what the new row already
// holds.
void TKolViSSchuelerSchreiber::schuelerSpalten(const TElXSchuelerTreeItem& item)
{
    SqlDataset* s = m_dm.SchuelerTable();
    const TXMLSchueler& x = item.Schueler;
    const TXMLPerson p = x.Person();
    s->setValue(S("Vorname"), p.Rufname());
    s->setValue(S("ZeugnisVorname"), p.Rufname());
    s->setValue(S("Nachname"), p.Nachname());
    const QDate geboren = p.Geburtsdatum();
    // A missing or unreadable date is stored as null instead of an invalid date.
    s->setValue(S("Geburtsdatum"), geboren.isValid() ? QVariant(geboren) : QVariant());
    s->setValue(S("Geburtsort"), x.Geburtsort());
    s->setValue(S("Geschlecht"), p.Geschlecht() == gWeiblich ? S("W") : S("M"));
    if (const TXMLKennzahltext k = x.Konfession(); !k.isNull())
        s->setValue(S("Religion"), TKolViSUebersetzung::KuerzelZu(m_uebers.ReligionUebers(), k.Kennzahl()));
    s->setValue(S("Religionsunterricht"), true);
    s->setValue(S("DauerBildungsgang"), m_opt.bildungsgang);
    s->setValue(S("Jahrgang11Teilgenommen"), true);
    if (const TXMLLandIso iso = x.Staatsangehoerigkeitiso(); !iso.isNull())
        s->setValue(S("Nation"), TKolViSUebersetzung::KuerzelZu(m_uebers.NationUebers(), iso.Code()));
    if (const TXMLAdresse a = FindeAdresse(p); !a.isNull()) {
        s->setValue(S("Strasse"), a.Strasse());
        if (const TXMLOrt ort = a.Ort(); !ort.isNull()) {
            s->setValue(S("PLZ"), ort.Plz());
            s->setValue(S("Wohnort"), ort.Name());
        }
    }
    if (const TXMLKontakt t = FindeKontakt(p, kaTelefon, 1); !t.isNull())
        s->setValue(S("Telefon"), t.Text());
    // The second telephone entry serves as the mobile number, and only if the option asks for it.
    if (m_opt.mobilTelefon)
        if (const TXMLKontakt t = FindeKontakt(p, kaTelefon, 2); !t.isNull())
            s->setValue(S("TelefonMobil"), t.Text());
    if (const TXMLKontakt t = FindeKontakt(p, kaEMail, 1); !t.isNull())
        s->setValue(S("EMail"), t.Text());
    s->setValue(S("SibankIdent"), x.Identnummer());
    if (!m_opt.herkunft.isNull())
        s->setValue(S("Herkunft"), m_opt.herkunft);
    // Guardians without the Erziehungsberechtigt flag are left out; if none remains, the column
    // receives an empty string.
    QStringList namen;
    if (const TXMLVerantwortliche v = x.Verantwortliche(); !v.isNull())
        for (int i = 0, n = v.Count(); i < n; ++i) {
            const TXMLVerantwortlicher g = v.Items(i);
            if (!g.Erziehungsberechtigt())
                continue;
            const TXMLPerson gp = g.Person();
            namen << gp.Rufname() + QLatin1Char(' ') + gp.Nachname();
        }
    s->setValue(S("Erziehungsberechtigt"), namen.join(S(", ")));
}

// The configured start year for the language type applies only to compulsory and
// compulsory-elective enrolments, others use sonstFS. With the default options a compulsory second
// language starts in 6, while another kind gets -1 and so takes the first year found in the file,
// for instance 8.
int TKolViSSchuelerSchreiber::startJahr(const TKolViSFremdsprache& f) const
{
    const TBelegungsArt art = f.GetBelegungsArt(JahrgangVorEPhase);
    int jahr = m_opt.sonstFS;
    if (art == baPflicht || art == baWahlpflicht) {
        switch (f.GetTyp(JahrgangVorEPhase)) {
        case fstErste: jahr = m_opt.ersteFS; break;
        case fstZweite: jahr = m_opt.zweiteFS; break;
        case fstDritte: jahr = m_opt.dritteFS; break;
        default: jahr = m_opt.sonstFS; break;
        }
    }
    return jahr == -1 ? f.Von : jahr;
}

void TKolViSSchuelerSchreiber::SchreibeSprachen(const TElXSchuelerTreeItem& item)
{
    Dataset* sp = m_dm.dataset(S("SprachenTable"));
    const QString name = item.name();
    // Existing language rows are never mixed with imported ones.
    if (sp->recordCount() > 0) {
        m_fehler.AddFehler({name, S("Es sind bereits Sprach-Informationen vorhanden. Schüler wird übersprungen.")});
        return;
    }
    for (const auto& f : item.Sprachen) {
        const QVariant kuerzel = TKolViSUebersetzung::KuerzelZu(m_uebers.SprachenUebers(), f->Kennzahl);
        // Ends the whole language import for this pupil: later languages are not tried, earlier
        // ones stay posted.
        if (kuerzel.isNull()) {
            m_fehler.AddFehler({name, S("Kein Sevrano-Fach-Kürzel für Sprach-Eintrag %1 (%2) gefunden.").arg(f->Fach, f->Kennzahl)});
            return;
        }
        try {
            sp->append();
            sp->setValue(S("Fach"), kuerzel);
            const int von = startJahr(*f);
            sp->setValue(S("Von"), von);
            try {
                // A configured start can lie after the last year in the file: with a start of 8
                // and an end of 7, Bis becomes 8 and the change is reported.
                if (f->Bis < von) {
                    m_fehler.AddFehler({name, S("Das Ende der Fremdsprachenbelegung für %1 würde vor deren Anfang liegen "
                                                "und wurde deshalb auf das Anfangsschuljahr festgelegt.")
                                                  .arg(kuerzel.toString())});
                    sp->setValue(S("Bis"), von);
                } else {
                    sp->setValue(S("Bis"), f->Bis);
                }
            } catch (const std::exception& e) {
                m_fehler.AddFehler({name, fehlerText(e)});
            }
            // after Von, whose rule derives a kind of its own from the start year
            const TBelegungsArt art = f->GetBelegungsArt(JahrgangVorEPhase);
            sp->setValue(S("Typ"), art == baPflicht ? 2 : art == baWahlpflicht ? 1 : 0);
            // GetNote has no fallback, unlike the kind above: a language that ended in year 9 gets
            // its kind from that year but a null grade.
            sp->setValue(S("Note10"), f->GetNote(JahrgangVorEPhase));
            sp->post();
        } catch (const std::exception& e) {
            // The unfinished row is discarded so that the dataset does not stay in edit state for
            // the next pupil.
            if (sp->isEditing())
                sp->cancel();
            m_fehler.AddFehler({name, fehlerText(e)});
            return;
        }
    }
}

// Datasets that are absent or not open are skipped, so both rollback paths can call it at any
// stage.
void TKolViSSchuelerSchreiber::aktualisieren()
{
    // What a rolled-back unit wrote is gone; the datasets read again.
    for (const char* t : {"SchuelerTable", "PKurseTable", "WahlInfoTable", "SprachenTable"})
        if (Dataset* d = m_dm.dataset(S(t)); d && d->isActive())
            d->refresh();
}

} // namespace orvik
