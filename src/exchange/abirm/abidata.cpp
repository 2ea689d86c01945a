/*
 * Counts the admitted pupils of a school year for the exam statistics, by sex and by German or
 * foreign nationality, and tallies grades and birth years of those who passed. Fuelle empties the
 * result, reads all exam rows into a hash by pupil number, then walks the pupils once and raises
 * the counters. Pupils it cannot count in full leave a line in Hinweise, and a pass without any
 * exam result leaves one in Sperren. The birth-year list stays sorted throughout, and gaps are
 * filled with zero at the end.
 */
#include "exchange/abirm/abidata.h"

#include "data/abiquery.h"
#include "domain/abitypes.h"
#include "domain/mapfieldsource.h"

#include <QHash>

#include <algorithm>
#include <cmath>

namespace orvik {

// Inserts before the first later year, so the list stays ascending: 2004 added to 2003 and 2005
// lands between them. A year already present is not detected, so callers ask Find first.
TJahrgangsAnzahl& TJahrgangsAnzahlList::Add(int jahrgang)
{
    auto pos = std::find_if(m_items.begin(), m_items.end(),
                            [&](const auto& e) { return e->Jahrgang() > jahrgang; });
    return **m_items.insert(pos, std::make_unique<TJahrgangsAnzahl>(jahrgang));
}

// Returns nullptr for a year without an entry; the list keeps ownership of what it returns.
TJahrgangsAnzahl* TJahrgangsAnzahlList::Find(int jahrgang) const
{
    for (const auto& e : m_items)
        if (e->Jahrgang() == jahrgang)
            return e.get();
    return nullptr;
}

void TAbiData::Clear()
{
    FJahrgangsAnzahlen.Clear();
    BestandenSchueler.Clear();
    ZugelassenSchueler.Clear();
    TeilgenommenSchueler.Clear();
    DNotenFeld.fill(0);
    SummeDNote = 0;
    Hinweise.clear();
    Sperren.clear();
}

namespace {

struct Pruefung {
    int kennung;
    bool klausur;
    bool mdl;
    int mdlArt;
};

// Returns a reference into rec, so that callers can increment the chosen counter in place.
int& zaehler(TAnzahlRec& rec, bool weiblich, bool ausl)
{
    TAnzahlNatRec& n = weiblich ? rec.Weiblich : rec.Maennlich;
    return ausl ? n.Ausl : n.Deutsch;
}

// A written result counts on its own, an oral one only with mdlArt 1 or 2. Under VOGO2002, kennung
// 2 with just an oral result of mdlArt 3 gives false, as does an empty list.
bool teilgenommen(const std::vector<Pruefung>& pruefungen, GeltendeVOGO vogo)
{
    const int von = vogo == VOGO2002 ? 0 : 6;
    const int bis = vogo == VOGO2002 ? 3 : 10;
    return std::any_of(pruefungen.begin(), pruefungen.end(), [&](const Pruefung& p) {
        return p.kennung >= von && p.kennung <= bis && (((p.mdlArt == 1 || p.mdlArt == 2) && p.mdl) || p.klausur);
    });
}

// Klausur and Mdl are kept only as "not null", so a stored 0 still counts as a result. A null
// MdlPruefungsArt becomes 0, which teilgenommen does not accept for an oral.
QHash<QString, std::vector<Pruefung>> lesePruefungen(const QSqlDatabase& db)
{
    TAbiQuery q(db, QStringLiteral("SELECT SchuelerNr, Kennung, Klausur, Mdl, MdlPruefungsArt FROM pkurse "
                                   "ORDER BY SchuelerNr, id"));
    q.open();
    QHash<QString, std::vector<Pruefung>> out;
    for (q.first(); !q.eof(); q.next())
        out[q.value(QStringLiteral("SchuelerNr")).toString()].push_back(
            {q.value(QStringLiteral("Kennung")).toInt(), !q.value(QStringLiteral("Klausur")).isNull(),
             !q.value(QStringLiteral("Mdl")).isNull(), q.value(QStringLiteral("MdlPruefungsArt")).toInt()});
    return out;
}

} // namespace

void TAbiDataAggregation::Fuelle(TAbiData& d) const
{
    const int jahr = heute().year();
    d.Clear();
    const auto pruefungen = lesePruefungen(m_db);
    TAbiQuery q(m_db, QStringLiteral(
                          "SELECT s.SchuelerNr, s.Nachname, s.Vorname, s.Geschlecht, s.Durchschnitt, s.Ueberprueft, "
                          "s.Zugelassen, s.VOGO, s.Geburtsdatum, n.Schluessel FROM schueler s "
                          "LEFT JOIN nationen n ON s.Nation = n.Kuerzel ORDER BY s.SchuelerNr"));
    q.open();
    for (q.first(); !q.eof(); q.next()) {
        if (!q.value(QStringLiteral("Zugelassen")).toBool())
            continue;
        const QString nr = q.value(QStringLiteral("SchuelerNr")).toString();
        const QString wer = nr + QLatin1Char(' ') + q.value(QStringLiteral("Nachname")).toString() +
                            QStringLiteral(", ") + q.value(QStringLiteral("Vorname")).toString() + QStringLiteral(": ");
        const QDate geboren = q.value(QStringLiteral("Geburtsdatum")).toDate();
        // A missing or invalid date becomes 0, which fails the range check below and is reported
        // as "(keins)".
        const int b = geboren.isValid() ? geboren.year() : 0;
        // Both ends are included: in 2024 the years 1999 to 2008 pass. The closing loop uses the
        // same bounds, so change them together.
        if (b < jahr - 25 || b > jahr - 16) {
            d.Hinweise << wer + QString::fromUtf8("zugelassen, aber nicht gezählt: das Geburtsjahr %1 liegt nicht "
                                                  "zwischen %2 und %3.")
                                    .arg(b ? QString::number(b) : QString::fromUtf8("(keins)"))
                                    .arg(jahr - 25)
                                    .arg(jahr - 16);
            continue;
        }
        const bool weiblich = q.value(QStringLiteral("Geschlecht")).toString().compare(QLatin1String("W"), Qt::CaseInsensitive) == 0;
        // The left join keeps pupils whose nation has no match; their null Schluessel reads as 0
        // and counts as German.
        const bool ausl = q.value(QStringLiteral("Schluessel")).toInt() != 0;
        ++zaehler(d.ZugelassenSchueler, weiblich, ausl);
        const bool bestanden = q.value(QStringLiteral("Ueberprueft")).toBool();
        if (bestanden) {
            ++zaehler(d.BestandenSchueler, weiblich, ausl);
            const QVariant schnitt = q.value(QStringLiteral("Durchschnitt"));
            // Rounds half up to tenths, 2.25 giving 23; the tiny addend keeps halves that binary
            // fractions put just below from dropping. Null gives 0, outside 10 to 40, and so ends
            // in the notice.
            const int zehntel = schnitt.isNull() ? 0 : int(std::floor(schnitt.toDouble() * 10 + 0.5 + 1e-9));
            if (zehntel >= 10 && zehntel <= 40)
                ++d.DNoten(zehntel);
            else
                d.Hinweise << wer + QString::fromUtf8("bestanden, aber ohne Durchschnittsnote zwischen 1,0 und 4,0 "
                                                      "(%1); in keiner Note gezählt.")
                                        .arg(schnitt.isNull() ? QString::fromUtf8("leer") : schnitt.toString());
            d.SummeDNote += schnitt.isNull() ? 0.0 : schnitt.toDouble();
            // A newly added entry is not incremented, so its initial count has to stand for this
            // first pupil.
            if (TJahrgangsAnzahl* e = d.FJahrgangsAnzahlen.Find(b))
                e->Inc();
            else
                d.FJahrgangsAnzahlen.Add(b);
        }
        const GeltendeVOGO vogo = GeltendeVOGOVonSchueler(
            TMapFieldSource(QVariantMap{{QStringLiteral("SchuelerNr"), nr},
                                        {QStringLiteral("VOGO"), q.value(QStringLiteral("VOGO"))}}));
        // A pupil without exam rows yields an empty list here, hence no participation.
        if (teilgenommen(pruefungen.value(nr), vogo))
            ++zaehler(d.TeilgenommenSchueler, weiblich, ausl);
        else if (bestanden)
            d.Sperren << wer + QString::fromUtf8("bestanden, aber ohne ein Prüfungsergebnis.");
    }
    // Gives every accepted birth year an entry, with an explicit 0 where nobody passed; Add sorts
    // each into place.
    for (int b = jahr - 25; b <= jahr - 16; ++b)
        if (!d.FJahrgangsAnzahlen.Find(b))
            d.FJahrgangsAnzahlen.Add(b).SetAnzahl(0);
}

} // namespace orvik
