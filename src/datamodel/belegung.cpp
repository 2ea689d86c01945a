/*
 * Holds a pupil's enrolment in a subject, with its half-year range, its codes and two assessments.
 * The subject is kept as an id and looked up when asked for, so callers must expect no subject.
 * The setters pass half-years and codes through checking functions, while assignment from another
 * enrolment copies the stored values directly. The year record is reached through the owning list.
 */
#include "datamodel/belegung.h"

#include "datamodel/belegungsinhaber.h"
#include "datamodel/faecherliste.h"
#include "datamodel/halbjahre.h"

namespace orvik {

TBelegung::TBelegung()
    : FBewertung{std::make_unique<TBewertung>(this), std::make_unique<TBewertung>(this)}
{
}

TFach* TBelegung::Fach() const { return FachDerSchule(FFachId); }

void TBelegung::SetFach(const TFach* fach) { SetField(FFachId, fach ? fach->OID() : TtiOID()); }

void TBelegung::SetBis(int v) { SetField(FBis, HalbjahrBis(v, FVon)); }
void TBelegung::SetVon(int v) { SetField(FVon, HalbjahrVon(v, FBis)); }

QString TBelegung::Fachbezeichnung() const
{
    const TFach* f = Fach();
    return f ? f->Bezeichnung() : QString();
}

TFachKategorie TBelegung::FachKategorie() const
{
    const TFach* f = Fach();
    return f ? f->Kategorie() : fkSonstige;
}

void TBelegung::SetFremdsprachenTyp(int v) { SetField(FFremdsprachenTyp, PruefeFremdsprachenTyp(v)); }
void TBelegung::SetArt(int v) { SetField(FArt, PruefeBelegungsArt(v)); }
void TBelegung::SetNiveau(int v) { SetField(FNiveau, PruefeKursNiveau(v)); }

// Two steps up: the owner is the list, and the list's owner is the year record.
TtiObject* TBelegung::Jahrgangsdaten() const { return Owner() ? Owner()->Owner() : nullptr; }

// Null also when the record exists but does not implement TBelegungsInhaber.
TBelegungsInhaber* TBelegung::Inhaber() const { return dynamic_cast<TBelegungsInhaber*>(Jahrgangsdaten()); }

int TBelegung::GetNiveauBezeichner(QStringList& bezeichner)
{
    bezeichner.clear();
    // Relies on the levels being numbered without gaps from knGrundlegend to knUnbestimmt; a new
    // level outside that range would not be listed.
    for (int n = knGrundlegend; n <= knUnbestimmt; ++n)
        bezeichner << NiveauKurz(TKursNiveau(n));
    return int(bezeichner.size());
}

void TBelegung::ConvertNiveau(bool neu)
{
    TKursNiveau n = KursNiveauKonvertiert(FNiveau, neu);
    if (!neu && n == knUnbestimmt)
        n = knGrundlegend;
    // An unchanged level skips the setter, so converting twice in the same direction need not
    // touch the object again.
    if (n != FNiveau)
        SetNiveau(n);
}

QString TBelegung::GetCaption() const
{
    // Kursbezeichnung is empty in this class, so the subject's name is shown unless a subclass
    // supplies a course name.
    const QString kurs = Kursbezeichnung();
    return kurs.isEmpty() ? Fachbezeichnung() : kurs;
}

void TBelegung::AssignPublishedProps(const TtiObject& source)
{
    if (const auto* b = dynamic_cast<const TBelegung*>(&source)) {
        FVon = b->FVon;
        FBis = b->FBis;
        FFremdsprachenTyp = b->FFremdsprachenTyp;
        FArt = b->FArt;
        FNiveau = b->FNiveau;
    }
}

void TBelegung::AssignClassProps(const TtiObject& source)
{
    if (const auto* b = dynamic_cast<const TBelegung*>(&source)) {
        FFachId = b->FFachId;
        // The assessments are filled in place and not replaced, so references from GetBewertung
        // stay valid and each enrolment keeps its own pair.
        FBewertung[0]->Assign(*b->FBewertung[0]);
        FBewertung[1]->Assign(*b->FBewertung[1]);
    }
}

QVariant TBelegung::GetPropValue(const QString& name) const
{
    if (PropIs(name, "Von"))
        return FVon;
    if (PropIs(name, "Bis"))
        return FBis;
    if (PropIs(name, "Kursbezeichnung"))
        return Kursbezeichnung();
    if (PropIs(name, "KursCaption"))
        return KursCaption();
    if (PropIs(name, "Fachbezeichnung"))
        return Fachbezeichnung();
    if (PropIs(name, "FachKategorie"))
        return int(FachKategorie());
    if (PropIs(name, "FremdsprachenTyp"))
        return int(FFremdsprachenTyp);
    if (PropIs(name, "Art"))
        return int(FArt);
    if (PropIs(name, "Niveau"))
        return int(FNiveau);
    return TBaseObject::GetPropValue(name);
}

} // namespace orvik
