#pragma once

#include "datamodel/baseobject.h"

#include <memory>

namespace orvik {

class TFachFachkonferenzteilnahmeRefListe;

enum TFachKategorie { fkSonstige, fkFremdsprache, fkEvReligion, fkKathReligion, fkIslam };

// A subject of the school's catalogue; deleted softly.
class TFach : public TBaseObject {
    ORVIK_MODEL_CLASS(TFach, TBaseObject)
public:
    TFach();
    explicit TFach(TtiObject* owner);
    ~TFach() override;

    QString Bezeichnung() const { return FBezeichnung; }
    void SetBezeichnung(const QString& v) { SetField(FBezeichnung, v); }
    QString Kennzahl() const { return FKennzahl; }
    void SetKennzahl(const QString& v) { SetField(FKennzahl, v); }
    TFachKategorie Kategorie() const { return FKategorie; }
    // Ordinals above 4 raise ERangeError.
    void SetKategorie(int v);
    bool Ausgewaehlt() const { return FAusgewaehlt; }
    void SetAusgewaehlt(bool v) { SetField(FAusgewaehlt, v); }
    bool StatRel() const { return FStatRel; }
    void SetStatRel(bool v) { SetField(FStatRel, v); }
    int Fachfolge() const { return FFachfolge; }
    void SetFachfolge(int v) { SetField(FFachfolge, v); }
    bool Fachkonferenz() const { return FFachkonferenz; }
    void SetFachkonferenz(bool v) { SetField(FFachkonferenz, v); }

    // The summaries of the subject's conference memberships; read only by themselves.
    TFachFachkonferenzteilnahmeRefListe& FachkonferenzTeilnehmerRef() const { return *FFachkonferenzTeilnehmerRef; }
    // The model's save; then memberships of deleted references are shown
    // deleted in the cached school-year tree.
    void Save() override;
    void Children(std::vector<TtiObject*>& out) const override;

    bool IsEmpty() const;
    QString GetCaption() const override { return FBezeichnung; }
    // Does not clear the list first.
    bool IsValid(TtiObjectErrors& errors) const override;
    using TtiObject::IsValid;
    void AssignPublishedProps(const TtiObject& source) override;
    QVariant GetPropValue(const QString& name) const override;

private:
    TFachKategorie FKategorie = fkSonstige;
    QString FBezeichnung;
    QString FKennzahl;
    bool FAusgewaehlt = true;
    bool FStatRel = false;
    int FFachfolge = 0;
    bool FFachkonferenz = false;
    std::unique_ptr<TFachFachkonferenzteilnahmeRefListe> FFachkonferenzTeilnehmerRef;
};

} // namespace orvik
