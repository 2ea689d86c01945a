/*
 * Keeps the master data of one school as plain fields plus four lists it owns through unique_ptr.
 * The fields are read by inline getters and written by setters defined out of line. The lists are
 * handed out as references, so callers edit them in place and must not hold a reference longer
 * than the school lives. The inline list getters dereference their pointer unchecked, so the lists
 * have to exist before the first call. TSchulform and TSchulgliederung look up their presets by
 * walking SchulformVorgaben.
 */
#pragma once

#include "datamodel/attributtypenliste.h"
#include "datamodel/baseobject.h"
#include "datamodel/faecherliste.h"
#include "datamodel/grafik.h"
#include "datamodel/schulformvorgabensliste.h"

#include <optional>

namespace orvik {

// The school: address, contact data, logo, head teacher, standard
// textbook-loan scheme, its school-form presets and attribute types.
class TSchule : public TBaseObject {
    ORVIK_MODEL_CLASS(TSchule, TBaseObject)
public:
    TSchule();

    QString IdentNummer() const { return FIdentNummer; }
    void SetIdentNummer(const QString& v);
    QString Land() const { return FLand; }
    void SetLand(const QString& v);
    QString Name() const { return FName; }
    void SetName(const QString& v);
    QString Adresse() const { return FAdresse; }
    void SetAdresse(const QString& v);
    int PLZ() const { return FPLZ; }
    void SetPLZ(int v);
    QString Ort() const { return FOrt; }
    void SetOrt(const QString& v);
    QString Telefon() const { return FTelefon; }
    void SetTelefon(const QString& v);
    QString Fax() const { return FFax; }
    void SetFax(const QString& v);
    QString Email() const { return FEmail; }
    void SetEmail(const QString& v);
    QString Homepage() const { return FHomepage; }
    void SetHomepage(const QString& v);
    QString Bank() const { return FBank; }
    void SetBank(const QString& v);
    int AnzahlStandorte() const { return FAnzahlStandorte; }
    void SetAnzahlStandorte(int v);
    QString Schultraeger() const { return FSchultraeger; }
    void SetSchultraeger(const QString& v);
    // A JPEG or bitmap, or none.
    const std::optional<TGrafik>& Logo() const { return FLogo; }
    void SetLogo(std::optional<TGrafik> logo);
    const TtiOID& SchulleiterID() const { return FSchulleiterID; }
    // Takes an id rather than an object; a caller that needs the person has to look it up by this
    // id.
    void SetSchulleiterID(const TtiOID& id);
    const TtiOID& StandardLehrmittelausleiheID() const { return FStandardLehrmittelausleiheID; }
    void SetStandardLehrmittelausleiheID(const TtiOID& id);

    TSchulformVorgabensListe& SchulformVorgaben() { return *FSchulformVorgaben; }
    const TSchulformVorgabensListe& SchulformVorgaben() const { return *FSchulformVorgaben; }
    TFaecherListe& Faecher() { return *FFaecher; }
    const TFaecherListe& Faecher() const { return *FFaecher; }
    // The selected language subjects, taken once from read subjects; asked
    // before the subjects are read it stays empty.
    TFaecherListe& FremdsprachenFaecher();
    TAttributTypenListe& Attribute() { return *FAttribute; }
    const TAttributTypenListe& Attribute() const { return *FAttribute; }

    // The name "Nord" gives "Schule Nord"; an empty name leaves just the prefix with its trailing
    // blank.
    QString GetCaption() const override { return QStringLiteral("Schule ") + FName; }
    // This override alone would hide the other IsValid overloads of the base; the using
    // declaration after it makes them callable again.
    bool IsValid(TtiObjectErrors& errors) const override;
    using TtiObject::IsValid;
    void Children(std::vector<TtiObject*>& out) const override;
    void AssignPublishedProps(const TtiObject& source) override;
    void AssignClassProps(const TtiObject& source) override;
    QVariant GetPropValue(const QString& name) const override;

private:
    QString FIdentNummer;
    QString FLand = QStringLiteral("Ostvarland");
    QString FName;
    // The unique_ptr members rule out copying a school by constructor or assignment;
    // AssignPublishedProps and AssignClassProps are the methods declared for taking over values.
    std::unique_ptr<TSchulformVorgabensListe> FSchulformVorgaben;
    std::unique_ptr<TAttributTypenListe> FAttribute;
    std::unique_ptr<TFaecherListe> FFaecher;
    std::unique_ptr<TFaecherListe> FFremdsprachenFaecher;
    QString FAdresse;
    // A number holds no leading zeros: 01234 is kept as 1234. 0 is the value before one is set.
    int FPLZ = 0;
    QString FOrt;
    QString FTelefon;
    QString FFax;
    QString FEmail;
    QString FHomepage;
    QString FBank;
    std::optional<TGrafik> FLogo;
    int FAnzahlStandorte = 1;
    QString FSchultraeger;
    TtiOID FSchulleiterID;
    TtiOID FStandardLehrmittelausleiheID;
};

} // namespace orvik
