/*
 * Derives a pupil's languages from the year-data records and answers questions about them by year
 * level. GeneriereFSDaten walks each record's enrolments, finds or creates the language by its
 * subject text, widens its span of years and keeps one enrolment per year. The getters then build
 * on each other: GetBelegung looks up a year, GetBelegungLast adds a fallback, and kind and type
 * use that fallback while the grade does not.
 */
#include "exchange/kolvisfremdsprache.h"

#include <algorithm>

namespace orvik {

TFremdsprachenBelegung* TFremdsprachenBelegungenListe::Find(int AJahrgang) const
{
    for (const auto& b : m_items)
        if (b->Jahrgang == AJahrgang)
            return b.get();
    return nullptr;
}

// The item must not be null, since the sort reads its year. Sorting moves only the owning
// pointers, so the returned address stays valid; equal years keep their order of insertion.
TFremdsprachenBelegung* TFremdsprachenBelegungenListe::Add(std::unique_ptr<TFremdsprachenBelegung> item)
{
    TFremdsprachenBelegung* p = item.get();
    m_items.push_back(std::move(item));
    std::stable_sort(m_items.begin(), m_items.end(),
                     [](const auto& a, const auto& b) { return a->Jahrgang < b->Jahrgang; });
    return p;
}

// Last means the highest year level, because Add keeps the list sorted.
TFremdsprachenBelegung* TKolViSFremdsprache::GetBelegung(int AJahrgang) const
{
    return AJahrgang == -1 ? Belegungen.Last() : Belegungen.Find(AJahrgang);
}

// With enrolments for years 7, 8 and 9, asking for 10 gives the one for 9. Null is left only for a
// language without enrolments, where the two getters below use their defaults.
TFremdsprachenBelegung* TKolViSFremdsprache::GetBelegungLast(int AJahrgang) const
{
    TFremdsprachenBelegung* b = GetBelegung(AJahrgang);
    return b ? b : Belegungen.Last();
}

TBelegungsArt TKolViSFremdsprache::GetBelegungsArt(int AJahrgang) const
{
    const TFremdsprachenBelegung* b = GetBelegungLast(AJahrgang);
    return b ? b->Belegungsart : baPflicht;
}

TFremdsprachenTyp TKolViSFremdsprache::GetTyp(int AJahrgang) const
{
    const TFremdsprachenBelegung* b = GetBelegungLast(AJahrgang);
    return b ? b->Typ : fstSonstige;
}

// There is no fallback here, so a grade from another year is never passed off as that of the year
// asked for.
QVariant TKolViSFremdsprache::GetNote(int AJahrgang) const
{
    const TFremdsprachenBelegung* b = GetBelegung(AJahrgang);
    return b ? b->Note : QVariant();
}

TKolViSFremdsprache* TFremdsprachenListe::FindForBel(const TXMLBelegung& ABelegung) const
{
    const TXMLKennzahltext fach = ABelegung.Fach();
    if (fach.isNull())
        return nullptr;
    const QString text = fach.Text();
    for (const auto& f : m_items)
        if (f->Fach.compare(text, Qt::CaseInsensitive) == 0)
            return f.get();
    return nullptr;
}

namespace {

// A null QVariant would convert to 0 and tie with a real grade 0; -1 ranks it below.
int noteRang(const QVariant& note) { return note.isNull() ? -1 : note.toInt(); }

} // namespace

// Existing languages are kept, so a second call merges into them.
void TFremdsprachenListe::GeneriereFSDaten(const TXMLSchueler& AXMLSchueler)
{
    const TXMLJahrgangsdatenliste liste = AXMLSchueler.Jahrgangsdatenliste();
    if (liste.isNull())
        return;
    for (int j = 0, jn = liste.Count(); j < jn; ++j) {
        const TXMLJahrgangsdaten jgd = liste.Items(j);
        const TXMLBelegungen belegungen = jgd.Belegungen();
        if (belegungen.isNull())
            continue;
        for (int i = 0, n = belegungen.Count(); i < n; ++i) {
            const TXMLBelegung bel = belegungen.Items(i);
            const int typ = bel.Fremdsprachentyp();
            // Enrolments outside this type range or without a subject are skipped, which also
            // means that a null from FindForBel below can only stand for a new language.
            if (typ < fstErste || typ > fstSonstige || bel.Fach().isNull())
                continue;
            const int stufe = int(jgd.Jahrgangsstufe());
            TKolViSFremdsprache* fs = FindForBel(bel);
            if (fs) {
                fs->Von = std::min(fs->Von, stufe);
                fs->Bis = std::max(fs->Bis, stufe);
            } else {
                auto neu = std::make_unique<TKolViSFremdsprache>();
                neu->Von = neu->Bis = stufe;
                neu->Fach = bel.Fach().Text();
                neu->Kennzahl = bel.Fach().Kennzahl();
                fs = neu.get();
                m_items.push_back(std::move(neu));
            }
            const TXMLBewertung b2 = bel.Bewertung2();
            const QVariant note = !b2.isNull() && b2.Art() == baWert ? QVariant(int(b2.Wert())) : QVariant();
            if (TFremdsprachenBelegung* vorhanden = fs->Belegungen.Find(stufe)) {
                // For a repeated year the higher grade wins and brings its kind and type along: a
                // null after a 3 changes nothing, a 5 after a 3 replaces it. On a tie the later
                // enrolment wins.
                if (noteRang(note) >= noteRang(vorhanden->Note)) {
                    vorhanden->Belegungsart = bel.Belegungsart();
                    vorhanden->Typ = TFremdsprachenTyp(typ);
                    vorhanden->Note = note;
                }
            } else {
                auto neu = std::make_unique<TFremdsprachenBelegung>();
                neu->Jahrgang = stufe;
                neu->Typ = TFremdsprachenTyp(typ);
                neu->Note = note;
                neu->Belegungsart = bel.Belegungsart();
                fs->Belegungen.Add(std::move(neu));
            }
        }
    }
}

} // namespace orvik
