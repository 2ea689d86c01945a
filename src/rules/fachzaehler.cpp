/*
 * Keeps a linear list of subjects with counters. ResetWithFachList must have entered a subject
 * before Inc, Dec or getAnz names it, as index throws otherwise.
 */
#include "rules/fachzaehler.h"

#include "domain/exception.h"
#include "rules/listofkurslists.h"
#include "rules/regelhilfen.h"

namespace orvik {

void TFachZaehler::ResetWithFachList(const TFachList& fl)
{
    m_eintraege.clear();
    for (int i = 0; i < fl.Count(); ++i)
        m_eintraege.push_back({fl.Key(i), 0});
}

std::size_t TFachZaehler::index(const QString& fach) const
{
    for (std::size_t i = 0; i < m_eintraege.size(); ++i) {
        if (regeln::gleicheZeichen(m_eintraege[i].fach, fach))
            return i;
    }
    // Runs only after the first pass found nothing, so a match by gleicheZeichen wins over an
    // earlier, looser one.
    for (std::size_t i = 0; i < m_eintraege.size(); ++i) {
        if (regeln::gleichOhneGrossschreibung(m_eintraege[i].fach, fach))
            return i;
    }
    throw Exception(QStringLiteral("Fach ") + fach + QString::fromUtf8(" nicht in Zähl-Liste gefunden"));
}

} // namespace orvik
