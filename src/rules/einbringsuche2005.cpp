/*
 * Picks, subject by subject, the courses to count for a requirement given as a list of half-years.
 * SucheFach takes one subject's course list, derives the need, filters the courses into m_pool and
 * lets dfs try the combinations in m_wahl. m_best survives from one subject to the next, so a
 * later subject must beat the earlier ones. The courses themselves change only when Einbringen is
 * called after the searches.
 */
#include "rules/einbringsuche2005.h"

#include "domain/exception.h"
#include "rules/checkschueler.h"

namespace orvik {

TEinbringSuche2005::TEinbringSuche2005(const TCheckSchueler& schueler, std::initializer_list<int> halbjahre,
                                       AbiBloeckeSet bloecke13, AbiBloeckeSet bloecke4, bool nurLK, bool neueSprache,
                                       bool ohneSem4)
    : m_schueler(schueler),
      m_n0(static_cast<int>(halbjahre.size())),
      m_bloecke13(bloecke13),
      m_bloecke4(bloecke4),
      m_nurLK(nurLK),
      m_neueSprache(neueSprache),
      m_ohneSem4(ohneSem4)
{
    // An entry outside 1 to 4 adds to m_n0 but to no half-year: {1, 2, 0} asks for three courses,
    // one each from half-years 1 and 2 and one from any.
    for (int h : halbjahre) {
        if (h >= 1 && h <= 4)
            ++m_bedarf0[static_cast<std::size_t>(h)];
    }
}

void TEinbringSuche2005::SucheFach(const TKursListe& kl)
{
    if (kl.isEmpty())
        return;
    const TCheckKurs* erster = kl.GetItem(0);
    m_bedarf = m_bedarf0;
    if (m_neueSprache && KatFremdsprachen.contains(erster->v->kategorie)) {
        const TFremdsprache* fs = nullptr;
        for (const TFremdsprache* f : {m_schueler.sprache11(), m_schueler.sprache9(), m_schueler.sprache7(),
                                       m_schueler.sprache5()}) {
            if (!fs && !f->fach().isEmpty() && f->fach().compare(erster->v->fach, Qt::CaseInsensitive) == 0)
                fs = f;
        }
        if (fs && fs->von == m_schueler.EPhJGStufe()) {
            m_bedarf[3] = std::max(m_bedarf[3], 1);
            if (!m_ohneSem4)
                m_bedarf[4] = std::max(m_bedarf[4], 1);
        }
    }
    int summeBedarf = 0;
    for (int h = 1; h <= 4; ++h)
        summeBedarf += m_bedarf[static_cast<std::size_t>(h)];
    // Raised needs can exceed the list: {1, 2} for a language begun in the E-phase becomes one
    // course in each of the four half-years, so 4 instead of 2, or 3 with m_ohneSem4.
    m_anzahl = std::max(m_n0, summeBedarf);
    // Zero is refused because m_anzBest == 0 means that nothing was found; MaxWahl is the size of
    // m_wahl and m_best.
    if (m_anzahl > MaxWahl || m_anzahl == 0)
        return;
    // a choice with more courses than the best one never wins
    if (m_anzBest > 0 && m_anzahl > m_anzBest)
        return;
    m_frei = 4 - m_schueler.KurseInFachZaehler().getAnz(erster->v->fach);
    if (m_frei < m_anzahl)
        return;

    m_anzPool = 0;
    for (TCheckKurs* k : kl) {
        if (!k->eingebracht().isEmpty() || k->note() == 0 || (m_nurLK && !k->lk) || k->sem < 1 || k->sem > 4)
            continue;
        if (!m_schueler.KannEingebrachtWerden(k, k->sem <= 3 ? m_bloecke13 : m_bloecke4))
            continue;
        if (m_anzPool >= MaxPool)
            throw Exception(QStringLiteral("Zu viele Kurse für die Einbringungssuche"));
        m_pool[static_cast<std::size_t>(m_anzPool++)] = k;
    }
    if (m_anzPool < m_anzahl)
        return;
    m_anzWahl = 0;
    m_summe = 0;
    dfs(0);
}

void TEinbringSuche2005::dfs(int i)
{
    if (m_anzWahl == m_anzahl) {
        for (int h = 1; h <= 4; ++h) {
            if (m_bedarf[static_cast<std::size_t>(h)] > 0)
                return;
        }
        // Larger choices were turned away in SucheFach, so the sum decides only between equal
        // sizes.
        if (m_anzBest == 0 || m_anzahl < m_anzBest || m_summe > m_bestSumme) {
            m_bestSumme = m_summe;
            m_anzBest = m_anzWahl;
            for (int j = 0; j < m_anzWahl; ++j)
                m_best[static_cast<std::size_t>(j)] = m_wahl[static_cast<std::size_t>(j)];
        }
        return;
    }
    // Also ends the walk at the end of the pool, where none are left and at least one is missing,
    // so m_pool is not read past m_anzPool.
    if (m_anzPool - i < m_anzahl - m_anzWahl)
        return;
    TCheckKurs* k = m_pool[static_cast<std::size_t>(i)];
    const auto h = static_cast<std::size_t>(k->sem);
    if (m_anzWahl < m_frei) {
        // Only a course that lowered the need may restore it: with one course needed in half-year
        // 3, the first one taken brings it to 0 and a second leaves it there.
        const bool senkt = m_bedarf[h] > 0;
        if (senkt)
            --m_bedarf[h];
        m_wahl[static_cast<std::size_t>(m_anzWahl++)] = k;
        m_summe += k->note();
        dfs(i + 1);
        m_summe -= k->note();
        --m_anzWahl;
        if (senkt)
            ++m_bedarf[h];
    }
    dfs(i + 1);
}

void TEinbringSuche2005::Einbringen() const
{
    for (int j = 0; j < m_anzBest; ++j) {
        TCheckKurs* k = m_best[static_cast<std::size_t>(j)];
        k->setEingebracht(k->sem <= 3 ? m_bloecke13 : m_bloecke4);
    }
}

FachKategorien TEinbringSuche2005::ErsteKategorie() const
{
    if (m_anzBest == 0)
        throw Exception(QStringLiteral("Fehler beim Bestimmen einer Fachkategorie"));
    return m_best[0]->v->kategorie;
}

} // namespace orvik
