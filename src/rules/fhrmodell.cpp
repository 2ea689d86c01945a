/*
 * Holds the courses and the result of a Fachhochschulreife evaluation, answers counting queries
 * and turns a point total into a grade. TFHRErgebnis owns a TFHRKursListe, which owns each course
 * through a unique_ptr, so course pointers handed out stay valid while the vector grows and end
 * with Remove, Clear or Assign. The counting queries scan the list and read each course's
 * Einbringung, so it has to be set before counting.
 */
#include "rules/fhrmodell.h"

#include <algorithm>
#include <array>

namespace orvik {

TFHRKurs* TFHRKursListe::Add(std::unique_ptr<TFHRKurs> kurs)
{
    FKurse.push_back(std::move(kurs));
    return FKurse.back().get();
}

TFHRKurs* TFHRKursListe::Insert(int index, std::unique_ptr<TFHRKurs> kurs)
{
    // An index outside 0 .. Count() is moved to the nearer end: with three courses, 7 appends and
    // -2 puts the course first.
    index = std::clamp(index, 0, Count());
    return FKurse.insert(FKurse.begin() + index, std::move(kurs))->get();
}

void TFHRKursListe::Remove(const TFHRKurs* kurs)
{
    // Erasing destroys the course, so kurs dangles afterwards; a pointer that is not in the list
    // changes nothing.
    const int i = IndexOf(kurs);
    if (i >= 0)
        FKurse.erase(FKurse.begin() + i);
}

int TFHRKursListe::IndexOf(const TFHRKurs* kurs) const
{
    for (int i = 0; i < Count(); ++i)
        if (FKurse[std::size_t(i)].get() == kurs)
            return i;
    return -1;
}

TFHRKurs* TFHRKursListe::Find(FachKategorien AKategorie, int ASem) const
{
    for (const auto& k : FKurse)
        if (k->Kategorie == AKategorie && k->Sem == ASem)
            return k.get();
    return nullptr;
}

TFHRKurs* TFHRKursListe::Find(int AId, int ASem) const
{
    for (const auto& k : FKurse)
        if (k->Id == AId && k->Sem == ASem)
            return k.get();
    return nullptr;
}

int TFHRKursListe::Anzahl(KursTypenSet ATypen, PKennungenSet AKennungen, TFHREinbringungSet AEinbringungen,
                          int AMindLeistung, int AMaxLeistung) const
{
    int n = 0;
    for (const auto& k : FKurse)
        if (ATypen.contains(k->Typ) && AKennungen.contains(k->Kennung) && AEinbringungen.contains(k->Einbringung)
            && k->Leistung >= AMindLeistung && k->Leistung <= AMaxLeistung)
            ++n;
    return n;
}

int TFHRKursListe::SummeLeistung(KursTypenSet ATypen, PKennungenSet AKennungen, TFHREinbringungSet AEinbringungen) const
{
    int summe = 0;
    for (const auto& k : FKurse)
        if (ATypen.contains(k->Typ) && AKennungen.contains(k->Kennung) && AEinbringungen.contains(k->Einbringung))
            summe += k->Leistung;
    return summe;
}

int TFHRKursListe::AnzahlFach(FachKategorienSet AKategorien, TFHREinbringungSet AEinbringungen) const
{
    int n = 0;
    for (const auto& k : FKurse)
        if (AKategorien.contains(k->Kategorie) && AEinbringungen.contains(k->Einbringung))
            ++n;
    return n;
}

int TFHRKursListe::AnzahlVerschiedeneFaecher(FachKategorienSet AKategorien, FachKategorien&,
                                             TFHREinbringungSet AEinbringungen) const
{
    // One counter per category, indexed by enumerator value and starting at zero; two selected
    // courses in one category and three in another give 3.
    std::array<int, FachKategorienCount> je{};
    for (const auto& k : FKurse)
        if (AKategorien.contains(k->Kategorie) && AEinbringungen.contains(k->Einbringung))
            ++je[std::size_t(k->Kategorie)];
    return *std::max_element(je.begin(), je.end());
}

void TFHRKursListe::EinbringungenLoeschen()
{
    for (const auto& k : FKurse)
        k->Einbringung = ebKeine;
}

void TFHRKursListe::Assign(const TFHRKursListe* ASource)
{
    FKurse.clear();
    if (!ASource)
        return;
    FKurse.reserve(ASource->FKurse.size());
    for (const auto& k : ASource->FKurse)
        FKurse.push_back(k->Clone());
}

int FHRNoteZehntel(int P)
{
    if (P < 95 || P > 285)
        return 0;
    // The formula would fall below 1.0 from 267 points on (560 / 57 = 9), so the top range is
    // fixed at 10.
    if (P > 260)
        return 10;
    // Integer division drops the remainder in the pupil's favour: 95 points give 2280 / 57 = 40,
    // 96 points give 2270 / 57 = 39.
    return (3230 - 10 * P) / 57;
}

void TFHRErgebnis::Reset()
{
    Kurse.EinbringungenLoeschen();
    LeistungEinfach = 0;
    LeistungZweifach = 0;
    Status = fhrUnbekannt;
    Fehler.clear();
}

void TFHRErgebnis::Clear()
{
    Kurse.Clear();
    Reset();
}

void TFHRErgebnis::Assign(const TFHRErgebnis& ASource)
{
    // Kurse.Assign empties its target before it reads the source, so assigning a result to itself
    // would lose the courses.
    if (&ASource == this)
        return;
    Kurse.Assign(&ASource.Kurse);
    LeistungEinfach = ASource.LeistungEinfach;
    LeistungZweifach = ASource.LeistungZweifach;
    Status = ASource.Status;
    Fehler = ASource.Fehler;
}

bool TFHRErgebnis::IstBesserAls(const TFHRErgebnis& AErgebnis) const
{
    // With equal points neither result is better than the other.
    if (Status == AErgebnis.Status)
        return GesamtLeistung() > AErgebnis.GesamtLeistung();
    if (Status == fhrBestanden)
        return true;
    return Status == fhrNichtBestanden && AErgebnis.Status == fhrUnbekannt;
}

} // namespace orvik
