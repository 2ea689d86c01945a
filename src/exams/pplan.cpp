/*
 * Builds the plan's teachers, pupils, exams, groups and bundles from the tables, then keeps track
 * of which bundle occupies which cell. LeseGrunddaten has to come first, since placement works on
 * the bundles it creates. The cell table, the room masks per time and the list of unplaced bundles
 * describe the same state and are changed together by SetzeVerbundInZelle and
 * LoescheVerbundInZelle. Automatic placement sorts the bundles, lets each place itself and keeps
 * caches that hold only for that run.
 */
#include "exams/pplan.h"

#include "domain/exception.h"
#include "domain/mapfieldsource.h"
#include "exams/fehlerliste.h"
#include "exams/ppdreiverbund.h"
#include "exams/ppeinsverbund.h"
#include "exams/ppgrunddaten.h"
#include "exams/ppzweiverbund.h"
#include "exams/pplanfehler.h"
#include "exams/setzfortschritt.h"
#include "exams/verdraengtspeicher.h"

#include <QSet>

#include <algorithm>

namespace orvik {

TPPlan::TPPlan()
    : TagZeitRaumTabelle(this), verbindungen(ZellenAnzahl, nullptr),
      pruefungen(ZellenAnzahl, nullptr), Fbeguenstigung(ZellenAnzahl, Gesperrt)
{
    // Cells start blocked, apart from this one; NeueGrenzen opens more as the used area grows.
    Fbeguenstigung[ZellenIndex(1, 1, 1)] = 0;
}

TPPlan::~TPPlan() = default;

// The order of the steps matters: groups look up teachers, multiple exams look up exams, and
// single bundles are made for whatever is left over. The lists are appended to and not cleared, so
// the plan should be empty beforehand. After an exception, what was read so far stays in them.
void TPPlan::LeseGrunddaten(TPPGrunddaten& daten)
{
    ForceZugelassen = false;
    // Up to this point in time admission is not required, so pupils without it are planned too.
    if (daten.Zeitpunkt() <= zpSem4) {
        daten.ZeigeWarnung(QStringLiteral(
            "Sie rufen den Planungseditor vor dem gültigen Zeitpunkt auf.  \r\n"
            "Prüfungsgruppen werden somit unabhängig davon erstellt, ob die Mitglieder auch die "
            "Zulassung erhalten werden."));
        ForceZugelassen = true;
    }
    const bool p4 = daten.planTyp() == ptP4;

    for (const QVariantMap& l : daten.Lehrer())
        lehrerliste.Add(new TPPLehrer(this, l.value("Kuerzel").toString(), l.value("Vorname").toString(),
                                      l.value("Nachname").toString()));

    // Kept only so that the error about a multiple exam can name the pupils whose exams were
    // skipped here.
    QSet<QString> nichtZugelassen;
    for (const QVariantMap& row : daten.Schueler()) {
        if (!ForceZugelassen && !row.value("Zugelassen").toBool()) {
            nichtZugelassen.insert(row.value("SchuelerNr").toString());
            continue;
        }
        auto* s = new TPPSchueler(this, row.value("SchuelerNr").toString(), row.value("Vorname").toString(),
                                  row.value("Nachname").toString(),
                                  GeltendeVOGOVonSchueler(TMapFieldSource(row)));
        schuelerliste.Add(s);
        // The number of the pupil's last exam depends on the regulations that apply to the pupil,
        // so it is found per pupil and not once for the plan.
        const int letzte = s->FVOGO == VOGO2002 ? PP4 : pkP5;
        for (const QVariantMap& pk : daten.PKurse(s->schuelernr)) {
            const int kennung = pk.value("Kennung").toInt();
            // Leaving the loop here relies on the rows coming in ascending Kennung; in another
            // order, wanted exams could be lost.
            if (kennung > letzte)
                break;
            // istP4 means the last exam under the pupil's regulations, so it can also be pkP5. A
            // ptP4 plan takes just that one; the other plan takes the earlier ones with a
            // MdlPruefungsArt other than 0.
            const bool istP4 = kennung == letzte;
            const bool nimm = p4 ? istP4 : (!istP4 && pk.value("MdlPruefungsArt").toInt() != 0);
            if (!nimm)
                continue;
            auto* e = new TPPPruefung(this, s, PKennungen(kennung), pk.value("Vorbereitungszeit").toInt(),
                                      pk.value("TagZeitRaum").toString().mid(1, 6),
                                      pk.value("PPArretiert").toBool());
            s->pruefungen[kennung] = e;
            pruefungenliste.Add(e);
            const QVariant pgrName = pk.value("PGR");
            if (pgrName.isNull())
                throw EPPlanFehler(QStringLiteral("Keine Prüfungsgruppe angegeben für Schüler ") + s->vorname
                                   + QLatin1Char(' ') + s->nachname);
            TPPPGR* g = SuchePGR(pgrName.toString());
            // A group is created when its first exam turns up, and later exams with the same name
            // share the object.
            if (!g) {
                const std::optional<QVariantMap> gr = daten.PGR(pgrName.toString());
                if (!gr)
                    throw EPPlanFehler(QStringLiteral("Prüfungsgruppe ") + pgrName.toString()
                                       + QStringLiteral(" nicht vorhanden"));
                const QString kuerzel = gr->value("Kuerzel").toString();
                if (gr->value("Pruefer").isNull())
                    throw EPPlanFehler(QStringLiteral("Kein Prüfer angegeben für Prüfungsgruppe ") + kuerzel);
                if (gr->value("Protokollant").isNull())
                    throw EPPlanFehler(QStringLiteral("Kein Protokollant angegeben für Prüfungsgruppe ") + kuerzel);
                if (gr->value("FPL").isNull())
                    throw EPPlanFehler(QStringLiteral("Kein FPL angegeben für Prüfungsgruppe ") + kuerzel);
                // Only NULL columns are refused above. A name that is not in the teacher list
                // gives nullptr here, so code using a group must allow for a missing teacher.
                g = new TPPPGR(this, kuerzel, SucheLehrer(gr->value("Pruefer").toString()),
                               SucheLehrer(gr->value("Protokollant").toString()),
                               SucheLehrer(gr->value("FPL").toString()));
                pgrliste.Add(g);
            }
            e->pgr = g;
        }
    }

    if (p4) {
        for (const QVariantMap& row : daten.MFP()) {
            const QString gruppe = row.value("Pruefungsgruppe").toString();
            const bool zwei = row.value("Art").toInt() == 2;
            QStringList nummern = {row.value("SchuelerNr1").toString(), row.value("SchuelerNr2").toString()};
            // Any Art other than 2 is read as an exam of three pupils.
            if (!zwei)
                nummern << row.value("SchuelerNr3").toString();
            QList<TPPPruefung*> e;
            QStringList ohneZulassung;
            for (const QString& nr : nummern) {
                // Pupil and group together identify the exam. A failed search is stored as
                // nullptr, so that all numbers of the row are checked before the error is raised.
                e << SuchePruefung(nr, gruppe);
                if (!e.last() && nichtZugelassen.contains(nr))
                    ohneZulassung << nr;
            }
            // a pupil without admission is no invalid entry: the message says why the exam is missing
            if (e.contains(nullptr))
                throw EPPlanFehler(QStringLiteral("Mehrfachprüfung ") + gruppe + QStringLiteral(": ")
                                   + nummern.join(QLatin1Char(' ')) + QStringLiteral("\n\r")
                                   + QStringLiteral("ungültige Prüfung angegeben")
                                   + (ohneZulassung.isEmpty() ? QString()
                                                              : QStringLiteral(" (nicht zugelassen: ")
                                                                    + ohneZulassung.join(QLatin1Char(' '))
                                                                    + QStringLiteral("; die Zulassung wird beim "
                                                                                     "Überprüfen zum Zeitpunkt der "
                                                                                     "Zulassung vergeben)")));
            // An exam may belong to one multiple exam at most, which is checked before the new
            // bundle is built.
            for (const TPPPruefung* x : e)
                if (x->verbund)
                    throw EPPlanFehler(QString::fromUtf8(PKennungenKurzText[x->art]) + QStringLiteral(" von ")
                                       + x->schueler->vorname + QLatin1Char(' ') + x->schueler->nachname
                                       + QStringLiteral(" in mehreren Mehrfachprüfungen eingetragen"));
            TPPVerbund* v = zwei ? static_cast<TPPVerbund*>(new TPPZweiVerbund(this, e[0], e[1]))
                                 : static_cast<TPPVerbund*>(new TPPDreiVerbund(this, e[0], e[1], e[2]));
            verbindungenliste.Add(v);
        }
    }
    // Exams outside a multiple exam get a bundle of their own, so placement can work on bundles
    // alone.
    for (TPPPruefung* e : pruefungenliste)
        if (!SucheVerbund(e))
            verbindungenliste.Add(new TPPEinsVerbund(this, e));
    for (TPPVerbund* v : verbindungenliste)
        if (!v->imNichtGesetzte) {
            // The flag mirrors membership in Fnichtgesetzte. Both must change together, or a
            // bundle would be listed twice or missed.
            Fnichtgesetzte.append(v);
            v->imNichtGesetzte = true;
        }
}

// Overwrites weights set earlier. It must not be called during a placement run, whose caches
// assume fixed weights.
void TPPlan::SetzeStandardWertungen()
{
    using S = TPPStandardWertungen;
    Wertung_PlanPositionBeguenstigung = S::PlanPositionBeguenstigung;
    Wertung_SchuelerBeguenstigung = S::SchuelerBeguenstigung;
    Wertung_LehrerBeguenstigung = S::LehrerBeguenstigung;
    Wertung_SchuelerPruefungAmGleichenTag = S::SchuelerPruefungAmGleichenTag;
    Wertung_SchuelerPruefungsEntfernung = S::SchuelerPruefungsEntfernung;
    Wertung_LehrerRaumWechsel = S::LehrerRaumWechsel;
    Wertung_LehrerMehrPruefungenHintereinander = S::LehrerMehrPruefungenHintereinander;
    Wertung_LehrerMehrPruefungenAmTag = S::LehrerMehrPruefungenAmTag;
    Wertung_LehrerPruefungenHintereinander = S::LehrerPruefungenHintereinander;
    Wertung_UmsetzungsTiefe = S::UmsetzungsTiefe;
    Wertung_LehrerAnzPruefungenHintereinander = S::LehrerAnzPruefungenHintereinander;
    Wertung_LehrerAnzPruefungenAmTag = S::LehrerAnzPruefungenAmTag;
}

TPPLehrer* TPPlan::SucheLehrer(const QString& akuerzel) const
{
    for (TPPLehrer* l : lehrerliste)
        if (l->kuerzel == akuerzel)
            return l;
    return nullptr;
}

TPPSchueler* TPPlan::SucheSchueler(const QString& aschuelernr) const
{
    for (TPPSchueler* s : schuelerliste)
        if (s->schuelernr == aschuelernr)
            return s;
    return nullptr;
}

TPPPGR* TPPlan::SuchePGR(const QString& akuerzel) const
{
    for (TPPPGR* g : pgrliste)
        if (g->kuerzel == akuerzel)
            return g;
    return nullptr;
}

// Both keys must match, since a pupil can have exams in several groups and a group has several
// pupils. Returns nullptr when there is no such exam.
TPPPruefung* TPPlan::SuchePruefung(const QString& aschuelernr, const QString& apgr) const
{
    for (TPPPruefung* e : pruefungenliste)
        if (e->schueler && e->schueler->schuelernr == aschuelernr && e->pgr && e->pgr->kuerzel == apgr)
            return e;
    return nullptr;
}

TPPVerbund* TPPlan::SucheVerbund(const TPPPruefung* apruefung) const
{
    for (TPPVerbund* v : verbindungenliste)
        if (v->EnthaeltPruefung(apruefung))
            return v;
    return nullptr;
}

// Changes one cell only. Passing nullptr empties the cell but does not return its former bundle to
// the unplaced list; LoescheVerbundInZelle does that.
void TPPlan::SetzeVerbundInZelle(TPPVerbund* verbund, int t, int z, int r)
{
    verbindungen[ZellenIndex(t, z, r)] = verbund;
    // Room r is bit r-1, so room 3 sets the value 4. The mask has to match the cells, because
    // searches read the occupied rooms from it.
    if (verbund)
        belegteRaeume[TagZeitIndex(t, z)] |= 1u << (r - 1);
    else
        belegteRaeume[TagZeitIndex(t, z)] &= ~(1u << (r - 1));
    // A bundle covering several cells leaves the list at its first cell; the flag spares the later
    // calls a search through the list.
    if (verbund && verbund->imNichtGesetzte) {
        Fnichtgesetzte.removeOne(verbund);
        verbund->imNichtGesetzte = false;
    }
}

void TPPlan::LoescheVerbundInZelle(int t, int z, int r)
{
    // Taken by reference, so the bundle can be put back on the unplaced list before the same cell
    // is emptied. An empty cell is accepted.
    TPPVerbund*& zelle = verbindungen[ZellenIndex(t, z, r)];
    // The bundle counts as unplaced from its first cleared cell on, so a caller has to clear the
    // remaining cells of a multiple exam as well.
    if (zelle && !zelle->imNichtGesetzte) {
        Fnichtgesetzte.append(zelle);
        zelle->imNichtGesetzte = true;
    }
    zelle = nullptr;
    belegteRaeume[TagZeitIndex(t, z)] &= ~(1u << (r - 1));
}

void TPPlan::NeuerVerbund(TPPVerbund* verbund)
{
    verbindungenliste.Add(verbund);
    // A bundle that already has a place must stay off the unplaced list, as it would otherwise be
    // offered for placement again.
    if (!verbund->IstGesetzt() && !verbund->imNichtGesetzte) {
        Fnichtgesetzte.append(verbund);
        verbund->imNichtGesetzte = true;
    }
}

void TPPlan::SetBeguenstigung(int t, int z, int r, qint32 nbeguenstigung)
{
    // An occupied cell cannot be blocked, though its preference may take other values. The check
    // comes before the write, so a refused call changes nothing.
    if (nbeguenstigung == Gesperrt && VerbundAnPos(t, z, r))
        throw EPPlanFehler(QStringLiteral("Sperre kollidiert mit bereits gesetzter Prüfung"));
    Fbeguenstigung[ZellenIndex(t, z, r)] = nbeguenstigung;
}

void TPPlan::AddPause(int t, int z)
{
    const QString text = QString::number(z);
    QStringList& liste = Fpausen[t - 1];
    if (liste.contains(text))
        return;
    // The list is kept in text order, in which "10" comes before "2", and lower_bound depends on
    // that order.
    liste.insert(std::lower_bound(liste.begin(), liste.end(), text), text);
    // The mask holds the same pauses for quick tests, with time z as bit z-1: a pause at time 3
    // sets the value 4.
    pausenMaske[t - 1] |= 1u << (z - 1);
}

void TPPlan::DeletePause(int t, int z)
{
    // Removing a pause that was never set leaves both list and mask as they were.
    Fpausen[t - 1].removeAll(QString::number(z));
    pausenMaske[t - 1] &= ~(1u << (z - 1));
}

bool TPPlan::ZeitRaumAnAllenTagenGesperrt(int z, int r) const
{
    // One used day on which the cell is open is enough for false; with no used days the result is
    // true.
    for (int t = 1; t <= genutztetage; ++t)
        if (!IstGesperrt(t, z, r))
            return false;
    return true;
}

// Preferences inside both the old and the new area are kept. Cells that drop out become Gesperrt,
// and cells that are added start at 0. All placed bundles are checked before the first change.
void TPPlan::NeueGrenzen(int nt, int nz, int nr)
{
    const int gt = genutztetage, gz = genutztezeiten, gr = genutzteraeume;
    // Nothing changes when a placed bundle lies in the area that would be blocked.
    for (int t = 1; t <= gt; ++t)
        for (int z = 1; z <= gz; ++z)
            for (int r = 1; r <= gr; ++r)
                if ((t > nt || z > nz || r > nr) && VerbundAnPos(t, z, r))
                    throw EPPlanFehler(QStringLiteral("Sperre kollidiert mit bereits gesetzter Prüfung"));

    TagZeitRaumTabelle.NeueGrenzen(gt, gz, gr, nt, nz, nr);

    // Writes past the check in SetBeguenstigung, which the loops above have already made for the
    // whole area.
    auto fuelle = [this](int t, int z, int r, qint32 wert) { Fbeguenstigung[ZellenIndex(t, z, r)] = wert; };
    // Days, times and rooms are handled in this order because a later step corrects an earlier
    // one. Going from 1 day with 3 times to 2 days with 2 times, day 2 time 3 is first opened with
    // the new day and then blocked with the dropped time.
    for (int t = nt + 1; t <= gt; ++t)
        for (int z = 1; z <= gz; ++z)
            for (int r = 1; r <= gr; ++r)
                fuelle(t, z, r, Gesperrt);
    for (int t = gt + 1; t <= nt; ++t)
        for (int z = 1; z <= gz; ++z)
            for (int r = 1; r <= gr; ++r)
                fuelle(t, z, r, 0);
    for (int t = 1; t <= nt; ++t) {
        for (int z = nz + 1; z <= gz; ++z)
            for (int r = 1; r <= gr; ++r)
                fuelle(t, z, r, Gesperrt);
        for (int z = gz + 1; z <= nz; ++z)
            for (int r = 1; r <= gr; ++r)
                fuelle(t, z, r, 0);
    }
    // Runs over the new days and times, so that cells added by the steps above get the right state
    // in added or dropped rooms too.
    for (int t = 1; t <= nt; ++t)
        for (int z = 1; z <= nz; ++z) {
            for (int r = nr + 1; r <= gr; ++r)
                fuelle(t, z, r, Gesperrt);
            for (int r = gr + 1; r <= nr; ++r)
                fuelle(t, z, r, 0);
        }

    genutztetage = quint8(nt);
    genutztezeiten = quint8(nz);
    genutzteraeume = quint8(nr);
    // The reference day must be a used one, so it falls back to day 1 when its own day is cut off.
    if (nt < refZeitenTag)
        refZeitenTag = 1;
}

void TPPlan::AlleBeguenstigungenLoeschen()
{
    // A block is a value in this same table, so blocked cells are opened as well.
    std::fill(Fbeguenstigung.begin(), Fbeguenstigung.end(), 0);
    for (TPPLehrer* l : lehrerliste)
        l->LoescheBeguenstigungen();
    for (TPPSchueler* s : schuelerliste)
        s->LoescheBeguenstigungen();
}

void TPPlan::Ereignisse() const
{
    // Does nothing outside a placement run, since fortschritt is set only while one is going on.
    if (fortschritt)
        fortschritt->Ereignisse();
}

// Sorts the caller's list itself, so the new order remains visible after the call. Both fehler and
// afortschritt may be nullptr.
void TPPlan::AutomatischesSetzen(QList<TPPVerbund*>& liste, TFehlerListe* fehler,
                                 TSetzFortschritt* afortschritt)
{
    // Hardest first; bundles of equal difficulty keep the order of the list.
    std::stable_sort(liste.begin(), liste.end(), [](const TPPVerbund* a, const TPPVerbund* b) {
        return a->SetzungsSchwierigkeit() > b->SetzungsSchwierigkeit();
    });
    if (fehler)
        fehler->NewBericht(QStringLiteral("Automatisches Setzen"),
                           {QStringLiteral("Schüler-Nr."), QStringLiteral("Name"),
                            QStringLiteral("Bemerkung")});
    FuehreAutomatischesSetzenAus(liste, fehler, afortschritt);
}

// Places the bundles in the order given. The list should not be Fnichtgesetzte itself, because
// placing a bundle removes it from there while this loop is still walking the list.
void TPPlan::FuehreAutomatischesSetzenAus(const QList<TPPVerbund*>& liste, TFehlerListe* fehler,
                                          TSetzFortschritt* afortschritt)
{
    // The destructor does the cleanup, so it also happens after a cancelled run or an exception
    // that leaves the loop.
    struct Abschluss {
        TPPlan* plan;
        TFehlerListe* fehler;
        TSetzFortschritt* fortschritt;
        ~Abschluss()
        {
            plan->fortschritt = nullptr;
            // Preferences, weights and pauses may change again after the run, so results that
            // depend on them are dropped here and on the bundles.
            plan->laufSpeicher.reset();
            for (TPPVerbund* v : plan->verbindungenliste) {
                v->maskenBereit = false;
                v->aufbauVorlagen = {};
            }
            if (fehler)
                fehler->AktiviereBeiFehler();
            if (fortschritt)
                fortschritt->Finished();
        }
    } abschluss{this, fehler, afortschritt};

    // Set only after the guard exists, so that an exception from here on still resets the plan.
    fortschritt = afortschritt;
    // preferences, weights, pauses and the size stay as they are during the run
    laufSpeicher = std::make_unique<TVerdraengtSpeicher>();
    // so do the teachers and pupils of the bundles
    for (TPPVerbund* v : verbindungenliste) {
        v->maskenBereit = false;
        v->aufbauVorlagen = {};
    }
    if (fortschritt)
        fortschritt->Beginne(int(liste.size()));
    for (TPPVerbund* v : liste) {
        // Checked before each bundle; those placed before the cancellation keep their places.
        if (fortschritt && fortschritt->Abgebrochen())
            break;
        QString nr, name, pgr, termin, raum, bewertung, pruefer, proto, fpl;
        // Fetched before placing, as the texts are needed for the progress display and for the
        // error entry if placing fails.
        v->GetInfoStr(nr, name, pgr, termin, raum, bewertung, pruefer, proto, fpl);
        if (fortschritt) {
            fortschritt->AktuellePruefung(name + QLatin1Char(' ') + pgr);
            fortschritt->Ereignisse();
        }
        try {
            v->AutomatischesSetzen();
        } catch (const Exception& e) {
            // A bundle that fails does not stop the run: it is reported, if there is an error
            // list, and the next one is tried. Other exception types end the run.
            if (fehler)
                fehler->AddFehler({nr, name, pgr + QStringLiteral(": ") + e.message()});
        }
        if (fortschritt) {
            // Counted after a failure too, so the steps add up to the number given to Beginne
            // unless the run is cancelled.
            fortschritt->Schritt();
            fortschritt->Ereignisse();
        }
    }
}

void TPPlan::SetzeAufAltePositionen(TFehlerListe* fehler)
{
    // Goes through all bundles and not Fnichtgesetzte, which shrinks whenever SetzeVerbundInZelle
    // places one.
    for (TPPVerbund* v : verbindungenliste)
        v->SetzeAufAltePosition(fehler);
}

} // namespace orvik
