/*
 * Derives a pupil's foreign languages from the enrolments already present as XML. GeneriereFSDaten
 * walks the year data and passes the enrolments to nimmAuf, which finds or creates the language by
 * subject text, widens its year range and keeps one entry per year level. The entries stay sorted
 * by level, and the getters of TKolViSFremdsprache depend on that when they treat Last() as the
 * highest level. Results add to what the list already holds, since nothing is cleared first.
 */
#include "exchange/kolvisexport/kolvisfremdsprache.h"

#include "platform/util/exception.h"

#include <algorithm>

namespace orvik {

TFremdsprachenBelegung* TFremdsprachenBelegungenListe::Find(int AJahrgang) const
{
    for (TFremdsprachenBelegung* b : *this)
        if (b->Jahrgang == AJahrgang)
            return b;
    return nullptr;
}

void TFremdsprachenBelegungenListe::Sortiere()
{
    std::stable_sort(items().begin(), items().end(),
                     [](const TFremdsprachenBelegung* a, const TFremdsprachenBelegung* b) {
                         return a->Jahrgang < b->Jahrgang;
                     });
}

TFremdsprachenBelegung* TKolViSFremdsprache::GetBelegung(int AJahrgang) const
{
    return AJahrgang == -1 ? Belegungen.Last() : Belegungen.Find(AJahrgang);
}

// With entries for levels 5 to 7, asking for 9 yields the entry of 7. GetBelegungsArt and GetTyp
// use this fallback; GetNote does not and returns a null value for 9.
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

QVariant TKolViSFremdsprache::GetNote(int AJahrgang) const
{
    const TFremdsprachenBelegung* b = GetBelegung(AJahrgang);
    return b ? b->Note : QVariant();
}

namespace {

// A range test on the enum order: values placed between fstErste and fstSonstige count as
// languages, both ends included.
bool istSprache(TFremdsprachenTyp t) { return int(t) >= int(fstErste) && int(t) <= int(fstSonstige); }

QVariant noteVon(const TXMLBelegung& b)
{
    const XmlNode bewertung2 = b.node().firstChild("bewertung2");
    if (bewertung2.isNull())
        return {};
    const TXMLBewertung x(bewertung2, b.variant());
    // A rating of another kind counts as no grade.
    return x.Art() == baWert ? QVariant(int(x.Wert())) : QVariant();
}

// Ranks a missing grade below 0, so that a real one wins in nimmAuf.
int vergleichswert(const QVariant& note) { return note.isNull() ? -1 : note.toInt(); }

} // namespace

TKolViSFremdsprache* TFremdsprachenListe::FindForBel(const TXMLBelegung& ABelegung) const
{
    const XmlNode fach = ABelegung.node().firstChild("fach");
    if (fach.isNull())
        return nullptr;
    const QString text = fach.text();
    for (TKolViSFremdsprache* s : *this)
        if (s->Fach.compare(text, Qt::CaseInsensitive) == 0)
            return s;
    return nullptr;
}

void TFremdsprachenListe::GeneriereFSDaten(const TXMLSchueler& AXMLSchueler)
{
    if (AXMLSchueler.isNull())
        throw Exception(QString::fromUtf8("GeneriereFSDaten: kein Schüler-Element angegeben."));
    const XmlNode liste = AXMLSchueler.node().firstChild("jahrgangsdatenliste");
    if (liste.isNull())
        return;
    for (int j = 0; j < liste.childCount("jahrgangsdaten"); ++j) {
        const TXMLJahrgangsdaten jgd(liste.child("jahrgangsdaten", j), AXMLSchueler.variant());
        const XmlNode belegungen = jgd.node().firstChild("belegungen");
        if (belegungen.isNull())
            continue;
        const int stufe = int(jgd.Jahrgangsstufe());
        for (int i = 0; i < belegungen.childCount("belegung"); ++i)
            nimmAuf(TXMLBelegung(belegungen.child("belegung", i), AXMLSchueler.variant()), stufe);
    }
}

void TFremdsprachenListe::nimmAuf(const TXMLBelegung& b, int stufe)
{
    const TFremdsprachenTyp typ = b.Fremdsprachentyp();
    const XmlNode fach = b.node().firstChild("fach");
    if (!istSprache(typ) || fach.isNull())
        return;
    TKolViSFremdsprache* sprache = FindForBel(b);
    if (sprache) {
        // Year data may arrive in any order: levels 7, 5, 9 give Von 5 and Bis 9.
        sprache->Von = std::min(sprache->Von, stufe);
        sprache->Bis = std::max(sprache->Bis, stufe);
    } else {
        sprache = new TKolViSFremdsprache;
        sprache->Von = sprache->Bis = stufe;
        sprache->Fach = fach.text();
        sprache->Kennzahl = fach.attribute("kennzahl");
        Add(sprache);
    }
    const QVariant note = noteVon(b);
    if (TFremdsprachenBelegung* vorhanden = sprache->Belegungen.Find(stufe)) {
        // Two enrolments of one subject in the same year level are merged: the higher grade wins,
        // and on a tie the later one does. A stored 11 survives an 8 or a missing grade, while two
        // missing grades (-1 against -1) take kind and type from the later enrolment.
        if (vergleichswert(note) >= vergleichswert(vorhanden->Note)) {
            vorhanden->Belegungsart = b.Belegungsart();
            vorhanden->Typ = typ;
            vorhanden->Note = note;
        }
        return;
    }
    auto* neu = new TFremdsprachenBelegung;
    neu->Jahrgang = stufe;
    neu->Typ = typ;
    neu->Note = note;
    neu->Belegungsart = b.Belegungsart();
    sprache->Belegungen.Add(neu);
    // An entry for level 5 added after 7 must move forward, or Last() would return it.
    sprache->Belegungen.Sortiere();
}

} // namespace orvik
