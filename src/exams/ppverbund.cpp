#include "exams/ppverbund.h"

#include "exams/fehlerliste.h"
#include "exams/kandidatwertung.h"
#include "exams/pplan.h"
#include "exams/pplanfehler.h"
#include "exams/setzungsfolge.h"
#include "exams/suchkontext.h"
#include "exams/verdraengtspeicher.h"

#include <optional>
#include <unordered_map>
#include <vector>

namespace orvik {

namespace {

QString NichtSetzbar() { return QStringLiteral("Diese Prüfung(en) kann/können hier nicht gesetzt werden"); }
QString NichtWegsetzbar() { return QStringLiteral("Prüfung(en) lässt/lassen sich nicht wegsetzen"); }

// The best kept place of a bundle of nd times that does not overlap a
// searcher of ns times at pos; false when the kept places cannot tell.
bool OhneZellen(const TVerdraengtSpeicher::Eintrag& e, TSetzungsPos pos, int ns, int nd,
                TVerdraengtSpeicher::TagBestes& b)
{
    for (int k = 0; k < e.anzBeste; ++k) {
        const TSetzungsPos q = e.beste[std::size_t(k)].pos;
        if (q.r != pos.r || q.z > pos.z + ns - 1 || q.z + nd - 1 < pos.z) {
            b = {true, e.beste[std::size_t(k)].wert, q};
            return true;
        }
    }
    // every kept place overlaps: found only when the day has no other
    return e.vollstaendig;
}

void Hebe(std::optional<qint64>& schwelle, qint64 w)
{
    schwelle = schwelle ? std::max(*schwelle, w) : w;
}

// Per permutation p the best value after day tag of p in the search order
// (the later days of p, then every day of the later permutations), day
// tag itself left out; bestes(p, t) gives a day's best.
template <typename F>
std::array<std::optional<qint64>, 6> Spaetere(std::size_t anzPerms, int gt, int tag, F bestes)
{
    std::array<std::optional<qint64>, 6> s{};
    std::optional<qint64> m;
    auto nimm = [&m](const TVerdraengtSpeicher::TagBestes& b) {
        if (b.gefunden)
            Hebe(m, b.wert);
    };
    for (std::size_t p = anzPerms; p-- > 0;) {
        for (int t = tag + 1; t <= gt; ++t)
            nimm(bestes(p, t));
        s[p] = m;
        for (int t = 1; t < tag; ++t)
            nimm(bestes(p, t));
    }
    return s;
}

} // namespace

TPPVerbund::TPPVerbund(TPPlan* aplan, std::initializer_list<TPPPruefung*> apruefungen)
    : plan(aplan)
{
    std::size_t i = 0;
    for (TPPPruefung* e : apruefungen) {
        FPruefungen[i++] = e;
        e->verbund = this;
    }
    anzahl = int(i);
}

TPPPruefung* TPPVerbund::PruefungUnterPerm(int nr, TPermutation perm) const
{
    if (PermutationsLaenge(perm) != Mehrfach())
        throw EPPlanFehler(QStringLiteral("interner Fehler: ungütige Permutation angegeben"));
    return pruefung(PermutationsZiffer(perm, nr));
}

int TPPVerbund::SetzungsSchwierigkeit() const
{
    int s = 100 * Mehrfach();
    for (int i = 1; i <= Mehrfach(); ++i)
        s += pruefung(i)->schueler->AnzPruefungen();
    return s;
}

bool TPPVerbund::EnthaeltPruefung(const TPPPruefung* apruefung) const
{
    for (int i = 0; i < Mehrfach(); ++i)
        if (FPruefungen[i] == apruefung)
            return true;
    return false;
}

bool TPPVerbund::EnthaeltSchuelerNr(const QString& schuelernr) const
{
    for (int i = 0; i < Mehrfach(); ++i)
        if (FPruefungen[i]->schueler->schuelernr == schuelernr)
            return true;
    return false;
}

TPPPGR* TPPVerbund::pgr() const
{
    return FPruefungen[0]->pgr;
}

bool TPPVerbund::PositionPrinzipiellMoeglich(int t, int z) const
{
    const int n = anzahl;
    if (t < 1 || z < 1 || t > plan->genutztetage || z + n - 1 > plan->genutztezeiten)
        return false;
    // pauses before z+1 .. z+n-1 (bit x-1 stands for time x)
    const quint32 innen = ((1u << (n - 1)) - 1u) << z;
    return (plan->PausenMaske(t) & innen) == 0;
}

bool TPPVerbund::gueltigePos(TSetzungsPos pos) const
{
    return pos.t >= 1 && pos.t <= TagMax && pos.z >= 1 && pos.z + anzahl - 1 <= ZeitMax
           && pos.r >= 1 && pos.r <= RaumMax;
}

bool TPPVerbund::KollisionAnPos(TSetzungsPos pos) const
{
    const int n = anzahl;
    if (PermutationsLaenge(pos.perm) != n)
        throw EPPlanFehler(QStringLiteral("interner Fehler: ungütige Permutation angegeben"));
    if (!gueltigePos(pos))
        return true;
    for (int i = 0; i < n; ++i)
        if (plan->VerbundAnPos(pos.t, pos.z + i, pos.r))
            return true;
    for (int i = 0; i < n; ++i)
        if (unterPerm(i + 1, pos.perm)->IstBlockiertAnPos(pos.t, pos.z + i, pos.r))
            return true;
    return false;
}

bool TPPVerbund::kollisionOhneRaum(TSetzungsPos pos, int raum) const
{
    const int n = anzahl;
    if (PermutationsLaenge(pos.perm) != n)
        throw EPPlanFehler(QStringLiteral("interner Fehler: ungütige Permutation angegeben"));
    if (!gueltigePos(pos))
        return true;
    const int t = pos.t, r = pos.r;
    if (r != raum)
        for (int i = 0; i < n; ++i)
            if (plan->VerbundAnPos(t, pos.z + i, r))
                return true;
    const quint32 ohne = ~(1u << (raum - 1));
    for (int i = 0; i < n; ++i) {
        const TPPPruefung* e = unterPerm(i + 1, pos.perm);
        const int y = pos.z + i;
        if (plan->IstGesperrt(t, y, r) || e->schueler->GetBeguenstigung(t, y, r) == Gesperrt)
            return true;
        // the exam leaving (t, y, raum) frees its pupil there
        const TPPPruefung* weg = plan->PruefungAnPos(t, y, raum);
        if (e->schueler->AnzBelegt(t, y) - (weg && weg->schueler == e->schueler ? 1 : 0) > 0)
            return true;
        if (e->pgr)
            for (const TPPLehrer* l : {e->pgr->pruefer, e->pgr->proto, e->pgr->fpl})
                if (l && (l->GetBeguenstigung(t, y, r) == Gesperrt || (l->RaeumeAnZeit(t, y) & ohne)))
                    return true;
    }
    return false;
}

void TPPVerbund::belege(TSetzungsPos pos, bool liste)
{
    aktpos = pos;
    if (liste)
        merkeAenderung(pos, true);
    for (int i = 0; i < anzahl; ++i) {
        TPPPruefung* e = unterPerm(i + 1, pos.perm);
        const int z = pos.z + i;
        e->schueler->SetzePruefungAnPos(pos.t);
        e->schueler->BelegeZeit(pos.t, z);
        e->SetzePruefungAnPos(pos.t, z, pos.r);
        if (liste) {
            plan->SetzeVerbundInZelle(this, pos.t, z, pos.r);
            ++e->schueler->stand;
        }
        else {
            plan->verbindungen[ZellenIndex(pos.t, z, pos.r)] = this;
            plan->belegteRaeume[TagZeitIndex(pos.t, z)] |= 1u << (pos.r - 1);
        }
        plan->SetzePruefungInZelle(e, pos.t, z, pos.r);
        if (e->pgr)
            for (TPPLehrer* l : {e->pgr->pruefer, e->pgr->proto, e->pgr->fpl})
                if (l)
                    l->BelegeZelle(pos.t, z, pos.r);
    }
}

void TPPVerbund::raeume(bool liste)
{
    const TSetzungsPos pos = aktpos;
    if (liste)
        merkeAenderung(pos, false);
    for (int i = 0; i < anzahl; ++i) {
        TPPPruefung* e = unterPerm(i + 1, pos.perm);
        const int z = pos.z + i;
        e->EntfernePruefung();
        e->schueler->EntfernePruefung(pos.t);
        e->schueler->RaeumeZeit(pos.t, z);
        if (liste) {
            plan->LoescheVerbundInZelle(pos.t, z, pos.r);
            ++e->schueler->stand;
        }
        else {
            plan->verbindungen[ZellenIndex(pos.t, z, pos.r)] = nullptr;
            plan->belegteRaeume[TagZeitIndex(pos.t, z)] &= ~(1u << (pos.r - 1));
        }
        plan->LoeschePruefungInZelle(pos.t, z, pos.r);
        if (e->pgr)
            for (TPPLehrer* l : {e->pgr->pruefer, e->pgr->proto, e->pgr->fpl})
                if (l)
                    l->RaeumeZelle(pos.t, z, pos.r);
    }
    aktpos = NichtGesetzt;
    arretiert = false;
}

void TPPVerbund::merkeAenderung(TSetzungsPos pos, bool dazu)
{
    const quint64 stand = ++plan->tagStand[std::size_t(pos.t - 1)];
    if (plan->laufSpeicher)
        plan->laufSpeicher->aenderungen[std::size_t(pos.t - 1)].push_back({this, pos, stand, dazu});
}

bool TPPVerbund::fuehreNach(TVerdraengtSpeicher::Eintrag& e, int t) const
{
    if (!e.gueltig || !plan->laufSpeicher)
        return false;
    const auto& liste = plan->laufSpeicher->aenderungen[std::size_t(t - 1)];
    const quint64 jetzt = plan->tagStand[std::size_t(t - 1)];
    // the changes after e.stand, oldest first
    auto it = liste.end();
    while (it != liste.begin() && (it - 1)->stand > e.stand)
        --it;
    if (jetzt - e.stand != quint64(liste.end() - it))
        return false;
    for (; it != liste.end(); ++it) {
        // a bundle placed with none of this bundle's persons only takes its cells
        const TPPVerbund* v = it->verbund;
        if (!it->dazu || v == this || teiltSchueler(v) || teiltLehrer(v))
            return false;
        int m = 0;
        for (int k = 0; k < e.anzBeste; ++k) {
            const TSetzungsPos q = e.beste[std::size_t(k)].pos;
            if (q.r != it->pos.r || q.z > it->pos.z + v->anzahl - 1 || q.z + anzahl - 1 < it->pos.z)
                e.beste[std::size_t(m++)] = e.beste[std::size_t(k)];
        }
        e.anzBeste = m;
    }
    if (e.anzBeste == 0 && !e.vollstaendig)
        return false;
    e.bestes = {};
    if (e.anzBeste > 0)
        e.bestes = {true, e.beste[0].wert, e.beste[0].pos};
    e.stand = jetzt;
    return true;
}

void TPPVerbund::BelegePosition(TSetzungsPos pos)
{
    belege(pos, true);
}

void TPPVerbund::RaeumePosition()
{
    raeume(true);
}

void TPPVerbund::setze(TSetzungsPos pos, bool liste)
{
    if (PermutationsLaenge(pos.perm) != Mehrfach())
        throw EPPlanFehler(QStringLiteral("interner Fehler: ungütige Permutation angegeben"));
    const TSetzungsPos alt = aktpos;
    entferne(liste);
    if (!PositionPrinzipiellMoeglich(pos.t, pos.z) || KollisionAnPos(pos)) {
        // A failed move leaves the bundle where it was.
        if (alt.IstGesetzt())
            belege(alt, liste);
        throw EPPlanFehler(NichtSetzbar());
    }
    belege(pos, liste);
}

void TPPVerbund::entferne(bool liste)
{
    if (!IstGesetzt())
        return;
    if (arretiert)
        throw EPPlanFehler(NichtWegsetzbar());
    raeume(liste);
}

void TPPVerbund::Setze(TSetzungsPos setzungspos)
{
    setze(setzungspos, true);
}

void TPPVerbund::Entferne()
{
    entferne(true);
}

qint64 TPPVerbund::WertungAnAktPos() const
{
    if (!IstGesetzt())
        return 0;
    ++plan->anzahlWertungen;
    const int n = anzahl;
    qint64 summe = 0;
    for (int i = 0; i < n; ++i)
        summe += unterPerm(i + 1, aktpos.perm)->WertungAnPos(aktpos.t, aktpos.z + i, aktpos.r);
    return GerundeterQuotient(summe, n);
}

void TPPVerbund::GetInfoStr(QString& anr, QString& aname, QString& apgr, QString& atermin,
                            QString& araum, QString& abewertung, QString& apruefer,
                            QString& aproto, QString& afpl) const
{
    const int n = Mehrfach();
    QStringList nummern, namen;
    for (int i = 1; i <= n; ++i) {
        const TPPSchueler* s = pruefung(i)->schueler;
        nummern << s->schuelernr;
        if (n == 1)
            namen << s->vorname + QLatin1Char(' ') + s->nachname;
        else
            namen << s->vorname.left(1) + QStringLiteral(". ") + s->nachname;
    }
    anr = nummern.join(QStringLiteral(", "));
    aname = namen.join(QStringLiteral(", "));
    const TPPPGR* g = pgr();
    apgr = g ? g->kuerzel : QString();
    atermin.clear();
    araum.clear();
    abewertung.clear();
    if (IstGesetzt()) {
        const TTagZeitRaumEintrag* e = plan->TagZeitRaumTabelle.Eintrag(aktpos.t, aktpos.z, aktpos.r);
        if (e) {
            atermin = e->Tag().toString(QStringLiteral("dd.MM")) + QLatin1Char(' ')
                      + e->Zeit().toString(QStringLiteral("hh:mm"));
            araum = e->Raum();
        }
        abewertung = QString::number(WertungAnAktPos());
    } else {
        atermin = QStringLiteral("nicht gesetzt");
    }
    auto kuerzel = [](const TPPLehrer* l) { return l ? l->kuerzel : QString(); };
    apruefer = g ? kuerzel(g->pruefer) : QString();
    aproto = g ? kuerzel(g->proto) : QString();
    afpl = g ? kuerzel(g->fpl) : QString();
}

void TPPVerbund::PruefeArretierung() const
{
    for (int i = 2; i <= Mehrfach(); ++i)
        if (pruefung(i)->altarretiert != pruefung(1)->altarretiert)
            throw EPPlanFehler(QStringLiteral("widersprüchliche Angaben über Arretierung"));
}

void TPPVerbund::SetzeAufAltePosition(TFehlerListe* fehler)
{
    try {
        ErmittleAltePosition();
        if (altepos.IstGesetzt()) {
            Setze(altepos);
            if (pruefung(1)->altarretiert)
                arretiert = true;
        }
    } catch (const Exception& e) {
        if (!fehler)
            return;
        QString nummern, namen;
        for (int i = 1; i <= Mehrfach(); ++i) {
            nummern += pruefung(i)->schueler->schuelernr + QLatin1Char(' ');
            namen += pruefung(i)->schueler->nachname + QLatin1Char(' ');
        }
        fehler->AddFehler({nummern, namen, e.message()});
    }
}

void TPPVerbund::ErsetzeSetzungsFolge(std::unique_ptr<TSetzungsFolge>& bestesetzungsfolge,
                                      std::unique_ptr<TSetzungsFolge> neu)
{
    bestesetzungsfolge = std::move(neu);
}

void TPPVerbund::AutomatischesSetzen()
{
    const TSetzungsPos vorher = aktpos;
    Entferne();
    bool gefunden = false;
    qint64 wert = 0;
    std::unique_ptr<TSetzungsFolge> beste;
    SucheBesteSetzungsFolge(1, gefunden, wert, beste);
    if (!gefunden) {
        // A failed re-placement leaves the bundle where it was.
        if (vorher.IstGesetzt())
            BelegePosition(vorher);
        throw EPPlanFehler(QStringLiteral("keinen Prüfungsplatz gefunden"));
    }
    beste->Setze();
}

void TPPVerbund::SucheBesteSetzungsFolge(quint8 akttiefe, bool& platzgefunden,
                                         qint64& bestewertung,
                                         std::unique_ptr<TSetzungsFolge>& bestesetzungsfolge)
{
    if (IstGesetzt())
        throw EPPlanFehler(QStringLiteral(
            "interner Fehler: Versuch, einen Prüfungsplatz für einen schon gesetzte Verbund zu finden"));
    bestesetzungsfolge.reset();
    platzgefunden = false;
    const int gt = plan->genutztetage, gz = plan->genutztezeiten;
    const bool umsetzen = akttiefe < plan->BackTrackTiefe;
    TSuchkontext kontext;
    Plaetze plaetze;
    // a search from the plan as it is may use what the running placement keeps
    if (akttiefe == 1 && plan->laufSpeicher)
        kontext.speicher = plan->laufSpeicher.get();
    for (TPermutation perm : Permutationen()) {
        plan->Ereignisse();
        // the plan is as it was at every valuation: trial changes are undone
        const TKandidatWertung::Aufbau aufbau(*this, perm);
        for (int t = 1; t <= gt; ++t) {
            const quint32 beschaeftigt = aufbau.BeschaeftigteAnfaenge(t);
            for (int z = 1; z <= gz; ++z) {
                if (!PositionPrinzipiellMoeglich(t, z))
                    continue;
                if ((beschaeftigt >> (z - 1)) & 1u) {
                    // every room collides
                    if (umsetzen)
                        VersucheUmsetzungen(t, z, perm, akttiefe, platzgefunden, bestewertung,
                                            bestesetzungsfolge, &kontext);
                    continue;
                }
                // places not worth more than the best so far are not valued
                freiePlaetze(aufbau, t, z, perm, plaetze,
                             platzgefunden ? std::optional<qint64>(bestewertung) : std::nullopt, true);
                for (int k = 0; k < plaetze.anzahl; ++k) {
                    const TSetzungsPos pos = plaetze.Pos(k);
                    const qint64 w = plaetze.wert[std::size_t(k)];
                    if (!platzgefunden || w > bestewertung) {
                        ErsetzeSetzungsFolge(bestesetzungsfolge,
                                             TSetzungsFolge::CreateOfSetzungsPos(this, pos));
                        platzgefunden = true;
                        bestewertung = w;
                    }
                }
                if (plaetze.frei == 0 && umsetzen)
                    VersucheUmsetzungen(t, z, perm, akttiefe, platzgefunden, bestewertung,
                                        bestesetzungsfolge, &kontext);
            }
        }
    }
}

void TPPVerbund::VersucheUmsetzungen(int t, int z, TPermutation perm, quint8 akttiefe,
                                     bool& platzgefunden, qint64& bestewertung,
                                     std::unique_ptr<TSetzungsFolge>& bestesetzungsfolge,
                                     TSuchkontext* kontext)
{
    for (int r = 1; r <= plan->genutzteraeume; ++r)
        VersucheUmsetzung(TSetzungsPos::Von(t, z, r, perm), quint8(r), akttiefe, platzgefunden,
                          bestewertung, bestesetzungsfolge, kontext);
}

void TPPVerbund::VersucheUmsetzung(TSetzungsPos pos, quint8 raum, quint8 akttiefe,
                                   bool& platzgefunden, qint64& bestewertung,
                                   std::unique_ptr<TSetzungsFolge>& bestesetzungsfolge)
{
    VersucheUmsetzung(pos, raum, akttiefe, platzgefunden, bestewertung, bestesetzungsfolge, nullptr);
}

void TPPVerbund::VersucheUmsetzung(TSetzungsPos pos, quint8 raum, quint8 akttiefe,
                                   bool& platzgefunden, qint64& bestewertung,
                                   std::unique_ptr<TSetzungsFolge>& bestesetzungsfolge,
                                   TSuchkontext* kontext)
{
    const int n = Mehrfach();
    std::array<TPPVerbund*, 3> belegt{};
    int m = 0;
    for (int i = 0; i < n; ++i) {
        TPPVerbund* b = plan->VerbundAnPos(pos.t, pos.z + i, raum);
        if (b && std::find(belegt.begin(), belegt.begin() + m, b) == belegt.begin() + m)
            belegt[m++] = b;
    }
    if (m == 0)
        return;
    for (int k = 0; k < m; ++k)
        if (belegt[k]->arretiert)
            return;

    // Most candidates still collide without the occupants: those are
    // dropped before anything is valued.
    if (kollisionOhneRaum(pos, raum))
        return;
    std::array<TSetzungsPos, 3> alt{};
    for (int k = 0; k < m; ++k)
        alt[k] = belegt[k]->aktpos;

    qint64 summe = 0;
    for (int k = 0; k < m; ++k) {
        // the first occupant is valued in the plan the search started from
        summe -= k == 0 && kontext ? kontext->AlterWert(*belegt[0]) : belegt[k]->WertungAnAktPos();
        belegt[k]->entferne(false);
    }

    bool selbstGesetzt = false;
    {
        setze(pos, false);
        selbstGesetzt = true;
        summe += WertungAnAktPos();

        std::array<bool, 3> gefunden{};
        std::array<qint64, 3> wert{};
        std::array<std::unique_ptr<TSetzungsFolge>, 3> folge;
        int gesucht = 0;
        for (int k = 0; k < m; ++k) {
            if (k > 0) {
                if (!gefunden[k - 1])
                    break;
                folge[k - 1]->setze(false);
            }
            // A single displaced bundle searched at the last depth has no
            // displacement of its own: the days its searcher does not touch
            // come from the search's context.
            if (kontext && m == 1 && akttiefe + 1 >= plan->BackTrackTiefe) {
                // its place (a sequence of depth 1) makes this candidate the best only above this
                const std::optional<qint64> schwelle =
                    platzgefunden ? std::optional<qint64>(bestewertung - summe - plan->Wertung_UmsetzungsTiefe)
                                  : std::nullopt;
                if (teiltSchueler(belegt[0]))
                    belegt[0]->sucheVerdraengtMitSchueler(*kontext, pos, gefunden[0], wert[0], folge[0], schwelle);
                else
                    belegt[0]->sucheVerdraengt(*kontext, this, pos, gefunden[0], wert[0], folge[0], schwelle);
            } else
                belegt[k]->SucheBesteSetzungsFolge(quint8(akttiefe + 1), gefunden[k], wert[k], folge[k]);
            gesucht = k + 1;
        }
        for (int j = gesucht - 2; j >= 0; --j)
            folge[j]->setzeAnPositionVorher(false);

        bool alle = gesucht == m;
        for (int k = 0; k < m && alle; ++k)
            alle = gefunden[k];
        if (alle) {
            for (int k = 0; k < m; ++k)
                summe += wert[k] + folge[k]->WertungDurchTiefe(*plan);
            if (!platzgefunden || summe > bestewertung) {
                auto neu = TSetzungsFolge::CreateOfSetzungsPos(this, pos);
                neu->anzvorher = quint8(m);
                for (int k = 0; k < m; ++k)
                    neu->vorher[k] = std::move(folge[k]);
                ErsetzeSetzungsFolge(bestesetzungsfolge, std::move(neu));
                platzgefunden = true;
                bestewertung = summe;
            }
        }
    }

    if (selbstGesetzt)
        entferne(false);
    for (int k = 0; k < m; ++k)
        belegt[k]->setze(alt[k], false);
}

TPraeferenzSpeicher* TPPVerbund::laufPraeferenzen() const
{
    return plan->laufSpeicher ? &plan->laufSpeicher->praeferenzen : nullptr;
}

void TPPVerbund::freiePlaetze(const TKandidatWertung::Aufbau& aufbau, int t, int z,
                              TPermutation perm, Plaetze& plaetze, std::optional<qint64> schwelle,
                              bool nurBester) const
{
    TKandidatWertung wertung(aufbau, t, z, laufPraeferenzen());
    plaetze.anzahl = 0;
    plaetze.t = t;
    plaetze.z = z;
    plaetze.perm = perm;
    plaetze.frei = wertung.AnzahlFrei(plan->genutzteraeume);
    if (plaetze.frei == 0 || (schwelle && wertung.Obergrenze() <= *schwelle))
        return;
    if (nurBester && laufPraeferenzen()) {
        bool gefunden = false;
        plan->anzahlWertungen += quint64(wertung.BesterRaum(plan->genutzteraeume, schwelle, gefunden,
                                                            plaetze.raum[0], plaetze.wert[0]));
        plaetze.anzahl = gefunden ? 1 : 0;
        return;
    }
    plaetze.anzahl = wertung.FreieRaeume(plan->genutzteraeume, plaetze.raum, plaetze.wert);
    plan->anzahlWertungen += quint64(plaetze.anzahl);
}

bool TPPVerbund::teiltLehrer(const TPPVerbund* anderer) const
{
    auto lehrer = [](const TPPPruefung* e, int k) -> const TPPLehrer* {
        if (!e->pgr)
            return nullptr;
        return k == 0 ? e->pgr->pruefer : k == 1 ? e->pgr->proto : e->pgr->fpl;
    };
    for (int i = 0; i < Mehrfach(); ++i)
        for (int j = 0; j < anderer->Mehrfach(); ++j)
            for (int a = 0; a < 3; ++a) {
                const TPPLehrer* l = lehrer(FPruefungen[i], a);
                if (l)
                    for (int b = 0; b < 3; ++b)
                        if (lehrer(anderer->FPruefungen[j], b) == l)
                            return true;
            }
    return false;
}

void TPPVerbund::sucheTagBeste(const TKandidatWertung::Aufbau& aufbau, int t,
                               TVerdraengtSpeicher::Eintrag& e)
{
    using Speicher = TVerdraengtSpeicher;
    e.bestes = {};
    e.anzBeste = 0;
    e.vollstaendig = true;
    Plaetze plaetze;
    const TPermutation perm = aufbau.Permutation();
    const quint32 beschaeftigt = aufbau.BeschaeftigteAnfaenge(t);
    for (int z = 1; z <= int(plan->genutztezeiten); ++z) {
        if (!PositionPrinzipiellMoeglich(t, z) || ((beschaeftigt >> (z - 1)) & 1u))
            continue;
        // a full list takes no place worth at most its last
        const bool voll = e.anzBeste == Speicher::AnzahlBeste;
        freiePlaetze(aufbau, t, z, perm, plaetze,
                     voll ? std::optional<qint64>(e.beste[Speicher::AnzahlBeste - 1].wert) : std::nullopt);
        if (voll && plaetze.frei > 0)
            e.vollstaendig = false;
        for (int k = 0; k < plaetze.anzahl; ++k) {
            const qint64 w = plaetze.wert[std::size_t(k)];
            // after every place of at least the same value: ties keep the search order
            int i = e.anzBeste;
            while (i > 0 && e.beste[std::size_t(i - 1)].wert < w)
                --i;
            if (e.anzBeste == Speicher::AnzahlBeste)
                e.vollstaendig = false;
            if (i >= Speicher::AnzahlBeste)
                continue;
            const int ende = std::min(e.anzBeste, Speicher::AnzahlBeste - 1);
            for (int j = ende; j > i; --j)
                e.beste[std::size_t(j)] = e.beste[std::size_t(j - 1)];
            e.beste[std::size_t(i)] = {w, plaetze.Pos(k)};
            e.anzBeste = ende + 1;
        }
    }
    if (e.anzBeste > 0)
        e.bestes = {true, e.beste[0].wert, e.beste[0].pos};
}

bool TPPVerbund::teiltSchueler(const TPPVerbund* anderer) const
{
    for (int i = 0; i < Mehrfach(); ++i)
        for (int j = 0; j < anderer->Mehrfach(); ++j)
            if (FPruefungen[i]->schueler == anderer->FPruefungen[j]->schueler)
                return true;
    return false;
}

void TPPVerbund::sucheTag(const TKandidatWertung::Aufbau& aufbau, int t, int zVon, int zBis, bool& gefunden,
                          qint64& beste, TSetzungsPos& bestpos, std::optional<qint64> schwelle)
{
    Plaetze plaetze;
    const TPermutation perm = aufbau.Permutation();
    const quint32 beschaeftigt = aufbau.BeschaeftigteAnfaenge(t);
    for (int z = std::max(zVon, 1); z <= std::min(zBis, int(plan->genutztezeiten)); ++z) {
        if (!PositionPrinzipiellMoeglich(t, z) || ((beschaeftigt >> (z - 1)) & 1u))
            continue;
        std::optional<qint64> s = schwelle;
        if (gefunden)
            s = s ? std::max(*s, beste) : beste;
        freiePlaetze(aufbau, t, z, perm, plaetze, s, true);
        for (int k = 0; k < plaetze.anzahl; ++k) {
            const TSetzungsPos pos = plaetze.Pos(k);
            const qint64 w = plaetze.wert[std::size_t(k)];
            if (!gefunden || w > beste) {
                gefunden = true;
                beste = w;
                bestpos = pos;
            }
        }
    }
}

void TPPVerbund::sucheVerdraengt(TSuchkontext& kontext, TPPVerbund* verdraenger, TSetzungsPos pos,
                                 bool& gefunden, qint64& beste,
                                 std::unique_ptr<TSetzungsFolge>& folge, std::optional<qint64> schwelle)
{
    if (IstGesetzt())
        throw EPPlanFehler(QStringLiteral(
            "interner Fehler: Versuch, einen Prüfungsplatz für einen schon gesetzte Verbund zu finden"));
    const auto perms = Permutationen();
    const int gt = plan->genutztetage;
    TVerdraengtSpeicher::ProVerbund& pv = kontext.speicher->verbunde[this];
    const std::size_t anzahlEintraege = perms.size() * std::size_t(gt);
    std::array<quint64, 3> schuelerStand{};
    for (int i = 0; i < anzahl; ++i)
        schuelerStand[std::size_t(i)] = FPruefungen[std::size_t(i)]->schueler->stand;
    if (pv.eintraege.size() != anzahlEintraege || pv.schuelerStand != schuelerStand) {
        pv.eintraege.assign(anzahlEintraege, {});
        pv.schuelerStand = schuelerStand;
    }
    bool entfernt = false;
    // the searcher shares no pupil, so this bundle's pupil terms are the
    // same with and without it
    TSuchkontext::Aufbauten& aufbauten = kontext.aufbauten[this];
    auto aufbau = [&](std::size_t p) -> const TKandidatWertung::Aufbau& {
        return kontext.aufbau(aufbauten, *this, p);
    };
    for (std::size_t p = 0; p < perms.size(); ++p)
        for (int t = 1; t <= gt; ++t) {
            TVerdraengtSpeicher::Eintrag& e = pv.eintraege[p * std::size_t(gt) + std::size_t(t - 1)];
            if (e.gueltig && e.stand == plan->tagStand[std::size_t(t - 1)])
                continue;
            if (fuehreNach(e, t))
                continue;
            if (!entfernt) {
                // the plan the search started from: this bundle out, the searcher not placed
                verdraenger->raeume(false);
                entfernt = true;
            }
            sucheTagBeste(aufbau(p), t, e);
            e.stand = plan->tagStand[std::size_t(t - 1)];
            e.gueltig = true;
        }
    if (entfernt)
        verdraenger->belege(pos, false);

    // Without a shared teacher the searcher changes only its own cells
    // for this bundle: day pos.t is the kept day without the places that
    // overlap them.
    const bool nurZellen = !teiltLehrer(verdraenger);
    const int ns = verdraenger->Mehrfach();

    // day pos.t: around a single searcher only the band z-1 .. z+1 depends on its room
    const bool band = !nurZellen && verdraenger->Mehrfach() == 1;
    const int m = Mehrfach();
    const int bandVon = pos.z - m, bandBis = pos.z + 1;  // first times of places touching the band
    std::vector<TSuchkontext::Band>* baender = nullptr;
    if (band) {
        TSetzungsPos stelle = pos;
        stelle.r = 0;
        if (kontext.bandStelle != stelle.toInt()) {
            kontext.bandStelle = stelle.toInt();
            kontext.baender.clear();
        }
        auto& eintrag = kontext.baender[this];
        if (eintrag.empty()) {
            eintrag.resize(perms.size());
            for (std::size_t p = 0; p < perms.size(); ++p) {
                TSuchkontext::Band& b = eintrag[p];
                sucheTag(aufbau(p), pos.t, 1, bandVon - 1, b.davor.gefunden, b.davor.wert, b.davor.pos);
                sucheTag(aufbau(p), pos.t, bandBis + 1, ZeitMax, b.danach.gefunden, b.danach.wert,
                         b.danach.pos);
            }
        }
        baender = &eintrag;
    }
    folge.reset();
    gefunden = false;
    TSetzungsPos bestpos;
    // Places of day pos.t worth at most this cannot be the result: one met
    // before is as good, one met after is better, or the candidate loses.
    const auto spaetere = Spaetere(perms.size(), gt, pos.t, [&](std::size_t p, int t) {
        return pv.eintraege[p * std::size_t(gt) + std::size_t(t - 1)].bestes;
    });
    auto tagSchwelle = [&](std::size_t p, const TVerdraengtSpeicher::TagBestes* danach) {
        std::optional<qint64> s = schwelle;
        if (gefunden)
            Hebe(s, beste);
        if (spaetere[p])
            Hebe(s, *spaetere[p] - 1);
        if (danach && danach->gefunden)
            Hebe(s, danach->wert - 1);
        return s;
    };
    for (std::size_t p = 0; p < perms.size(); ++p) {
        plan->Ereignisse();
        auto nimm = [&](const TVerdraengtSpeicher::TagBestes& b) {
            if (b.gefunden && (!gefunden || b.wert > beste)) {
                gefunden = true;
                beste = b.wert;
                bestpos = b.pos;
            }
        };
        for (int t = 1; t <= gt; ++t) {
            const TVerdraengtSpeicher::Eintrag& e = pv.eintraege[p * std::size_t(gt) + std::size_t(t - 1)];
            TVerdraengtSpeicher::TagBestes b;
            if (t != pos.t) {
                nimm(e.bestes);
            } else if (nurZellen && OhneZellen(e, pos, ns, anzahl, b)) {
                nimm(b);
            } else if (baender) {
                // in the order of the search: before the band, the band, after it
                const TSuchkontext::Band& b = (*baender)[p];
                nimm(b.davor);
                TVerdraengtSpeicher::TagBestes mitte;
                sucheTag(aufbau(p), t, bandVon, bandBis, mitte.gefunden, mitte.wert, mitte.pos,
                         tagSchwelle(p, &b.danach));
                nimm(mitte);
                nimm(b.danach);
            } else {
                sucheTag(aufbau(p), t, 1, ZeitMax, b.gefunden, b.wert, b.pos, tagSchwelle(p, nullptr));
                nimm(b);
            }
        }
    }
    if (gefunden)
        folge = TSetzungsFolge::CreateOfSetzungsPos(this, bestpos);
}

void TPPVerbund::sucheVerdraengtMitSchueler(TSuchkontext& kontext, TSetzungsPos pos, bool& gefunden,
                                            qint64& beste, std::unique_ptr<TSetzungsFolge>& folge,
                                            std::optional<qint64> schwelle)
{
    if (IstGesetzt())
        throw EPPlanFehler(QStringLiteral(
            "interner Fehler: Versuch, einen Prüfungsplatz für einen schon gesetzte Verbund zu finden"));
    const auto perms = Permutationen();
    const int gt = plan->genutztetage;
    // the plan as it is now: the searcher placed on day pos.t, this bundle out
    TSuchkontext::AndereTage& eintrag = kontext.andereTage[{this, pos.t}];
    auto aufbau = [&](std::size_t p) -> const TKandidatWertung::Aufbau& {
        return kontext.aufbau(eintrag.aufbauten, *this, p);
    };
    auto& andere = eintrag.tage;
    if (andere.empty()) {
        andere.resize(perms.size() * std::size_t(gt));
        for (std::size_t p = 0; p < perms.size(); ++p)
            for (int t = 1; t <= gt; ++t)
                if (t != pos.t) {
                    TVerdraengtSpeicher::TagBestes& b = andere[p * std::size_t(gt) + std::size_t(t - 1)];
                    sucheTag(aufbau(p), t, 1, ZeitMax, b.gefunden, b.wert, b.pos);
                }
    }
    folge.reset();
    gefunden = false;
    TSetzungsPos bestpos;
    // as in sucheVerdraengt
    const auto spaetere = Spaetere(perms.size(), gt, pos.t, [&](std::size_t p, int t) {
        return andere[p * std::size_t(gt) + std::size_t(t - 1)];
    });
    for (std::size_t p = 0; p < perms.size(); ++p) {
        plan->Ereignisse();
        for (int t = 1; t <= gt; ++t) {
            TVerdraengtSpeicher::TagBestes b = andere[p * std::size_t(gt) + std::size_t(t - 1)];
            if (t == pos.t) {
                std::optional<qint64> s = schwelle;
                if (gefunden)
                    Hebe(s, beste);
                if (spaetere[p])
                    Hebe(s, *spaetere[p] - 1);
                sucheTag(aufbau(p), t, 1, ZeitMax, b.gefunden, b.wert, b.pos, s);
            }
            if (b.gefunden && (!gefunden || b.wert > beste)) {
                gefunden = true;
                beste = b.wert;
                bestpos = b.pos;
            }
        }
    }
    if (gefunden)
        folge = TSetzungsFolge::CreateOfSetzungsPos(this, bestpos);
}

} // namespace orvik
