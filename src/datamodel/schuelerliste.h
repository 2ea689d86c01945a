#pragma once

#include "datamodel/personenliste.h"
#include "datamodel/schueler.h"

namespace orvik {

class TGruppe;
class THerkunft;
class TSchulgliederung;

// Pupils; the descendants differ only in the statement that fills them.
class TSchuelerListe : public TPersonenListe {
    ORVIK_MODEL_CLASS(TSchuelerListe, TPersonenListe)
public:
    using TPersonenListe::TPersonenListe;
    TSchueler* GetItems(int index) const { return static_cast<TSchueler*>(TPersonenListe::GetItems(index)); }
    TSchueler* Items(int index) const { return GetItems(index); }
    TSchueler* Find(const TtiOID& oid) const { return static_cast<TSchueler*>(TPersonenListe::Find(oid)); }
    int Add(TSchueler* item) { return TPersonenListe::Add(item); }
    TtiObject* CreateItem() const override { return new TSchueler; }

    // Reads the pupils with these ids in one task: each id not in the list
    // yet is added as an unread pupil; the list's own reader does not run.
    void ReadByIds(const QList<TtiOID>& ids);

    // Admits the pupils into the group in memory (a new record each; an
    // earlier record without a group is deleted and saved at once, so the
    // caller runs it and its own save in one unit). herkunft must be given.
    void Aufnahme(TSchuelerListe& schuelerListe, TGruppe& zielGruppe, const QDateTime& aufnahmeDatum, const THerkunft* herkunft,
                  int kombiJahrgangsstufe);
    // The same into a new group of the division, which is returned (and in
    // the division's groups).
    TGruppe* Aufnahme(TSchuelerListe& schuelerListe, TSchulgliederung& zielSchulgliederung, const QString& bezeichnung,
                      int jahrgangsstufe, bool ganztagsunterricht, bool eingangsstufe, bool integrationsklasse, bool sprachlernklasse,
                      bool kombiKlasse, const QDateTime& aufnahmeDatum, const THerkunft* herkunft, int kombiJahrgangsstufe);
};

// Every pupil.
class TAlleSchuelerListe : public TSchuelerListe {
    ORVIK_MODEL_CLASS(TAlleSchuelerListe, TSchuelerListe)
public:
    using TSchuelerListe::TSchuelerListe;
};

// Pupils without any year-data record.
class TSchuelerLeichenListe : public TSchuelerListe {
    ORVIK_MODEL_CLASS(TSchuelerLeichenListe, TSchuelerListe)
public:
    using TSchuelerListe::TSchuelerListe;
};

// Pupils admitted without a group.
class TSchuelerOhneZuordnungListe : public TSchuelerListe {
    ORVIK_MODEL_CLASS(TSchuelerOhneZuordnungListe, TSchuelerListe)
public:
    using TSchuelerListe::TSchuelerListe;
    QString GetCaption() const override { return QStringLiteral("Ohne Gruppenzuordnung"); }
};

// Pupils of one school division and the context's export year level.
class TOberstufenExportSchuelerListe : public TSchuelerListe {
    ORVIK_MODEL_CLASS(TOberstufenExportSchuelerListe, TSchuelerListe)
public:
    using TSchuelerListe::TSchuelerListe;
};

// Pupils by school-form codes and year levels, each given as "(9,10,11)".
class TSchuelerNachKennzahlExportSchuelerListe : public TSchuelerListe {
    ORVIK_MODEL_CLASS(TSchuelerNachKennzahlExportSchuelerListe, TSchuelerListe)
public:
    using TSchuelerListe::TSchuelerListe;
    QString KennzahlAsSQLList;
    QString JahrgangsstufeAsSQLList;
};

} // namespace orvik
