/*
 * Merges the class-lesson rows and the course rows of the current pupil into one sequence by sort
 * key and hands each step to one of two callbacks. Durchlaufe works by moving the cursors of both
 * datasets, so a callback reads its row straight from the dataset and must not move sld itself.
 * The lookups beside it fetch subject and course columns by short code.
 */
#include "ui/konferenz/konfzeilenmischer.h"

#include "data/dm.h"
#include "domain/abitypes.h"
#include "platform/dataset/field.h"
#include "platform/dataset/sqldataset.h"

#include <algorithm>
#include <vector>

namespace orvik {

TKonfZeilenMischer::TKonfZeilenMischer(TDM& dm)
    : m_dm(dm), m_sld(*dm.SLDTable()), m_leistg11(*dm.dataset(QStringLiteral("Leistg11Table")))
{
}

void TKonfZeilenMischer::Durchlaufe(const std::function<void()>& klasse, const std::function<void()>& kurs)
{
    const QString elfer = QStringLiteral("Elfer");
    const QString key = QStringLiteral("SortKey");
    // the class lessons by sort key, whatever the dataset's order
    std::vector<std::pair<QString, int>> stunden;
    for (m_leistg11.first(); !m_leistg11.eof(); m_leistg11.next())
        stunden.emplace_back(m_leistg11.value(key).toString(), m_leistg11.recNo());
    // Stable, so lessons with the same key keep the order of their dataset.
    std::stable_sort(stunden.begin(), stunden.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    size_t j = 0;
    m_sld.first();
    auto kursDa = [&] { return !m_sld.eof() && m_sld.value(elfer).toBool(); };
    while (j < stunden.size() || kursDa()) {
        if (!m_sld.eof() && !m_sld.value(elfer).toBool()) {
            m_sld.next(); // a qualification-phase row between class lessons
            continue;
        }
        // With class keys B and D and the course key C, the calls are klasse for B, kurs for C,
        // klasse for D. Once the lessons are used up, the loop condition has already ensured an
        // "Elfer" row.
        if (j == stunden.size() || (!m_sld.eof() && VergleicheKennung(stunden[j].first, m_sld.value(key).toString()) >= 0)) {
            kurs();
            m_sld.next();
        } else {
            m_leistg11.setRecNo(stunden[j++].second);
            klasse();
        }
    }
}

QVariant TKonfZeilenMischer::FachWert(const QString& fach, const QString& spalte) const
{
    return m_dm.FaecherTable()->lookup(QStringLiteral("Kuerzel"), {fach}, spalte);
}

bool TKonfZeilenMischer::IstSport(const QString& fach) const
{
    const QVariant k = FachWert(fach, QStringLiteral("Kategorie"));
    // Without the null test a subject missing from the catalogue would count as category 0.
    return !k.isNull() && k.toInt() == fkSport;
}

QVariant TKonfZeilenMischer::KursWert(const QString& kurs, const QString& spalte) const
{
    if (kurs.isEmpty())
        return {};
    return m_dm.KurseTable()->lookup(QStringLiteral("Kuerzel"), {kurs}, spalte);
}

QString TKonfZeilenMischer::Text(const Dataset& d, const QString& feld) { return d.fieldByName(feld).displayText(); }

QString TKonfZeilenMischer::KlassenLehrkraft() const
{
    const QString l1 = Text(m_leistg11, QStringLiteral("Lehrer1"));
    const QString l2 = Text(m_leistg11, QStringLiteral("Lehrer2"));
    return l1 == l2 || l2.isEmpty() ? l1 : l1 + u'/' + l2; // no second teacher: the first one alone
}

} // namespace orvik
