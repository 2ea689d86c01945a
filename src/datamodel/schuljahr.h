#pragma once

#include "datamodel/baseobject.h"
#include "datamodel/modelerrors.h"
#include "datamodel/schulgliederungsliste.h"

#include <memory>

namespace orvik {

// A malformed school-year designation.
class ESchulgliederungBezeichnungError : public EModelError {
public:
    using EModelError::EModelError;
};

// A school year ("2011/12"), possibly the current one, with its divisions.
class TSchuljahr : public TBaseObject {
    ORVIK_MODEL_CLASS(TSchuljahr, TBaseObject)
public:
    TSchuljahr();

    QString Bezeichnung() const { return FBezeichnung; }
    void SetBezeichnung(const QString& v);
    bool Aktuell() const { return FAktuell; }
    void SetAktuell(bool v);
    TSchulgliederungsListe& Schulgliederungen() { return *FSchulgliederungen; }
    // The start year, -1 for an empty or malformed designation.
    int Schuljahr() const;
    int Schuljahr4() const;

    // The start year of "YY[YY]/YY[YY]" (blanks around the slash allowed);
    // raises ESchulgliederungBezeichnungError.
    static int TranslateBezeichnung(const QString& bezeichnung);
    // 0-99 widened (70 and above 19xx, else 20xx), 1000-9999 kept, else 0.
    static int Jahr4Stellen(int jahr);

    QString GetCaption() const override { return FBezeichnung; }
    bool IsValid(TtiObjectErrors& errors) const override;
    using TtiObject::IsValid;
    // A current school year clears the flag of the previous current ones
    // of the context's list, all in one transaction.
    void Save() override;
    void Children(std::vector<TtiObject*>& out) const override { out.push_back(FSchulgliederungen.get()); }
    void AssignPublishedProps(const TtiObject& source) override;
    void AssignClassProps(const TtiObject& source) override;
    QVariant GetPropValue(const QString& name) const override;

private:
    QString FBezeichnung;
    bool FAktuell = false;
    std::unique_ptr<TSchulgliederungsListe> FSchulgliederungen;
};

} // namespace orvik
