#pragma once

#include "datamodel/person.h"
#include "datamodel/verantwortlicherelternschaftrefliste.h"
#include "datamodel/verantwortlicherschuelerrefliste.h"

namespace orvik {

class TSchueler;

// A guardian: the person with the row of table verantwortlicher.
class TVerantwortlicher : public TPerson {
    ORVIK_MODEL_CLASS(TVerantwortlicher, TPerson)
public:
    // Female, mother, custody, no right of access.
    TVerantwortlicher();
    ~TVerantwortlicher() override;

    TVerantwortlichenArt Art() const { return FArt; }
    // Raises ERangeError above 16.
    void SetArt(int v);
    bool Erziehungsberechtigt() const { return FErziehungsberechtigt; }
    void SetErziehungsberechtigt(bool v);
    bool Umgangsberechtigt() const { return FUmgangsberechtigt; }
    void SetUmgangsberechtigt(bool v);

    // Read on demand, never with a bigger tree.
    TVerantwortlicherElternschaftRefListe& ElternschaftsReferenzen() const { return *FElternschaftsReferenzen; }
    TVerantwortlicherSchuelerRefListe& SchuelerReferenzen() const { return *FSchuelerReferenzen; }

    // The caption and, in parentheses, the pupils who have not left.
    QString CaptionMitSchueler();
    // Whether the database links the guardian to a pupil other than this one.
    bool ExistsSchuelerExceptOf(const TSchueler* schueler) const;

    void Children(std::vector<TtiObject*>& out) const override;
    void AssignPublishedProps(const TtiObject& source) override;
    void AssignClassProps(const TtiObject& source) override;
    QVariant GetPropValue(const QString& name) const override;

private:
    TVerantwortlichenArt FArt = vaMutter;
    bool FErziehungsberechtigt = true;
    bool FUmgangsberechtigt = false;
    std::unique_ptr<TVerantwortlicherElternschaftRefListe> FElternschaftsReferenzen;
    std::unique_ptr<TVerantwortlicherSchuelerRefListe> FSchuelerReferenzen;
};

} // namespace orvik
