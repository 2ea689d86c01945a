/*
 * Provides the steps the optimisers share: collecting candidate courses per choice, counting and
 * picking course combinations, and saving and restoring the best solution. FillPMKurse has to run
 * before the counting, which walks pmkurse, and the counting before SetzeBesteKombination, which
 * reads the moeglKurse lists recorded there. When bewertungsVerfahren is set, much of this work
 * goes to that object, otherwise the list-wide calls go to a TKWVerteiler created on first use.
 * The recursive searches place courses with SetKurs and take them back, so the choices themselves
 * hold the search state.
 */
#include "planner/kw.h"

#include "planner/kwkurs.h"
#include "planner/kwkurswahl.h"
#include "planner/kwleiste.h"
#include "planner/kwschueler.h"
#include "planner/kwverteiler.h"

#include <QDateTime>
#include <limits>

namespace orvik {

OptModi TKW::OJ2OM(int ojs)
{
    switch (ojs) {
    case 1:
    case 2:
        return omErsteLeiste;
    case 4:
        return omZweiteLeiste;
    case 6:
        return omBeideLeisten;
    default:
        throw EKWError(QStringLiteral("Ungültige Umwandlung in OJ2OM"));
    }
}

void TKW::Pending()
{
    // Called from every node of the recursive searches, so only each 64th call gets past this
    // line. Without a monitor the counter does not advance at all.
    if (!m_mon || (++m_pumpZaehler & 63u) != 0)
        return;
    if (m_abbrechbar && m_mon->sofortAbbrechen())
        throw EKWAbbruch();
    if (m_pumpUhr.elapsed() >= 20) {
        m_mon->ProcessMessages();
        m_pumpUhr.restart();
    }
}

void TKW::MeldeBeste(int schueler, int wertung)
{
    m_besteU = schueler;
    m_besteW = wertung;
    if (m_mon)
        m_mon->ZeigeBeste(schueler, wertung);
    MeldeBegrenzung();
}

void TKW::MeldeBegrenzung()
{
    // Only counts beyond m_begrenztBeiStart matter: with a start value of 5 and a counter of 8 the
    // hint reports 3. The flag keeps later calls silent until it is reset.
    const quint64 n = anzBegrenzt() - m_begrenztBeiStart;
    if (!m_mon || m_begrenzungGemeldet || n == 0)
        return;
    m_begrenzungGemeldet = true;
    m_mon->Hinweis(QStringLiteral("Die Zahl der Kurskombinationen wurde bei %1 Zählungen auf 2^62 begrenzt; "
                                  "die Reihenfolge dieser Schüler ist geschätzt.")
                       .arg(n));
}

void TKW::Randomize()
{
    // A fixed start value makes the random sequence repeatable; otherwise the clock in
    // milliseconds varies it.
    zufall.Seed(festerStartwert ? *festerStartwert
                                : static_cast<quint64>(QDateTime::currentMSecsSinceEpoch()));
}

void TKW::PreparePass13Leisten()
{
    for (TKWLeiste* l : optleisten) {
        if (optModus != omBeideLeisten) {
            l->pass13Leiste = nullptr;
            continue;
        }
        // In omBeideLeisten each bar is paired with the bar of the same number in jgsQPh2. A
        // missing partner ends the preparation with an error, so after a normal return every
        // optimisation bar has one.
        l->pass13Leiste = leistenliste.FindLeisteJahrgNummer(jgsQPh2, l->Nummer());
        if (!l->pass13Leiste)
            throw EKWError(QStringLiteral("In Jahrgangsstufe 13 existiert keine Leiste mit der Nummer ")
                           + QString::number(l->Nummer()));
    }
}

bool TKW::FillPMKurse(TKWSchueler* s)
{
    // All lists are emptied first, so an early false leaves the later choices with empty lists
    // instead of those from a previous call.
    for (TKWKursWahl* w : s->optwahlen)
        w->pmkurse.clear();
    for (TKWKursWahl* w : s->optwahlen) {
        if (w->Kurs()) {
            // A choice that already has a course is fixed: that course becomes its only candidate.
            w->fest = true;
            w->pmkurse.push_back(w->Kurs());
        } else {
            w->fest = false;
            for (TKWKurs* k : optkurse)
                if (w->KursOKSchnell(k))
                    w->pmkurse.push_back(k);
        }
        if (w->pmkurse.empty())
            return false;
    }
    return true;
}

void TKW::KombinationenRek(TKWSchueler* s, std::size_t j, int limit)
{
    // Level j tries the candidates of choice j while the courses of choices 0 to j-1 are in place,
    // so each check runs against the partial combination. Two choices with 3 and 2 candidates that
    // never clash give 6 combinations. A pupil without choices counts as one, the empty
    // combination.
    Pending();
    if (j == s->optwahlen.size()) {
        s->anzMoegl = checkedAdd64(s->anzMoegl, 1);
        // Each choice gets one entry per combination, so index k across all moeglKurse lists
        // together forms combination k.
        for (TKWKursWahl* w : s->optwahlen) {
            w->moeglKurse.push_back(w->Kurs());
            w->CalcKursBewertung();
            s->alleMoeglWertung = checkedAdd64(s->alleMoeglWertung, w->kursbewertung);
        }
        return;
    }
    TKWKursWahl* w = s->optwahlen[j];
    // A choice that has a course keeps it afterwards.
    TKWKurs* const vorher = w->Kurs();
    for (TKWKurs* k : w->pmkurse) {
        // A negative limit counts everything, a limit of 1 only finds out whether a combination
        // exists. The test stands before SetKurs, so this level has nothing to undo on return.
        if (limit >= 0 && s->anzMoegl >= limit)
            return;
        if (!w->KursOKSchnell(k))
            continue;
        w->SetKurs(k);
        KombinationenRek(s, j + 1, limit);
        w->SetKurs(vorher);
    }
}

void TKW::ZaehleKombinationen(TKWSchueler* s, int limit)
{
    // A limited count stays with the local search even when bewertungsVerfahren is set.
    if (bewertungsVerfahren && limit < 0) {
        bewertungsVerfahren->ZaehleKombinationen(s);
        return;
    }
    s->anzMoegl = 0;
    s->alleMoeglWertung = 0;
    for (TKWKursWahl* w : s->optwahlen)
        w->moeglKurse.clear();
    KombinationenRek(s, 0, limit);
}

bool TKW::SetzeBesteKombination(TKWSchueler* s)
{
    if (bewertungsVerfahren)
        return bewertungsVerfahren->SetzeBesteKombination(s);
    int best = -2147483647;
    qint64 bestK = -1;
    int machbar = 0;
    // Choices that had a course get it back after each try.
    std::vector<TKWKurs*> vorher;
    for (TKWKursWahl* w : s->optwahlen)
        vorher.push_back(w->Kurs());
    // The combinations were recorded earlier, so each is tested again against the present state
    // before its rating counts.
    for (qint64 k = 0; k < s->anzMoegl; ++k) {
        int summe = 0;
        bool ok = true;
        std::size_t gesetzt = 0;
        for (TKWKursWahl* w : s->optwahlen) {
            TKWKurs* kurs = w->moeglKurse[static_cast<std::size_t>(k)];
            if (!w->KursOKSchnell(kurs)) {
                ok = false;
                break;
            }
            w->SetKurs(kurs);
            ++gesetzt;
            w->CalcKursBewertung();
            summe = checkedAdd(summe, w->kursbewertung);
        }
        // Only the first gesetzt choices were touched. If the third choice fails, gesetzt is 2 and
        // just choices 0 and 1 are put back.
        for (std::size_t i = 0; i < gesetzt; ++i)
            s->optwahlen[i]->SetKurs(vorher[i]);
        if (ok) {
            ++machbar;
            // The strict comparison keeps the earlier combination on equal sums.
            if (summe > best) {
                best = summe;
                bestK = k;
            }
        }
    }
    // At this point the earlier courses are back in place, so false leaves the pupil as it was.
    if (machbar == 0)
        return false;
    for (TKWKursWahl* w : s->optwahlen)
        w->SetKurs(w->moeglKurse[static_cast<std::size_t>(bestK)]);
    return true;
}

void TKW::SortiereNachMoegl()
{
    // Pupils with the fewest combinations come first; equal counts put the higher rating sum
    // first. Counts and sums of 5/30, 2/10 and 5/40 end up as 2/10, 5/40, 5/30.
    optschueler.SortBy([](const TKWSchueler* a, const TKWSchueler* b) {
        if (a->anzMoegl != b->anzMoegl)
            return a->anzMoegl < b->anzMoegl;
        return a->alleMoeglWertung > b->alleMoeglWertung;
    });
}

TKWVerteiler& TKW::Verteiler()
{
    if (!m_verteiler)
        m_verteiler = std::make_unique<TKWVerteiler>(*this);
    return *m_verteiler;
}

quint64 TKW::anzGezaehlt() const { return m_verteiler ? m_verteiler->gezaehlt : 0; }
quint64 TKW::anzUebernommen() const { return m_verteiler ? m_verteiler->uebernommen : 0; }
quint64 TKW::anzBegrenzt() const { return m_verteiler ? m_verteiler->begrenzteZaehlungen : 0; }

void TKW::ZaehleAlle(const std::vector<TKWSchueler*>& liste)
{
    if (!bewertungsVerfahren) {
        Verteiler().ZaehleKombinationen(liste);
        return;
    }
    for (TKWSchueler* s : liste)
        ZaehleKombinationen(s);
}

bool TKW::SetzeBeste(TKWSchueler* s)
{
    return bewertungsVerfahren ? SetzeBesteKombination(s) : Verteiler().SetzeBesteKombination(s);
}

std::pair<int, int> TKW::VerteileSchueler(int grenze)
{
    if (bewertungsVerfahren)
        return bewertungsVerfahren->VerteileSchueler(*this, grenze);
    return Verteiler().VerteileSchueler(grenze);
}

bool TKW::ErfuellbarRek(TKWSchueler* s, std::size_t j)
{
    Pending();
    if (j == s->optwahlen.size())
        return true;
    TKWKursWahl* w = s->optwahlen[j];
    // A choice that has a course keeps it afterwards.
    TKWKurs* const vorher = w->Kurs();
    for (TKWKurs* k : w->pmkurse) {
        if (!w->KursOKSchnell(k))
            continue;
        w->SetKurs(k);
        const bool gefunden = ErfuellbarRek(s, j + 1);
        // The course is put back before the result is looked at, so a positive answer also leaves
        // the choices unchanged. Unlike KombinationenRek, the search ends at the first complete
        // combination.
        w->SetKurs(vorher);
        if (gefunden)
            return true;
    }
    return false;
}

int TKW::ZaehleUnerfuellbare()
{
    if (bewertungsVerfahren)
        return bewertungsVerfahren->ZaehleUnerfuellbare(*this);
    return Verteiler().ZaehleUnerfuellbare();
}

int TKW::SchuelerWertung(TKWSchueler* s)
{
    int summe = 0;
    for (TKWKursWahl* w : s->optwahlen) {
        // Recalculated here because kursbewertung may still hold the value of a course tried
        // before.
        w->CalcKursBewertung();
        summe = checkedAdd(summe, w->kursbewertung);
    }
    return summe;
}

void TKW::MerkeBesteLoesung()
{
    // A choice without a course saves null, which SetzeBesteLoesung later passes to SetKurs so
    // that it ends without one again.
    for (TKWSchueler* s : optschueler)
        for (TKWKursWahl* w : s->optwahlen)
            w->bestkurs = w->Kurs();
    for (TKWKurs* k : optkurse)
        k->bestLeisten = k->GetLeistenArray();
    m_besteGemerkt = true;
}

void TKW::SetzeBesteLoesung()
{
    // The end state is the saved one: bars of the courses and courses of the
    // choices. Everything leaves first, so that no pupil's grid cell is
    // cleared by a course moving away while another course holds it.
    OptWahlenFreisetzen();
    for (TKWKurs* k : optkurse)
        k->SetFree();
    // Bars come before choices, so each SetKurs runs with its course already on the saved bars.
    for (TKWKurs* k : optkurse)
        k->SetOnLeisten(k->bestLeisten);
    for (TKWSchueler* s : optschueler)
        for (TKWKursWahl* w : s->optwahlen)
            w->SetKurs(w->bestkurs);
}

} // namespace orvik
