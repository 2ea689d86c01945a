/*
 * Implements a course: checked setters, lookups of its subject, teacher and division, validation,
 * level conversion and copying. Subject and teacher are stored as ids and resolved on each call,
 * while the division is found through the owner chain. Copying is split in two:
 * AssignPublishedProps takes the plain values, AssignClassProps the ids and the contents of the
 * two child objects. Clone relies on Assign and then sets the object state.
 */
#include "datamodel/kurs.h"

#include "datamodel/faecherliste.h"
#include "datamodel/halbjahre.h"
#include "datamodel/lehrerliste.h"
#include "datamodel/schulform.h"
#include "datamodel/schulgliederung.h"
#include "datamodel/schuljahr.h"
#include "datamodel/textfunktionen.h"

namespace orvik {

// Both child objects receive the course as constructor argument and live exactly as long as it
// does.
TKurs::TKurs()
    : FBelegungsReferenzen(std::make_unique<TKursBelegungRefListe>(this)),
      FBelegungCount(std::make_unique<TKursBelegungCount>(this))
{
}

TKurs::~TKurs() = default;

void TKurs::SetTypID(int v) { SetField(fTypID, PruefeFremdsprachenTyp(v)); }
// Each half-year setter passes the other stored bound to its helper, so the order matters when
// both change: moving 1-1 to 2-2 goes through 1-2 if the end is set first.
void TKurs::SetBis(int v) { SetField(FBis, HalbjahrBis(v, FVon)); }
void TKurs::SetVon(int v) { SetField(FVon, HalbjahrVon(v, FBis)); }
// An ordinal outside the level range raises ERangeError before the field is touched.
void TKurs::SetNiveau(int v) { SetField(FNiveau, PruefeKursNiveau(v)); }

TFach* TKurs::Fach() const { return FachDerSchule(FFachId); }

void TKurs::SetFach(const TFach* fach)
{
    SetField(FFachId, fach ? fach->OID() : TtiOID());
    // The id has to be stored first, because Fach() resolves the stored id. A null subject, or an
    // id that resolves to nothing, also resets the language type.
    const TFach* f = Fach();
    if (!f || f->Kategorie() != fkFremdsprache)
        fTypID = fstNichtZutreffend;
}

QString TKurs::Fachbezeichnung() const
{
    const TFach* f = Fach();
    return f ? f->Bezeichnung() : QString();
}

TLehrer* TKurs::Lehrer() const { return LehrerDerListe(FLehrerId); }

void TKurs::SetLehrer(const TLehrer* lehrer) { SetField(FLehrerId, lehrer ? lehrer->OID() : TtiOID()); }

// Goes up two owners, from the course to its list and on to the list's owner. A course outside a
// list, or in a list not owned by a division, gives null.
TSchulgliederung* TKurs::Schulgliederung() const
{
    const TtiObject* liste = Owner();
    return liste ? dynamic_cast<TSchulgliederung*>(liste->Owner()) : nullptr;
}

int TKurs::GetSchulformKennzahl() const
{
    const TSchulgliederung* sg = Schulgliederung();
    return sg && !sg->SchulformId().IsNull() ? int(sg->SchulformId().AsInteger()) : 0;
}

QString TKurs::WochentagAsString() const
{
    static const char* const tage[] = {"-", "Mo", "Di", "Mi", "Do", "Fr", "Sa", "So"};
    // The weekday's ordinal is the index, so the table must follow the order of TWochentag: wtMo
    // is 1 and gives "Mo". The range check keeps a cast integer such as 9 from reading past the
    // table.
    return int(FWochentag) >= 0 && int(FWochentag) <= int(wtSo) ? QString::fromLatin1(tage[int(FWochentag)]) : QStringLiteral("-");
}

QString TKurs::NiveauArtTypBezeichnung() const
{
    // A QSet has no fixed order, so the fixed sequence of tests decides the order of the names.
    // One name takes the singular sentence; art and level together begin with "Kursart,Kursniveau"
    // and take the plural.
    QStringList namen;
    if (NiveauArtTypInBelegungen.contains(usbsArt))
        namen << QStringLiteral("Kursart");
    if (NiveauArtTypInBelegungen.contains(usbsNiveau))
        namen << QStringLiteral("Kursniveau");
    if (NiveauArtTypInBelegungen.contains(usbsTyp))
        namen << QStringLiteral("Fremdsprachentyp");
    if (namen.isEmpty())
        return {};
    if (namen.size() == 1)
        return namen.first() + QStringLiteral(" wird beim Speichern in die Belegungen übernommen.");
    return namen.join(QLatin1Char(',')) + QStringLiteral(" werden beim Speichern in die Belegungen übernommen");
}

QString TKurs::GetCaption() const
{
    // The two-argument form of arg fills both places in one pass, so a "%2" inside the course name
    // is not replaced by the weekday.
    return FWochentag != wtKein ? QStringLiteral("%1 [%2]").arg(FBezeichnung, WochentagAsString()) : FBezeichnung;
}

bool TKurs::IsEmpty() const
{
    // The half-years 1 to 2 are the initial values, so an untouched course counts as empty. Kind,
    // weekday and the open flag are not looked at: a course with only a weekday set is still
    // empty.
    return FBezeichnung.trimmed().isEmpty() && !Fach() && FVon == 1 && FBis == 2 && FSpezial.trimmed().isEmpty() && !Lehrer() &&
           (FNiveau == knGrundlegend || FNiveau == knGKurs || FNiveau == knUnbestimmt);
}

bool TKurs::IsValid(TtiObjectErrors& errors) const
{
    // Errors of earlier checks are dropped here, unlike in TKontakt::IsValid, so a caller that
    // collects errors from several objects needs a separate list for each course.
    errors.clear();
    if (Deleted())
        return true;
    const bool ohneName = FBezeichnung.trimmed().isEmpty();
    const bool ohneFach = !Fach();
    // When both are missing, one joint message replaces the two single ones.
    if (ohneName && ohneFach) {
        errors << TtiObjectError{QStringLiteral("Kurse"), QStringLiteral("Kurs: Bezeichnung und Fach wurden nicht angegeben.")};
    } else {
        if (ohneName)
            errors << TtiObjectError{QStringLiteral("Kurse"), QStringLiteral("Kurs: Es wurde keine Bezeichnung angegeben.")};
        if (ohneFach)
            errors << TtiObjectError{QStringLiteral("Kurse"), QStringLiteral("Kurs: Es wurde kein Fach angegeben.")};
    }
    return errors.isEmpty();
}

bool GleichOhneGrossKleinAZ(const QString& a, const QString& b)
{
    if (a.size() != b.size())
        return false;
    // Adding 32 turns 'A' (65) into 'a' (97). Letters outside A-Z stay as they are, so "BIO"
    // equals "Bio", but "Ä" differs from "ä".
    const auto klein = [](QChar c) { return c >= QLatin1Char('A') && c <= QLatin1Char('Z') ? QChar(c.unicode() + 32) : c; };
    for (qsizetype i = 0; i < a.size(); ++i)
        if (klein(a[i]) != klein(b[i]))
            return false;
    return true;
}

// Subjects are compared by name and not by id, so different subjects with the same name match, and
// so do two courses without a subject.
bool TKurs::IstGleich(const TKurs& kurs) const
{
    return GleichOhneGrossKleinAZ(FBezeichnung, kurs.FBezeichnung) && GleichOhneGrossKleinAZ(Fachbezeichnung(), kurs.Fachbezeichnung()) &&
           FArt == kurs.FArt;
}

bool TKurs::ZeitraumGleich(const TKurs* kurs) const { return kurs && kurs->FVon == FVon && kurs->FBis == FBis; }

void TKurs::KursSuchenFkt(const TtiObject* objekt, bool& gefunden) const
{
    // The result is written on every call, so a later object that does not match sets it back to
    // false; the search has to stop at the first hit.
    gefunden = dynamic_cast<const TKurs*>(objekt) && objekt->OID() == OID();
}

void TKurs::ConvertNiveau(bool neu)
{
    const TKursNiveau n = KursNiveauKonvertiert(FNiveau, neu);
    // SetNiveau is called only for a real change, so a level already in the wanted scheme causes
    // no store.
    if (n != FNiveau)
        SetNiveau(n);
}

void TKurs::ConvertNiveau(const TSchulgliederung& schulgliederung)
{
    const TSchulform* form = schulgliederung.Schulform();
    const TSchuljahr* jahr = schulgliederung.Schuljahr();
    // The school form and the four-digit year decide which scheme applies; a missing one is passed
    // as 0.
    ConvertNiveau(NeueNiveausVerwenden(form ? form->Kennzahl() : 0, jahr ? jahr->Schuljahr4() : 0));
}

void TKurs::ConvertNiveau()
{
    if (const TSchulgliederung* sg = Schulgliederung())
        ConvertNiveau(*sg);
}

TKurs* TKurs::Clone() const
{
    auto* c = new TKurs;
    c->Assign(*this);
    // The state is set after Assign so that the clone ends with the state of the original. The
    // caller owns the clone.
    c->SetObjectState(ObjectState());
    return c;
}

// The pointers are only lent: the course keeps ownership of both children.
void TKurs::Children(std::vector<TtiObject*>& out) const
{
    out.push_back(FBelegungsReferenzen.get());
    out.push_back(FBelegungCount.get());
}

void TKurs::AssignPublishedProps(const TtiObject& source)
{
    if (const auto* k = dynamic_cast<const TKurs*>(&source)) {
        // The fields are written directly and not through the setters, so half-years and level are
        // taken over unchecked, and the order of Von and Bis does not matter.
        FBezeichnung = k->FBezeichnung;
        FVon = k->FVon;
        FBis = k->FBis;
        FSpezial = k->FSpezial;
        FNiveau = k->FNiveau;
        FOffenerKurs = k->FOffenerKurs;
        FArt = k->FArt;
        FGrWechsel = k->FGrWechsel;
        FWochentag = k->FWochentag;
    }
}

void TKurs::AssignClassProps(const TtiObject& source)
{
    if (const auto* k = dynamic_cast<const TKurs*>(&source)) {
        FFachId = k->FFachId;
        FLehrerId = k->FLehrerId;
        fTypID = k->fTypID;
        FBelegungszahl = k->FBelegungszahl;
        // The child objects of this course stay in place and only take over contents, so
        // references handed out earlier remain valid.
        FBelegungCount->SetBelegungCount(k->FBelegungCount->BelegungCount());
        FBelegungsReferenzen->Assign(*k->FBelegungsReferenzen);
    }
}

// Subject and teacher are given as ids and enumerations as integers; "Fachbezeichnung" is looked
// up on each call. Names not handled here go on to the base class.
QVariant TKurs::GetPropValue(const QString& name) const
{
    if (PropIs(name, "Bezeichnung"))
        return FBezeichnung;
    if (PropIs(name, "Von"))
        return FVon;
    if (PropIs(name, "Bis"))
        return FBis;
    if (PropIs(name, "FachId"))
        return FFachId.AsVariant();
    if (PropIs(name, "Fachbezeichnung"))
        return Fachbezeichnung();
    if (PropIs(name, "LehrerId"))
        return FLehrerId.AsVariant();
    if (PropIs(name, "Spezial"))
        return FSpezial;
    if (PropIs(name, "TypID"))
        return int(fTypID);
    if (PropIs(name, "Niveau"))
        return int(FNiveau);
    if (PropIs(name, "OffenerKurs"))
        return FOffenerKurs;
    if (PropIs(name, "Art"))
        return int(FArt);
    if (PropIs(name, "GrWechsel"))
        return FGrWechsel;
    if (PropIs(name, "Wochentag"))
        return int(FWochentag);
    if (PropIs(name, "Belegungszahl"))
        return FBelegungszahl;
    return TBaseObject::GetPropValue(name);
}

} // namespace orvik
