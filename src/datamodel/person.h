/*
 * Declares a person with plain values, two references kept as identifiers and seven owned parts
 * held by unique_ptr. The parts live exactly as long as the person and are handed out by
 * reference, so callers change them in place. Other classes are only declared here where a pointer
 * or reference is enough, which keeps their headers out of this one. Code that uses the members of
 * such a class must include its header itself.
 */
#pragma once

#include "datamodel/adressenliste.h"
#include "datamodel/baseobject.h"
#include "datamodel/bild.h"
#include "datamodel/kontakteliste.h"
#include "domain/kolvistypes.h"

#include <QDate>

#include <memory>

namespace orvik {

// Enough for the lookups below, which only pass pointers.
class TKonfession;
class TLandIso;

// The stored text of a sex (NULL for gUnbestimmt) and back; the decoding
// raises EModelError for any other text.
QVariant GeschlechtToText(TGeschlecht g);
TGeschlecht GeschlechtFromText(const QVariant& text);

// A human being of the KolViS database (table person) with addresses and
// contacts.
class TPersonFachkonferenzteilnahmeRefListe;
// These reference lists are incomplete here, which is why the constructor and destructor of
// TPerson are defined in the source file.
class TPersonGesamtkonferenzteilnahmeRefListe;
class TPersonSchulvorstandteilnahmeRefListe;
class TPersonKlassenkonferenzteilnahmeRefListe;

class TPerson : public TBaseObject {
    ORVIK_MODEL_CLASS(TPerson, TBaseObject)
public:
    TPerson();
    // Must not be defaulted in the header, where the reference list types are incomplete.
    ~TPerson() override;

    QString Rufname() const { return FRufname; }
    void SetRufname(const QString& v);
    QString Vornamen() const { return FVornamen; }
    void SetVornamen(const QString& v);
    QString Nachname() const { return FNachname; }
    void SetNachname(const QString& v);
    QString AdelsTitel() const { return FAdelsTitel; }
    void SetAdelsTitel(const QString& v);
    QString AkadTitel() const { return FAkadTitel; }
    void SetAkadTitel(const QString& v);
    QString Namenszusatz() const { return FNamenszusatz; }
    void SetNamenszusatz(const QString& v);
    // Invalid for "no date".
    QDateTime Geburtsdatum() const { return FGeburtsdatum; }
    void SetGeburtsdatum(const QDateTime& v);
    QString Geburtsort() const { return FGeburtsort; }
    void SetGeburtsort(const QString& v);
    TGeschlecht Geschlecht() const { return FGeschlecht; }
    // Raises ERangeError above 3.
    void SetGeschlecht(int v);
    QString IdentNummer() const { return FIdentNummer; }
    void SetIdentNummer(const QString& v);
    TtiOID KonfessionId() const { return FKonfessionId; }
    void SetKonfessionId(const TtiOID& id);
    TtiOID StaatsangehoerigkeitID() const { return FStaatsangehoerigkeitId; }
    void SetStaatsangehoerigkeitID(const TtiOID& id);
    // Looked up anew at each call; nullptr without an identifier, without a match or after an
    // error in the lookup.
    TKonfession* Konfession() const;
    void SetKonfession(const TKonfession* k);
    TLandIso* Staatsangehoerigkeit() const;
    void SetStaatsangehoerigkeit(const TLandIso* l);
    bool Datenschutz() const { return FDatenschutz; }
    // Writes the field directly, without the SetField that the other setters use.
    void SetDatenschutz(bool v) { FDatenschutz = v; }

    // Const protects only the pointer, not what it points to: a const person still gives out a
    // list that can be changed.
    TAdressenListe& Adressen() const { return *FAdressen; }
    TKontakteListe& Kontakte() const { return *FKontakte; }
    TBild& Bild() const { return *FBild; }
    // Summaries of the person's memberships; read only by themselves.
    TPersonFachkonferenzteilnahmeRefListe& FachkonferenzteilnahmeReferenzen() const { return *FFachkonferenzRefs; }
    TPersonGesamtkonferenzteilnahmeRefListe& GesamtkonferenzteilnahmeReferenzen() const { return *FGesamtkonferenzRefs; }
    TPersonSchulvorstandteilnahmeRefListe& SchulvorstandteilnahmeReferenzen() const { return *FSchulvorstandRefs; }
    TPersonKlassenkonferenzteilnahmeRefListe& KlassenkonferenzteilnahmeReferenzen() const { return *FKlassenkonferenzRefs; }

    // Whole calendar years from the birth date to today; 0 without a date
    // or for a date in the future.
    int Alter() const { return AlterAm(QDate::currentDate()); }
    // Takes the day as a parameter, so an age can be computed for a date other than today.
    int AlterAm(const QDate& heute) const;

    // "Nachname, Rufname, Namenszusatz, AdelsTitel, AkadTitel" without empty parts.
    QString GetCaption() const override;
    // Includes the errors of addresses and contacts, but not of the picture or the reference
    // lists.
    bool IsValid(TtiObjectErrors& errors) const override;
    using TtiObject::IsValid;
    // Lists the seven owned parts; a new owned part has to be added there too.
    void Children(std::vector<TtiObject*>& out) const override;
    void AssignPublishedProps(const TtiObject& source) override;
    // To be used together with AssignPublishedProps for a full copy, as neither covers the values
    // of the other.
    void AssignClassProps(const TtiObject& source) override;
    QVariant GetPropValue(const QString& name) const override;

private:
    QString FRufname;
    QString FVornamen;
    QString FNachname;
    QString FAdelsTitel;
    QString FAkadTitel;
    QString FNamenszusatz;
    // Carries a time as well, but AlterAm uses only the date.
    QDateTime FGeburtsdatum;
    QString FGeburtsort;
    // A new person starts undetermined and is not valid until a value is set.
    TGeschlecht FGeschlecht = gUnbestimmt;
    QString FIdentNummer;
    // Null for no entry; the matching object is searched in the application's lists.
    TtiOID FKonfessionId;
    TtiOID FStaatsangehoerigkeitId;
    bool FDatenschutz = false;
    // The constructor fills this and the pointers below, and the accessors dereference them
    // without a test, so they must never be reset.
    std::unique_ptr<TAdressenListe> FAdressen;
    std::unique_ptr<TKontakteListe> FKontakte;
    std::unique_ptr<TBild> FBild;
    std::unique_ptr<TPersonFachkonferenzteilnahmeRefListe> FFachkonferenzRefs;
    std::unique_ptr<TPersonGesamtkonferenzteilnahmeRefListe> FGesamtkonferenzRefs;
    std::unique_ptr<TPersonSchulvorstandteilnahmeRefListe> FSchulvorstandRefs;
    std::unique_ptr<TPersonKlassenkonferenzteilnahmeRefListe> FKlassenkonferenzRefs;
};

} // namespace orvik
