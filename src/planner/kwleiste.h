/*
 * Describes a bar by stage, number and hours, and ties it by name to an optional main bar.
 */
#pragma once

#include "planner/kwbasics.h"

#include <QString>

namespace orvik {

// A bar of parallel courses within one year stage.
class TKWLeiste {
public:
    explicit TKWLeiste(TKW* nkw);
    TKWLeiste(TKW* nkw, const QString& nkuerzel, TJahrgangsstufe njahrg, int nnummer,
              int nstunden, OptGruppen ngruppe = ogKeine, const QString& nhauptleiste = QString());

    QString kuerzel;
    TJahrgangsstufe jahrg = jgsQPh1;
    QString beschr;
    OptGruppen optgruppe = ogKeine;
    TKWLeiste* pass13Leiste = nullptr;
    TKW* kw;

    int Nummer() const { return FNummer; }
    void SetNummer(int n);
    // The main bar is held by its kuerzel, not by pointer, so renaming that bar breaks the link
    // until SetHauptleiste is called on its sub-bars.
    QString Hauptleiste() const { return FHauptleiste; }
    void SetHauptleiste(const QString& s) { FHauptleiste = s; }
    int Stunden() const { return FStunden; }
    // Stores n unchecked; StundenOK tells beforehand whether the courses on the bar allow it.
    void SetStunden(int n) { FStunden = n; }

    bool SuitableForOpt(int ojs) const;
    bool StundenOK(int n) const;
    bool AnyKursOnLeiste() const;

private:
    int FNummer = 1;
    QString FHauptleiste;
    int FStunden = 0;
};

} // namespace orvik
