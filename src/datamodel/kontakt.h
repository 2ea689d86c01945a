#pragma once

#include "datamodel/baseobject.h"
#include "domain/kolvistypes.h"

namespace orvik {

class TPerson;

// A contact of a person (table kontakt); the kind is given by the class.
class TKontakt : public TBaseObject {
    ORVIK_MODEL_CLASS(TKontakt, TBaseObject)
public:
    using TBaseObject::TBaseObject;

    QString Adresse() const { return FAdresse; }
    void SetAdresse(const QString& v);
    // The kind of the class (a plain contact counts as telephone).
    virtual TKontaktArt Art() const { return kaTelefon; }
    int Berichtsstufe() const { return FBerichtsstufe; }
    // Raises ERangeError outside 0-9.
    void SetBerichtsstufe(int v);
    bool NurIntern() const { return FNurIntern; }
    void SetNurIntern(bool v);
    bool Hauptkontakt() const { return FHauptkontakt; }
    void SetHauptkontakt(bool v);
    TPerson* Person() const;

    // A new contact of the kind; raises EModelError for an unknown kind.
    static TKontakt* CreateForArt(int art, const QString& adresse);

    // Bank contacts only: the German IBAN of the recognised bank code and
    // account; raises ECantConvertIsIBAN when Adresse is an IBAN already.
    QString BankToIBAN() const;
    QString BankToIBAN(const QString& blz, const QString& konto) const;

    bool IsEmpty() const { return FAdresse.trimmed().isEmpty(); }
    bool IsValid(TtiObjectErrors& errors) const override;
    using TtiObject::IsValid;
    void AssignPublishedProps(const TtiObject& source) override;
    QVariant GetPropValue(const QString& name) const override;

private:
    QString FAdresse;
    int FBerichtsstufe = 0;
    bool FNurIntern = false;
    bool FHauptkontakt = false;
};

class TTelefonKontakt : public TKontakt {
    ORVIK_MODEL_CLASS(TTelefonKontakt, TKontakt)
public:
    TKontaktArt Art() const override { return kaTelefon; }
};

class TEMailKontakt : public TKontakt {
    ORVIK_MODEL_CLASS(TEMailKontakt, TKontakt)
public:
    TKontaktArt Art() const override { return kaEMail; }
};

class TBankKontakt : public TKontakt {
    ORVIK_MODEL_CLASS(TBankKontakt, TKontakt)
public:
    TKontaktArt Art() const override { return kaBank; }
};

class TFaxKontakt : public TKontakt {
    ORVIK_MODEL_CLASS(TFaxKontakt, TKontakt)
public:
    TKontaktArt Art() const override { return kaFax; }
};

} // namespace orvik
