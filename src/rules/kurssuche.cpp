/*
 * Picks courses by backtracking, in two searches. TBelegungsSuche covers a demand per half-year
 * with as few courses as possible that are not ohnehinBelegt, and TEinbringSuche chooses a fixed
 * number of courses with the highest sum of marks. Both fill a pool, try each entry in dfs with
 * and without it, undo their steps on the way back and copy a better choice to m_best.
 * SetzeBenutzt and Einbringen then apply that choice to the courses.
 */
#include "rules/kurssuche.h"

#include "domain/exception.h"
#include "rules/checkschueler.h"

namespace orvik {

TBelegungsSuche::TBelegungsSuche(std::initializer_list<int> halbjahre, int kompLimit, bool nurLK)
    : m_kompLimit(kompLimit), m_nurLK(nurLK)
{
    // Half-years may repeat: {1, 1} asks for two courses of half-year 1. Values outside 1 .. 4 are
    // ignored.
    for (int h : halbjahre) {
        if (h >= 1 && h <= 4)
            ++m_bedarf[static_cast<std::size_t>(h)];
    }
}

void TBelegungsSuche::AddPool(const TKursListe& kl)
{
    for (TCheckKurs* k : kl) {
        // Courses marked by SetzeBenutzt stay out of later pools until the mark is cleared.
        if (k->Benutzt || (k->Null && k->sem == 4) || (m_nurLK && !k->lk) || k->sem < 1 || k->sem > 4)
            continue;
        if (m_anzPool >= MaxPool)
            throw Exception(QStringLiteral("Zu viele Kurse für die Belegungsprüfung"));
        m_pool[static_cast<std::size_t>(m_anzPool++)] = k;
    }
}

void TBelegungsSuche::SuchePool()
{
    // Only the running choice is reset here; m_bestKosten is not, so a further pass has to beat
    // the cost already recorded.
    m_anzWahl = 0;
    m_komp = 0;
    m_poly = 0;
    m_kosten = 0;
    dfs(0);
}

void TBelegungsSuche::SucheFach(const TKursListe& kl)
{
    NeuerPool();
    AddPool(kl);
    SuchePool();
}

bool TBelegungsSuche::gedeckt() const
{
    for (int h = 1; h <= 5; ++h) {
        if (m_bedarf[static_cast<std::size_t>(h)] > 0)
            return false;
    }
    return true;
}

void TBelegungsSuche::dfs(int i)
{
    if (gedeckt()) {
        // Only a strictly cheaper choice replaces the best, so the first of equally cheap ones
        // stays; a negative cost means none found yet.
        if (m_bestKosten < 0 || m_kosten < m_bestKosten) {
            m_bestKosten = m_kosten;
            m_anzBest = m_anzWahl;
            for (int j = 0; j < m_anzWahl; ++j)
                m_best[static_cast<std::size_t>(j)] = m_wahl[static_cast<std::size_t>(j)];
        }
        return;
    }
    if (i >= m_anzPool || m_bedarf[5] > 0)
        return;
    // costs never fall, so a choice at the best cost cannot win any more
    if (m_bestKosten >= 0 && m_kosten >= m_bestKosten)
        return;

    TCheckKurs* k = m_pool[static_cast<std::size_t>(i)];
    const auto h = static_cast<std::size_t>(k->sem);
    const bool kompetenz = k->v->verwend == vwKompetenz;
    const bool polyvalent = k->v->verwend == vwPolyvalent;
    const bool null = !k->Null && k->note() == 0;
    const bool passt = m_bedarf[h] > 0 && m_anzWahl < MaxWahl && (!kompetenz || m_komp < m_kompLimit)
        && (!polyvalent || m_anzWahl == 0 || m_poly < m_gewichtErster) && !(null && h == 4);
    if (passt) {
        --m_bedarf[h];
        // A course with mark 0 fills its half-year but asks for one more in the next: taken for
        // half-year 3, it adds a course of half-year 4 to the demand. In half-year 4 no next one
        // exists, so passt refuses it there.
        if (null)
            ++m_bedarf[h + 1];
        // The weight of the first course limits how many polyvalent courses the choice may hold; a
        // polyvalent course in first place is itself let through.
        if (m_anzWahl == 0)
            m_gewichtErster = TCheckSchueler::KernfachGewicht(k);
        m_wahl[static_cast<std::size_t>(m_anzWahl++)] = k;
        m_komp += kompetenz ? 1 : 0;
        m_poly += polyvalent ? 1 : 0;
        m_kosten += k->ohnehinBelegt ? 0 : 1;

        dfs(i + 1);

        m_kosten -= k->ohnehinBelegt ? 0 : 1;
        m_poly -= polyvalent ? 1 : 0;
        m_komp -= kompetenz ? 1 : 0;
        --m_anzWahl;
        if (null)
            --m_bedarf[h + 1];
        ++m_bedarf[h];
        // No choice can cost less than 0, so the rest of the tree is cut, after this step has been
        // undone.
        if (m_bestKosten == 0)
            return;
    }
    dfs(i + 1);
}

void TBelegungsSuche::SetzeBenutzt(bool wert) const
{
    for (int j = 0; j < m_anzBest; ++j)
        m_best[static_cast<std::size_t>(j)]->Benutzt = wert;
}

// ---------------------------------------------------------------------------

TEinbringSuche::TEinbringSuche(const TCheckSchueler& schueler, int anzahl, std::initializer_list<int> halbjahre,
                               AbiBloeckeSet bloecke13, AbiBloeckeSet bloecke4, int kompLimit, bool nurLK)
    : m_schueler(schueler),
      m_anzahl(anzahl),
      m_beliebig(halbjahre.size() == 0),
      m_bloecke13(bloecke13),
      m_bloecke4(bloecke4),
      m_kompLimit(kompLimit),
      m_nurLK(nurLK)
{
    for (int h : halbjahre) {
        if (h >= 1 && h <= 4)
            ++m_bedarf[static_cast<std::size_t>(h)];
    }
}

void TEinbringSuche::SucheFach(const TKursListe& kl)
{
    if (kl.isEmpty())
        return;
    const QString& sp11 = m_schueler.sprache11()->fach();
    // The subject is read from the first course, so kl must hold courses of one subject.
    m_sprache11 = !sp11.isEmpty() && kl.GetItem(0)->v->fach.compare(sp11, Qt::CaseInsensitive) == 0;
    m_anzPool = 0;
    for (TCheckKurs* k : kl) {
        if (!k->eingebracht().isEmpty() || (k->Null && k->sem == 4) || (m_nurLK && !k->lk) || k->sem < 1
            || k->sem > 4)
            continue;
        if (!m_schueler.KannEingebrachtWerden(k, k->sem <= 3 ? m_bloecke13 : m_bloecke4))
            continue;
        if (!m_beliebig && m_bedarf[static_cast<std::size_t>(k->sem)] == 0)
            continue;
        if (m_anzPool < MaxPool)
            m_pool[static_cast<std::size_t>(m_anzPool++)] = k;
    }
    if (m_anzPool < m_anzahl)
        return;
    // m_bestSumme is left alone, so searches over several subjects compete for one best choice.
    m_anzWahl = 0;
    m_komp = 0;
    m_summe = 0;
    dfs(0);
}

void TEinbringSuche::dfs(int i)
{
    if (m_anzWahl == m_anzahl) {
        // For this language a choice counts only if it includes both half-year 3 and half-year 4.
        if (m_sprache11) {
            bool s3 = false;
            bool s4 = false;
            for (int j = 0; j < m_anzWahl; ++j) {
                s3 = s3 || m_wahl[static_cast<std::size_t>(j)]->sem == 3;
                s4 = s4 || m_wahl[static_cast<std::size_t>(j)]->sem == 4;
            }
            if (!s3 || !s4)
                return;
        }
        if (m_summe > m_bestSumme) {
            m_bestSumme = m_summe;
            for (int j = 0; j < m_anzWahl; ++j)
                m_best[static_cast<std::size_t>(j)] = m_wahl[static_cast<std::size_t>(j)];
        }
        return;
    }
    // Gives up when too few entries remain: with 2 left and 3 still to choose, no full choice is
    // possible.
    if (m_anzPool - i < m_anzahl - m_anzWahl)
        return;
    TCheckKurs* k = m_pool[static_cast<std::size_t>(i)];
    const auto h = static_cast<std::size_t>(k->sem);
    const bool kompetenz = k->v->verwend == vwKompetenz;
    if ((m_beliebig || m_bedarf[h] > 0) && (!kompetenz || m_komp < m_kompLimit) && m_anzWahl < MaxWahl) {
        if (!m_beliebig)
            --m_bedarf[h];
        m_wahl[static_cast<std::size_t>(m_anzWahl++)] = k;
        m_komp += kompetenz ? 1 : 0;
        const int note = k->note();
        m_summe += note;
        dfs(i + 1);
        m_summe -= note;
        m_komp -= kompetenz ? 1 : 0;
        --m_anzWahl;
        if (!m_beliebig)
            ++m_bedarf[h];
    }
    dfs(i + 1);
}

void TEinbringSuche::Einbringen() const
{
    // Needs an earlier search that found a full choice, because m_anzahl entries of m_best are
    // read.
    for (int j = 0; j < m_anzahl; ++j) {
        TCheckKurs* k = m_best[static_cast<std::size_t>(j)];
        // Courses with mark 0 can fill places in the choice, yet they are not marked as counted.
        if (k->note() <= 0)
            continue;
        k->setEingebracht(k->sem <= 3 ? m_bloecke13 : m_bloecke4);
    }
}

} // namespace orvik
